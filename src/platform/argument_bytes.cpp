/*
 * Carries byte strings that need not be valid UTF-8 through a QString and back. Bytes that do not
 * decode travel as lone low surrogates, which decoded text does not otherwise hold, and the way
 * back turns them into the same bytes. Both directions must agree on kEscapeBase.
 */
#include "platform/argument_bytes.h"

#include <cstddef>
#include <optional>

#include "layout/utf8.h"

namespace hiyomi {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Bytes below 0x80 are ASCII and need no escape, so the range is 0xDC80 to 0xDCFF.
bool IsEscapedByte(char16_t unit) { return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

QString ArgumentText(std::string_view bytes) {
  std::u16string units;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> c = DecodeUtf8Char(bytes, pos);
    if (!c) {
      // Only the byte at start is kept, so a failed decode must move pos on by exactly one.
      units += static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[start]));
    } else if (*c >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
      units += static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(*c);
    }
  }
  return QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size()));
}

std::string ArgumentBytes(const QString& text) {
  std::string out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text.at(i).unicode();
    if (IsEscapedByte(unit)) {
      out += static_cast<char>(unit - kEscapeBase);
    } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      AppendUtf8(out, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
      // Skips the low half, which could otherwise pass for an escaped byte, as in U+10080, stored
      // as 0xD800 0xDC80.
      ++i;
    } else if (QChar::isSurrogate(unit)) {
      // Any other lone surrogate has no UTF-8 form.
      out += '?';
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace hiyomi
