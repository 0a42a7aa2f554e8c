/*
 * Splits calendar text into unfolded content lines and keeps only the head of each, with the file
 * line it started on. Other code can so name a place in the file without parsing property values.
 */
#include "events/ics_lines.h"

#include <cctype>

namespace hiyomi {

namespace {

std::string UpperCase(std::string_view text) {
  std::string upper;
  // The cast matters: toupper is undefined for the negative values a plain char may hold.
  for (const char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

IcsLine LineHead(std::string_view line, int number) {
  IcsLine head;
  head.number = number;
  const std::size_t nameEnd = line.find_first_of(";:");
  const std::size_t colon = line.find(':');
  head.wellFormed = nameEnd != std::string_view::npos && nameEnd > 0 && colon != std::string_view::npos;
  head.name = UpperCase(line.substr(0, nameEnd));
  if (head.wellFormed && (head.name == "BEGIN" || head.name == "END")) {
    head.component = UpperCase(line.substr(colon + 1));
  }
  return head;
}

}  // namespace

std::vector<IcsLine> IcsContentLines(std::string_view text) {
  std::vector<IcsLine> lines;
  std::string current;
  int currentNumber = 0;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    start = end + 1;
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && currentNumber > 0) {
      current += line.substr(1);
      continue;
    }
    if (currentNumber > 0) lines.push_back(LineHead(current, currentNumber));
    current.assign(line);
    // 0 means that no line is pending, so an indented line after an empty one starts afresh.
    currentNumber = line.empty() ? 0 : number;
  }
  // The loop stores a line only when the next one begins, so the last is stored here.
  if (currentNumber > 0) lines.push_back(LineHead(current, currentNumber));
  return lines;
}

std::vector<int> IcsEventBeginnings(const std::vector<IcsLine>& lines) {
  std::vector<int> beginnings;
  for (const IcsLine& line : lines) {
    if (line.name == "BEGIN" && line.component == "VEVENT") beginnings.push_back(line.number);
  }
  return beginnings;
}

}  // namespace hiyomi
