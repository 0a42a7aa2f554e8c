/*
 * Builds real folder trees on disk and checks which entries of the "config" subfolder ListPresets
 * returns, and in what order. Each test fills a TempFolder first, then passes that folder, not
 * "config" itself, and compares the returned names.
 */
#include "layout/preset_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace hiyomi {
namespace {

namespace fs = std::filesystem;
using ::hiyomi::testing::TempFolder;
using ::hiyomi::testing::WriteBytes;

TEST(PresetListTest, ListsCfgEntriesSortedWithoutRegardToCase) {
  TempFolder folder;
  const fs::path config = folder.path() / "config";
  fs::create_directory(config);
  for (const char* name : {"b.cfg", "A.CFG", "c.txt", "_x.cfg", "季節.cfg", "a.cfgx", "Ab.Cfg",
                           "cfg", ".hiyomi-123.tmp"}) {
    WriteBytes((config / name).string(), "[Day]\n");
  }
  fs::create_directory(config / "dir.cfg");
  fs::create_directory(config / "sub");

  // Comparing upper-cased bytes gives this order: "_" (0x5F) sorts after "D" (0x44), though it
  // would come before a lower-case "d" (0x64). Folders count too, so dir.cfg is listed.
  const std::vector<std::string> expected = {"A.CFG", "Ab.Cfg", "b.cfg", "dir.cfg", "_x.cfg",
                                             "季節.cfg"};
  EXPECT_EQ(ListPresets(folder.dir()), expected);
  // The application folder may come without its closing '/'.
  EXPECT_EQ(ListPresets(folder.path().string()), expected);
}

TEST(PresetListTest, NoFolderOrNoMatchGivesAnEmptyList) {
  TempFolder folder;
  EXPECT_TRUE(ListPresets(folder.dir()).empty());
  fs::create_directory(folder.path() / "config");
  WriteBytes(folder.file("config/readme.txt"), "");
  EXPECT_TRUE(ListPresets(folder.dir()).empty());
  EXPECT_TRUE(ListPresets(folder.file("missing/")).empty());

  // A plain file in the folder's place gives an empty list.
  TempFolder withFile;
  WriteBytes(withFile.file("config"), "a file, not a folder");
  EXPECT_TRUE(ListPresets(withFile.dir()).empty());
}

}  // namespace
}  // namespace hiyomi
