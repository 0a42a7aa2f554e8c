/*
 * Checks how DocumentsFolderFrom picks the documents folder from a variable's value and the text
 * of user-dirs.dirs, with /home/u as the home folder, in one table whose rows expect an empty path
 * where no usable folder is named.
 */
#include "folder/documents_folder.h"

#include <gtest/gtest.h>

namespace hiyomi {
namespace {

TEST(DocumentsFolderTest, ReadsTheVariableOrTheUserDirsLine) {
  struct Case {
    const char* what;
    QString variable;
    QByteArray userDirs;
    QString expected;
  };
  // The desktop line comes first, so a reader that took the first folder of the file would fail.
  const QByteArray japanese =
      "# This file is written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n";
  const Case cases[] = {
      {"the variable wins", "/data/docs", japanese, "/data/docs"},
      {"the line of user-dirs.dirs", "", japanese, "/home/u/ドキュメント"},
      {"an absolute line", "", "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
      {"the variable may name $HOME too", "$HOME/Docs", "", "/home/u/Docs"},
      {"nothing set", "", "", ""},
      {"a line without quotes is not understood", "", "XDG_DOCUMENTS_DIR=$HOME/Docs\n", ""},
      {"a relative path is not a folder", "docs", "", ""},
      {"the home folder marks the folder as unused", "", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DocumentsFolderFrom(c.variable, c.userDirs, "/home/u"), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace hiyomi
