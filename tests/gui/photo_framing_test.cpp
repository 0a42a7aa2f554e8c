#include "gui/photo_framing.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "document/preset_document.h"
#include "gui/page_preview.h"
#include "gui/settings_dlg.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

// A wide frame filled by a portrait photo: red at the top, green in the
// middle, blue at the bottom.
constexpr const char* kPreset =
    "[Month]\r\nLeft=0\r\nTop=0\r\nWidth=455\r\nHeight=200\r\nPict=tall.png\r\nFit=1\r\n"
    "[Day]\r\nCol=7\r\nWidth=60\r\nHeight=30\r\nTop=220\r\nLeft=17\r\nDateStr=1\r\n";

class PhotoFramingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    QDir().mkpath("config");
    QFile preset("config/a.cfg");
    ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
    preset.write(kPreset);
    preset.close();
    QImage tall(300, 600, QImage::Format_RGB32);
    QPainter painter(&tall);
    painter.fillRect(0, 0, 300, 250, Qt::red);
    painter.fillRect(0, 250, 300, 100, Qt::green);
    painter.fillRect(0, 350, 300, 250, Qt::blue);
    painter.end();
    tall.save("tall.png");
    SettingsDlgServices services;
    services.stateFile = folder_.filePath("state.ini");
    dialog_ = std::make_unique<CSettingsDlg>(services);
    dialog_->show();
    dialog_->findChild<QComboBox*>("previewMonth")->setCurrentIndex(3);
  }
  void TearDown() override {
    dialog_.reset();
    QDir::setCurrent(previous_);
  }

  PagePreview& preview() { return dialog_->preview(); }
  const LayoutSettings& layout() { return dialog_->document().layout(); }

  // The pane point at the middle of a page pixel.
  QPointF pane(QPointF page) {
    const QRectF rect = preview().pageRect();
    return rect.topLeft() + (page + QPointF(0.5, 0.5)) * (rect.width() / 455.0);
  }

  void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
  }

  void send(QEvent::Type type, QPointF page, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers modifiers) {
    const QPointF local = pane(page);
    QMouseEvent event(type, local, preview().mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(&preview(), &event);
  }

  // The colour of the page at the frame's centre, as the month is drawn.
  QRgb centre() { return preview().capture().pixel(227, 100); }

  QApplication& app_ = test::App();
  QTemporaryDir folder_;
  QString previous_;
  std::unique_ptr<CSettingsDlg> dialog_;
};

// Without a crop the frame takes the photo's middle band; dragging the photo
// down shows its top, as one step of the history, and only April's crop
// changes; the menu's reset centres it again.
TEST_F(PhotoFramingTest, DraggingAFittedPhotoPansItInItsFrame) {
  EXPECT_EQ(centre(), QColor(Qt::green).rgb());
  drag(QPointF(200, 50), QPointF(200, 190));
  EXPECT_EQ(centre(), QColor(Qt::red).rgb());
  EXPECT_FALSE(layout().month.cropByMonth[3].empty());
  EXPECT_TRUE(layout().month.cropByMonth[2].empty());
  EXPECT_EQ(layout().month.left, 0);
  EXPECT_EQ(dialog_->document().undoStack().count(), 1);

  dialog_->document().undoStack().undo();
  EXPECT_EQ(centre(), QColor(Qt::green).rgb());
  dialog_->document().undoStack().redo();
  emit preview().photoReset(PageItem{PageItem::MonthPicture, 0});
  EXPECT_TRUE(layout().month.cropByMonth[3].empty());
}

// Shift+drag moves the frame, not the photo in it.
TEST_F(PhotoFramingTest, ShiftDragMovesTheFrame) {
  drag(QPointF(200, 50), QPointF(210, 60), Qt::ShiftModifier);
  EXPECT_EQ(layout().month.left, 10);
  EXPECT_EQ(layout().month.top, 10);
  EXPECT_TRUE(layout().month.cropByMonth[3].empty());
}

// The wheel over the photo zooms it in its frame.
TEST_F(PhotoFramingTest, TheWheelZoomsThePhoto) {
  const QPointF at = pane(QPointF(200, 100));
  QWheelEvent turn(at, preview().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(&preview(), &turn);
  const PictureCrop crop = layout().month.cropByMonth[3];
  ASSERT_FALSE(crop.empty());
  EXPECT_LT(crop.width, 300);
  EXPECT_EQ(centre(), QColor(Qt::green).rgb());
}

}  // namespace
}  // namespace hiyomi
