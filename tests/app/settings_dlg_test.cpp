/*
 * Drives the settings dialog through its numbered controls and checks its settings, its page
 * window and the files it writes. The fixture gives each test a temporary working folder. A test
 * writes its presets there first and then calls open(), which builds the dialog with fakes for the
 * choosers and the opener, so none of these waits for a user. Other modal boxes are answered by
 * test::ModalAnswerer, and a timed run goes on only while an event loop turns, in waitFor or
 * behind a modal box.
 */
#include "app/settings_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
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
#include <QTreeWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/page_dlg.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

// Answers at once with what the test has stored; an empty optional plays a cancelled dialog. Only
// requests for an existing file are counted.
class FakeFileChooser : public FileChooser {
 public:
  std::optional<QString> chooseExistingFile(QWidget*) override {
    ++calls;
    return answer;
  }
  std::optional<QString> choosePresetFile(QWidget*) override { return presetTarget; }

  std::optional<QString> answer;
  std::optional<QString> presetTarget;
  int calls = 0;
};

class FakeFontChooser : public FontChooser {
 public:
  std::optional<QFont> chooseFont(QWidget*) override {
    ++calls;
    return answer;
  }

  std::optional<QFont> answer;
  int calls = 0;
};

// Records the paths and reports success, so a test can check what was opened and how often without
// a program being started.
class FakeOpener : public DocumentOpener {
 public:
  bool open(const QString& path) override {
    opened.push_back(path);
    return true;
  }

  std::vector<QString> opened;
};

// Sends the print to a PDF file on paper of its choice instead of asking.
class FakePrintChooser : public PrintChooser {
 public:
  std::optional<int> choosePrinting(QPrinter& printer, QWidget*) override {
    // Counted before the check for a cancel, so a test can tell a cancelled dialog from a button
    // that never asked.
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

// The tests read these values back: Left and Top appear in edit1002 and edit1005, Text_2=2 selects
// the third alignment, and Pict_02 fills the second row of the month list.
constexpr const char* kRowsPreset =
    "[Month]\r\nLeft=12\r\nTop=34\r\nWidth=455\r\nHeight=180\r\nPict=pictures/m%M.png\r\n"
    "Pict_02=feb.jpg\r\n"
    "[Day]\r\nText_2=2\r\nFontSize=11\r\nFont=Noto Sans CJK JP\r\nCol=7\r\nWidth=60\r\n"
    "Height=36\r\nTop=220\r\nLeft=5\r\nSpacer=1\r\nHead=1\r\nLine=1\r\nSpace=1\r\nStr=1\r\n"
    "DateStr=1\r\n"
    "[Add]\r\nPict_01=title.png\r\nLeft_01=3\r\nTop_01=190\r\n";
// Names only a few keys, so loading it after the other preset shows whether the missing ones
// return to their defaults.
constexpr const char* kColumnsPreset =
    "[Month]\r\nLeft=99\r\n[Day]\r\nText_2=1\r\nCol=6\r\nDirection=1\r\n";
constexpr const char* kOddAlignmentPreset = "[Day]\r\nText_2=5\r\nCol=7\r\n";

// A working folder with the given presets, made the current directory for
// the life of the fixture.
class SettingsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    // The current directory belongs to the whole process, so it has to be put back for the tests
    // that follow.
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    QDir().mkpath("Html");
  }
  void TearDown() override {
    // The dialog goes while its working folder is still the current one. The temporary folder is
    // removed later, with the fixture, when it is no longer current.
    dialog_.reset();
    QDir::setCurrent(previous_);
  }

  void writePreset(const QString& name, const char* text) {
    QDir().mkpath("config");
    // The file is closed, and so written out, when it leaves scope; the preset is complete before
    // open() lets the dialog read it.
    QFile file("config/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  // Has to follow writePreset, since the dialog loads the first preset as it starts. Tests of a
  // whole run pass a tick of 1 ms to get through twelve months quickly.
  CSettingsDlg& open(int tickMilliseconds = 400) {
    SettingsDlgServices services;
    services.fileChooser = &files_;
    services.fontChooser = &fonts_;
    services.opener = &opener_;
    services.printChooser = &printer_;
    services.tickMilliseconds = tickMilliseconds;
    dialog_ = std::make_unique<CSettingsDlg>(services);
    dialog_->show();
    return *dialog_;
  }

  // Controls are found by object name, a kind and a number such as edit1002. The result is null if
  // the dialog has no such child.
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
    while (!condition()) {
      if (clock.elapsed() > timeoutMs) return false;
      // Each turn handles events for about 10 ms before the condition and the clock are looked at
      // again. A modal box opened by an event holds this call until it closes, so the timeout is
      // not checked meanwhile.
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  // Members are built in this order and destroyed in reverse: the application exists before any
  // widget, and dialog_, the last, goes before the fakes it points to.
  QApplication& app_ = test::App();
  QTemporaryDir folder_;
  QString previous_;
  FakeFileChooser files_;
  FakeFontChooser fonts_;
  FakeOpener opener_;
  FakePrintChooser printer_;
  std::unique_ptr<CSettingsDlg> dialog_;
};

TEST_F(SettingsDlgTest, StartUpLoadsTheFirstPresetAndShowsIt) {
  // Written against the order of the names, so finding a-rows.cfg first shows that the list is
  // sorted and not in order of creation.
  writePreset("b-columns.cfg", kColumnsPreset);
  writePreset("a-rows.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();

  EXPECT_EQ(dialog.windowTitle(), "Hiyomi");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_FALSE(dialog.windowIcon().isNull());
  EXPECT_EQ(dialog.appDir(), QDir::currentPath().toStdString() + "/");

  QComboBox* presets = combo(1030);
  ASSERT_EQ(presets->count(), 2);
  EXPECT_EQ(presets->itemText(0), "a-rows.cfg");
  EXPECT_EQ(presets->currentIndex(), 0);
  EXPECT_EQ(edit(1002)->text(), "12");
  EXPECT_EQ(edit(1005)->text(), "34");
  EXPECT_EQ(edit(1052)->text(), "pictures/m%M.png");
  EXPECT_EQ(edit(1031)->text(), "Noto Sans CJK JP");
  // The preset holds no year; 2007 is the value the dialog starts with.
  EXPECT_EQ(edit(1062)->text(), "2007");
  EXPECT_EQ(dialog.settings().year, 2007);
  EXPECT_EQ(dialog.settings().day.fontSize, 11);
  EXPECT_TRUE(check(1015)->isChecked());
  EXPECT_TRUE(check(1033)->isChecked());  // hidden, carries Day.Head

  QComboBox* alignment = combo(1064);
  ASSERT_EQ(alignment->count(), 3);
  EXPECT_EQ(alignment->itemText(0), "左寄り");
  EXPECT_EQ(alignment->itemText(1), "中央");
  EXPECT_EQ(alignment->itemText(2), "右寄り");
  EXPECT_EQ(alignment->currentIndex(), 2);

  auto* months = dialog.findChild<QTreeWidget*>("list1004");
  ASSERT_EQ(months->topLevelItemCount(), 12);
  EXPECT_EQ(months->headerItem()->text(0), "月");
  EXPECT_EQ(months->headerItem()->text(1), "ファイル名");
  EXPECT_EQ(months->topLevelItem(0)->text(0), "1月");
  EXPECT_EQ(months->topLevelItem(0)->text(1), "");
  EXPECT_EQ(months->topLevelItem(1)->text(1), "feb.jpg");
  EXPECT_EQ(months->topLevelItem(11)->text(0), "12月");
  EXPECT_FALSE(months->isVisible());

  EXPECT_FALSE(dialog.pageWindow().isVisible());
  // Zero means that no run is under way; the run tests wait for the counter to return to it.
  EXPECT_EQ(dialog.exportRun().ExportCounter(), 0);
  EXPECT_EQ(dialog.focusWidget(), edit(1002));
  EXPECT_EQ(progress(), "");
}

TEST_F(SettingsDlgTest, StartUpWithoutPresetsGivesDefaults) {
  CSettingsDlg& dialog = open();
  EXPECT_EQ(combo(1030)->count(), 0);
  // An empty list has no current item, which QComboBox reports as -1.
  EXPECT_EQ(combo(1030)->currentIndex(), -1);
  EXPECT_EQ(edit(1002)->text(), "0");
  EXPECT_EQ(edit(1050)->text(), "0");
  EXPECT_EQ(edit(1031)->text(), "");
  EXPECT_EQ(edit(1062)->text(), "2007");
  EXPECT_EQ(dialog.settings().day.fontSize, 4);
  EXPECT_EQ(combo(1064)->currentIndex(), 0);
}

TEST_F(SettingsDlgTest, AnAlignmentOutsideTheListLeavesNoSelection) {
  writePreset("odd.cfg", kOddAlignmentPreset);
  open();
  // Text_2=5 is not moved to the nearest of the three alignments; nothing is selected.
  EXPECT_EQ(combo(1064)->currentIndex(), -1);
}

TEST_F(SettingsDlgTest, TheMenuEndsWithTheAboutEntryWhichOpensTheAboutBox) {
  CSettingsDlg& dialog = open();
  const QList<QAction*> actions = dialog.systemMenu().actions();
  // Guards the two accesses from the end of the list that follow.
  ASSERT_GE(actions.size(), 2);
  EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
  EXPECT_EQ(actions.back()->text(), "Hiyomi のﾊﾞｰｼﾞｮﾝ情報(&A)...");

  int aboutBoxes = 0;
  test::ModalAnswerer answerer;
  answerer.onDialog = [&](QDialog& modal) {
    if (qobject_cast<CAboutDlg*>(&modal) != nullptr) ++aboutBoxes;
    modal.accept();
  };
  actions.back()->trigger();
  // Sent directly, the command opens the same box as the menu entry, which makes two in all. The
  // print run test sends 0x0010, which is 0x001F without its low four bits.
  dialog.OnSysCommand(0x001F);
  EXPECT_EQ(aboutBoxes, 2);
  EXPECT_TRUE(dialog.isVisible());

  dialog.OnSysCommand(0xF060);  // close
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SettingsDlgTest, EnterClosesOnlyWhenEveryEntryIsValid) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  test::ModalAnswerer answerer(&dialog);

  edit(1041)->setText("12a");  // Add.Top_01, the first field taken
  // Focus starts on another entry, so finding it on edit1041 afterwards proves that the dialog
  // moved it to the bad one.
  edit(1002)->setFocus();
  test::PressKey(edit(1002), Qt::Key_Return);
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].caption, "hiyomi");
  EXPECT_EQ(answerer.seen()[0].text, "整数を入力してください。");
  EXPECT_TRUE(answerer.seen()[0].ownedByWindow);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), edit(1041));
  EXPECT_EQ(edit(1041)->selectedText(), "12a");
  // 190 comes from the preset: text that is not an integer leaves the stored value alone.
  EXPECT_EQ(dialog.settings().add.top[0], 190);

  edit(1041)->setText("191");
  edit(1062)->setText("2005");
  test::PressKey(edit(1041), Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_EQ(answerer.seen().size(), 2u);
  EXPECT_EQ(answerer.seen()[1].text, "2006 から 2036 までの整数を入力してください。");
  // 2005 is an integer, so it reaches the settings although the range check then refuses it. A
  // refused year therefore stays stored, unlike a refused text.
  EXPECT_EQ(dialog.settings().year, 2005);
  EXPECT_EQ(dialog.focusWidget(), edit(1062));
  EXPECT_TRUE(dialog.isVisible());

  // The upper end of the range is itself accepted.
  edit(1062)->setText("2036");
  test::PressKey(edit(1062), Qt::Key_Return);
  EXPECT_EQ(answerer.seen().size(), 2u);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.settings().year, 2036);
  EXPECT_EQ(dialog.settings().add.top[0], 191);
}

TEST_F(SettingsDlgTest, EscapeClosesAtOnceWithoutTakingAnything) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  test::ModalAnswerer answerer(&dialog);
  edit(1002)->setText("not a number");
  test::PressKey(edit(1002), Qt::Key_Escape);
  EXPECT_TRUE(answerer.seen().empty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The stored 12 remains: Escape takes no entry over, so the bad text is neither checked nor
  // reported.
  EXPECT_EQ(dialog.settings().month.left, 12);
}

TEST_F(SettingsDlgTest, EnterOnAFocusedButtonPressesThatButton) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  button(1059)->setFocus();
  // The same key in an entry would close the dialog here, as the preset's entries are all valid.
  test::PressKey(button(1059), Qt::Key_Return);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.pageWindow().isVisible());
  EXPECT_EQ(dialog.pageWindow().page().labelText, "2007年 01月");
}

TEST_F(SettingsDlgTest, DisplayTestShowsJanuary2007WhateverTheYear) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  edit(1062)->setText("2010");
  combo(1064)->setCurrentIndex(1);
  button(1059)->click();
  const MonthPage& page = dialog.pageWindow().page();
  EXPECT_TRUE(dialog.pageWindow().isVisible());
  EXPECT_EQ(page.labelText, "2007年 01月");
  EXPECT_TRUE(page.labelVisible);
  EXPECT_EQ(page.cells[1].text, "\n1\n\nmon");
  EXPECT_EQ(page.cells[1].alignment, TextAlignment::Center);
  // The entries are taken over all the same: the settings hold 2010 and the new alignment, and
  // only the page keeps to January 2007.
  EXPECT_EQ(dialog.settings().year, 2010);
  EXPECT_EQ(dialog.settings().day.text2, 1);
}

TEST_F(SettingsDlgTest, BrowseWarnsAboutABadEntryThenOpensTheChooserAndShowsThePath) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  test::ModalAnswerer answerer(&dialog);
  edit(1041)->setText("abc");
  files_.answer = QString("/pictures/winter.png");
  button(1017)->click();
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].text, "整数を入力してください。");
  EXPECT_EQ(files_.calls, 1);
  EXPECT_EQ(dialog.settings().day.pictBlack, "/pictures/winter.png");
  EXPECT_EQ(edit(1016)->text(), "/pictures/winter.png");
  EXPECT_EQ(edit(1041)->text(), "190");  // the bad entry shows its field again

  // An empty answer plays a cancel: the chooser is asked, but the stored path stays.
  files_.answer = std::nullopt;
  button(1026)->click();
  EXPECT_EQ(files_.calls, 2);
  EXPECT_EQ(dialog.settings().month.pict, "pictures/m%M.png");

  files_.answer = QString("/pictures/title.png");
  button(1055)->click();
  // The array counts from 0, so index 4 is the fifth picture, just as Top_01 is add.top[0].
  EXPECT_EQ(dialog.settings().add.pict[4], "/pictures/title.png");
  EXPECT_EQ(edit(1054)->text(), "/pictures/title.png");
}

TEST_F(SettingsDlgTest, FontChooserSetsFaceAndWholePointsAndShowsStoredValues) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open();
  QFont font("Noto Serif CJK JP");
  font.setPointSizeF(10.5);
  fonts_.answer = font;
  edit(1002)->setText("99");  // typed but never taken
  button(1024)->click();
  EXPECT_EQ(dialog.settings().day.font, "Noto Serif CJK JP");
  // The 10.5 points of the chosen font are cut to 10, not rounded up.
  EXPECT_EQ(dialog.settings().day.fontSize, 10);
  EXPECT_EQ(edit(1031)->text(), "Noto Serif CJK JP");
  // The entries are filled again from the settings after the choice, so the typed 99 gives way to
  // the stored 12.
  EXPECT_EQ(edit(1002)->text(), "12");

  fonts_.answer = std::nullopt;
  edit(1005)->setText("77");
  button(1024)->click();
  EXPECT_EQ(fonts_.calls, 2);
  EXPECT_EQ(dialog.settings().day.font, "Noto Serif CJK JP");
  EXPECT_EQ(dialog.settings().day.fontSize, 10);
  // A cancelled choice refills the entries too: 77 turns back into 34.
  EXPECT_EQ(edit(1005)->text(), "34");
}

TEST_F(SettingsDlgTest, ChoosingAPresetLoadsAndShowsIt) {
  writePreset("a.cfg", kRowsPreset);
  writePreset("b.cfg", kColumnsPreset);
  CSettingsDlg& dialog = open();
  QComboBox* presets = combo(1030);
  presets->setCurrentIndex(1);
  EXPECT_EQ(edit(1002)->text(), "12");  // selecting from code loads nothing
  // QComboBox emits activated only when a user chooses, so the test has to emit it itself.
  Q_EMIT presets->activated(1);
  EXPECT_EQ(edit(1002)->text(), "99");
  EXPECT_EQ(edit(1050)->text(), "6");
  EXPECT_TRUE(check(1032)->isChecked());
  EXPECT_EQ(combo(1064)->currentIndex(), 1);
  EXPECT_EQ(edit(1062)->text(), "2007");  // the year is not part of a preset
  // This preset names no FontSize; the 11 of the one before is not carried over, and the default 4
  // returns.
  EXPECT_EQ(dialog.settings().day.fontSize, 4);
}

TEST_F(SettingsDlgTest, ManualOpensManualHtmlInTheWorkingFolder) {
  open();
  button(1068)->click();
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0], "manual.html");
}

TEST_F(SettingsDlgTest, TheHiddenSaveCommandWritesThePreset) {
  writePreset("a.cfg", kRowsPreset);
  open();
  files_.presetTarget = QDir::current().absoluteFilePath("saved.cfg");
  edit(1002)->setText("-8");
  button(1067)->click();  // hidden: only code reaches it
  QFile saved("saved.cfg");
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray text = saved.readAll();
  EXPECT_TRUE(text.contains("Left=12")) << text.toStdString();  // nothing was taken
  EXPECT_TRUE(text.contains("Pict=pictures/m%M.png"));
}

TEST_F(SettingsDlgTest, APrintRunWritesTwelvePagesAndOpensThePrintPageOnce) {
  writePreset("a.cfg", kRowsPreset);
  CSettingsDlg& dialog = open(1);
  edit(1062)->setText("2036");
  button(1063)->click();
  EXPECT_EQ(progress(), "印刷中: 1 / 12 月");
  // The click itself shows January 2007 although the entry says 2036. The entry's year shows in
  // the later steps, as the label of December 2036 below proves.
  EXPECT_EQ(dialog.pageWindow().page().labelText, "2007年 01月");

  // A modal box of another command does not hold the run up.
  int monthsBehindTheBox = 0;
  test::ModalAnswerer answerer;
  answerer.onDialog = [&](QDialog& modal) {
    // The box is accepted only once the counter is back at 0, so it stays open while the run goes
    // on behind it. The counter is divided by 3 to count months: 7 gives 2.
    if (dialog.exportRun().ExportCounter() == 0) modal.accept();
    else monthsBehindTheBox = dialog.exportRun().ExportCounter() / 3;
  };
  dialog.OnSysCommand(0x0010);
  EXPECT_GT(monthsBehindTheBox, 0);

  ASSERT_TRUE(waitFor([&] { return dialog.exportRun().ExportCounter() == 0; }));
  for (int month = 1; month <= 12; ++month) {
    // The number is padded to two digits, so month 1 gives Image01.bmp.
    const QString name = QString("Html/Image%1.bmp").arg(month, 2, 10, QChar('0'));
    QImage image(name);
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_EQ(image.size(), QSize(455, 465));
  }
  // Equal images would mean that the same page was saved for both months.
  EXPECT_NE(QImage("Html/Image01.bmp"), QImage("Html/Image02.bmp"));
  EXPECT_EQ(dialog.pageWindow().page().labelText, "2036年 12月");
  ASSERT_EQ(opener_.opened.size(), 1u);
  EXPECT_EQ(opener_.opened[0], QDir::current().absoluteFilePath("Html/print01.html"));
  EXPECT_EQ(progress(), "印刷ページを開きました");
}

TEST_F(SettingsDlgTest, ThePrinterButtonPrintsTheYearOfTheEntriesOnTheChosenPaper) {
  writePreset("a.cfg", kRowsPreset);
  open();
  edit(1062)->setText("2031");
  // One month to a sheet makes twelve pages, so page 12 has to be December.
  printer_.monthsPerSheet = 1;
  printer_.paper = QPageSize::A3;
  printer_.outputFile = folder_.filePath("printed.pdf");

  button(1070)->click();

  EXPECT_EQ(printer_.calls, 1);
  EXPECT_EQ(progress(), "2031年のカレンダーを印刷に送りました");
  QProcess info;
  info.start("pdfinfo", {printer_.outputFile});
  // Without pdfinfo the checks of the PDF are skipped; those of the call and of the progress text
  // have run by then.
  if (!info.waitForFinished(30000) || info.exitCode() != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) is needed";
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QRegularExpression("Pages:\\s+12\\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains("(A3)")) << text.toStdString();
  QProcess words;
  // The options -f and -l limit the text to page 12, and the dash sends it to standard output.
  words.start("pdftotext", {"-f", "12", "-l", "12", printer_.outputFile, "-"});
  ASSERT_TRUE(words.waitForFinished(30000));
  EXPECT_TRUE(QString::fromUtf8(words.readAllStandardOutput()).contains(QString::fromUtf8("2031年 12月")));
}

TEST_F(SettingsDlgTest, CancellingThePrinterDialogPrintsNothing) {
  writePreset("a.cfg", kRowsPreset);
  open();
  // monthsPerSheet stays unset, so the fake returns before it gives the printer this name. The
  // name serves only to show that no file appears.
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
  // Typed after the click, so the run has already begun when the entry turns bad.
  edit(1041)->setText("x");
  // Each box stays open for several ticks; ticks inside it must not start
  // another step.
  int boxes = 0;
  // The box now being shown. onDialog is called repeatedly while a box is open, and only the first
  // call for it starts the clock and counts it.
  QDialog* current = nullptr;
  QElapsedTimer shownFor;
  test::ModalAnswerer answerer;
  answerer.onDialog = [&](QDialog& modal) {
    if (current == nullptr) {
      current = &modal;
      shownFor.start();
      ++boxes;
    }
    // At a tick of 1 ms, 30 ms leave time for many ticks inside the box. Clearing current lets the
    // next box be counted; otherwise boxes would stay at 1.
    if (shownFor.hasExpired(30)) {
      current = nullptr;
      modal.accept();
    }
  };
  ASSERT_TRUE(waitFor([&] { return dialog.exportRun().ExportCounter() == 0; }));
  // One box for each of the twelve months: a step started from inside an open box would raise
  // another and push the count higher.
  EXPECT_EQ(boxes, 12);
  EXPECT_EQ(opener_.opened.size(), 1u);
}

}  // namespace
}  // namespace hiyomi
