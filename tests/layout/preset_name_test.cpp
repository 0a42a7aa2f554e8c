/*
 * Runs PresetFileName over a table of typed names, each paired with the file name it must give or
 * with std::nullopt for a refusal.
 */
#include "layout/preset_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hiyomi {
namespace {

struct NameCase {
  std::string typed;
  std::optional<std::string> file;
};

class PresetNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PresetNameTest, GivesTheFileNameOrRefuses) {
  EXPECT_EQ(PresetFileName(GetParam().typed), GetParam().file);
}

// Outer blanks go before ".cfg" is added, and a typed ".cfg" in either case stays as it is. Only
// that ending counts, so "v1.2" still gains one.
INSTANTIATE_TEST_SUITE_P(
    Names, PresetNameTest,
    ::testing::Values(NameCase{"春の暦", "春の暦.cfg"}, NameCase{"  spring  ", "spring.cfg"},
                      NameCase{"spring.cfg", "spring.cfg"}, NameCase{"Spring.CFG", "Spring.CFG"},
                      NameCase{"v1.2", "v1.2.cfg"}, NameCase{"", std::nullopt},
                      NameCase{"   ", std::nullopt}, NameCase{"..", std::nullopt},
                      NameCase{"../escape", std::nullopt}, NameCase{"a\\b", std::nullopt},
                      NameCase{"tab\tinside", std::nullopt}));

}  // namespace
}  // namespace hiyomi
