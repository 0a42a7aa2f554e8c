#include "layout/edit_int.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>

#include "printable.h"

namespace hiyomi {
namespace {

struct Case {
  std::string text;
  std::optional<int> expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << testing::Printable(c.text); }

class EditIntTest : public ::testing::TestWithParam<Case> {};

TEST_P(EditIntTest, TakesTheNumberOrFails) {
  EXPECT_EQ(TakeEditInt(GetParam().text), GetParam().expected);
}

const std::optional<int> kFails;

INSTANTIATE_TEST_SUITE_P(
    Texts, EditIntTest,
    ::testing::Values(
        // Numbers with blanks and signs.
        Case{" 12 ", 12}, Case{"\t3\t", 3}, Case{"0005", 5}, Case{"-7", -7}, Case{"+5", 5},
        Case{"0", 0}, Case{"000", 0}, Case{" 0 ", 0},
        // Zero needs a leading digit 0; a lone sign or no digits fail.
        Case{"", kFails}, Case{"   ", kFails}, Case{"-0", kFails}, Case{"+0", kFails},
        Case{"-", kFails}, Case{"abc", kFails},
        // Anything after the number fails.
        Case{"12a", kFails}, Case{"1 2", kFails}, Case{"0x10", kFails}, Case{"0-", kFails},
        Case{"5\n", kFails}, Case{"- 5", kFails},
        // 32-bit ends and clamping.
        Case{"2147483647", INT_MAX}, Case{"-2147483648", INT_MIN}, Case{"2147483648", INT_MAX},
        Case{"99999999999", INT_MAX}, Case{"-99999999999", INT_MIN},
        Case{std::string(40, '9'), INT_MAX},
        // Only the first 31 bytes count.
        Case{std::string(33, '0') + "1", 0}, Case{std::string(30, ' ') + "7", 7},
        Case{std::string(31, ' ') + "7", kFails}, Case{"12" + std::string(40, ' ') + "x", 12},
        // Text outside ASCII: full-width digits, kana, what CP932 cannot
        // hold, broken UTF-8, and a double-byte character cut by the limit.
        Case{"１２", kFails}, Case{"12あ", kFails}, Case{"12😀", kFails}, Case{"1\xFF", kFails},
        Case{"12" + std::string(40, ' ') + "😀", 12}, Case{std::string(30, '0') + "あ", kFails}));

}  // namespace
}  // namespace hiyomi
