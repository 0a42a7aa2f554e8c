#pragma once

#include <QIcon>

namespace hiyomi {

// Icon 128, the tool's icon: a calendar page at 32 x 32 and 16 x 16.
QIcon AppIcon();

}  // namespace hiyomi
