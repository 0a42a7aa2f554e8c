#pragma once

#include <QFont>

namespace hiyomi {

// The font of the tool's dialogs: "ＭＳ Ｐゴシック" 9 points, which Linux
// does not have, in its stand-in (a gothic face: "Noto Sans CJK JP").
QFont DialogFont();

}  // namespace hiyomi
