#include "gui/template_gallery.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <optional>
#include <string>

#include "gui/page_preview.h"
#include "gui/settings_dlg.h"
#include "layout/preset_file.h"
#include "page/render.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

constexpr QRgb kSampleRed = 0xFFD02020;
constexpr QRgb kUsersBlue = 0xFF2040C0;

// The sample's preset: a month picture of its own colour over the page's
// top half, named by a relative "%M" pattern, and an anniversary file.
constexpr const char* kSamplePreset =
    "[Month]\r\nLeft=0\r\nTop=0\r\nWidth=455\r\nHeight=200\r\nFit=1\r\nPict=pictures/m%M.png\r\n"
    "[Day]\r\nCol=7\r\nWidth=60\r\nHeight=30\r\nTop=220\r\nLeft=5\r\nDateStr=1\r\nAnniversaries=days.txt\r\n";

void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

void SavePicture(const QString& path, QRgb colour) {
  QDir().mkpath(QFileInfo(path).path());
  QImage picture(100, 50, QImage::Format_RGB32);
  picture.fill(colour);
  ASSERT_TRUE(picture.save(path));
}

class FakeTemplateChooser : public TemplateChooser {
 public:
  std::optional<std::string> chooseTemplate(QWidget*, const QString& folder) override {
    shownFolder = folder;
    return answer;
  }
  std::optional<std::string> answer;
  QString shownFolder;
};

class FakeNames : public PresetNameChooser {
 public:
  std::optional<QString> choosePresetName(QWidget*, const QString& suggestion) override {
    suggested = suggestion;
    return answer;
  }
  std::optional<QString> answer;
  QString suggested;
};

// A sample folder with two presets, and the user's calendar folder as the
// working directory.
class TemplateGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int month = 1; month <= 12; ++month) {
      SavePicture(sample_.filePath(QString("pictures/m%1.png").arg(month, 2, 10, QChar('0'))), kSampleRed);
    }
    WriteFile(sample_.filePath("config/壁掛け.cfg"), kSamplePreset);
    WriteFile(sample_.filePath("config/plain.cfg"), "[Day]\r\nCol=7\r\n");
    WriteFile(sample_.filePath("days.txt"), "05-01\tmy day\n");
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(user_.path()));
    QDir().mkpath("Html");
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  QTemporaryDir sample_;
  QTemporaryDir user_;
  QString previous_;
};

// Each sample preset is an entry with a thumbnail drawn from its own
// pictures.
TEST_F(TemplateGalleryTest, ShowsEverySamplePresetDrawnSmall) {
  TemplateGallery gallery(sample_.path());
  QListWidget& list = gallery.list();
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item(0)->text(), "plain");
  EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("壁掛け"));
  int made = 0;
  QObject::connect(&gallery, &TemplateGallery::thumbnailMade, [&made](int) { ++made; });
  ASSERT_TRUE(test::WaitFor([&] { return made == 2; }));

  const QImage wall = list.item(1)->icon().pixmap(list.iconSize()).toImage();
  EXPECT_EQ(wall.pixel(wall.width() / 2, 10), kSampleRed);
  const QImage plain = list.item(0)->icon().pixmap(list.iconSize()).toImage();
  EXPECT_EQ(plain.pixel(plain.width() / 2, 10), 0xFFFFFFFFu);

  EXPECT_FALSE(gallery.chosenPreset());
  list.setCurrentRow(1);
  EXPECT_EQ(gallery.chosenPreset(), "壁掛け.cfg");
}

// "新規作成" makes the chosen sample a preset of the user's that works on
// its own: its files are copied into the calendar folder, beside the
// user's own pictures, which stay as they were.
TEST_F(TemplateGalleryTest, NewFromSampleMakesAWorkingPresetWithItsFiles) {
  SavePicture("pictures/m01.png", kUsersBlue);
  FakeTemplateChooser templates;
  templates.answer = "壁掛け.cfg";
  FakeNames names;
  names.answer = QString::fromUtf8("わが家");
  SettingsDlgServices services;
  services.templateChooser = &templates;
  services.presetNameChooser = &names;
  services.sampleFolder = sample_.path();
  services.stateFile = user_.filePath("state.ini");
  CSettingsDlg dialog(services);

  dialog.findChild<QPushButton*>("button1430")->click();
  EXPECT_EQ(templates.shownFolder, sample_.path());
  EXPECT_EQ(names.suggested, QString::fromUtf8("壁掛け"));
  EXPECT_EQ(dialog.document().presetName(), "わが家.cfg");

  LayoutSettings made;
  ASSERT_TRUE(LoadPresetFile(made, "config/わが家.cfg"));
  EXPECT_EQ(made.month.pict, "わが家/pictures/m%M.png");
  EXPECT_EQ(made.day.anniversaries, "days.txt");
  EXPECT_TRUE(QFile::exists("days.txt"));
  for (int month = 1; month <= 12; ++month) {
    EXPECT_TRUE(QFile::exists(QString::fromUtf8("わが家/pictures/m%1.png").arg(month, 2, 10, QChar('0')))) << month;
  }
  EXPECT_EQ(QImage("pictures/m01.png").pixel(0, 0), kUsersBlue);

  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, made, 2027, 5));
  EXPECT_EQ(RenderMonthPage(page).pixel(200, 100), kSampleRed);
  EXPECT_EQ(dialog.preview().page().pictureSlots[MonthSlot].failure, "");

  // A second preset of the same name is refused, and nothing changes.
  test::ModalAnswerer answerer;
  dialog.findChild<QPushButton*>("button1430")->click();
  EXPECT_EQ(dialog.document().presetName(), "わが家.cfg");
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_NE(answerer.seen()[0].text.find("わが家.cfg"), std::string::npos) << answerer.seen()[0].text;
}

}  // namespace
}  // namespace hiyomi
