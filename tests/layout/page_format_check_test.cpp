#include "layout/page_format_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "layout/preset_file.h"
#include "temp_folder.h"

namespace hiyomi {
namespace {

using ::hiyomi::testing::ReadBytes;
using ::hiyomi::testing::TempFolder;
using ::hiyomi::testing::WriteBytes;

struct PageCase {
  const char* keys;     // the [Page] lines of a preset
  const char* problem;  // what PageFormatProblem says, or nothing
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.keys; }

class PageFormatProblemTest : public ::testing::TestWithParam<PageCase> {};

// A preset loads its page as written; a value out of range is named with
// the range and the value, and a save writes it back as it was.
TEST_P(PageFormatProblemTest, NamesTheValueAndKeepsIt) {
  const PageCase& c = GetParam();
  TempFolder folder;
  const std::string bytes = std::string("[Day]\r\nCol=7\r\n[Page]\r\n") + c.keys;
  WriteBytes(folder.file("p.cfg"), bytes);
  LayoutSettings settings;
  ASSERT_EQ(LoadPresetFile(settings, folder.file("p.cfg")), PresetLoad::Loaded);
  const std::optional<std::string> problem = PageFormatProblem(settings);
  if (c.problem == nullptr) {
    EXPECT_FALSE(problem) << *problem;
  } else {
    EXPECT_EQ(problem.value_or("none"), c.problem);
  }
  ASSERT_TRUE(SavePreset(settings, folder.file("p.cfg")).ok);
  const std::string saved = ReadBytes(folder.file("p.cfg"));
  EXPECT_NE(saved.find(std::string("[Page]\r\n") + c.keys), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageFormatProblemTest,
    ::testing::Values(PageCase{"Width=794\r\nHeight=1123\r\nBleed=3\r\n", nullptr},
                      PageCase{"Width=99\r\n", "[Page] Width must be a whole number from 100 to 3200 (given: 99)"},
                      PageCase{"Height=3201\r\n",
                               "[Page] Height must be a whole number from 100 to 3200 (given: 3201)"},
                      PageCase{"Bleed=-1\r\n", "[Page] Bleed must be a whole number from 0 to 10 (given: -1)"},
                      PageCase{"Bleed=11\r\n", "[Page] Bleed must be a whole number from 0 to 10 (given: 11)"}));

}  // namespace
}  // namespace hiyomi
