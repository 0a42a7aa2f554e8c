#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hiyomi {

// A content line of an iCalendar file after unfolding: the property name
// (upper case, without parameters), the component a BEGIN or END line names
// (upper case), and the number of the file's line it begins on, from 1.
struct IcsLine {
  std::string name;
  std::string component;
  int number = 1;
  bool wellFormed = true;  // a name, then parameters or a ":" and the value
};

// The content lines of the text: lines end in CR LF or LF, a line that
// begins with a space or a tab continues the one before, empty lines are
// skipped.
std::vector<IcsLine> IcsContentLines(std::string_view text);

// The line each VEVENT begins on, in the order of the file.
std::vector<int> IcsEventBeginnings(const std::vector<IcsLine>& lines);

}  // namespace hiyomi
