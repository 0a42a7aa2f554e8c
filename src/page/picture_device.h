#pragma once

#include <QIODevice>

#include <memory>

#include "picture_bytes.h"

namespace hiyomi {

// A device that Qt's image readers read a picture's bytes from: a buffer
// over the bytes in memory, or reads from the open file as the reader asks.
std::unique_ptr<QIODevice> OpenPictureDevice(const PictureBytes& bytes);

}  // namespace hiyomi
