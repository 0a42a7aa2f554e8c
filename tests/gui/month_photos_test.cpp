#include "gui/month_photos.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

#include "gui/page_preview.h"
#include "gui/photo_chooser.h"
#include "gui/photo_slot.h"
#include "gui/photo_strip.h"
#include "gui/window_print_run.h"
#include "gui/settings_dlg.h"
#include "gui/thumbnail_loader.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

class FakePhotoChooser : public PhotoChooser {
 public:
  std::optional<QString> choosePhoto(QWidget*, const QString&) override { return photo; }
  std::optional<QString> choosePhotoFolder(QWidget*, const QString&) override { return folder; }

  std::optional<QString> photo;
  std::optional<QString> folder;
};

constexpr const char* kPreset =
    "[Month]\r\nLeft=0\r\nTop=0\r\nWidth=455\r\nHeight=200\r\nPict=pictures/m%M.png\r\nFit=1\r\n"
    "[Day]\r\nCol=7\r\nWidth=60\r\nHeight=30\r\nTop=220\r\nLeft=17\r\nDateStr=1\r\n";

// A calendar folder with one preset and photos of one colour each, made the
// current directory for the life of the fixture.
class MonthPhotosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    QDir().mkpath("config");
    QDir().mkpath("photos");
    QFile preset("config/a.cfg");
    ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
    preset.write(kPreset);
    preset.close();
    SettingsDlgServices services;
    services.photoChooser = &chooser_;
    services.stateFile = folder_.filePath("state.ini");
    dialog_ = std::make_unique<CSettingsDlg>(services);
    dialog_->show();
  }
  void TearDown() override {
    dialog_.reset();
    QDir::setCurrent(previous_);
  }

  static QString Photo(const QString& path, QColor colour) {
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return QDir::current().absoluteFilePath(path);
  }

  // Drags data onto the month's slot and drops it there.
  void drop(int month, QMimeData* data) {
    PhotoSlot& slot = dialog_->photoStrip().slot(month);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slot, &enter);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slot, &event);
    delete data;
  }

  const LayoutSettings& layout() { return dialog_->document().layout(); }

  QApplication& app_ = test::App();
  QTemporaryDir folder_;
  QString previous_;
  FakePhotoChooser chooser_;
  std::unique_ptr<CSettingsDlg> dialog_;
};

// A photo dropped from the file manager becomes the month's own photo, kept
// relative to the calendar folder, as one step that undo takes back.
TEST_F(MonthPhotosTest, ADroppedPhotoBecomesTheMonthsOwnPhoto) {
  const QString photo = Photo("photos/summer.png", Qt::red);
  auto* data = new QMimeData;
  data->setUrls({QUrl::fromLocalFile(photo)});
  drop(7, data);
  EXPECT_EQ(layout().month.pictByMonth[6], "photos/summer.png");
  EXPECT_TRUE(layout().month.pictByMonth[5].empty());
  EXPECT_TRUE(dialog_->document().isModified());
  ASSERT_TRUE(test::WaitFor([&] { return !dialog_->photoStrip().thumbnails().thumbnail("photos/summer.png").isNull(); }));

  dialog_->document().undoStack().undo();
  EXPECT_TRUE(layout().month.pictByMonth[6].empty());
}

// A file name that looks like HTML is shown as it is in the slot's tooltip,
// never taken for rich text.
TEST_F(MonthPhotosTest, TheTooltipShowsAFileNameAsItIs) {
  dialog_->monthPhotos().setPhoto(2, Photo("photos/<b>feb</b>.png", Qt::blue));
  const auto shownTip = [&] {
    QTextDocument shown;
    shown.setHtml(dialog_->photoStrip().slot(2).toolTip());
    return shown.toPlainText();
  };
  EXPECT_TRUE(test::WaitFor([&] { return shownTip().contains("photos/<b>feb</b>.png"); })) << shownTip().toStdString();
}

// Dragging one month onto another swaps what the two draw, whether a month
// has its own photo or follows the pattern.
TEST_F(MonthPhotosTest, DraggingAMonthOntoAnotherSwapsTheirPhotos) {
  dialog_->monthPhotos().setPhoto(1, Photo("photos/jan.png", Qt::blue));
  auto* data = new QMimeData;
  data->setData(PhotoSlot::kMonthMimeType, QByteArray("1"));
  drop(3, data);
  EXPECT_EQ(layout().month.pictByMonth[0], "pictures/m03.png");
  EXPECT_EQ(layout().month.pictByMonth[2], "photos/jan.png");

  dialog_->monthPhotos().clear(3);
  EXPECT_TRUE(layout().month.pictByMonth[2].empty());
}

// Photos without a date taken fill the months in the order of their names,
// without regard to case and numbers by value; a folder without photos
// changes nothing.
TEST_F(MonthPhotosTest, AFolderFillsTheMonthsInTheOrderOfItsPhotos) {
  QDir().mkpath("trip");
  Photo("trip/IMG_10.png", Qt::red);
  Photo("trip/IMG_9.png", Qt::green);
  Photo("trip/beach.png", Qt::blue);
  QFile("trip/notes.txt").open(QIODevice::WriteOnly);
  ASSERT_TRUE(dialog_->monthPhotos().fillFromFolder("trip"));
  EXPECT_EQ(layout().month.pictByMonth[0], "trip/beach.png");
  EXPECT_EQ(layout().month.pictByMonth[1], "trip/IMG_9.png");
  EXPECT_EQ(layout().month.pictByMonth[2], "trip/IMG_10.png");
  EXPECT_TRUE(layout().month.pictByMonth[3].empty());
  EXPECT_EQ(dialog_->document().undoStack().count(), 1);

  QDir().mkpath("empty");
  EXPECT_FALSE(dialog_->monthPhotos().fillFromFolder("empty"));
  EXPECT_EQ(dialog_->document().undoStack().count(), 1);
}

// The preview of a month shows its own photo, the other months the pattern.
TEST_F(MonthPhotosTest, ThePreviewShowsTheMonthsOwnPhoto) {
  QDir().mkpath("pictures");
  Photo("pictures/m07.png", Qt::green);
  dialog_->monthPhotos().setPhoto(7, Photo("photos/own.png", Qt::red));
  auto* month = dialog_->findChild<QComboBox*>("previewMonth");
  month->setCurrentIndex(6);
  const MonthPage& page = dialog_->preview().page();
  ASSERT_TRUE(page.pictureSlots[MonthSlot].loaded());
  EXPECT_EQ(page.pictureSlots[MonthSlot].picture.pixel(10, 10), QColor(Qt::red).rgb());
}

// A month whose photo cannot be read shows an empty, marked box, never
// another month's photo; the print run asks first, and nothing starts when
// the user cancels.
TEST_F(MonthPhotosTest, AMissingPhotoIsMarkedAndThePrintRunAsksFirst) {
  QDir().mkpath("pictures");
  QDir().mkpath("Html");
  for (int month = 1; month <= 12; ++month) {
    if (month != 7) Photo(QString("pictures/m%1.png").arg(month, 2, 10, QChar('0')), Qt::green);
  }
  auto* month = dialog_->findChild<QComboBox*>("previewMonth");
  month->setCurrentIndex(5);
  month->setCurrentIndex(6);
  const MonthPage& page = dialog_->preview().page();
  EXPECT_FALSE(page.pictureSlots[MonthSlot].loaded());
  EXPECT_TRUE(page.monthBox.missing);
  const QImage shown = dialog_->preview().grab().toImage();
  const QPointF inBox = dialog_->preview().pageRect().topLeft() + QPointF(100, 50) * (dialog_->preview().pageRect().width() / 455);
  EXPECT_NE(shown.pixel(inBox.toPoint()), QColor(Qt::green).rgb());

  std::vector<QString> questions;
  test::ModalAnswerer answerer(dialog_.get());
  answerer.onDialog = [&](QDialog& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    questions.push_back(box->text());
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == "キャンセル") button->click();
    }
  };
  dialog_->findChild<QPushButton*>("button1063")->click();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].startsWith("7月の写真が読めません")) << questions[0].toStdString();
  EXPECT_FALSE(dialog_->printRun().running());
  EXPECT_FALSE(QFile::exists("Html/Image01.bmp"));
}

}  // namespace
}  // namespace hiyomi
