#pragma once

namespace hiyomi {

// The program's name: the caption of its message boxes, the name of its
// settings file and of its application object.
inline constexpr const char* kApplicationName = "hiyomi";

}  // namespace hiyomi
