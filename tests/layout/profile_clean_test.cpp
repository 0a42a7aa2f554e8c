#include "layout/profile_clean.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "printable.h"

namespace hiyomi {
namespace {

struct CleanCase {
  std::string source;
  std::string expected;
};

void PrintTo(const CleanCase& c, std::ostream* os) { *os << testing::Printable(c.source); }

class CleanProfileStringTest : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanProfileStringTest, CleansTheValue) {
  std::string destination = "previous contents";
  const std::size_t length = CleanProfileString(GetParam().source, destination);
  EXPECT_EQ(destination, GetParam().expected);
  EXPECT_EQ(length, destination.size());
}

INSTANTIATE_TEST_SUITE_P(
    Values, CleanProfileStringTest,
    ::testing::Values(
        CleanCase{"plain.bmp", "plain.bmp"}, CleanCase{"", ""},
        // Cut at '#', then at "//".
        CleanCase{"C:\\pic\\#1.bmp", "C:\\pic\\"}, CleanCase{"a # b // c", "a"},
        CleanCase{"http://host/x", "http:"}, CleanCase{"a/b", "a/b"},
        CleanCase{"a//b#c", "a"},
        // Blanks go from the end only.
        CleanCase{"  \t ", ""}, CleanCase{"  lead", "  lead"}, CleanCase{"x \t", "x"},
        // One pair of surrounding quotes goes, after the cuts and the trim.
        CleanCase{"\"quoted\"", "quoted"}, CleanCase{"\"\"", ""}, CleanCase{"\"", "\""},
        CleanCase{"\"a\"b\"", "a\"b"}, CleanCase{"\"\"x\"\"", "\"x\""},
        CleanCase{"\"x\"  ", "x"}, CleanCase{"\"x y\" # note", "x y"},
        CleanCase{"\"a # b\"", "\"a"}, CleanCase{" \"x\"", " \"x\""},
        // Multi-byte text: the CP932 trail byte 0x5C and UTF-8 stay whole.
        CleanCase{"\x83\x5C\x83\x74\x83\x67 ", "\x83\x5C\x83\x74\x83\x67"},
        CleanCase{"\"画像\\月.bmp\"", "画像\\月.bmp"}));

TEST(CleanProfileStringAliasTest, SourceMayBeTheDestination) {
  std::string value = "\"abc\" # comment";
  CleanProfileString(value, value);
  EXPECT_EQ(value, "abc");
}

}  // namespace
}  // namespace hiyomi
