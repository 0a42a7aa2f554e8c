/*
 * Decides whether a file on disk is a complete PDF by probing its start and end rather than
 * parsing it. PdfFileProblem compares the size first, then reads the header, the tail and the
 * place the tail points to, and returns at the first probe that fails. The order matters: the
 * positions of the later reads are worked out from size, which by then is known to match the file.
 */
#include "pdf_file_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "layout/message_text.h"
#include "read_only_file.h"

namespace hiyomi {
namespace {

// The trailer lies within the last bytes of the file.
constexpr std::int64_t kTrailerSearch = 1024;

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The offset the trailer's startxref gives, or nothing when the text does
// not end with a trailer.
std::optional<std::int64_t> CrossReferenceOffset(std::string_view tail) {
  constexpr std::string_view kEnd = "%%EOF";
  constexpr std::string_view kStart = "startxref";
  tail = TrimEnd(tail);
  if (!tail.ends_with(kEnd)) return std::nullopt;
  tail = TrimEnd(tail.substr(0, tail.size() - kEnd.size()));
  const std::size_t start = tail.rfind(kStart);
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view number = tail.substr(start + kStart.size());
  while (!number.empty() && std::isspace(static_cast<unsigned char>(number.front()))) number.remove_prefix(1);
  std::int64_t offset = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), offset);
  // The number must fill the rest of the text, so "12x" is refused, as are missing digits and a
  // value beyond 64 bits. A minus sign does pass here; PdfFileProblem turns away offsets below 1.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return offset;
}

// A classic cross-reference table, or a cross-reference stream's object.
bool BeginsCrossReference(std::string_view text) {
  return text.starts_with("xref") || (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front())));
}

}  // namespace

std::optional<std::string> PdfFileProblem(const std::string& path, std::int64_t size) {
  const ReadOnlyFile file(path);
  struct stat status {};
  if (file.fd() < 0 || ::fstat(file.fd(), &status) != 0) return std::string(std::strerror(errno));
  if (status.st_size != size) {
    return FillMessage(MessageText("Message", "it holds %1 bytes instead of %2"),
                       {std::to_string(status.st_size), std::to_string(size)});
  }
  if (!file.read(0, 5).starts_with("%PDF-")) {
    return MessageText("Message", "it does not begin with a PDF header");
  }
  // A file of 5000 bytes is read from 3976 on, one shorter than 1024 bytes whole from 0.
  const std::int64_t tailStart = std::max<std::int64_t>(0, size - kTrailerSearch);
  const std::optional<std::int64_t> offset = CrossReferenceOffset(file.read(tailStart, size - tailStart));
  if (!offset) return MessageText("Message", "it does not end with a PDF trailer");
  // The range is tested first, so that the read never starts outside the file.
  if (*offset <= 0 || *offset >= size || !BeginsCrossReference(file.read(*offset, 4))) {
    return MessageText("Message", "its trailer does not lead to a cross-reference section");
  }
  return std::nullopt;
}

}  // namespace hiyomi
