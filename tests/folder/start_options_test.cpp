/*
 * Checks how ParseStartOptions splits the arguments into the program's options and the command
 * that remains, and whether WantsCommandLine then asks for the command line. The folder option is
 * taken out in both its spellings, while help and version are noted but stay in the command.
 */
#include "folder/start_options.h"

#include <gtest/gtest.h>

#include <optional>

namespace hiyomi {
namespace {

TEST(StartOptionsTest, TakesTheProgramsOptionsOutOfTheArguments) {
  struct Case {
    QStringList arguments;
    std::optional<QString> folder;
    QStringList command;
    bool help;
    bool version;
    bool folderWithoutValue;
    bool commandLine;
  };
  // Both --folder and --folder= count as lacking a value, but the first leaves folder unset and
  // the second sets it to an empty string. The place matters for --version, which after holidays
  // is just part of that command, while -h is noticed after export too.
  const Case cases[] = {
      {{}, std::nullopt, {}, false, false, false, false},
      {{"--folder=/c"}, QString("/c"), {}, false, false, false, false},
      {{"--folder", "/c"}, QString("/c"), {}, false, false, false, false},
      {{"export", "--folder=/c", "--year=2027"}, QString("/c"), {"export", "--year=2027"},
       false, false, false, true},
      {{"--folder"}, std::nullopt, {}, false, false, true, true},
      {{"--folder="}, QString(""), {}, false, false, true, true},
      {{"--help"}, std::nullopt, {"--help"}, true, false, false, true},
      {{"help"}, std::nullopt, {"help"}, true, false, false, true},
      {{"export", "-h"}, std::nullopt, {"export", "-h"}, true, false, false, true},
      {{"--version"}, std::nullopt, {"--version"}, false, true, false, true},
      {{"holidays", "--version"}, std::nullopt, {"holidays", "--version"}, false, false, false,
       true},
  };
  for (const Case& c : cases) {
    const StartOptions options = ParseStartOptions(c.arguments);
    // Names the row in messages; the row without arguments shows as empty.
    const std::string what = c.arguments.join(' ').toStdString();
    EXPECT_EQ(options.folder, c.folder) << what;
    EXPECT_EQ(options.command, c.command) << what;
    EXPECT_EQ(options.help, c.help) << what;
    EXPECT_EQ(options.version, c.version) << what;
    EXPECT_EQ(options.folderWithoutValue, c.folderWithoutValue) << what;
    EXPECT_EQ(WantsCommandLine(options), c.commandLine) << what;
  }
}

}  // namespace
}  // namespace hiyomi
