/*
 * Drives the settings window through its own widgets, mostly found by object name, and checks what
 * comes out: the layout in the document, the page on the preview, the files on disk and the calls
 * that reach the fakes. A test writes its presets into a temporary working folder and then calls
 * open(), which wires the fakes into the window's services, so start-up finds the files in place.
 * Key, mouse and wheel events are sent directly and take effect before the call returns, whereas a
 * print run advances on timer ticks and needs waitFor(). Modal boxes block the code that opened
 * them, so a ModalAnswerer has to exist before the action that may open one.
 */
#include "gui/settings_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "export/replace_journal.h"
#include "gui/about_dlg.h"
#include "gui/page_preview.h"
#include "gui/photo_slot.h"
#include "gui/photo_strip.h"
#include "gui/window_print_run.h"
#include "layout/preset_file.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

// Stands in for the file dialogs, so no real dialog blocks a test. An empty answer, which is the
// initial state, plays the user cancelling.
class FakeFileChooser : public FileChooser {
 public:
  std::optional<QString> chooseExistingFile(QWidget*) override {
    ++calls;
    return answer;
  }
  // Kept apart from answer, so a test of the save command cannot be satisfied by a path meant for
  // a browse button. It does not count in calls either.
  std::optional<QString> choosePresetFile(QWidget*) override { return presetTarget; }

  std::optional<QString> answer;
  std::optional<QString> presetTarget;
  int calls = 0;
};

// Records the font the window passes in, so a test can check which face and size the dialog would
// have opened on, and returns the prepared answer. Empty means cancelled.
class FakeFontChooser : public FontChooser {
 public:
  std::optional<QFont> chooseFont(QWidget*, const QFont& current) override {
    ++calls;
    shown = current;
    return answer;
  }

  std::optional<QFont> answer;
  QFont shown;
  int calls = 0;
};

// Keeps every suggested name in order, so a test can check both how often a name was asked for and
// what was offered.
class FakePresetNameChooser : public PresetNameChooser {
 public:
  std::optional<QString> choosePresetName(QWidget*, const QString& suggestion) override {
    suggestions.push_back(suggestion);
    return answer;
  }

  std::optional<QString> answer;
  std::vector<QString> suggestions;
};

// Remembers the folder the dialog would have started in. The initial empty answer is a cancelled
// choice.
class FakeFolderChooser : public FolderChooser {
 public:
  std::optional<QString> chooseFolder(QWidget*, const QString& current) override {
    shownAt = current;
    return answer;
  }

  std::optional<QString> answer;
  QString shownAt;
};

// Records each path instead of starting a browser. Setting opens to false plays a desktop that
// could not open the document; the path is recorded all the same.
class FakeOpener : public DocumentOpener {
 public:
  bool open(const QString& path) override {
    opened.push_back(path);
    return opens;
  }

  std::vector<QString> opened;
  bool opens = true;
};

// Sends the print to a PDF file on paper of its choice instead of asking.
class FakePrintChooser : public PrintChooser {
 public:
  // Returning nullopt before touching the printer plays a cancelled dialog. Otherwise the printer
  // must be switched to PDF output here, as this is what keeps a test from sending pages to a real
  // device.
  std::optional<int> choosePrinting(QPrinter& printer, QWidget*, int) override {
    ++calls;
    if (!monthsPerSheet) return std::nullopt;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(outputFile);
    printer.setPageSize(QPageSize(paper));
    return monthsPerSheet;
  }

  std::optional<int> monthsPerSheet;
  QString outputFile;
  QPageSize::PageSizeId paper = QPageSize::A4;
  int calls = 0;
};

// The numbers differ from field to field so that a mixed-up mapping shows. Text_2=2 selects the
// third alignment, Pict_02 gives February a picture of its own, and Top_01=190 is the value that
// field 1041 falls back to after a bad entry.
constexpr const char* kRowsPreset =
    "[Month]\r\nLeft=12\r\nTop=34\r\nWidth=455\r\nHeight=180\r\nPict=pictures/m%M.png\r\n"
    "Pict_02=feb.jpg\r\n"
    "[Day]\r\nText_2=2\r\nFontSize=11\r\nFont=Noto Sans CJK JP\r\nCol=7\r\nWidth=60\r\n"
    "Height=36\r\nTop=220\r\nLeft=5\r\nSpacer=1\r\nHead=1\r\nLine=1\r\nSpace=1\r\nStr=1\r\n"
    "DateStr=1\r\n"
    "[Add]\r\nPict_01=title.png\r\nLeft_01=3\r\nTop_01=190\r\n";
// Leaves out most keys on purpose: loading it after the rows preset shows that absent keys get
// their defaults instead of keeping the earlier preset's values.
constexpr const char* kColumnsPreset =
    "[Month]\r\nLeft=99\r\n[Day]\r\nText_2=1\r\nCol=6\r\nDirection=1\r\n";
// The year after this one, as the year field shows it at first.
QString ComingYear() { return QString::number(QDate::currentDate().year() + 1); }

// The alignment list has the entries 0 to 2, so 5 matches none of them.
constexpr const char* kOddAlignmentPreset = "[Day]\r\nText_2=5\r\nCol=7\r\n";

// A working folder with the given presets, made the current directory for
// the life of the fixture.
class SettingsDlgTest : public ::testing::Test {
 protected:
  // The current directory belongs to the whole process, so it is saved before the change and put
  // back in TearDown. The Html folder is made here because a print run refuses to start without
  // it.
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    QDir().mkpath("Html");
  }
  void TearDown() override {
    // The window goes first, while the fakes it points to and its working folder still exist. Only
    // then is the old directory restored, so the process does not stand in the folder that folder_
    // removes.
    dialog_.reset();
    QDir::setCurrent(previous_);
  }

  // Call it before open() for a preset that start-up should find. A failed ASSERT in here ends
  // only this helper, not the test that called it. The file is flushed and closed when the local
  // QFile goes out of scope.
  void writePreset(const QString& name, const char* text) {
    QDir().mkpath("config");
    QFile file("config/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  // Builds and shows a window on the current folder. Print-run tests pass a tick of 1 ms so that
  // twelve months pass quickly. A second call builds the new window before the old one is
  // destroyed, and references to the old one dangle afterwards, so a test that reopens calls
  // reject() first and uses only the new reference.
  CSettingsDlg& open(int tickMilliseconds = 400) {
    SettingsDlgServices services;
    services.fileChooser = &files_;
    services.fontChooser = &fonts_;
    services.presetNameChooser = &names_;
    services.opener = &opener_;
    services.printChooser = &printer_;
    services.folderChooser = &folders_;
    services.tickMilliseconds = tickMilliseconds;
    // The presets here name pictures the folder does not hold: print anyway.
    services.missingPicturesQuestion = [](QWidget*, const std::vector<MissingPicture>&) { return true; };
    // The state file lies in the temporary folder, so each test starts like a first launch, while
    // a second open() within the same test reads back what the first window stored.
    services.stateFile = folder_.filePath("state.ini");
    dialog_ = std::make_unique<CSettingsDlg>(services);
    dialog_->show();
    dialog_->activateWindow();
    return *dialog_;
  }

  // The preview as the pane shows it.
  QImage previewImage() { return dialog_->preview().grab().toImage(); }

  // Presses, moves and releases the left button on the preview, at the
  // middle of page pixels.
  void dragOnPreview(QPointF from, QPointF to) {
    // Half a pixel is added so that the point lies inside the page pixel. A whole coordinate would
    // be the pixel's edge and could fall on its neighbour after scaling.
    from += QPointF(0.5, 0.5);
    to += QPointF(0.5, 0.5);
    PagePreview& preview = dialog_->preview();
    const QRectF page = preview.pageRect();
    // Pane pixels per page pixel. The divisor is the standard page width, so this helper fits only
    // presets that keep the 455 pixel page.
    const double scale = page.width() / 455.0;
    const auto pane = [&](QPointF point) { return page.topLeft() + point * scale; };
    sendMouse(QEvent::MouseButtonPress, pane(from), Qt::LeftButton, Qt::LeftButton);
    // The way is split into two moves, so the drag is seen in progress and not just as a jump to
    // its end. A move carries NoButton as its cause and the held left button in the state.
    sendMouse(QEvent::MouseMove, pane((from + to) / 2), Qt::NoButton, Qt::LeftButton);
    sendMouse(QEvent::MouseMove, pane(to), Qt::NoButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, pane(to), Qt::LeftButton, Qt::NoButton);
  }

  // Takes a point in the preview's own coordinates and derives the global one from it, so that
  // both agree. sendEvent bypasses the queue: when it returns, the preview has handled the event.
  void sendMouse(QEvent::Type type, QPointF local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    PagePreview& preview = dialog_->preview();
    QMouseEvent event(type, local, preview.mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&preview, &event);
  }

  // Answers the question about unsaved changes with the button of that text.
  static std::function<void(QDialog&)> Answer(const QString& buttonText, int* asked) {
    // The returned function is meant for ModalAnswerer::onDialog. It counts only when the named
    // button exists; a box without that button is accepted uncounted, so the test fails on its
    // count instead of hanging. The counter is held by pointer and must outlive the answerer.
    return [buttonText, asked](QDialog& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      if (box == nullptr) return modal.reject();
      for (QAbstractButton* candidate : box->buttons()) {
        if (candidate->text() == buttonText) {
          ++*asked;
          candidate->click();
          return;
        }
      }
      box->accept();
    };
  }

  // The controls are named by kind and number, such as "edit1002". Those used most here are 1002
  // and 1005 for Month.Left and Top, 1022 and 1023 for Day.Left and Top, 1050 for Day.Col, 1041
  // for Add.Top and 1062 for the year. A wrong number gives a null pointer.
  QLineEdit* edit(int number) { return dialog_->findChild<QLineEdit*>(QString("edit%1").arg(number)); }
  QCheckBox* check(int number) {
    return dialog_->findChild<QCheckBox*>(QString("check%1").arg(number));
  }
  QPushButton* button(int number) {
    return dialog_->findChild<QPushButton*>(QString("button%1").arg(number));
  }
  QComboBox* combo(int number) {
    return dialog_->findChild<QComboBox*>(QString("combo%1").arg(number));
  }
  QString progress() { return dialog_->findChild<QLabel*>("progressLabel")->text(); }

  // Runs the event loop until the condition holds; false after the timeout.
  static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before any event is handled, so one that already holds returns at
    // once. The timeout is checked only between batches of events: a modal box that nobody answers
    // keeps its own loop running inside processEvents and is not cut off here.
    while (!condition()) {
      if (clock.elapsed() > timeoutMs) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  // The fixture is constructed after the global test environment has made the QApplication, so the
  // reference is valid for the whole test.
  QApplication& app_ = test::App();
  QTemporaryDir folder_;
  QString previous_;
  FakeFileChooser files_;
  FakeFontChooser fonts_;
  FakePresetNameChooser names_;
  FakeOpener opener_;
  FakePrintChooser printer_;
  FakeFolderChooser folders_;
  // Declared last so that it would also be destroyed first, ahead of the fakes whose addresses it
  // holds.
  std::unique_ptr<CSettingsDlg> dialog_;
};

// The files are written in reverse order on purpose: "a-rows.cfg" must come first by its name, not
// because it was created first.
TEST_F(SettingsDlgTest, StartUpLoadsTheFirstPresetAndShowsIt) {
  writePreset("b-columns.cfg", kColumnsPreset);
  writePreset("a-rows.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();

  EXPECT_EQ(dialog.windowTitle(), "Hiyomi - a-rows.cfg (" + QDir::currentPath() + ")");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(dialog.windowIcon().isNull());
  // The folder is compared with its trailing slash, so a file name can be appended to it directly.
  EXPECT_EQ(dialog.appDir(), QDir::currentPath().toStdString() + "/");

  QComboBox* presets = combo(1030);
  ASSERT_EQ(presets->count(), 2);
  EXPECT_EQ(presets->itemText(0), "a-rows.cfg");
  EXPECT_EQ(presets->currentIndex(), 0);
  EXPECT_EQ(edit(1002)->text(), "12");
  EXPECT_EQ(edit(1005)->text(), "34");
  EXPECT_EQ(edit(1052)->text(), "pictures/m%M.png");
  EXPECT_EQ(edit(1031)->text(), "Noto Sans CJK JP");
  // A window opened for the first time shows the coming year.
  EXPECT_EQ(edit(1062)->text(), ComingYear());
  EXPECT_EQ(dialog.document().layout().year, ComingYear().toInt());
  EXPECT_EQ(dialog.document().layout().day.fontSize, 11);
  EXPECT_TRUE(check(1015)->isChecked());
  // isChecked() also works on a control that is never shown, which lets the hidden box be checked
  // like the visible ones.
  EXPECT_TRUE(check(1033)->isChecked());  // hidden, carries Day.Head

  QComboBox* alignment = combo(1064);
  ASSERT_EQ(alignment->count(), 3);
  EXPECT_EQ(alignment->itemText(0), "左寄り");
  EXPECT_EQ(alignment->itemText(1), "中央");
  EXPECT_EQ(alignment->itemText(2), "右寄り");
  // Text_2=2 in the preset is the index in this list, hence the third entry.
  EXPECT_EQ(alignment->currentIndex(), 2);

  auto* months = dialog.findChild<QTreeWidget*>("list1004");
  ASSERT_EQ(months->topLevelItemCount(), 12);
  EXPECT_EQ(months->headerItem()->text(0), "月");
  EXPECT_EQ(months->headerItem()->text(1), "ファイル名");
  EXPECT_EQ(months->topLevelItem(0)->text(0), "1月");
  EXPECT_EQ(months->topLevelItem(0)->text(1), "");
  // Pict_02 belongs to the second row because the rows count from 0. January has no picture of its
  // own in the preset, so its cell is empty.
  EXPECT_EQ(months->topLevelItem(1)->text(1), "feb.jpg");
  EXPECT_EQ(months->topLevelItem(11)->text(0), "12月");
  EXPECT_FALSE(months->isVisible());

  // The preview shows the coming month of the year field.
  EXPECT_TRUE(dialog.preview().isVisible());
  EXPECT_EQ(dialog.preview().page().year, ComingYear().toInt());
  // Adding a month to the date wraps the year's end: in December the expected month is 1, not 13.
  EXPECT_EQ(dialog.preview().page().month, QDate::currentDate().addMonths(1).month());
  // Neither loading the preset nor filling in the coming year counts as an edit, otherwise closing
  // an untouched window would ask about saving.
  EXPECT_FALSE(dialog.document().isModified());
  EXPECT_EQ(dialog.printRun().run().ExportCounter(), 0);
  EXPECT_EQ(dialog.focusWidget(), edit(1002));
  EXPECT_EQ(progress(), "");
}

// Not even the config folder exists here, so this covers a missing folder as well as an empty
// list. The selector then has no current entry (-1), and the fields show the layout's defaults.
TEST_F(SettingsDlgTest, StartUpWithoutPresetsGivesDefaults) {
  CSettingsDlg& dialog = open();
  EXPECT_EQ(combo(1030)->count(), 0);
  EXPECT_EQ(combo(1030)->currentIndex(), -1);
  EXPECT_EQ(edit(1002)->text(), "0");
  EXPECT_EQ(edit(1050)->text(), "0");
  EXPECT_EQ(edit(1031)->text(), "");
  EXPECT_EQ(edit(1062)->text(), ComingYear());
  EXPECT_EQ(dialog.document().layout().day.fontSize, 4);
  EXPECT_EQ(combo(1064)->currentIndex(), 0);
}

// The selector shows nothing instead of falling back to the first entry, which would present an
// alignment the preset does not have.
TEST_F(SettingsDlgTest, AnAlignmentOutsideTheListLeavesNoSelection) {
  writePreset("odd.cfg", kOddAlignmentPreset);
  open();
  EXPECT_EQ(combo(1064)->currentIndex(), -1);
}

TEST_F(SettingsDlgTest, TheMenuEndsWithTheAboutEntryWhichOpensTheAboutBox) {
  CSettingsDlg& dialog = open();
  const QList<QAction*> actions = dialog.systemMenu().actions();
  ASSERT_GE(actions.size(), 2);
  EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
  EXPECT_EQ(actions.back()->text(), "Hiyomi のバージョン情報(&A)...");

  int aboutBoxes = 0;
  // The about box runs its own event loop inside trigger(), so the answerer must exist already;
  // its timer fires in that loop and closes the box.
  test::ModalAnswerer answerer;
  answerer.onDialog = [&](QDialog& modal) {
    if (qobject_cast<CAboutDlg*>(&modal) != nullptr) ++aboutBoxes;
    // Accepts whatever dialog appears, not only the about box, so an unexpected one shows up as a
    // wrong count and not as a hang.
    modal.accept();
  };
  actions.back()->trigger();
  // The menu entry and this command each open the box once, hence the two counted below.
  dialog.OnSysCommand(0x001F);
  EXPECT_EQ(aboutBoxes, 2);
  EXPECT_TRUE(dialog.isVisible());

  dialog.OnSysCommand(0xF060);  // close
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Enter in a field confirms it and goes on to the next field; the window
// stays open, and an entry that cannot be taken keeps the layout's value.
TEST_F(SettingsDlgTest, EnterInAFieldGoesOnToTheNextAndNeverCloses) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  test::ModalAnswerer answerer(&dialog);

  edit(1002)->setFocus();
  edit(1002)->selectAll();
  // The selection made above is replaced by the first key, so the field ends as "20" and not
  // "1220".
  test::TypeText(edit(1002), "20");
  test::PressKey(edit(1002), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.focusWidget(), edit(1002));
  EXPECT_EQ(dialog.document().layout().month.left, 20);

  edit(1062)->setText("2005");
  edit(1062)->setFocus();
  // The Enter key of the number pad is a different key code from Return, so it needs a check of
  // its own.
  test::PressKey(edit(1062), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(answerer.seen().empty());
  // 2005 is a whole number and is refused all the same, while other tests enter 2010 and later
  // years with success. The refusal shows as a property on the field, without a message box.
  EXPECT_TRUE(edit(1062)->property("refused").toBool());
  EXPECT_NE(dialog.document().layout().year, 2005);
}

// A text that is no number never reaches the layout, so there is no unsaved change to ask about
// and Escape closes straight away. The test with a changed check box covers the other case.
TEST_F(SettingsDlgTest, EscapeClosesAtOnceWithoutTakingAnything) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  test::ModalAnswerer answerer(&dialog);
  edit(1002)->setText("not a number");
  test::PressKey(edit(1002), Qt::Key_Escape);
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.document().layout().month.left, 12);
}

TEST_F(SettingsDlgTest, EnterOnAFocusedButtonPressesThatButton) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  edit(1062)->setText("2030");
  // Index 4 is May, since the selector counts from January at 0.
  dialog.findChild<QComboBox*>("previewMonth")->setCurrentIndex(4);
  button(1059)->setFocus();
  // Return on a focused button must act as its click. The label proves it, as it carries the 2030
  // typed above and the selected month.
  test::PressKey(button(1059), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.preview().page().labelText, "2030年 05月");
}

// The display test shows the month the selector names, of the year field,
// and the selector always names the month on the preview.
TEST_F(SettingsDlgTest, DisplayTestShowsTheSelectedMonthOfTheYear) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  edit(1062)->setText("2010");
  combo(1064)->setCurrentIndex(1);
  auto* month = dialog.findChild<QComboBox*>("previewMonth");
  ASSERT_EQ(month->count(), 12);
  month->setCurrentIndex(2);
  button(1059)->click();
  const MonthPage& page = dialog.preview().page();
  EXPECT_EQ(month->currentText(), "2010年 3月");
  EXPECT_EQ(page.labelText, "2010年 03月");
  EXPECT_TRUE(page.labelVisible);
  // 1 March 2010 is a Monday, so with seven columns the first of the month stands in the second
  // cell, index 1, after an empty one.
  EXPECT_EQ(page.cells[1].text, "\n1\n\nmon");
  EXPECT_EQ(page.cells[1].alignment, TextAlignment::Center);
  EXPECT_EQ(dialog.document().layout().year, 2010);
  // The alignment is stored as its index in the list, so selecting entry 1 gives Text_2 the value
  // 1 and centres the cells.
  EXPECT_EQ(dialog.document().layout().day.text2, 1);
}

TEST_F(SettingsDlgTest, BrowseWarnsAboutABadEntryThenOpensTheChooserAndShowsThePath) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  test::ModalAnswerer answerer(&dialog);
  edit(1041)->setText("abc");
  files_.answer = QString("/pictures/winter.png");
  button(1017)->click();
  // One message for the bad entry, and the chooser opens nevertheless: the warning does not abort
  // the command.
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].text, "整数を入力してください。");
  EXPECT_EQ(files_.calls, 1);
  EXPECT_EQ(dialog.document().layout().day.pictBlack, "/pictures/winter.png");
  EXPECT_EQ(edit(1016)->text(), "/pictures/winter.png");
  EXPECT_EQ(edit(1041)->text(), "190");  // the bad entry shows its field again

  // Cancelling after a valid start: the chooser is called a second time, but the month picture
  // keeps the preset's path.
  files_.answer = std::nullopt;
  button(1026)->click();
  EXPECT_EQ(files_.calls, 2);
  EXPECT_EQ(dialog.document().layout().month.pict, "pictures/m%M.png");

  files_.answer = QString("/pictures/title.png");
  button(1055)->click();
  // This button belongs to the fifth added picture, index 4, and its path must appear in that
  // picture's own field.
  EXPECT_EQ(dialog.document().layout().add.pict[4], "/pictures/title.png");
  EXPECT_EQ(edit(1054)->text(), "/pictures/title.png");
}

// The chooser opens on the current face and size, and what was typed in
// the other fields stays as typed, whether a font is chosen or not.
TEST_F(SettingsDlgTest, FontChooserSetsFaceAndWholePointsAndKeepsTypedEntries) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  QFont font("Noto Serif CJK JP");
  // A half point size tells cutting off from rounding: 10.5 must become 10 in the layout, where
  // rounding up would give 11.
  font.setPointSizeF(10.5);
  fonts_.answer = font;
  edit(1002)->setText("99");
  edit(1041)->setText("19x");  // not an integer: kept as typed, not taken
  button(1024)->click();
  EXPECT_EQ(fonts_.shown.family(), "Noto Sans CJK JP");
  EXPECT_EQ(WholePoints(fonts_.shown), 11);
  EXPECT_EQ(dialog.document().layout().day.font, "Noto Serif CJK JP");
  EXPECT_EQ(dialog.document().layout().day.fontSize, 10);
  EXPECT_EQ(edit(1031)->text(), "Noto Serif CJK JP");
  EXPECT_EQ(edit(1002)->text(), "99");
  EXPECT_EQ(edit(1041)->text(), "19x");
  // The valid entry typed before the button was pressed has reached the layout, while the "19x"
  // beside it stays text in its field.
  EXPECT_EQ(dialog.document().layout().month.left, 99);

  fonts_.answer = std::nullopt;
  edit(1005)->setText("77");
  button(1024)->click();
  EXPECT_EQ(fonts_.calls, 2);
  // The second chooser opens on the 10 points stored by the first choice, not on the preset's 11.
  EXPECT_EQ(WholePoints(fonts_.shown), 10);
  EXPECT_EQ(dialog.document().layout().day.font, "Noto Serif CJK JP");
  EXPECT_EQ(dialog.document().layout().day.fontSize, 10);
  EXPECT_EQ(edit(1005)->text(), "77");

  // Choosing a font is one step of the history.
  dialog.document().undoStack().undo();
  // The cancelled chooser added no step, so the latest one is the 77 typed into Month.Top, and a
  // single undo brings back 34.
  EXPECT_EQ(dialog.document().layout().month.top, 34);
  EXPECT_EQ(edit(1005)->text(), "34");
}

TEST_F(SettingsDlgTest, ChoosingAPresetLoadsAndShowsIt) {
  writePreset("a.cfg", kRowsPreset);
  writePreset("b.cfg", kColumnsPreset);
  CSettingsDlg& dialog = open();
  edit(1062)->setText("2030");
  QComboBox* presets = combo(1030);
  presets->setCurrentIndex(1);
  EXPECT_EQ(edit(1002)->text(), "12");  // selecting from code loads nothing
  // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
  // tests emit it by hand. No answerer exists here, so a question about unsaved changes would
  // block: the year typed above does not raise one.
  Q_EMIT presets->activated(1);
  EXPECT_EQ(edit(1002)->text(), "99");
  EXPECT_EQ(edit(1050)->text(), "6");
  EXPECT_TRUE(check(1032)->isChecked());
  EXPECT_EQ(combo(1064)->currentIndex(), 1);
  EXPECT_EQ(edit(1062)->text(), "2030");  // the year is not part of a preset
  // The second preset names no font size, so the default 4 must replace the 11 left by the first.
  EXPECT_EQ(dialog.document().layout().day.fontSize, 4);
}

// A preset named in CP932, as a Windows archive leaves it, is listed under
// its readable name and loads its own file, also in a working folder whose
// name is not UTF-8 and after the window opens again.
TEST_F(SettingsDlgTest, APresetNamedInCp932IsListedReadablyAndLoadsItsOwnValues) {
  const std::string folder = "\x83\x4a\x83\x8c\x83\x93\x83\x5f\x81\x5b";  // カレンダー in CP932
  const std::string name = "\x8e\xca\x90\x5e.cfg";                         // 写真.cfg in CP932
  // QTemporaryDir cannot remove a folder of such a name.
  const struct RemoveAtEnd {
    // Has to be absolute: the test changes into the folder before the destructor runs, and a
    // relative name would then be looked up inside the folder itself. The error_code overload
    // keeps the destructor from throwing.
    std::filesystem::path folder;
    ~RemoveAtEnd() {
      std::error_code error;
      std::filesystem::remove_all(folder, error);
    }
  } removal{std::filesystem::absolute(folder)};
  // std::filesystem and the standard streams pass the bytes of the name on unchanged. Going
  // through QString would convert them, and the folder would not carry the CP932 name under test.
  std::filesystem::create_directories(folder + "/config");
  std::filesystem::create_directories(folder + "/Html");
  std::ofstream(folder + "/config/a.cfg", std::ios::binary) << kRowsPreset;
  std::ofstream(folder + "/config/" + name, std::ios::binary) << kColumnsPreset;
  // chdir is used in place of QDir::setCurrent for the same reason: it takes the raw bytes.
  ASSERT_EQ(::chdir(folder.c_str()), 0);

  open();
  // Compared as bytes, because a folder name converted for display would no longer lead to the
  // folder.
  EXPECT_EQ(dialog_->appDir(), std::filesystem::current_path().string() + "/");
  QComboBox* presets = combo(1030);
  ASSERT_EQ(presets->count(), 2);
  // The list shows the decoded name, while loading must still find the file by its original bytes.
  // The value 99 below proves that the right file was read.
  EXPECT_EQ(presets->itemText(1), QString("写真.cfg"));
  presets->setCurrentIndex(1);
  Q_EMIT presets->activated(1);
  EXPECT_EQ(edit(1002)->text(), "99");
  EXPECT_EQ(edit(1050)->text(), "6");
  EXPECT_TRUE(dialog_->windowTitle().contains(QString("写真.cfg"))) << dialog_->windowTitle().toStdString();

  // Closing stores the state, and the state file lies outside the oddly named folder. The reopened
  // window therefore has to find the preset again from what was stored about its name.
  dialog_->reject();
  open();
  EXPECT_EQ(combo(1030)->currentIndex(), 1) << "the preset loaded last is remembered";
  EXPECT_EQ(edit(1002)->text(), "99");
}

// A cancelled choice must leave no trace: the window stays open and folderToOpen() stays empty.
// Only a chosen folder closes the window and is left there for the caller to read.
TEST_F(SettingsDlgTest, OpenFolderClosesTheWindowForTheChosenFolderOnly) {
  writePreset("a-rows.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  button(1071)->click();
  EXPECT_EQ(folders_.shownAt.toStdString(), dialog.appDir());
  EXPECT_TRUE(dialog.isVisible()) << "cancelled: the window stays";
  EXPECT_FALSE(dialog.folderToOpen());

  folders_.answer = QString("/calendars/2028");
  button(1071)->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.folderToOpen(), QString("/calendars/2028"));
}

TEST_F(SettingsDlgTest, ManualOpensManualHtmlInTheWorkingFolder) {
  open();
  button(1068)->click();
  ASSERT_EQ(opener_.opened.size(), 1u);
  // The path is relative to the working folder. No such file exists in the test folder, so this
  // checks what is handed to the opener, not that the manual is there.
  EXPECT_EQ(opener_.opened[0], "manual.html");
}

TEST_F(SettingsDlgTest, TheHiddenSaveCommandWritesThePreset) {
  writePreset("a.cfg", kRowsPreset);
  open();
  // The target lies beside the config folder, not in it: this command writes exactly where the
  // file chooser says.
  files_.presetTarget = QDir::current().absoluteFilePath("saved.cfg");
  edit(1002)->setText("-8");
  button(1067)->click();  // hidden: only code reaches it
  QFile saved("saved.cfg");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray text = saved.readAll();
  EXPECT_TRUE(text.contains("Left=-8")) << text.toStdString();  // the layout as the window shows it
  EXPECT_TRUE(text.contains("Pict=pictures/m%M.png"));
}

TEST_F(SettingsDlgTest, APrintRunWritesTwelvePagesAndOpensThePrintPageOnce) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open(1);
  edit(1062)->setText("2036");
  auto* month = dialog.findChild<QComboBox*>("previewMonth");
  // July is selected first, so the preview must still show it right after the click. The run draws
  // its first month on a later tick, once events are handled.
  month->setCurrentIndex(6);
  button(1063)->click();
  EXPECT_EQ(progress(), "印刷中: 準備しています (0 / 12)");
  EXPECT_EQ(dialog.preview().page().labelText, "2036年 07月");
  ASSERT_TRUE(waitFor([&] { return progress().startsWith("印刷中: 2036年"); }));
  // Read from the preview instead of assuming January: at 1 ms a tick, several months may pass
  // before waitFor() looks again. Progress text and selector must then name that same month.
  const int onPage = dialog.preview().page().month;
  EXPECT_EQ(progress(), QString("印刷中: 2036年 %1月 (%1 / 12)").arg(onPage));
  EXPECT_EQ(month->currentText(), QString("2036年 %1月").arg(onPage));

  // A modal box of another command does not hold the run up.
  int monthsBehindTheBox = 0;
  test::ModalAnswerer answerer;
  answerer.onDialog = [&](QDialog& modal) {
    // Called about every 5 ms while the box is open. It holds the box until the counter is back at
    // 0, so the run has to finish behind it. The integer division stays 0 until the counter has
    // reached 3.
    if (dialog.printRun().run().ExportCounter() == 0) modal.accept();
    else monthsBehindTheBox = dialog.printRun().run().ExportCounter() / 3;
  };
  // Returns only after the box is closed, which by the rule above means after the end of the run.
  dialog.OnSysCommand(0x0010);
  EXPECT_GT(monthsBehindTheBox, 0);

  ASSERT_TRUE(waitFor([&] { return dialog.printRun().run().ExportCounter() == 0; }));
  for (int month = 1; month <= 12; ++month) {
    const QString name = QString("Html/Image%1.bmp").arg(month, 2, 10, QChar('0'));
    QImage image(name);
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_EQ(image.size(), QSize(455, 465));
  }
  // Guards against one page being written twelve times over, which the checks of existence and
  // size would not notice.
  EXPECT_NE(QImage("Html/Image01.bmp"), QImage("Html/Image02.bmp"));
  EXPECT_EQ(dialog.preview().page().labelText, "2036年 12月");
  EXPECT_EQ(month->currentText(), "2036年 12月");
  ASSERT_EQ(opener_.opened.size(), 1u);
  // The print page is passed as an absolute path, unlike the manual, and exactly once for the
  // whole run.
  EXPECT_EQ(opener_.opened[0], QDir::current().absoluteFilePath("Html/print01.html"));
  EXPECT_EQ(progress(), "印刷ページを開きました");
}

TEST_F(SettingsDlgTest, ThePrinterButtonPrintsTheYearOfTheEntriesOnTheChosenPaper) {
  writePreset("a.cfg", kRowsPreset);
  open();
  edit(1062)->setText("2031");
  // One month on a sheet makes twelve pages, the count looked for in the finished file.
  printer_.monthsPerSheet = 1;
  printer_.paper = QPageSize::A3;
  printer_.outputFile = folder_.filePath("printed.pdf");

  button(1070)->click();

  EXPECT_EQ(printer_.calls, 1);
  EXPECT_EQ(progress(), "2031年のカレンダーを印刷に送りました");
  QProcess info;
  info.start("pdfinfo", {printer_.outputFile});
  // The PDF is inspected with command line tools from poppler. A machine without them skips the
  // rest of the test instead of failing it.
  if (!info.waitForFinished(30000) || info.exitCode() != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) is needed";
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+12\\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains("(A3)")) << text.toStdString();
  QProcess words;
  // The options limit the text to page 12 and the final "-" sends it to standard output, so a
  // match proves that December stands on the last page.
  words.start("pdftotext", {"-f", "12", "-l", "12", printer_.outputFile, "-"});
  ASSERT_TRUE(words.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(words.readAllStandardOutput()).contains(QString::fromUtf8("2031年 12月")));
}

TEST_F(SettingsDlgTest, CancellingThePrinterDialogPrintsNothing) {
  writePreset("a.cfg", kRowsPreset);
  open();
  // A file name is set although none should be used, so that the check below has a definite path
  // to look for. monthsPerSheet stays empty, which cancels the dialog.
  printer_.outputFile = folder_.filePath("printed.pdf");

  button(1070)->click();

  EXPECT_EQ(printer_.calls, 1);
  EXPECT_FALSE(QFile::exists(printer_.outputFile));
  EXPECT_EQ(progress(), "");
}

TEST_F(SettingsDlgTest, ABadEntryShowsOneMessagePerMonthAndTheRunGoesOn) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open(1);
  button(1063)->click();
  // Typed after the start but before any event is handled, so no month has been drawn yet and all
  // twelve meet the bad entry.
  edit(1041)->setText("x");
  // Each box stays open for several ticks; ticks inside it must not start
  // another step.
  int boxes = 0;
  QDialog* current = nullptr;
  QElapsedTimer shownFor;
  test::ModalAnswerer answerer;
  answerer.onDialog = [&](QDialog& modal) {
    // The callback sees the same box many times, so only the first sight counts it and starts the
    // clock. Clearing the pointer on accept lets the next month's box be counted as a new one.
    if (current == nullptr) {
      current = &modal;
      shownFor.start();
      ++boxes;
    }
    // Held for more than 30 ms, the box outlives many ticks of 1 ms. If such a tick started
    // another step, further boxes would pile up and the count would not be 12.
    if (shownFor.hasExpired(30)) {
      current = nullptr;
      modal.accept();
    }
  };
  ASSERT_TRUE(waitFor([&] { return dialog.printRun().run().ExportCounter() == 0; }));
  EXPECT_EQ(boxes, 12);
  // The bad entry costs messages but not the run: the print page still opens once.
  EXPECT_EQ(opener_.opened.size(), 1u);
}

TEST_F(SettingsDlgTest, TypingAValueChangesThePreviewAtOnce) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  // Taken before typing, so the comparison below proves that the picture itself changed and not
  // merely the stored value.
  const QImage before = previewImage();
  edit(1022)->setFocus();
  edit(1022)->selectAll();
  test::TypeText(edit(1022), "40");  // Day.Left
  EXPECT_EQ(dialog.document().layout().day.left, 40);
  EXPECT_NE(previewImage(), before);
  EXPECT_TRUE(dialog.document().isModified());
  // The star marks unsaved changes and stands between the preset name and the folder.
  EXPECT_TRUE(dialog.windowTitle().endsWith(" * (" + QDir::currentPath() + ")"));
}

TEST_F(SettingsDlgTest, ANamedPageSizeFillsTheSizeFieldsAndThePreviewTakesItsShape) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  QComboBox* sizes = combo(1220);
  EXPECT_EQ(sizes->currentText(), "標準 455 × 465");

  sizes->setCurrentIndex(2);
  emit sizes->activated(2);  // A3 縦
  EXPECT_EQ(edit(1221)->text(), "1123");
  EXPECT_EQ(edit(1222)->text(), "1587");
  // Choosing a named size must write the layout, not just fill the two fields.
  EXPECT_EQ(dialog.document().layout().page, (PageFormat{1123, 1587, 0}));
  EXPECT_EQ(dialog.preview().page().size(), QSize(1123, 1587));
  // Only the proportions are compared, since the pane scales the page to fit: 1123 / 1587 is about
  // 0.71 at whatever size it is shown.
  const QRectF shown = dialog.preview().pageRect();
  EXPECT_NEAR(shown.width() / shown.height(), 1123.0 / 1587, 0.01);

  edit(1221)->setFocus();
  edit(1221)->selectAll();
  test::TypeText(edit(1221), "1000");
  // Width 1000 with height 1587 matches no named size, so the list has to move to its entry for
  // other sizes.
  EXPECT_EQ(sizes->currentText(), "その他");
  EXPECT_EQ(dialog.document().layout().page.width, 1000);
}

TEST_F(SettingsDlgTest, AFieldThatCannotBeTakenKeepsThePreviewAndIsMarkedWithoutAMessage) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  test::ModalAnswerer answerer(&dialog);
  const QImage before = previewImage();
  edit(1050)->setFocus();
  edit(1050)->selectAll();
  // The first key gives "7", the value the preset already has, so the preview does not change. The
  // second makes "7x", which is refused and leaves Day.Col at 7.
  test::TypeText(edit(1050), "7x");  // Day.Col
  EXPECT_EQ(previewImage(), before);
  EXPECT_TRUE(edit(1050)->property("refused").toBool());
  EXPECT_EQ(dialog.document().layout().day.col, 7);
  // Gives a message that was only queued the chance to open and be recorded before its absence is
  // checked.
  QApplication::processEvents();
  EXPECT_TRUE(answerer.seen().empty());

  // Deleting the "x" leaves "7", and the mark must go as soon as the text is valid, without the
  // field being left.
  test::PressKey(edit(1050), Qt::Key_Backspace);
  EXPECT_FALSE(edit(1050)->property("refused").toBool());
}

TEST_F(SettingsDlgTest, TheKeyboardStaysInTheWindowAfterTheDisplayTestAndDuringARun) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open(1);
  // No window of its own shows the page: the settings window is the only one.
  const auto onlyWindow = [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && window != &dialog) return false;
    }
    return true;
  };
  edit(1002)->setFocus();
  button(1059)->click();
  EXPECT_EQ(dialog.focusWidget(), edit(1002));
  EXPECT_TRUE(onlyWindow());

  button(1063)->click();
  // Waits until the run is well under way, so that focus and typing are tested between its steps
  // and not before the first one.
  ASSERT_TRUE(waitFor([&] { return dialog.printRun().run().ExportCounter() > 7; }));
  EXPECT_EQ(dialog.focusWidget(), edit(1002));
  EXPECT_TRUE(onlyWindow());
  test::TypeText(edit(1002), "5");
  EXPECT_TRUE(edit(1002)->text().contains('5'));
  ASSERT_TRUE(waitFor([&] { return dialog.printRun().run().ExportCounter() == 0; }));
  EXPECT_EQ(dialog.focusWidget(), edit(1002));
}

TEST_F(SettingsDlgTest, AWheelTurnOverTheUnfocusedListsChangesNothing) {
  writePreset("a.cfg", kRowsPreset);
  writePreset("b.cfg", kColumnsPreset);
  CSettingsDlg& dialog = open();
  edit(1002)->setFocus();
  for (QComboBox* list : {combo(1030), combo(1064)}) {
    const int before = list->currentIndex();
    // A turn of -120 is one notch towards the user. A plain QComboBox under the pointer would move
    // to its next entry, so scrolling past a list could change the preset or the alignment
    // unnoticed.
    QWheelEvent turn(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &turn);
    EXPECT_EQ(list->currentIndex(), before) << list->objectName().toStdString();
  }
  EXPECT_EQ(edit(1002)->text(), "12");
  EXPECT_FALSE(dialog.document().isModified());
}

TEST_F(SettingsDlgTest, ChoosingAnotherPresetWithUnsavedChangesAsks) {
  writePreset("a.cfg", kRowsPreset);
  writePreset("b.cfg", kColumnsPreset);
  CSettingsDlg& dialog = open();
  QComboBox* presets = combo(1030);
  int asked = 0;
  test::ModalAnswerer answerer(&dialog);

  edit(1002)->setText("77");
  answerer.onDialog = Answer("キャンセル", &asked);
  // The index is moved first and the signal emitted after it, as when a user picks an entry. On
  // cancel the selector therefore has to be put back to the preset that is still loaded.
  presets->setCurrentIndex(1);
  Q_EMIT presets->activated(1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(presets->currentText(), "a.cfg");
  EXPECT_EQ(edit(1002)->text(), "77");

  answerer.onDialog = Answer("保存", &asked);
  presets->setCurrentIndex(1);
  Q_EMIT presets->activated(1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(presets->currentText(), "b.cfg");
  EXPECT_EQ(edit(1002)->text(), "99");
  LayoutSettings saved;
  // Saving must go to the preset being left, a.cfg, before b.cfg is loaded. Reading the file back
  // shows the 77.
  ASSERT_TRUE(LoadPresetFile(saved, "config/a.cfg"));
  EXPECT_EQ(saved.month.left, 77);

  edit(1002)->setText("5");
  answerer.onDialog = Answer("保存しない", &asked);
  presets->setCurrentIndex(0);
  Q_EMIT presets->activated(0);
  EXPECT_EQ(asked, 3);
  // The 77 comes from a.cfg as saved in the step before. The 5 typed over b.cfg is dropped, and
  // that file keeps its 99.
  EXPECT_EQ(edit(1002)->text(), "77");
  ASSERT_TRUE(LoadPresetFile(saved, "config/b.cfg"));
  EXPECT_EQ(saved.month.left, 99);
}

TEST_F(SettingsDlgTest, EscapeWithUnsavedChangesAsksAndCancelKeepsTheWindow) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  int asked = 0;
  test::ModalAnswerer answerer(&dialog);
  answerer.onDialog = Answer("キャンセル", &asked);
  // Any change to the layout will do; a check box takes effect with a single call.
  check(1015)->setChecked(false);
  test::PressKey(edit(1002), Qt::Key_Escape);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(dialog.isVisible());

  answerer.onDialog = Answer("保存しない", &asked);
  // Closing by the window frame must ask just as Escape does. This answer discards the change and
  // lets the window go.
  dialog.close();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(dialog.isVisible());
}

// A print run leaves the window at the user's disposal: Esc asks about the
// unsaved edit at once, and the run goes on to its end behind the question.
TEST_F(SettingsDlgTest, EscapeDuringAPrintRunAsksAndTheRunGoesOn) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open(1);
  int asked = 0;
  int counterAsked = 0;
  test::ModalAnswerer answerer(&dialog);
  answerer.onDialog = [&](QDialog& modal) {
    // Read before the box is answered, so a value above 4 proves that the run was still going
    // while the question stood open.
    counterAsked = dialog.printRun().run().ExportCounter();
    Answer("キャンセル", &asked)(modal);
  };
  button(1063)->click();
  ASSERT_TRUE(waitFor([&] { return dialog.printRun().run().ExportCounter() > 4; }));
  check(1015)->setChecked(false);
  // Blocks until the question is answered, so asked and counterAsked are final on the next line.
  test::PressKey(edit(1002), Qt::Key_Escape);
  EXPECT_EQ(asked, 1);
  EXPECT_GT(counterAsked, 4);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_TRUE(waitFor([&] { return !dialog.printRun().running(); }));
  EXPECT_EQ(opener_.opened.size(), 1u);
  for (int month = 1; month <= 12; ++month) {
    EXPECT_TRUE(QFile::exists(QString("Html/Image%1-print.png").arg(month, 2, 10, QChar('0')))) << month;
  }
}

TEST_F(SettingsDlgTest, SaveAsWritesAPresetThatLoadsBackEqual) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  edit(1002)->setText("-8");
  edit(1052)->setText("写真/%M月.jpg");
  check(1032)->setChecked(true);
  combo(1064)->setCurrentIndex(0);
  names_.answer = QString("春の暦");
  dialog.findChild<QPushButton*>("savePresetAsButton")->click();

  ASSERT_EQ(names_.suggestions.size(), 1u);
  // The suggestion is the loaded preset's name without its extension.
  EXPECT_EQ(names_.suggestions[0], "a");
  LayoutSettings loaded;
  ASSERT_TRUE(LoadPresetFile(loaded, "config/春の暦.cfg"));
  // The year is not stored in a preset, so it is copied over before the comparison, which then
  // covers all the other fields.
  loaded.year = dialog.document().layout().year;
  EXPECT_EQ(loaded, dialog.document().layout());
  EXPECT_EQ(loaded.month.left, -8);
  EXPECT_EQ(loaded.day.text2, 0);
  EXPECT_EQ(combo(1030)->currentText(), "春の暦.cfg");
  EXPECT_FALSE(dialog.document().isModified());
  EXPECT_EQ(dialog.windowTitle(), "Hiyomi - 春の暦.cfg (" + QDir::currentPath() + ")");

  // "保存" writes the preset now loaded.
  edit(1005)->setText("3");
  // Saving under a new name makes that file the loaded preset, so this plain save must write
  // there. The check on a.cfg, whose top stays 34, shows that the original is left alone.
  dialog.findChild<QPushButton*>("savePresetButton")->click();
  ASSERT_TRUE(LoadPresetFile(loaded, "config/春の暦.cfg"));
  EXPECT_EQ(loaded.month.top, 3);
  ASSERT_TRUE(LoadPresetFile(loaded, "config/a.cfg"));
  EXPECT_EQ(loaded.month.top, 34);
}

TEST_F(SettingsDlgTest, SaveRefusesANameThatIsNoFileAndABadEntry) {
  CSettingsDlg& dialog = open();
  test::ModalAnswerer answerer(&dialog);
  names_.answer = QString("../outside");
  dialog.findChild<QPushButton*>("savePresetButton")->click();  // nothing loaded: asks a name
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_NE(answerer.seen()[0].text.find("../outside"), std::string::npos);
  // Taken as a path from the config folder, "../outside" would lead to this file in the working
  // folder.
  EXPECT_FALSE(QFile::exists("outside.cfg"));

  names_.answer = QString("new");
  // A bad entry stops the save altogether. Writing the file with the field's previous value would
  // store something other than what the window shows.
  edit(1041)->setText("x");
  dialog.findChild<QPushButton*>("savePresetAsButton")->click();
  ASSERT_EQ(answerer.seen().size(), 2u);
  EXPECT_EQ(answerer.seen()[1].text, "整数を入力してください。");
  EXPECT_FALSE(QFile::exists("config/new.cfg"));
}

TEST_F(SettingsDlgTest, APrintRunWithoutTheHtmlFolderSaysSoAndDoesNotStart) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open(1);
  // Removed only after the window is open, so the check has to happen when the run starts, not at
  // start-up.
  ASSERT_TRUE(QDir("Html").removeRecursively());
  test::ModalAnswerer answerer(&dialog);
  button(1063)->click();
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_NE(answerer.seen()[0].text.find("Html"), std::string::npos);
  EXPECT_EQ(dialog.printRun().run().ExportCounter(), 0);
  EXPECT_TRUE(opener_.opened.empty());
  EXPECT_EQ(progress(), "");
}

// A run killed among its renames left a journal: opening the window
// completes that set and clears the run's temporary file away.
TEST_F(SettingsDlgTest, OpeningTheWindowCompletesTheSetOfAKilledRun) {
  writePreset("a.cfg", kRowsPreset);
  std::ofstream("Html/Image01.bmp") << "earlier";
  std::ofstream("Html/.hiyomi-7.tmp") << "new";
  // The journal pairs each temporary file with its final name. Together with the two files above
  // this is the state of a run stopped before its rename: old page in place, new one waiting.
  ASSERT_TRUE(WriteReplaceJournal("Html", {{".hiyomi-7.tmp", "Image01.bmp"}}).ok);

  open();

  QFile page("Html/Image01.bmp");
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_EQ(page.readAll(), QByteArray("new"));
  // Hidden entries are listed because the temporary file's name begins with a dot. The single name
  // expected means that the journal is gone as well.
  EXPECT_EQ(QDir("Html").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Image01.bmp"});
}

TEST_F(SettingsDlgTest, APrintRunIntoAReadOnlyFolderReportsTheFailedImagesOnceAtTheEnd) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open(1);
  // A folder in the place of each image fails its write for every user.
  for (int month = 1; month <= 12; ++month) {
    const QString number = QString("%1").arg(month, 2, 10, QChar('0'));
    QDir().mkpath("Html/Image" + number + ".bmp");
    QDir().mkpath("Html/Image" + number + "-print.png");
  }
  test::ModalAnswerer answerer(&dialog);
  button(1063)->click();
  // Both conditions are needed, as the counter can reach 0 before the answerer's timer has seen
  // the closing message.
  ASSERT_TRUE(waitFor([&] { return dialog.printRun().run().ExportCounter() == 0 && !answerer.seen().empty(); }));

  ASSERT_EQ(answerer.seen().size(), 1u);
  const std::string& message = answerer.seen()[0].text;
  EXPECT_NE(message.find("Image01.bmp"), std::string::npos) << message;
  EXPECT_NE(message.find("Image12.bmp"), std::string::npos) << message;
  EXPECT_TRUE(answerer.seen()[0].ownedByWindow);
  // Twelve months with two image files each make the 24 that failed. They are gathered in one
  // message, where a message for each would stop the user 24 times.
  EXPECT_EQ(progress(), "印刷できませんでした: 画像 24 枚を書き込めませんでした");
}

TEST_F(SettingsDlgTest, APrintPageThatDidNotOpenIsNotReportedAsOpened) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open(1);
  // The progress text has to follow the opener's return value, not the mere fact that it was
  // called.
  opener_.opens = false;
  button(1063)->click();
  ASSERT_TRUE(waitFor([&] { return dialog.printRun().run().ExportCounter() == 0; }));
  EXPECT_EQ(progress(), "印刷ページを開けませんでした（Html/print01.html）");
}

TEST_F(SettingsDlgTest, UndoAndRedoCoverTheWholeLayout) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  edit(1002)->setFocus();
  edit(1002)->selectAll();
  test::TypeText(edit(1002), "40");
  check(1015)->setChecked(false);
  ASSERT_EQ(dialog.document().layout().day.line, 0);

  // The keys go to the Month.Left field, yet the first undo restores the check box. The shortcut
  // must therefore act on the window's history and not on the line edit's own.
  test::PressKey(edit(1002), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(check(1015)->isChecked());
  EXPECT_EQ(edit(1002)->text(), "40");
  test::PressKey(edit(1002), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit(1002)->text(), "12");  // the typing of one field is one step
  // Back at the loaded state the document counts as unmodified again, although a redo is still
  // possible.
  EXPECT_FALSE(dialog.document().isModified());

  // Redo is reachable by both common shortcuts: this one restores the typing, Ctrl+Y below the
  // check box.
  test::PressKey(edit(1002), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(edit(1002)->text(), "40");
  test::PressKey(edit(1002), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(check(1015)->isChecked());
  EXPECT_EQ(dialog.document().layout().month.left, 40);
  EXPECT_EQ(dialog.document().layout().day.line, 0);
}

TEST_F(SettingsDlgTest, DraggingOnThePreviewMovesThePositionFields) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  // The month picture's box: 455 x 180 at (12, 34); the grid starts at (5, 220).
  dragOnPreview(QPointF(100, 100), QPointF(120, 90));
  // The drag goes 20 to the right and 10 up, so 12 becomes 32 and 34 becomes 24.
  EXPECT_EQ(edit(1002)->text(), "32");
  EXPECT_EQ(edit(1005)->text(), "24");
  EXPECT_EQ(dialog.preview().page().monthBox.x, 32);

  test::PressKey(&dialog.preview(), Qt::Key_Right);
  // An arrow key moves the item dragged last by 1 pixel, with Shift by 10: left goes from 32 to 33
  // and top from 24 to 34.
  test::PressKey(&dialog.preview(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(edit(1002)->text(), "33");
  EXPECT_EQ(edit(1005)->text(), "34");

  // This point lies below the picture's box and inside the grid, so the grid moves by 10 each way,
  // from (5, 220) to (15, 230), and the month picture stays.
  dragOnPreview(QPointF(20, 300), QPointF(30, 310));
  EXPECT_EQ(edit(1022)->text(), "15");
  EXPECT_EQ(edit(1023)->text(), "230");

  dialog.document().undoStack().undo();  // the grid's drag
  EXPECT_EQ(edit(1022)->text(), "5");
  dialog.document().undoStack().undo();  // both arrow keys
  EXPECT_EQ(edit(1002)->text(), "32");
  EXPECT_EQ(edit(1005)->text(), "24");
}

TEST_F(SettingsDlgTest, TheWindowFitsTheScreenAndItsControlPanelScrolls) {
  CSettingsDlg& dialog = open();
  // The offscreen screen is lower than a laptop's; the window takes its
  // height and never more than 1366 x 768.
  const QRect screen = dialog.screen()->availableGeometry();
  EXPECT_LE(dialog.frameGeometry().height(), std::min(screen.height(), 768));
  EXPECT_LE(dialog.frameGeometry().width(), 1366);
  EXPECT_LE(dialog.minimumSize().height(), 768 / 2);
  EXPECT_NE(dialog.minimumSize(), dialog.maximumSize());
  auto* panel = dialog.findChild<QScrollArea*>("controlPanel");
  auto* area = dialog.findChild<QWidget*>("templateArea");
  // On a tall screen the whole area fits and no scrolling is needed, so the scroll range is
  // checked only when the area is higher than its viewport.
  if (area->height() > panel->viewport()->height()) {
    EXPECT_GT(panel->verticalScrollBar()->maximum(), 0);
  }
  EXPECT_GE(dialog.preview().pageRect().width(), 455 / 2);
}

// A laptop's screen of 1366 x 768 less the window's title bar and a panel.
constexpr QSize kLaptopClient(1366, 720);

// Matches names such as "edit1002" from end to end, so controls with worded names like
// "previewMonth" are left out. The expression is static and compiled once.
bool IsTemplateControl(const QWidget& widget) {
  static const QRegularExpression name(QStringLiteral("^(edit|check|button|combo|list)\\d+$"));
  return name.match(widget.objectName()).hasMatch();
}

// At a laptop's size every control of every tab is in sight without
// scrolling, beside a page that takes most of the height.
TEST_F(SettingsDlgTest, AtALaptopsSizeEveryControlOfEveryTabIsInSightWithoutScrolling) {
  CSettingsDlg& dialog = open();
  dialog.resize(kLaptopClient);
  QApplication::processEvents();
  auto* panel = dialog.findChild<QScrollArea*>("controlPanel");
  auto* tabs = dialog.findChild<QTabWidget*>("settingsSheets");
  ASSERT_NE(tabs, nullptr);
  ASSERT_GE(tabs->count(), 4);
  EXPECT_EQ(panel->verticalScrollBar()->maximum(), 0);
  const QRect viewport = panel->viewport()->rect();
  std::set<QString> seen;
  for (int tab = 0; tab < tabs->count(); ++tab) {
    tabs->setCurrentIndex(tab);
    int onTab = 0;
    for (QWidget* control : panel->widget()->findChildren<QWidget*>()) {
      // Controls on the other tabs are not visible at this moment; each is checked when its own
      // tab is in front.
      if (!IsTemplateControl(*control) || !control->isVisible() || !control->isEnabled()) continue;
      ++onTab;
      seen.insert(control->objectName());
      // The position is converted to the viewport's coordinates, so contains() holds only when the
      // whole control is in sight, not just a corner of it.
      const QRect place(control->mapTo(panel->viewport(), QPoint(0, 0)), control->size());
      EXPECT_TRUE(viewport.contains(place)) << control->objectName().toStdString() << " on tab " << tab;
    }
    EXPECT_GT(onTab, 0) << tab;
  }
  int templateControls = 0;
  for (QWidget* control : panel->widget()->findChildren<QWidget*>()) {
    // isHidden() is true only for a widget that was hidden itself. One on a tab in the background
    // is not visible but not hidden either, so this counts the controls of all tabs, and the
    // equality below means that each was met on one.
    if (IsTemplateControl(*control) && !control->isHidden()) ++templateControls;
  }
  EXPECT_EQ(static_cast<int>(seen.size()), templateControls);
  EXPECT_GE(dialog.preview().pageRect().height(), 560);
  const QRect window = dialog.rect();
  for (int month = 1; month <= 12; ++month) {
    QWidget& slot = dialog.photoStrip().slot(month);
    EXPECT_TRUE(window.contains(QRect(slot.mapTo(&dialog, QPoint(0, 0)), slot.size()))) << month;
  }
}

// The window goes down to 1024 x 600 with its frame; only there does the
// controls' side scroll, and the page stays in sight.
TEST_F(SettingsDlgTest, TheWindowGoesDownTo1024By600AndOnlyThenScrolls) {
  CSettingsDlg& dialog = open();
  // The 30 pixels leave room for the title bar within a height of 600.
  const QSize smallest(1024, 600 - 30);
  EXPECT_LE(dialog.minimumSizeHint().width(), smallest.width());
  EXPECT_LE(dialog.minimumSizeHint().height(), smallest.height());
  dialog.resize(smallest);
  QApplication::processEvents();
  EXPECT_EQ(dialog.size(), smallest);
  EXPECT_GT(dialog.findChild<QScrollArea*>("controlPanel")->verticalScrollBar()->maximum(), 0);
  EXPECT_GE(dialog.preview().pageRect().height(), 465 / 2);
}

// The preset list shows a Japanese name of 20 characters, and its file's
// extension, whole.
TEST_F(SettingsDlgTest, ThePresetBoxShowsALongJapaneseNameWhole) {
  const QString twenty = QStringLiteral("2027年 家族のカレンダー（壁掛け用）");
  // Makes sure that the sample has the length the test is named for, should someone edit the text.
  ASSERT_EQ(twenty.size(), 20);
  writePreset(twenty + ".cfg", kRowsPreset);
  open();
  QComboBox* presets = combo(1030);
  ASSERT_EQ(presets->currentText(), twenty + ".cfg");
  QStyleOptionComboBox option;
  option.initFrom(presets);
  option.currentText = presets->currentText();
  // The style is asked for the part of the box that shows text, without the arrow, because the
  // full width would suggest more room than the name has.
  const QRect field =
      presets->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, presets);
  EXPECT_GE(field.width(), presets->fontMetrics().horizontalAdvance(presets->currentText()));
}

// Tab visits every control in sight once, as the eye reads: the template's
// parts line by line, each line from the left; each stop shows that it has
// the focus, and no stop is hidden or out of sight.
TEST_F(SettingsDlgTest, TabVisitsEveryControlInSightOnceAsTheEyeReads) {
  CSettingsDlg& dialog = open();
  dialog.resize(kLaptopClient);
  QApplication::processEvents();
  std::set<QWidget*> expected;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    // A widget with a focus proxy hands the focus to another one, which is counted by itself.
    // Including both would expect a stop that Tab cannot make.
    if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
        widget->focusProxy() == nullptr) {
      expected.insert(widget);
    }
  }
  // Shift+Tab from Month.Left, where the window starts, goes to the tabs.
  ASSERT_EQ(dialog.focusWidget(), edit(1002));
  // Qt reports Shift+Tab as the separate key Backtab, so sending Key_Tab with Shift would not be
  // the same event.
  test::PressKey(edit(1002), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QTabWidget*>("settingsSheets")->tabBar());

  QWidget* first = edit(1062);
  first->setFocus();
  std::vector<QWidget*> visited;
  QWidget* at = first;
  do {
    visited.push_back(at);
    const std::string name = at->objectName().toStdString() + " " + at->metaObject()->className();
    EXPECT_TRUE(at->isVisible() && !at->visibleRegion().isEmpty()) << name;
    // Grabbed while the widget has the focus and compared after Tab has moved on. Equal pictures
    // would mean that a keyboard user cannot see where the focus is.
    const QImage focused = at->grab().toImage();
    test::PressKey(at, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(at->grab().toImage(), focused) << name << " shows no focus";
    // The loop ends on returning to the start. The size limit also ends it when Tab is caught in a
    // circle that never comes back to the first widget.
    at = dialog.focusWidget();
  } while (at != first && visited.size() <= expected.size());
  std::string names;
  for (const QWidget* stop : visited) names += stop->objectName().toStdString() + "/" + stop->metaObject()->className() + " ";
  // The count alone misses a wrong stop and the set alone misses a repeated one, so both are
  // compared.
  EXPECT_EQ(visited.size(), expected.size()) << names;
  EXPECT_EQ(std::set<QWidget*>(visited.begin(), visited.end()), expected) << names;

  // Shift+Tab goes the same way back.
  std::vector<QWidget*> back{first};
  // Going back yields the first stop, then the last, down to the second. Reversing everything
  // behind the first entry gives the forward order: A D C B becomes A B C D.
  for (std::size_t i = 1; i < visited.size(); ++i) {
    test::PressKey(back.back(), Qt::Key_Backtab, Qt::ShiftModifier);
    back.push_back(dialog.focusWidget());
  }
  std::reverse(back.begin() + 1, back.end());
  EXPECT_EQ(back, visited);

  constexpr int kLine = 12;  // tops this close stand on one line
  for (std::size_t i = 1; i < visited.size(); ++i) {
    const QWidget* before = visited[i - 1];
    const QWidget* next = visited[i];
    // x() and y() are relative to the parent, so only neighbours with the same parent can be
    // compared.
    if (before->parentWidget() != next->parentWidget()) continue;
    // Tops of 100 and 108 count as one line, where the next stop must lie further right. Tops of
    // 100 and 130 are two lines, where it must lie further down.
    const bool sameLine = std::abs(next->y() - before->y()) <= kLine;
    EXPECT_TRUE(sameLine ? next->x() > before->x() : next->y() > before->y())
        << before->objectName().toStdString() << " -> " << next->objectName().toStdString();
  }
}

TEST_F(SettingsDlgTest, TheAboutEntryIsInTheVisibleMenu) {
  CSettingsDlg& dialog = open();
  auto* menuButton = dialog.findChild<QToolButton*>("menuButton");
  ASSERT_NE(menuButton, nullptr);
  EXPECT_TRUE(menuButton->isVisible());
  // The button shows the very menu object that the about test reads, so the entry found there is
  // one the user can reach.
  EXPECT_EQ(menuButton->menu(), &dialog.systemMenu());
}

TEST_F(SettingsDlgTest, TheWindowRemembersPresetYearAndPreviewMonth) {
  writePreset("a.cfg", kRowsPreset);
  writePreset("b.cfg", kColumnsPreset);
  CSettingsDlg& first = open();
  Q_EMIT combo(1030)->activated(1);
  edit(1062)->setText("2030");
  first.findChild<QComboBox*>("previewMonth")->setCurrentIndex(4);
  // Chosen a little above the smallest width, so the window can really take this size and a
  // restored default would be noticed.
  const QSize chosen(first.minimumSizeHint().width() + 30, 500);
  first.resize(chosen);
  first.reject();
  ASSERT_FALSE(first.isVisible());

  // Replaces the first window, so the reference first must not be used from here on.
  CSettingsDlg& second = open();
  EXPECT_EQ(combo(1030)->currentText(), "b.cfg");
  EXPECT_EQ(edit(1002)->text(), "99");
  EXPECT_EQ(edit(1062)->text(), "2030");
  // Index 4 was selected in the first window, which is May.
  EXPECT_EQ(second.findChild<QComboBox*>("previewMonth")->currentText(), "2030年 5月");
  EXPECT_EQ(second.preview().page().month, 5);
  EXPECT_EQ(second.size(), chosen);
}

TEST_F(SettingsDlgTest, APictureThatCannotBeReadIsNamedUnderThePreview) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  auto* problems = dialog.findChild<QLabel*>("pictureProblems");
  ASSERT_NE(problems, nullptr);
  EXPECT_TRUE(problems->isVisible());  // the preset's pictures are not in the folder
  EXPECT_TRUE(problems->text().contains("title.png")) << problems->text().toStdString();

  // With both picture fields empty there is nothing to report, and the label disappears instead of
  // staying as an empty line.
  for (int number : {1052, 1034}) edit(number)->clear();
  EXPECT_FALSE(problems->isVisible());

  QFile broken("broken.png");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // This file exists and can be opened but holds no image, so the label has to cover pictures that
  // fail to decode as well as missing ones.
  broken.write("not a picture");
  broken.close();
  edit(1034)->setText("broken.png");
  EXPECT_TRUE(problems->isVisible());
  EXPECT_TRUE(problems->text().contains("broken.png")) << problems->text().toStdString();
}

// Typing a cover picture adds "表紙" to the month selector, which shows the
// cover on the preview; clearing it takes the entry away again.
TEST_F(SettingsDlgTest, TheMonthSelectorOffersTheCoverWhenThePresetHasOne) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  auto* month = dialog.findChild<QComboBox*>("previewMonth");
  ASSERT_EQ(month->count(), 12);
  // No such file exists in the folder: the text in the field alone is enough to offer the cover.
  edit(1400)->setText("cover.jpg");
  ASSERT_EQ(month->count(), 13);
  // The cover comes after the twelve months, so the month entries keep their indices 0 to 11.
  EXPECT_EQ(month->itemText(12), "表紙");
  month->setCurrentIndex(12);
  EXPECT_TRUE(dialog.preview().page().cover);
  EXPECT_EQ(dialog.preview().page().coverTitle.text, ComingYear().toStdString());
  // The display test must show the cover again and not fall back to a month, as index 12 stands
  // for no month.
  button(1059)->click();
  EXPECT_TRUE(dialog.preview().page().cover);

  // Cleared while the cover is on the preview, which is the harder case: the entry being shown
  // goes away and the preview has to return to a month.
  edit(1400)->clear();
  EXPECT_EQ(month->count(), 12);
  EXPECT_FALSE(dialog.preview().page().cover);
}

}  // namespace
}  // namespace hiyomi
