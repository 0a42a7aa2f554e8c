/*
 * Checks the about dialog in two steps: what it shows and how large it is, then the ways to close
 * it. Child widgets are found by object name, so renaming one in the dialog fails these tests.
 */
#include "gui/about_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "page/page_fonts.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

TEST(AboutDlgTest, ShowsIconNameVersionAndOk) {
  test::App();
  CAboutDlg about;
  EXPECT_EQ(about.windowTitle(), QString::fromUtf8("Hiyomi のバージョン情報"));
  // The expected size is worked out with the dialog's own font, so the check holds whichever font
  // the machine has.
  EXPECT_EQ(about.size(), DialogUnitsToPixels(QRect(0, 0, 235, 55), about.font()).size());
  // Equal limits mean the user cannot resize the window.
  EXPECT_EQ(about.minimumSize(), about.maximumSize());

  const auto* version = about.findChild<QLabel*>("aboutVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), "Hiyomi Version 1.0");
  EXPECT_EQ(version->textFormat(), Qt::PlainText);
  const auto* line = about.findChild<QLabel*>("aboutLine");
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->text().isEmpty());

  const auto* icon = about.findChild<QLabel*>("aboutIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));

  const auto* ok = about.findChild<QPushButton*>("button1");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
}

TEST(AboutDlgTest, ClosesWithOkEnterAndEscape) {
  test::App();
  // A new dialog for each key keeps the count of finished signals at one per closing.
  for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
    CAboutDlg about;
    about.show();
    int finished = 0;
    QObject::connect(&about, &QDialog::finished, [&finished] { ++finished; });
    // Without a focused child the key goes to the dialog itself.
    test::PressKey(about.focusWidget() != nullptr ? about.focusWidget() : &about, key);
    EXPECT_EQ(finished, 1) << key;
    EXPECT_FALSE(about.isVisible());
  }
  CAboutDlg about;
  about.show();
  about.findChild<QPushButton*>("button1")->click();
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace hiyomi
