// The window program under a real X server of a laptop's size with a window
// manager: starts `hiyomi` in a copy of the sample folder, checks that the
// window fits the screen, runs the display test and prints a year through
// the keyboard while the keyboard stays in the window, and closes with Esc.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "gui/settings_template.h"
#include "gui/template_arrangement.h"

extern char** environ;

namespace hiyomi {
namespace {

// An Xvfb server on a display number it picks itself (-displayfd).
class XvfbServer {
 public:
  ~XvfbServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool start(const QString& program) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const std::string fd = std::to_string(pipeFds[1]);
    const std::string path = program.toStdString();
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("-displayfd"),
                    const_cast<char*>(fd.c_str()), const_cast<char*>("-screen"),
                    const_cast<char*>("0"), const_cast<char*>("1366x768x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
      pid_ = -1;
      close(pipeFds[0]);
      return false;
    }
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (number.empty()) return false;
    display_ = ":" + QString::fromStdString(number);
    return true;
  }

  const QString& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  QString display_;
};

bool CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = to + "/" + QDir(from).relativeFilePath(source);
    if (it.fileInfo().isDir()) {
      if (!QDir().mkpath(target)) return false;
    } else if (!QFile::copy(source, target)) {
      return false;
    }
  }
  return true;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QThread::msleep(100);
  }
  return true;
}

// How many Tab presses take the focus from Month.Left, where the settings
// window starts on its first tab, to the control with the given number on
// that tab or in the window's last row.
int TabsTo(int number) {
  const TemplateArrangement arrangement = ArrangeTemplate(SettingsTemplate(), SettingsSheets());
  std::vector<int> stops = TabStopsInReadingOrder(arrangement.sheets.front().rows);
  const std::vector<int> lastRow = TabStopsInReadingOrder(arrangement.footer);
  stops.insert(stops.end(), lastRow.begin(), lastRow.end());
  const auto start = std::find(stops.begin(), stops.end(), 1002);
  const auto target = std::find(start, stops.end(), number);
  return target == stops.end() ? -1 : static_cast<int>(target - start);
}

class CalendarAppTest : public ::testing::Test {
 protected:
  // Runs a helper tool on the test's display; its standard output.
  std::optional<QString> tool(const QString& program, const QStringList& arguments,
                              int timeoutMs = 20000) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0) return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
  }

  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

TEST_F(CalendarAppTest, PrintsAYearByKeyboardAndClosesWithEscape) {
  const QString xvfb = QStandardPaths::findExecutable("Xvfb");
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  const QString import = QStandardPaths::findExecutable("import");
  const QString windowManager = QStandardPaths::findExecutable("openbox");
  if (xvfb.isEmpty() || xdotool.isEmpty() || import.isEmpty() || windowManager.isEmpty()) {
    GTEST_SKIP() << "needs Xvfb, openbox, xdotool and ImageMagick's import";
  }
  const char* sourceDir = std::getenv("HIYOMI_SOURCE_DIR");
  const char* binaryDir = std::getenv("HIYOMI_BINARY_DIR");
  ASSERT_NE(sourceDir, nullptr);
  ASSERT_NE(binaryDir, nullptr);

  QTemporaryDir work;
  ASSERT_TRUE(work.isValid());
  const QString sample = work.filePath("sample");
  ASSERT_TRUE(CopyFolder(QString(sourceDir) + "/sample", sample));
  QDir(sample).mkpath("Html");

  // xdg-open stands in for the desktop: it writes down what it was asked to open.
  const QString opened = work.filePath("opened.txt");
  QDir(work.path()).mkpath("bin");
  QFile standIn(work.filePath("bin/xdg-open"));
  ASSERT_TRUE(standIn.open(QIODevice::WriteOnly));
  standIn.write(QString("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(opened).toUtf8());
  standIn.close();
  standIn.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  XvfbServer server;
  ASSERT_TRUE(server.start(xvfb));
  environment_.insert("DISPLAY", server.display());
  environment_.remove("QT_QPA_PLATFORM");
  environment_.remove("WAYLAND_DISPLAY");
  environment_.insert("PATH", work.filePath("bin") + ":" + environment_.value("PATH"));
  // The window state goes to the test's folder, never to the user's.
  environment_.insert("XDG_CONFIG_HOME", work.filePath("config-home"));

  QProcess manager;
  manager.setProcessEnvironment(environment_);
  manager.start(windowManager, {"--sm-disable"});
  ASSERT_TRUE(manager.waitForStarted());
  // The manager is up once it announces its desktops.
  ASSERT_TRUE(WaitFor([&] { return tool(xdotool, {"get_num_desktops"}).has_value(); }, 30000))
      << "the window manager did not start";

  // Under the sanitizers, strict string checks flag libxkbcommon-x11's use of
  // strndup on an unterminated buffer (a read it is allowed to make), which
  // only a real X server reaches; the tool runs with the other checks.
  QProcessEnvironment toolEnvironment = environment_;
  toolEnvironment.insert(
      "ASAN_OPTIONS",
      toolEnvironment.value("ASAN_OPTIONS").replace("strict_string_checks=1", "strict_string_checks=0"));

  QProcess hiyomi;
  hiyomi.setProcessEnvironment(toolEnvironment);
  hiyomi.setProcessChannelMode(QProcess::ForwardedChannels);
  hiyomi.setWorkingDirectory(sample);
  hiyomi.start(QString(binaryDir) + "/hiyomi", {});
  ASSERT_TRUE(hiyomi.waitForStarted());

  const std::optional<QString> window =
      tool(xdotool, {"search", "--sync", "--onlyvisible", "--name", "^Hiyomi"});
  ASSERT_TRUE(window.has_value() && !window->isEmpty()) << "the settings window did not appear";
  const QString windowId = window->split('\n').first();
  ASSERT_TRUE(tool(xdotool, {"windowactivate", "--sync", windowId}).has_value());
  const auto keyboardInWindow = [&] { return tool(xdotool, {"getactivewindow"}) == windowId; };

  // The client area lies inside the screen with room above it for the
  // window manager's title bar.
  const std::optional<QString> geometry = tool(xdotool, {"getwindowgeometry", "--shell", windowId});
  ASSERT_TRUE(geometry.has_value());
  std::map<QString, int> place;
  for (const QString& line : geometry->split('\n')) {
    const QStringList pair = line.split('=');
    if (pair.size() == 2) place[pair[0]] = pair[1].toInt();
  }
  EXPECT_GE(place["X"], 0);
  EXPECT_GT(place["Y"], 0);
  EXPECT_LE(place["X"] + place["WIDTH"], 1366);
  EXPECT_LE(place["Y"] + place["HEIGHT"], 768);
  EXPECT_GT(place["HEIGHT"], 600);

  const QString shot = work.filePath("window.png");
  ASSERT_TRUE(tool(import, {"-window", "root", shot}).has_value());
  const QImage screen(shot);
  ASSERT_EQ(screen.size(), QSize(1366, 768));
  EXPECT_NE(screen.pixelColor(683, 384), QColor(Qt::black)) << "nothing drawn in the middle";

  const auto pressTabsThenReturn = [&](int tabs) {
    QStringList keys{"key", "--delay", "20"};
    for (int i = 0; i < tabs; ++i) keys << "Tab";
    keys << "Return";
    return tool(xdotool, keys).has_value();
  };
  const int toDisplayTest = TabsTo(1059);
  const int toPrint = TabsTo(1063);
  ASSERT_GT(toDisplayTest, 0);
  ASSERT_GT(toPrint, toDisplayTest);
  ASSERT_TRUE(pressTabsThenReturn(toDisplayTest));
  QThread::msleep(500);
  EXPECT_TRUE(keyboardInWindow()) << "the display test took the keyboard";

  ASSERT_TRUE(pressTabsThenReturn(toPrint - toDisplayTest));
  QThread::msleep(1500);
  EXPECT_FALSE(QFileInfo::exists(opened)) << "the run ended too soon to be watched";
  EXPECT_TRUE(keyboardInWindow()) << "the print run took the keyboard";

  const bool printed = WaitFor(
      [&] {
        for (int month = 1; month <= 12; ++month) {
          const QString name = QString("/Html/Image%1.bmp").arg(month, 2, 10, QChar('0'));
          if (!QFileInfo::exists(sample + name)) return false;
        }
        return QFileInfo::exists(opened);
      },
      90000);
  ASSERT_TRUE(printed) << "the print run did not write twelve pages and open the print page";
  QThread::msleep(1000);  // the last tick has opened the page; nothing more must come
  QFile record(opened);
  ASSERT_TRUE(record.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(record.readAll()).trimmed().split('\n');
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().endsWith("/Html/print01.html")) << lines.first().toStdString();
  EXPECT_EQ(QImage(sample + "/Html/Image05.bmp").size(), QSize(455, 465));

  ASSERT_TRUE(tool(xdotool, {"key", "Escape"}).has_value());
  ASSERT_TRUE(hiyomi.waitForFinished(20000)) << "Esc did not close the window";
  EXPECT_EQ(hiyomi.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(hiyomi.exitCode(), 0);
}

// Started from a home folder without config/, as a menu entry starts it, the
// window works in a calendar folder made from the sample; --folder picks
// another. The window itself runs offscreen here and is ended by the test.
TEST(CalendarAppFolder, TheWindowOpensOnTheCalendarFolderOrTheGivenOne) {
  const char* binaryDir = std::getenv("HIYOMI_BINARY_DIR");
  ASSERT_NE(binaryDir, nullptr);
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
  environment.insert("XDG_DOCUMENTS_DIR", home.path() + "/Documents");
  environment.insert("QT_QPA_PLATFORM", "offscreen");

  const struct {
    QStringList arguments;
    QString folder;
  } cases[] = {
      {{}, home.path() + "/Documents/Hiyomi"},
      {{"--folder=calendars/2028"}, home.path() + "/calendars/2028"},
  };
  for (const auto& c : cases) {
    QProcess hiyomi;
    hiyomi.setProcessEnvironment(environment);
    hiyomi.setWorkingDirectory(home.path());
    hiyomi.start(QString(binaryDir) + "/hiyomi", c.arguments);
    ASSERT_TRUE(hiyomi.waitForStarted());
    const bool made =
        WaitFor([&] { return QFileInfo::exists(c.folder + "/config/1-photo-rows.cfg"); }, 30000);
    EXPECT_TRUE(hiyomi.state() == QProcess::Running) << "the window is open";
    hiyomi.kill();
    hiyomi.waitForFinished(10000);
    EXPECT_TRUE(made) << c.folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(c.folder + "/Html/print01.html"));
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/config"));
  }
}

}  // namespace
}  // namespace hiyomi
