/*
 * Converts text between CP932 and UTF-8 with iconv and cuts strings at character boundaries.
 * Strict conversions give nothing on the first bad character, while the tolerant ones go character
 * by character and keep or replace what fails. Encoding also converts the result back and
 * compares, so a character that would return as another one is refused. Pure ASCII bypasses iconv.
 * The converters are reused within a thread, so each conversion starts by resetting its
 * descriptor.
 */
#include "cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "utf8.h"

namespace hiyomi {

namespace {

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// One iconv conversion descriptor for the life of the object.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(cd_);
  }
  // A copy would close the same descriptor twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // The whole input converted, or nullopt on an invalid or cut sequence.
  std::optional<std::string> Convert(std::string_view input) {
    if (!IsOpen()) return std::nullopt;
    // Returns the descriptor to its initial state, since an earlier conversion may have stopped
    // midway.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);

    std::vector<char> in(input.begin(), input.end());
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    std::string out;
    std::vector<char> chunk(input.size() * 3 + 16);
    while (true) {
      char* outPtr = chunk.data();
      std::size_t outLeft = chunk.size();
      const std::size_t rc = inLeft > 0 ? iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft)
                                        : iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
      // Saved at once, because the append below may allocate and change errno.
      const int error = errno;
      out.append(chunk.data(), chunk.size() - outLeft);
      if (rc != static_cast<std::size_t>(-1)) {
        if (inLeft == 0) return out;
        continue;
      }
      // E2BIG only means the chunk is full: its bytes are already in out, and the next round goes
      // on from inPtr. Other errors end the conversion.
      if (error != E2BIG) return std::nullopt;
    }
  }

 private:
  bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t cd_;
};

// CP932 encoder that only accepts characters which read back unchanged.
class Cp932Encoder {
 public:
  std::optional<std::string> Encode(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::optional<std::string> bytes = toCp932_.Convert(utf8);
    if (!bytes) return std::nullopt;
    const std::optional<std::string> back = toUtf8_.Convert(*bytes);
    if (!back || *back != utf8) return std::nullopt;
    return bytes;
  }

 private:
  Converter toCp932_{"CP932", "UTF-8"};
  Converter toUtf8_{"UTF-8", "CP932"};
};

// Opening a conversion costs more than most conversions; each thread keeps
// its own.
Converter& Cp932Decoder() {
  thread_local Converter decoder("UTF-8", "CP932");
  return decoder;
}

Cp932Encoder& Encoder() {
  thread_local Cp932Encoder encoder;
  return encoder;
}

}  // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
  if (IsAscii(bytes)) return std::string(bytes);
  return Cp932Decoder().Convert(bytes);
}

// Tries the whole text first and goes character by character only if that fails. For the bytes 81
// 20 the pair does not convert, so 81 is copied raw and 20 is then read as a space. The result may
// therefore not be valid UTF-8.
std::string Cp932ToUtf8KeepingInvalid(std::string_view bytes) {
  if (std::optional<std::string> whole = Cp932ToUtf8(bytes)) return *whole;
  Converter& toUtf8 = Cp932Decoder();
  std::string out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const bool lead = IsCp932LeadByte(static_cast<unsigned char>(bytes[pos]));
    // A lead byte at the very end has no partner, so the width shrinks to 1 and substr stays
    // within the text.
    const std::size_t width = std::min<std::size_t>(lead ? 2 : 1, bytes.size() - pos);
    const std::string_view character = bytes.substr(pos, width);
    const std::optional<std::string> converted =
        static_cast<unsigned char>(character.front()) < 0x80 ? std::string(character) : toUtf8.Convert(character);
    if (converted) {
      out += *converted;
      pos += width;
    } else {
      out += bytes[pos];
      ++pos;
    }
  }
  return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
  if (!IsValidUtf8(text)) return std::nullopt;
  return Encoder().Encode(text);
}

// Stops once minBytes is reached, without splitting a character: two double-byte characters with
// minBytes 3 give 4 bytes. An undecodable or unencodable character becomes one "?".
std::string Utf8ToCp932Lossy(std::string_view text, std::size_t minBytes) {
  Cp932Encoder& encoder = Encoder();
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size() && out.size() < minBytes) {
    const std::size_t start = pos;
    const std::optional<char32_t> codePoint = DecodeUtf8Char(text, pos);
    const std::optional<std::string> bytes =
        codePoint ? encoder.Encode(text.substr(start, pos - start)) : std::nullopt;
    out += bytes ? *bytes : std::string("?");
  }
  return out;
}

bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Keeps whole characters only: of two double-byte characters, maxBytes 3 keeps the first 2 bytes.
std::string_view Cp932Prefix(std::string_view bytes, std::size_t maxBytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t width = IsCp932LeadByte(static_cast<unsigned char>(bytes[pos])) ? 2 : 1;
    if (pos + width > maxBytes) break;
    pos += width;
  }
  // A lone lead byte at the end counts as 2 and can carry pos one past the end, hence the min.
  return bytes.substr(0, std::min(pos, bytes.size()));
}

// Measures in CP932 bytes but cuts the UTF-8 text: for "aあb" and maxBytes 2, "a" counts 1 and "あ"
// would make 3, so "a" is returned.
std::string_view Utf8PrefixByCp932Size(std::string_view text, std::size_t maxBytes) {
  Cp932Encoder& encoder = Encoder();
  std::size_t pos = 0;
  std::size_t size = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    const std::optional<char32_t> codePoint = DecodeUtf8Char(text, next);
    std::size_t width = 1;
    if (codePoint && *codePoint >= 0x80) {
      const std::optional<std::string> bytes = encoder.Encode(text.substr(pos, next - pos));
      // A character CP932 cannot hold counts as 2 bytes, an undecodable sequence as 1.
      width = bytes ? bytes->size() : 2;
    }
    if (size + width > maxBytes) break;
    size += width;
    pos = next;
  }
  return text.substr(0, pos);
}

}  // namespace hiyomi
