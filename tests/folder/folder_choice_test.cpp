/*
 * Runs ChooseCalendarFolder over a table of sources, with real folders in a temporary home because
 * the answer depends on which of them exist. A given folder comes first, then a start folder that
 * holds config/, then the remembered folder, and last Hiyomi inside the documents folder or,
 * without one, inside the home folder.
 */
#include "folder/folder_choice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <optional>

namespace hiyomi {
namespace {

// A home folder with a working folder (with config/), a plain folder, and
// a folder the window opened once.
class FolderChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    // The table also names gone, cal and Docs, which are not made here: a remembered folder must
    // exist to be chosen, the others need not.
    ASSERT_TRUE(QDir(home()).mkpath("work/config"));
    ASSERT_TRUE(QDir(home()).mkpath("plain"));
    ASSERT_TRUE(QDir(home()).mkpath("opened"));
  }
  QString home() const { return home_.path(); }

  QTemporaryDir home_;
};

TEST_F(FolderChoiceTest, FollowsTheOrderOfTheSources) {
  struct Case {
    const char* what;
    QString start;
    std::optional<QString> given;
    std::optional<QString> remembered;
    QString documents;
    QString expected;
  };
  const QString h = home();
  // In the relative row, ../cal/ goes from h/plain up to h and down into cal, giving h/cal without
  // the closing slash.
  const Case cases[] = {
      {"a given folder wins", h + "/work", QString("/elsewhere/cal"), h + "/opened", h + "/Docs",
       "/elsewhere/cal"},
      {"a given relative folder is the caller's", h + "/plain", QString("../cal/"), std::nullopt,
       "", h + "/cal"},
      {"a working folder with config/ as always", h + "/work", std::nullopt, h + "/opened",
       h + "/Docs", h + "/work"},
      {"the remembered folder when started elsewhere", h + "/plain", std::nullopt,
       h + "/opened", h + "/Docs", h + "/opened"},
      {"a remembered folder that is gone is passed over", h + "/plain", std::nullopt,
       h + "/gone", h + "/Docs", h + "/Docs/Hiyomi"},
      {"the documents folder", h, std::nullopt, std::nullopt, h + "/ドキュメント",
       h + "/ドキュメント/Hiyomi"},
      {"the home folder without a documents folder", h, std::nullopt, std::nullopt, "",
       h + "/Hiyomi"},
  };
  for (const Case& c : cases) {
    const FolderChoice choice{c.start, c.given, c.remembered, c.documents, h};
    EXPECT_EQ(ChooseCalendarFolder(choice), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace hiyomi
