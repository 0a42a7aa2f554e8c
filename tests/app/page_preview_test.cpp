/*
 * Checks the window that shows a month page: its fixed size and place, that it draws the same
 * pixels as the image it captures, and that only the left button drags it. The fixture builds a
 * new window and owner for each test. Mouse events are sent straight to the widget, so no real
 * pointer is involved.
 */
#include "app/page_dlg.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointingDevice>

#include "layout/layout_settings.h"
#include "page/compose.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

void SendMouse(QWidget& widget, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  // The global position follows from where the widget is now, so after a drag the same local point
  // lies elsewhere on the screen.
  QMouseEvent event(type, QPointF(local), QPointF(widget.mapToGlobal(local)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

class PageDlgTest : public ::testing::Test {
 protected:
  // The order of these members matters: a QWidget needs the application to exist, and page_ must
  // be destroyed before owner_, which would otherwise delete it as its child.
  QApplication& app_ = test::App();
  QWidget owner_;
  CPageDlg page_{&owner_};
};

TEST_F(PageDlgTest, IsAFramelessToolWindowOfThePageSizeAtTenTen) {
  EXPECT_TRUE(page_.windowFlags() & Qt::Tool);
  EXPECT_TRUE(page_.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(page_.parentWidget(), &owner_);
  EXPECT_EQ(page_.size(), QSize(455, 465));
  EXPECT_EQ(page_.minimumSize(), page_.maximumSize());
  EXPECT_EQ(page_.pos(), QPoint(10, 10));
}

TEST_F(PageDlgTest, ShowsExactlyWhatTheCaptureSaves) {
  LayoutSettings settings;
  settings.day.col = 7;
  settings.day.width = 60;
  settings.day.height = 40;
  settings.day.top = 200;
  settings.day.left = 10;
  settings.day.dateStr = 1;
  settings.day.str = 1;
  settings.day.space = 1;
  settings.day.line = 1;
  settings.day.fontSize = 14;
  settings.day.head = 1;
  settings.month.pict = "unused.png";
  settings.month.left = 20;
  settings.month.top = 30;
  ASSERT_TRUE(ComposeMonthPage(page_.page(), settings, 2007, 5));
  PlacePagePictures(page_.page(), settings);
  QImage picture(120, 80, QImage::Format_RGB32);
  picture.fill(QColor(200, 40, 40));
  // The picture goes straight into the slot, so the test does not depend on a file.
  page_.page().pictureSlots[MonthSlot].picture = picture;

  page_.show();
  // Images of different formats never compare equal, so both are brought to the same one.
  const QImage shown = page_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage saved = page_.capture().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(455, 465));
  EXPECT_EQ(shown, saved);
  // The 120 by 80 picture at left 20, top 30 covers x 20 to 139 and y 30 to 109: (25, 35) lies
  // inside it and (450, 5) outside.
  EXPECT_EQ(saved.pixelColor(25, 35), QColor(200, 40, 40));
  EXPECT_EQ(saved.pixelColor(450, 5), QColor(Qt::white));
}

TEST_F(PageDlgTest, TheLeftButtonDragsTheWindowFromAnywhere) {
  page_.show();
  const QPoint start = page_.pos();
  SendMouse(page_, QEvent::MouseButtonPress, QPoint(200, 300), Qt::LeftButton, Qt::LeftButton);
  SendMouse(page_, QEvent::MouseMove, QPoint(300, 350), Qt::NoButton, Qt::LeftButton);
  SendMouse(page_, QEvent::MouseButtonRelease, QPoint(300, 350), Qt::LeftButton, Qt::NoButton);
  // The pointer went from (200, 300) to (300, 350), which is 100 to the right and 50 down.
  EXPECT_EQ(page_.pos(), start + QPoint(100, 50));

  // Moving without a button, or with the right one, leaves the window where it is.
  const QPoint dropped = page_.pos();
  SendMouse(page_, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
  SendMouse(page_, QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton, Qt::RightButton);
  SendMouse(page_, QEvent::MouseMove, QPoint(90, 90), Qt::NoButton, Qt::RightButton);
  SendMouse(page_, QEvent::MouseButtonRelease, QPoint(90, 90), Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(page_.pos(), dropped);
}

}  // namespace
}  // namespace hiyomi
