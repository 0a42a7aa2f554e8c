#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace hiyomi {

// File names and other arguments are bytes; Qt holds text. ArgumentText
// turns the bytes into text where they are UTF-8 and keeps every other
// byte b as the lone code unit U+DC00 + b, which no UTF-8 text gives;
// ArgumentBytes turns such text back into the very same bytes. So a name
// that is not UTF-8 (a Shift-JIS name out of a Windows archive) passes
// through the command line unchanged.
QString ArgumentText(std::string_view bytes);
std::string ArgumentBytes(const QString& text);

}  // namespace hiyomi
