#pragma once

#include "picture_bytes.h"

namespace hiyomi {

// Whether a picture file's bytes run to the end of the picture. Qt's JPEG,
// BMP, GIF and XBM readers accept a file that was cut short and fill the
// missing part with grey or nothing; such a file counts as unreadable here. A
// PNG, which is read no further than its last drawn row, must hold every
// chunk up to its end chunk. Bytes of other formats are left to their
// reader, which refuses a short file itself. Of a file on disk only a PNG's
// chunks are walked, by reading their headers alone, and a BMP's rows are
// measured against the file's size.
bool EncodedPictureComplete(const PictureBytes& bytes);

}  // namespace hiyomi
