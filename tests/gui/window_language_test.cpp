// The window speaks Japanese whatever the locale, the messages of the
// libraries below it included. Its test runs under the C locale, where the
// command line speaks English.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "export/output_lock.h"
#include "gui/print_dialog.h"
#include "gui/settings_dlg.h"
#include "gui/window_print_run.h"
#include "platform/japanese_translation.h"
#include "qt_test_support.h"

namespace hiyomi {
namespace {

// Set before main, and so before the application object reads the locale.
const bool kCLocale = [] {
  ::setenv("LANG", "C", 1);
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) ::unsetenv(name);
  return true;
}();

class WindowLanguage : public ::testing::Test {
 protected:
  // What the window program does as it starts.
  static void SetUpTestSuite() { InstallJapaneseTranslation(test::App()); }
};

TEST_F(WindowLanguage, TheLibrariesMessagesAreJapaneseUnderTheCLocale) {
  ASSERT_TRUE(kCLocale);
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  QDir().mkpath("config");
  QFile preset("config/a.cfg");
  ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
  preset.write("[Month]\r\nPict=missing.png\r\n[Day]\r\nCol=7\r\nAnniversaries=missing.txt\r\n");
  preset.close();

  SettingsDlgServices services;
  services.stateFile = folder.filePath("state.ini");
  {
    CSettingsDlg dialog(services);
    dialog.show();
    const QString problems = dialog.findChild<QLabel*>("pictureProblems")->text();
    EXPECT_TRUE(problems.contains("missing.png: 開けません: ")) << problems.toStdString();
    EXPECT_EQ(dialog.findChild<QLabel*>("progressLabel")->text().toStdString(), "記念日ファイルを読めません: missing.txt");
  }
  QDir::setCurrent(previous);
}

// Sends the print to a PDF file in a folder that does not exist.
class UnwritableFileChooser : public PrintChooser {
 public:
  explicit UnwritableFileChooser(QString file) : file_(std::move(file)) {}
  std::optional<int> choosePrinting(QPrinter& printer, QWidget*, int suggested) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file_);
    return suggested;
  }

 private:
  QString file_;
};

TEST_F(WindowLanguage, APrintJobThatCannotBeWrittenIsToldInJapanese) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  QDir().mkpath("config");
  QFile preset("config/a.cfg");
  ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
  preset.write("[Day]\r\nCol=7\r\nWidth=60\r\nHeight=36\r\n");
  preset.close();
  UnwritableFileChooser chooser(folder.filePath("gone/year.pdf"));

  SettingsDlgServices services;
  services.stateFile = folder.filePath("state.ini");
  services.printChooser = &chooser;
  {
    CSettingsDlg dialog(services);
    dialog.show();
    test::ModalAnswerer answerer(&dialog);
    dialog.findChild<QPushButton*>("button1070")->click();
    ASSERT_EQ(answerer.seen().size(), 1u);
    const QString message = QString::fromStdString(answerer.seen()[0].text);
    EXPECT_TRUE(message.startsWith("印刷できませんでした。\n印刷ジョブを " + folder.filePath("gone") + " に書き込めません（"))
        << message.toStdString();
    EXPECT_EQ(dialog.findChild<QLabel*>("progressLabel")->text(), "");
  }
  QDir::setCurrent(previous);
}

// While another run writes into Html, the print button says so in
// Japanese, as plain text, and starts nothing.
TEST_F(WindowLanguage, APrintRunIntoAFolderThatAnotherRunHoldsIsRefusedInJapanese) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  QDir().mkpath("config");
  QDir().mkpath("Html");
  QFile preset("config/a.cfg");
  ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
  preset.write("[Day]\r\nCol=7\r\n");
  preset.close();
  std::string error;
  const std::optional<OutputLock> held = OutputLock::Take("Html", error);
  ASSERT_TRUE(held) << error;

  SettingsDlgServices services;
  services.stateFile = folder.filePath("state.ini");
  {
    CSettingsDlg dialog(services);
    dialog.show();
    test::ModalAnswerer answerer(&dialog);
    dialog.findChild<QPushButton*>("button1063")->click();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(QString::fromStdString(answerer.seen()[0].text),
              QString("印刷を始められませんでした:\n"
                      "別の実行がフォルダ %1/Html に書き込み中です。それが終わってから、もう一度実行してください")
                  .arg(QDir::currentPath()));
    EXPECT_FALSE(dialog.printRun().running());
  }
  QDir::setCurrent(previous);
}

// The text of a C++ string literal's body.
QString Unescaped(const QString& literal) {
  QString text;
  for (qsizetype i = 0; i < literal.size(); ++i) {
    if (literal[i] == u'\\' && i + 1 < literal.size()) {
      ++i;
      text += literal[i] == u'n' ? QChar(u'\n') : literal[i];
    } else {
      text += literal[i];
    }
  }
  return text;
}

// Every message written in the libraries' sources has its Japanese in the
// translation: one added without running update_translations, or left
// without a translation, would show in English in the window.
TEST_F(WindowLanguage, EveryMessageOfTheLibrariesHasItsJapanese) {
  const QString source = QString::fromLocal8Bit(std::getenv("HIYOMI_SOURCE_DIR")) + "/src/";
  const QRegularExpression call(R"re(MessageText\("(\w+)", "((?:[^"\\]|\\.)*)"\))re");
  QStringList untranslated;
  int messages = 0;
  for (const QString part : {"layout", "page", "export", "platform", "folder", "cli", "document", "gui"}) {
    const QDir folder(source + part);
    for (const QString& name : folder.entryList({"*.cpp"}, QDir::Files)) {
      QFile file(folder.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
      const QString code = QString::fromUtf8(file.readAll());
      for (const QRegularExpressionMatch& match : call.globalMatch(code)) {
        ++messages;
        const QByteArray context = match.captured(1).toUtf8();
        const QByteArray english = Unescaped(match.captured(2)).toUtf8();
        if (QCoreApplication::translate(context.constData(), english.constData()) == QString::fromUtf8(english)) {
          untranslated << part + "/" + name + ": " + QString::fromUtf8(english);
        }
      }
    }
  }
  EXPECT_GT(messages, 0);
  EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join('\n').toStdString();
}

}  // namespace
}  // namespace hiyomi
