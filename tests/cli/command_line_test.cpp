/*
 * Runs the built hiyomi program as a separate process and checks what its user sees: exit status,
 * output, messages and the files left behind. RunHiyomi covers ordinary runs through Qt, while
 * RunRaw forks by hand where names are raw bytes or standard output must be closed or full.
 * ScratchHome gives a test its own home folder, SampleFolder a writable copy of the sample
 * calendar. The test process needs HIYOMI_BINARY_DIR to find the program and HIYOMI_SOURCE_DIR to
 * find the sample.
 */
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "export/output_lock.h"
#include "folder/window_preset.h"

namespace {

// Both streams are decoded as UTF-8 here, so a test that compares raw bytes has to use RawResult.
struct ProcessResult {
  int exitCode = -1;
  QString out;
  QString err;
};

// Starts the program without a shell, so each list entry arrives as one argument and needs no
// quoting. The call blocks until the program has ended, and hands back both streams together.
ProcessResult RunHiyomi(const QStringList& arguments, const QString& workDir = QDir::currentPath(),
                        const QProcessEnvironment& environment =
                            QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setWorkingDirectory(workDir);
  process.setProcessEnvironment(environment);
  process.start(QString::fromLocal8Bit(std::getenv("HIYOMI_BINARY_DIR")) + "/hiyomi", arguments);
  // The limit is one minute. QProcess goes on reading both pipes while it waits, so a long listing
  // cannot leave the program stuck on a full pipe.
  process.waitForFinished(60000);
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// How the tool's standard output is set up for a raw run.
enum class StandardOutput { Pipe, Closed, DevFull };

// The streams stay as bytes, so a path that is not UTF-8 can be compared exactly as the program
// printed it.
struct RawResult {
  int status = -1;  // exit status, -1 when the process did not exit by itself
  std::string out;
  std::string err;
};

// Reads from the current position, so the caller has to rewind first. The end of the file and a
// read error both end the loop, and what was read until then is returned.
std::string ReadAllFrom(int fd) {
  std::string bytes;
  char chunk[4096];
  ssize_t count = 0;
  while ((count = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, static_cast<std::size_t>(count));
  return bytes;
}

// The test's environment with changes: "NAME=value" sets a variable, a
// bare "NAME" removes it.
std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes) {
  // Without an equals sign find gives npos and substr keeps the whole text, so "LANG=C" yields
  // LANG and a bare "LC_ALL" yields LC_ALL.
  const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> entries;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    // A variable that is to be set anew is dropped here just like one to be removed; otherwise it
    // would stand in the list twice, with the old value first.
    const bool changed = std::any_of(changes.begin(), changes.end(),
                                     [&](const std::string& change) { return nameOf(change) == nameOf(entry); });
    if (!changed) entries.push_back(entry);
  }
  for (const std::string& change : changes) {
    // A bare name has done its work in the loop above. The changes "LANG=C" and "LC_ALL" therefore
    // add one entry, LANG=C.
    if (change.find('=') != std::string::npos) entries.push_back(change);
  }
  return entries;
}

// Runs the tool with arguments and a working folder given as bytes, as a
// shell would pass them, in the test's environment with the changes given
// (see ChangedEnvironment), and gives up after a minute.
RawResult RunRaw(const std::vector<std::string>& arguments, const std::string& workDir,
                 StandardOutput output = StandardOutput::Pipe,
                 const std::vector<std::string>& environmentChanges = {}) {
  const std::string program = std::string(std::getenv("HIYOMI_BINARY_DIR")) + "/hiyomi";
  // The pointers in envp lead into these strings, so the vector must not change once envp has been
  // filled.
  std::vector<std::string> environment = ChangedEnvironment(environmentChanges);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  // execve finds the end of the list by this null pointer.
  envp.push_back(nullptr);
  // mkstemp overwrites the six X characters with the name it chose, so both names have to be
  // writable arrays.
  char outName[] = "/tmp/hiyomi-out-XXXXXX";
  char errName[] = "/tmp/hiyomi-err-XXXXXX";
  // The streams go to files and not to pipes: the parent reads only after the child has ended, and
  // a full pipe would leave each waiting for the other.
  const int outFile = ::mkstemp(outName);
  const int errFile = ::mkstemp(errName);
  const pid_t child = ::fork();
  if (child == 0) {
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // program. Status 126 tells a working folder that could not be entered from 127, a program
    // that could not be started.
    if (::chdir(workDir.c_str()) != 0) ::_exit(126);
    // The program then starts without a descriptor 1, and a write to it fails with EBADF.
    if (output == StandardOutput::Closed) ::close(STDOUT_FILENO);
    // Each write to /dev/full fails with ENOSPC, which imitates a full disk without filling one.
    if (output == StandardOutput::DevFull) ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
    if (output == StandardOutput::Pipe) ::dup2(outFile, STDOUT_FILENO);
    ::dup2(errFile, STDERR_FILENO);
    // The first argument is the program's own path by convention. The casts only satisfy the
    // signature of execve, which does not change the strings.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  RawResult result;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // With WNOHANG waitpid returns 0 while the child is still running, so the loop can look at the
  // clock every 20 ms.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    // After the kill the second waitpid collects the child, so no zombie is left behind. The
    // status then tells of a signal, not an exit, and the result keeps its -1.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  ::lseek(outFile, 0, SEEK_SET);
  ::lseek(errFile, 0, SEEK_SET);
  // Parent and child share one file position, and the child's writes have moved it to the end.
  // Without the rewinds these reads would return nothing.
  result.out = ReadAllFrom(outFile);
  result.err = ReadAllFrom(errFile);
  ::close(outFile);
  ::close(errFile);
  ::unlink(outName);
  ::unlink(errName);
  return result;
}

// The columns are the date and the day code, with a tab between them: 5 is a holiday and 4 a
// substitute. 11 February 2007 is a Sunday, so Monday the 12th follows with code 4. The whole
// output is compared, so a surplus line or a changed order fails too.
TEST(HolidaysCommand, ListsTheHolidaysOf2007UnderTheDefaultLaw) {
  const ProcessResult run = RunHiyomi({"holidays", "2007"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "2007-01-01\t5\n2007-01-08\t5\n2007-02-11\t5\n2007-02-12\t4\n2007-03-21\t5\n"
            "2007-04-29\t5\n2007-04-30\t4\n2007-05-03\t5\n2007-05-04\t5\n2007-05-05\t5\n"
            "2007-07-16\t5\n2007-09-17\t5\n2007-09-23\t5\n2007-09-24\t4\n2007-10-08\t5\n"
            "2007-11-03\t5\n2007-11-23\t5\n2007-12-23\t5\n2007-12-24\t4\n");
  EXPECT_TRUE(run.err.isEmpty());
}

// 2020 tells the two rule sets apart. The 2007 one still has 23 December; the current one has 23
// February, a Sunday with its substitute on the 24th, and the holidays moved for that summer.
TEST(HolidaysCommand, TheLawOptionChoosesTheRuleSet) {
  const ProcessResult law2007 = RunHiyomi({"holidays", "2020", "--law=2007"});
  const ProcessResult current = RunHiyomi({"holidays", "2020", "--law=current"});
  EXPECT_EQ(law2007.exitCode, 0);
  EXPECT_EQ(current.exitCode, 0);
  EXPECT_TRUE(law2007.out.contains("2020-12-23\t5\n"));
  EXPECT_FALSE(law2007.out.contains("2020-07-24"));
  EXPECT_TRUE(current.out.contains("2020-02-23\t5\n2020-02-24\t4\n"));
  EXPECT_TRUE(current.out.contains("2020-07-23\t5\n2020-07-24\t5\n2020-08-10\t5\n"));
  EXPECT_FALSE(current.out.contains("2020-12-23"));
}

// Code 3 marks a day that is free because it lies between two holidays: 30 April 2019 stands
// between 29 April and the one-off holiday of 1 May.
TEST(HolidaysCommand, NamesAddAThirdColumn) {
  const ProcessResult current = RunHiyomi({"holidays", "2019", "--law=current", "--names"});
  EXPECT_EQ(current.exitCode, 0);
  EXPECT_TRUE(current.out.startsWith("2019-01-01\t5\t元日\n2019-01-14\t5\t成人の日\n"));
  EXPECT_TRUE(current.out.contains("2019-04-30\t3\t国民の休日\n2019-05-01\t5\t天皇の即位の日\n"));
  EXPECT_TRUE(current.out.contains("2019-10-22\t5\t即位礼正殿の儀\n"));
  EXPECT_TRUE(current.out.contains("2019-11-04\t4\t振替休日\n"));
  const ProcessResult law2007 = RunHiyomi({"holidays", "2007", "--names"});
  EXPECT_TRUE(law2007.out.contains("2007-04-29\t5\t昭和の日\n2007-04-30\t4\t振替休日\n"));
}

// The autumnal equinox of 2107 falls late on the 23rd: the current law
// takes it from the astronomical equinox, the 2007 table from its formula.
TEST(HolidaysCommand, TheCurrentLawTakesTheAstronomicalEquinox) {
  const ProcessResult current = RunHiyomi({"holidays", "2107", "--law=current"});
  const ProcessResult law2007 = RunHiyomi({"holidays", "2107"});
  EXPECT_TRUE(current.out.contains("2107-09-23\t5\n"));
  EXPECT_TRUE(law2007.out.contains("2107-09-24\t5\n"));
}

// Japan's holidays are the same in every zone, even in one that skipped a day.
TEST(HolidaysCommand, TheSameInEveryTimeZone) {
  // The zone is set in the program's environment alone, so the test process keeps its own.
  QProcessEnvironment tokyo = QProcessEnvironment::systemEnvironment();
  tokyo.insert("TZ", "Asia/Tokyo");
  const ProcessResult inTokyo = RunHiyomi({"holidays", "2011", "--names"}, QDir::currentPath(), tokyo);
  // Apia had no 30 December in 2011, which is why that year is listed: a walk through local days
  // could lose or repeat a date there.
  for (const char* zone : {"UTC", "Pacific/Apia", "America/New_York"}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TZ", zone);
    EXPECT_EQ(RunHiyomi({"holidays", "2011", "--names"}, QDir::currentPath(), environment).out,
              inTokyo.out) << zone;
  }
}

// The years just outside, 1947 and 2151, are among the refusals in the next test. The list must
// not be empty even for 1948, the year in which the holiday law came into force.
TEST(HolidaysCommand, TheYearRangeEndsAreAccepted) {
  for (const char* year : {"1948", "2150"}) {
    const ProcessResult run = RunHiyomi({"holidays", year, "--law=current"});
    EXPECT_EQ(run.exitCode, 0) << year;
    EXPECT_FALSE(run.out.isEmpty()) << year;
  }
}

TEST(HolidaysCommand, BadArgumentsGiveAMessageAndStatusTwo) {
  // Each row breaks one rule: no year, a year outside 1948 to 2150, a year that is no number or
  // looks like an option, a surplus year, an unknown law, an unknown option, a value for a plain
  // switch and an unknown command.
  const QStringList cases[] = {
      {"holidays"},
      {"holidays", "1947"},
      {"holidays", "2151"},
      {"holidays", "20x0"},
      {"holidays", "-2007"},
      {"holidays", "2007", "2008"},
      {"holidays", "2007", "--law=1999"},
      {"holidays", "2007", "--bogus"},
      {"holidays", "2007", "--names=yes"},
      {"no-such-command"},
  };
  for (const QStringList& arguments : cases) {
    const ProcessResult run = RunHiyomi(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    // Messages belong on standard error; a script that reads the list must not take one for a
    // holiday.
    EXPECT_TRUE(run.out.isEmpty()) << arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.startsWith("hiyomi: ")) << arguments.join(' ').toStdString();
  }
}

TEST(CommandLine, HelpAndVersionSucceedAndAWrongOptionGivesTheUsage) {
  const ProcessResult help = RunHiyomi({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains("hiyomi [--folder=DIR] COMMAND")) << help.out.toStdString();
  EXPECT_TRUE(help.out.contains("Exit status"));
  // Asking for help after a command gives the same text as asking without one.
  EXPECT_EQ(RunHiyomi({"export", "--help"}).out, help.out);

  const ProcessResult version = RunHiyomi({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // Only the form of the line is checked, so a new version number does not break the test.
  EXPECT_TRUE(version.out.startsWith("hiyomi ")) << version.out.toStdString();
  EXPECT_TRUE(version.out.endsWith("\n"));

  // --folder without a value counts as a wrong option, just like an unknown name.
  for (const QStringList& arguments : {QStringList{"--bogus"}, QStringList{"--folder"}}) {
    const ProcessResult wrong = RunHiyomi(arguments);
    EXPECT_EQ(wrong.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(wrong.out.isEmpty());
    EXPECT_TRUE(wrong.err.contains("usage: hiyomi")) << wrong.err.toStdString();
  }
}

// A home folder of its own, with no documents folder set, and messages in
// English unless a test asks otherwise.
class ScratchHome : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    environment_.insert("HOME", home());
    // A value inherited from the session would otherwise lead the program past HOME to the real
    // user's settings.
    environment_.insert("XDG_CONFIG_HOME", home() + "/.config");
    environment_.remove("XDG_DOCUMENTS_DIR");
    // These three outrank LANG in the choice of the message language. If one were left over from
    // the session, the LANG that a test sets would have no effect.
    environment_.remove("LANGUAGE");
    environment_.remove("LC_ALL");
    environment_.remove("LC_MESSAGES");
    environment_.insert("LANG", "C.UTF-8");
  }
  // The tests compare this with paths that the program prints, so symbolic links in the temporary
  // path are resolved first.
  QString home() const { return QDir(home_.path()).canonicalPath(); }
  // The working folder is made if need be, as a process cannot start in one that does not exist.
  // The environment is taken as it stands at the call, so a test can change a variable between two
  // runs.
  ProcessResult run(const QStringList& arguments, const QString& workDir) {
    QDir().mkpath(workDir);
    return RunHiyomi(arguments, workDir, environment_);
  }

  // GoogleTest makes a new fixture object for each test, so no two tests share a home. The folder
  // is removed together with the object.
  QTemporaryDir home_;
  QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
};

TEST_F(ScratchHome, ExportFromTheHomeFolderWorksInANewCalendarFolderAndKeepsIt) {
  const ProcessResult first = run({"export", "--year=2027"}, home());
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  const QString calendar = home() + "/Hiyomi";
  EXPECT_EQ(first.out.trimmed(), calendar + "/Html");
  EXPECT_TRUE(first.err.contains(calendar)) << "tells that it made the folder";
  EXPECT_EQ(QImage(calendar + "/Html/Image12.bmp").size(), QSize(455, 465));
  const QString sample = QString::fromLocal8Bit(std::getenv("HIYOMI_SOURCE_DIR")) + "/sample";
  // Both lists are read at run time, so a preset added to the sample needs no change here.
  EXPECT_EQ(QDir(calendar + "/config").entryList(QDir::Files),
            QDir(sample + "/config").entryList(QDir::Files));
  EXPECT_TRUE(QFileInfo::exists(calendar + "/manual.html"));
  EXPECT_TRUE(QFileInfo::exists(calendar + "/manual/window.png"));
  EXPECT_FALSE(QFileInfo::exists(home() + "/Html")) << "nothing is written into the home folder";

  // A short preset plays the user's own edit. It keeps Col=7, because a preset without cells per
  // row would make the second export fail for another reason.
  QFile preset(calendar + "/config/1-photo-rows.cfg");
  ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
  preset.write("[Day]\r\nCol=7\r\n");
  preset.close();
  const ProcessResult second = run({"export", "--year=2027"}, home());
  EXPECT_EQ(second.exitCode, 0);
  // The message about the calendar folder belongs to the run that made it; later runs do not
  // repeat it.
  EXPECT_FALSE(second.err.contains(calendar));
  ASSERT_TRUE(preset.open(QIODevice::ReadOnly));
  EXPECT_EQ(preset.readAll(), QByteArray("[Day]\r\nCol=7\r\n")) << "the folder is never overwritten";
}

// While another run writes into the calendar folder's Html, an export is
// refused with exit status 1 and a message in the user's language, and
// the earlier pages stay.
TEST_F(ScratchHome, AnExportIntoAFolderThatAnotherRunHoldsIsRefused) {
  ASSERT_EQ(run({"export", "--year=2027"}, home()).exitCode, 0);
  const QString html = home() + "/Hiyomi/Html";
  // Returns no bytes when the page cannot be opened, so a page that vanished differs from the one
  // read before.
  const auto firstPage = [&html] {
    QFile page(html + "/Image01.bmp");
    return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
  };
  const QByteArray earlier = firstPage();
  std::string error;
  // The test process itself plays the other run. The lock stays in scope to the end of the test,
  // so the English and the Japanese run both meet it.
  const std::optional<hiyomi::OutputLock> held = hiyomi::OutputLock::Take(html.toStdString(), error);
  ASSERT_TRUE(held) << error;

  // The year differs from that of the first export, so if the refused run had written a page after
  // all, the bytes compared at the end would have changed.
  const ProcessResult english = run({"export", "--year=2028"}, home());
  EXPECT_EQ(english.exitCode, 1);
  EXPECT_TRUE(english.err.contains("another run is writing into the folder " + html)) << english.err.toStdString();
  environment_.insert("LANG", "ja_JP.UTF-8");
  const ProcessResult japanese = run({"export", "--year=2028"}, home());
  EXPECT_EQ(japanese.exitCode, 1);
  EXPECT_TRUE(japanese.err.contains(QString("別の実行がフォルダ %1 に書き込み中です").arg(html)))
      << japanese.err.toStdString();
  EXPECT_EQ(firstPage(), earlier);
}

// Without --preset the commands print the calendar the window last had
// open in that folder, and say so; a preset that is gone gives the first.
TEST_F(ScratchHome, CommandsTakeThePresetTheWindowLastHadOpen) {
  const QString calendar = home() + "/calendar";
  QDir().mkpath(calendar + "/config");
  // Only b.cfg puts the era into the heading. 2027 is 令和9年, so this text in the output shows which
  // of the two presets was used.
  for (const auto& [name, text] : {std::pair{"a.cfg", "[Day]\r\nCol=7\r\n"},
                                   std::pair{"b.cfg", "[Day]\r\nCol=7\r\nHead=1\r\nHeadEra=1\r\n"}}) {
    QFile preset(calendar + "/config/" + name);
    ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
    preset.write(text);
  }
  // RememberWindowPreset runs inside the test process and would otherwise write to the real user's
  // settings. The path has to be set before the call, and it is the one the program gets as
  // XDG_CONFIG_HOME.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home() + "/.config");
  hiyomi::RememberWindowPreset(calendar, "b.cfg");

  const ProcessResult last = run({"--folder=" + calendar, "page", "2027-01", "--json"}, home());
  ASSERT_EQ(last.exitCode, 0) << last.err.toStdString();
  EXPECT_TRUE(last.err.contains("b.cfg")) << last.err.toStdString();
  EXPECT_TRUE(last.out.contains("令和9年")) << last.out.toStdString();

  // With the remembered file gone, the program falls back to a.cfg, the first by name, and says
  // nothing about it.
  QFile::remove(calendar + "/config/b.cfg");
  const ProcessResult first = run({"--folder=" + calendar, "page", "2027-01", "--json"}, home());
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_TRUE(first.err.isEmpty()) << first.err.toStdString();
  EXPECT_FALSE(first.out.contains("令和9年"));
}

TEST_F(ScratchHome, TheDocumentsFolderHoldsTheCalendarAndPathsStayTheCallers) {
  QDir(home()).mkpath(".config");
  QFile userDirs(home() + "/.config/user-dirs.dirs");
  ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
  // $HOME stands in the file as plain text and has to be filled in by whoever reads it. The
  // folder's name is not ASCII, as on a Japanese desktop.
  userDirs.write("XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n");
  userDirs.close();

  const QString caller = home() + "/somewhere";
  // may.png is relative to the caller's folder and must end up there, although the calendar itself
  // lies in the documents folder.
  const ProcessResult page = run({"page", "2027-05", "--image=may.png"}, caller);
  ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(home() + "/ドキュメント/Hiyomi/config/2-photo-columns.cfg"));
  EXPECT_EQ(QImage(caller + "/may.png").size(), QSize(455, 465));

  // The variable wins over user-dirs.dirs, which still names the other folder.
  environment_.insert("XDG_DOCUMENTS_DIR", home() + "/Docs");
  EXPECT_EQ(run({"page", "2027-05"}, caller).exitCode, 0);
  EXPECT_TRUE(QFileInfo::exists(home() + "/Docs/Hiyomi/config/2-photo-columns.cfg"));
}

TEST_F(ScratchHome, TheFolderOptionPicksAnyFolderAndRefusesAFile) {
  // A relative folder counts from the working folder, and missing parents are made along with it:
  // calendars does not exist before this run.
  const ProcessResult made = run({"--folder=calendars/2028", "export", "--year=2028"}, home());
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  EXPECT_EQ(made.out.trimmed(), home() + "/calendars/2028/Html");
  EXPECT_FALSE(QFileInfo::exists(home() + "/Hiyomi"));

  QFile file(home() + "/a-file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The option also takes its value from the next argument, and it may stand after the command.
  const ProcessResult refused = run({"export", "--folder", "a-file"}, home());
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains("a-file")) << refused.err.toStdString();
}

// A folder that holds no presets is named as such, and an image that cannot
// be written is named with the reason.
TEST_F(ScratchHome, AFolderWithoutPresetsAndAnUnwritableImageSayWhy) {
  // The config folder exists but is empty, so the lack of presets is all there is to report.
  QDir().mkpath(home() + "/bare/config");
  for (const QString command : {"export", "page"}) {
    const QStringList arguments = {"--folder=bare", command, command == "page" ? "2027-01" : "--year=2027"};
    const ProcessResult bare = run(arguments, home());
    EXPECT_NE(bare.exitCode, 0) << command.toStdString();
    EXPECT_TRUE(bare.err.contains("has no presets")) << bare.err.toStdString();
    // A hint at Day.Col would send the user looking for a setting in a preset that does not exist.
    EXPECT_FALSE(bare.err.contains("Day.Col")) << bare.err.toStdString();
  }

  for (const QString image : {"missing/page.png", "missing/page.bmp"}) {
    const ProcessResult unwritable = run({"page", "2027-01", "--image=" + image}, home());
    EXPECT_EQ(unwritable.exitCode, 1) << image.toStdString();
    // The parent folder does not exist, so opening the image fails with ENOENT, and the message
    // must carry the system's text for it.
    EXPECT_TRUE(unwritable.err.contains(QString::fromLocal8Bit(std::strerror(ENOENT)))) << unwritable.err.toStdString();
  }
}

// Text from the user's files and arguments cannot retitle the terminal or
// move its cursor: control characters come out as escapes.
TEST_F(ScratchHome, MessagesShowControlCharactersAsEscapes) {
  // The literal is split after \x9B because a hex escape swallows all hex digits that follow, and
  // the 2 is one. The bytes C2 9B are U+009B in UTF-8, which some terminals take for the start of
  // a control sequence.
  const ProcessResult made = run({"--folder=calendar", "page", "2027-01", "--preset=\x1B]0;owned\x07\xC2\x9B" "2J"}, home());
  EXPECT_EQ(made.exitCode, 2);
  // Control characters below U+0080 appear with two hex digits, U+009B with four.
  EXPECT_TRUE(made.err.contains("\\x1B]0;owned\\x07\\u009B2J")) << made.err.toStdString();
  // Looks at the whole message, not just at the three characters put in: the line feed is the one
  // control character let through, and the range from U+0080 to U+009F counts as control too.
  for (const QChar c : made.err) {
    EXPECT_TRUE(c == '\n' || (c >= ' ' && c != QChar(0x7F) && (c < QChar(0x80) || c > QChar(0x9F))))
        << static_cast<int>(c.unicode());
  }
}

TEST_F(ScratchHome, MessagesFollowTheLocale) {
  const ProcessResult english = run({"holidays", "1947"}, home());
  EXPECT_EQ(english.exitCode, 2);
  EXPECT_TRUE(english.err.contains("YEAR must be a whole number from 1948 to 2150"))
      << english.err.toStdString();

  environment_.insert("LANG", "ja_JP.UTF-8");
  const ProcessResult japanese = run({"holidays", "1947"}, home());
  EXPECT_EQ(japanese.exitCode, 2);
  EXPECT_TRUE(japanese.err.contains(QString("年は 1948 から 2150 までの整数です")))
      << japanese.err.toStdString();
  EXPECT_TRUE(run({"--help"}, home()).out.startsWith(QString("使い方: hiyomi")));

  // LC_MESSAGES outranks LANG, so the help is English again although LANG still asks for Japanese.
  environment_.insert("LC_MESSAGES", "en_US.UTF-8");
  EXPECT_TRUE(run({"--help"}, home()).out.startsWith("usage: hiyomi"));
}

// A filesystem path keeps the bytes of its name, which a QString cannot do for a name that is not
// UTF-8. A file that cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Removes the folder when the test ends: QTemporaryDir cannot remove
// what has a name that is not UTF-8.
struct RemoveAtEnd {
  std::filesystem::path folder;
  // The form with an error code does not throw for a failed removal, which would be fatal in a
  // destructor. A folder that was not made yet is no error.
  ~RemoveAtEnd() {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
  }
};

// directory_iterator promises no order, so the names are sorted before they are compared.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// File names are bytes: a calendar folder and a working folder whose names
// are not UTF-8, a preset named in CP932 as a Windows archive leaves it and
// an image named with a byte that is no UTF-8 are all found and written
// under their very bytes, and the preset loads its own values.
TEST_F(ScratchHome, FileNamesThatAreNotUtf8KeepTheirBytes) {
  namespace fs = std::filesystem;
  const fs::path root = home().toStdString();
  const std::string calendarName = "\x83\x4a\x83\x8c\x83\x93\x83\x5f\x81\x5b";  // カレンダー in CP932
  const std::string presetName = "\x8e\xca\x90\x5e.cfg";                          // 写真.cfg in CP932
  const fs::path calendar = root / calendarName;
  const fs::path caller = root / "\xff\xfe-caller";
  const fs::path sample = fs::path(std::getenv("HIYOMI_SOURCE_DIR")) / "sample";
  // Stands before the folders are made, so they are removed even when an ASSERT leaves the test
  // early. Local objects end before the fixture, so its QTemporaryDir finds these names gone.
  const RemoveAtEnd removal[] = {{calendar}, {caller}};
  fs::create_directory(calendar);
  for (const char* part : {"config", "pictures", "Html"}) {
    fs::copy(sample / part, calendar / part, fs::copy_options::recursive);
  }
  // The preset with the CP932 name is a copy of 2-photo-columns.cfg, so its page has to equal the
  // reference page of that preset.
  fs::copy_file(sample / "config" / "2-photo-columns.cfg", calendar / "config" / presetName);
  fs::create_directory(caller);

  const RawResult reference = RunRaw({"page", "2027-01", "--json", "--preset=2-photo-columns.cfg"}, calendar);
  ASSERT_EQ(reference.status, 0) << reference.err;
  const RawResult first = RunRaw({"page", "2027-01", "--json"}, calendar);
  // If both presets gave the same page, a program that quietly fell back to the first one would
  // pass the comparisons below.
  ASSERT_TRUE(first.out != reference.out) << "the preset must differ from the first one";

  // This path counts from the caller's folder, which lies beside the calendar folder. The other
  // two runs give the bare name, which is found in config.
  const std::string byPath = "--preset=../" + calendarName + "/config/" + presetName;
  const std::vector<std::string> runs[] = {
      {"page", "2027-01", "--json", "--preset=" + presetName},
      {"--folder=" + calendar.string(), "page", "2027-01", "--json", "--preset=" + presetName},
      {"--folder=../" + calendarName, "page", "2027-01", "--json", byPath},
  };
  for (const std::vector<std::string>& arguments : runs) {
    // Runs with --folder start in the caller's folder, where they cannot find the calendar by
    // chance through the working folder.
    const fs::path workDir = arguments.front().starts_with("--folder") ? caller : calendar;
    const RawResult run = RunRaw(arguments, workDir);
    EXPECT_EQ(run.status, 0) << arguments[1] << " " << arguments.back() << ": " << run.err;
    EXPECT_TRUE(run.out == reference.out) << "not the preset's own page: " << arguments.back();
    EXPECT_EQ(run.err.find("cannot read picture"), std::string::npos) << run.err;
  }

  for (const std::string image : {"\xff.bmp", "\xff.png"}) {
    const RawResult run = RunRaw(
        {"--folder=../" + calendarName, "page", "2027-01", "--image=" + image, "--preset=" + presetName}, caller);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = FileBytes(caller / image);
    // The image is decoded from memory because QImage takes its file name as a QString, which has
    // no way to hold the single byte FF.
    const QImage written = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    EXPECT_EQ(written.size(), QSize(455, 465)) << image;
  }
  // Exactly these two names may be there. A file under a converted name, or a temporary file left
  // behind, would make the list longer.
  EXPECT_EQ(FolderNames(caller), (std::vector<std::string>{"\xff.bmp", "\xff.png"}));

  const RawResult exported = RunRaw({"export", "--year=2027", "--preset=" + presetName}, calendar);
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, (calendar / "Html").string() + "\n");
  EXPECT_TRUE(fs::is_regular_file(calendar / "Html" / "Image12.bmp"));
}

// A copy of the sample working folder, so the tests may write into Html/.
class SampleFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString sample = QString::fromLocal8Bit(std::getenv("HIYOMI_SOURCE_DIR")) + "/sample";
    // Html has to be among the three, because export reports a missing Html in the working folder
    // and does not make it.
    for (const QString sub : {"config", "pictures", "Html"}) {
      QDir(path()).mkpath(sub);
      for (const QString& file : QDir(sample + "/" + sub).entryList(QDir::Files)) {
        // A failed copy ends the set-up, and GoogleTest then skips the test itself, so no test
        // runs on half a calendar.
        ASSERT_TRUE(QFile::copy(sample + "/" + sub + "/" + file, path() + "/" + sub + "/" + file));
      }
    }
  }
  // Links are not resolved here; a test that compares with a printed path has to call
  // canonicalPath itself.
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

TEST_F(SampleFolder, PagePrintsTheModelAsJson) {
  const ProcessResult run = RunHiyomi({"page", "2027-01", "--json"}, path());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject page = QJsonDocument::fromJson(run.out.toUtf8()).object();
  EXPECT_EQ(page["year"].toInt(), 2027);
  EXPECT_EQ(page["month"].toInt(), 1);
  EXPECT_EQ(page["label"]["text"].toString(), QString("2027年 01月"));
  EXPECT_TRUE(page["label"]["visible"].toBool());
  const QJsonArray cells = page["cells"].toArray();
  // Six rows of seven days, starting on Sunday. The index of a day is the weekday of the 1st plus
  // the day minus one: Friday is 5, so 1 January is 5 + 1 - 1 = 5.
  ASSERT_EQ(cells.size(), 42);
  // 1 January 2027 is a Friday and a holiday: cell 5, Sunday-and-holiday kind.
  EXPECT_EQ(cells[5]["text"].toString(), QString("1\n\nfri"));
  EXPECT_EQ(cells[5]["kind"].toInt(), 3);
  EXPECT_EQ(cells[5]["alignment"].toString(), QString("center"));
  EXPECT_EQ(page["monthPicture"]["path"].toString(), QString("pictures/month01.jpg"));
  EXPECT_TRUE(page["monthPicture"]["loaded"].toBool());
  EXPECT_EQ(page["extraPictures"].toArray().size(), 5);
  EXPECT_EQ(page["extraPictures"][0]["path"].toString(), QString("pictures/title01.png"));
  EXPECT_TRUE(page["backgrounds"]["sunday"]["loaded"].toBool());
}

TEST_F(SampleFolder, PageWritesTheSameImageAsPngAndBmp) {
  // One run gives the preset by its file name, the other by its full path. Both have to find the
  // same file, or the two images would differ.
  const ProcessResult png = RunHiyomi({"page", "2027-04", "--preset=2-photo-columns.cfg",
                             "--image=" + path() + "/page.png"}, path());
  const ProcessResult bmp = RunHiyomi({"page", "2027-04", "--preset=" + path() + "/config/2-photo-columns.cfg",
                             "--image=" + path() + "/page.bmp"}, path());
  ASSERT_EQ(png.exitCode, 0) << png.err.toStdString();
  ASSERT_EQ(bmp.exitCode, 0) << bmp.err.toStdString();
  EXPECT_TRUE(png.out.isEmpty());
  // The PNG declares sRGB, the BMP nothing: the pixels are compared.
  QImage fromPng(path() + "/page.png");
  QImage fromBmp(path() + "/page.bmp");
  ASSERT_EQ(fromPng.size(), QSize(455, 465));
  fromPng.setColorSpace(QColorSpace());
  fromBmp.setColorSpace(QColorSpace());
  // QImage treats images of different pixel formats as unequal, so both are brought to one format
  // first.
  EXPECT_EQ(fromPng.convertToFormat(QImage::Format_RGB32),
            fromBmp.convertToFormat(QImage::Format_RGB32));
}

TEST_F(SampleFolder, PageAndExportDrawPngPagesAtTheAskedResolution) {
  const ProcessResult page = RunHiyomi({"page", "2027-04", "--image=" + path() + "/page.png", "--dpi=300"}, path());
  ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
  const QImage image(path() + "/page.png");
  // The page is 455 by 465 pixels at 96 dpi. 300 / 96 = 3.125 makes that 1421.9 by 1453.1, rounded
  // to 1422 by 1453.
  EXPECT_EQ(image.size(), QSize(1422, 1453));
  // 300 dots per inch of 0.0254 m are 11811.02 per metre.
  EXPECT_EQ(image.dotsPerMeterX(), 11811);

  const ProcessResult year = RunHiyomi({"export", "--year=2027", "--format=png", "--dpi=150"}, path());
  ASSERT_EQ(year.exitCode, 0) << year.err.toStdString();
  const QImage december(path() + "/Html/Image12.png");
  // 150 / 96 = 1.5625 gives 710.9 by 726.6 pixels, rounded up to 711 by 727, and 150 / 0.0254 =
  // 5905.5 dots per metre becomes 5906.
  EXPECT_EQ(december.size(), QSize(711, 727));
  EXPECT_EQ(december.dotsPerMeterX(), 5906);
}

TEST_F(SampleFolder, PicturesThatCannotBeReadAreNamedWithTheReason) {
  // The name starts with 0 so that it sorts before the sample's presets: without --preset the
  // first one is used.
  QFile preset(path() + "/config/0-broken.cfg");
  ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
  // Two different failures: a file that does not exist, with %M filled in as 01 for January, and
  // one that exists but is no picture, namely this preset itself.
  preset.write("[Month]\nPict=pictures/missing%M.jpg\n[Day]\nCol=7\nPict_black=config/0-broken.cfg\n");
  preset.close();
  const ProcessResult page = RunHiyomi({"page", "2027-01", "--json"}, path());
  // A single page is still printed when pictures are unreadable, whereas the export further down
  // ends with status 1.
  EXPECT_EQ(page.exitCode, 0);
  EXPECT_TRUE(page.err.contains("hiyomi: cannot read picture pictures/missing01.jpg: ")) << page.err.toStdString();
  EXPECT_TRUE(page.err.contains("hiyomi: cannot read picture config/0-broken.cfg: ")) << page.err.toStdString();

  QProcessEnvironment japanese = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) japanese.remove(name);
  japanese.insert("LANG", "ja_JP.UTF-8");
  const ProcessResult inJapanese = RunHiyomi({"page", "2027-01", "--json"}, path(), japanese);
  EXPECT_TRUE(inJapanese.err.contains(QString("hiyomi: 画像を読めません: pictures/missing01.jpg: ")))
      << inJapanese.err.toStdString();

  const ProcessResult year = RunHiyomi({"export", "--year=2027"}, path());
  EXPECT_EQ(year.exitCode, 1);
  // All twelve months lack their picture here. Finding December in the messages shows that the
  // export does not stop looking at the first gap.
  EXPECT_TRUE(year.err.contains("2027-12 pictures/missing12.jpg: ")) << year.err.toStdString();
}

// A month whose photo cannot be read stops the export before it writes a
// file, naming the month and the file; asked to go on, the export writes
// the pages as it long did, the month with the picture of the month before.
TEST_F(SampleFolder, ExportStopsForAMonthWhosePhotoCannotBeRead) {
  QFile preset(path() + "/config/0-photos.cfg");
  ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
  // Pict_07 takes the place of the pattern for July alone, and no photos folder is copied into the
  // test's folder, so exactly one month is broken.
  preset.write("[Month]\nPict=pictures/month%M.jpg\nWidth=455\nHeight=200\nFit=1\n"
               "Pict_07=photos/07.heic\n[Day]\nCol=7\nTop=220\n");
  preset.close();
  for (const char* format : {"--format=bmp", "--format=pdf"}) {
    const ProcessResult stopped = RunHiyomi({"export", "--year=2027", format}, path());
    EXPECT_EQ(stopped.exitCode, 1) << format;
    EXPECT_TRUE(stopped.err.contains("hiyomi: cannot read picture 2027-07 photos/07.heic: ")) << stopped.err.toStdString();
    EXPECT_TRUE(stopped.err.contains("--allow-missing-pictures")) << stopped.err.toStdString();
    EXPECT_TRUE(stopped.out.isEmpty());
    // January to June could have been drawn. That neither page images nor a PDF are there shows
    // that the pictures are checked before the first file is written.
    EXPECT_EQ(QDir(path() + "/Html").entryList({"Image*", "calendar-*"}, QDir::Files), QStringList()) << format;
  }

  const ProcessResult kept = RunHiyomi({"export", "--year=2027", "--allow-missing-pictures"}, path());
  ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
  EXPECT_TRUE(kept.err.contains("2027-07 photos/07.heic: ")) << kept.err.toStdString();
  const QImage june(path() + "/Html/Image06.bmp");
  const QImage july(path() + "/Html/Image07.bmp");
  ASSERT_EQ(july.size(), QSize(455, 465));
  // The photo fills the top 200 rows, while the days start at row 220 and differ between the two
  // months, so only the top part is compared.
  EXPECT_EQ(july.copy(0, 0, 455, 200), june.copy(0, 0, 455, 200));
}

TEST_F(SampleFolder, PageRefusesBadArguments) {
  // Years 1899 and 10000, months 00 and 13 and resolutions 71 and 1201 are refused as out of
  // range. In the last row 300 is a good value for PNG, but a BMP page takes no resolution.
  const QStringList cases[] = {
      {"page"},
      {"page", "2027-13"},
      {"page", "2027-00"},
      {"page", "1899-12"},
      {"page", "10000-01"},
      {"page", "2027/01"},
      {"page", "2027-01", "--preset=missing.cfg"},
      {"page", "2027-01", "--preset=./config/missing.cfg"},
      {"page", "2027-01", "--image=page.gif"},
      {"page", "2027-01", "--image=page.png", "--dpi=71"},
      {"page", "2027-01", "--image=page.png", "--dpi=1201"},
      {"page", "2027-01", "--image=page.png", "--dpi=300dpi"},
      {"page", "2027-01", "--image=page.bmp", "--dpi=300"},
  };
  for (const QStringList& arguments : cases) {
    const ProcessResult run = RunHiyomi(arguments, path());
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains("hiyomi: ")) << arguments.join(' ').toStdString();
  }
}

TEST_F(SampleFolder, PageWithoutCellsPerRowFailsInsteadOfPrintingAnEmptyPage) {
  QFile preset(path() + "/config/0-no-columns.cfg");
  ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
  // No grid can be laid out with no cells in a row. The command line is right and the preset's
  // value is not, so the status is 1 and the message names the setting.
  preset.write("[Day]\nCol=0\n");
  preset.close();
  const ProcessResult run = RunHiyomi({"page", "2027-01", "--json"}, path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_TRUE(run.err.contains("Day.Col"));
}

TEST_F(SampleFolder, ExportWritesTheTwelvePagesAndNamesTheFolder) {
  const ProcessResult run = RunHiyomi({"export", "--year=2027"}, path());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The program prints the folder with its symbolic links resolved, so the expected path is
  // resolved as well.
  EXPECT_EQ(run.out.trimmed(), QDir(path()).canonicalPath() + "/Html");
  for (int month = 1; month <= 12; ++month) {
    const QString file = path() + QString("/Html/Image%1.bmp").arg(month, 2, 10, QChar('0'));
    EXPECT_EQ(QImage(file).size(), QSize(455, 465)) << file.toStdString();
  }
}

TEST_F(SampleFolder, ExportOpensThePrintPageOrThePdfOnlyWhenAsked) {
  // A stand-in desktop opener that notes what it was asked to open.
  const QString opened = path() + "/opened.txt";
  QDir(path()).mkpath("bin");
  QFile opener(path() + "/bin/xdg-open");
  ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
  // The script appends, so the lines come in the order of the runs. An opening by the first run,
  // which did not ask for one, would take the first line and fail the comparison.
  opener.write(QString("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(opened).toUtf8());
  opener.close();
  // Without the right to execute it, the search through PATH would pass over the script.
  opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The test's folder comes first, so the script is found before the desktop's real xdg-open.
  environment.insert("PATH", path() + "/bin:" + environment.value("PATH"));

  EXPECT_EQ(RunHiyomi({"export", "--year=2027"}, path(), environment).exitCode, 0);
  EXPECT_EQ(RunHiyomi({"export", "--year=2027", "--open"}, path(), environment).exitCode, 0);
  EXPECT_EQ(RunHiyomi({"export", "--year=2027", "--format=pdf", "--open"}, path(), environment)
                .exitCode,
            0);

  // The opener is given the file's URL.
  const QString html = "file://" + QDir(path()).canonicalPath() + "/Html/";
  const QStringList expected{html + "print01.html", html + "calendar-2027.pdf"};
  QStringList lines;
  // The opener may still be running when the program has ended, so the note is read again every 50
  // ms until both lines are there, for about five seconds at most.
  for (int wait = 0; wait < 100 && lines.size() < 2; ++wait) {
    QThread::msleep(50);
    QFile file(opened);
    if (file.open(QIODevice::ReadOnly)) {
      lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
  }
  EXPECT_EQ(lines, expected);
}

TEST_F(SampleFolder, ExportFailsCleanlyWithoutItsFolderOrWithBadOptions) {
  // --dpi=300 is refused by itself because the default format is BMP, which takes no resolution.
  // The last row joins two options that do not go together.
  const QStringList usage[] = {
      {"export", "--year=1899"},
      {"export", "--year=abc"},
      {"export", "--format=gif"},
      {"export", "--preset=missing.cfg"},
      {"export", "--format=png", "--dpi=0"},
      {"export", "--format=png", "--dpi=-300"},
      {"export", "--dpi=300"},
      {"export", "--format=pdf", "--paper=a5"},
      {"export", "--format=pdf", "--per-sheet=3"},
      {"export", "--format=pdf", "--per-sheet="},
      {"export", "--format=pdf", "--marks", "--per-sheet=2"},
  };
  for (const QStringList& arguments : usage) {
    const ProcessResult run = RunHiyomi(arguments, path());
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
  }
  // Html is removed only after the wrong options have been tried, so their status 2 cannot come
  // from its absence.
  ASSERT_TRUE(QDir(path() + "/Html").removeRecursively());
  const ProcessResult run = RunHiyomi({"export", "--year=2027"}, path());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.err.contains("Html"));
  // The missing folder is reported and stays missing.
  EXPECT_FALSE(QDir(path() + "/Html").exists());
}

// A named pipe, a device or a folder given as the image is refused with a
// message and stays what it was.
TEST_F(SampleFolder, PageRefusesAnImageThatIsNoRegularFile) {
  const std::string folder = path().toStdString();
  // Opening a pipe for writing blocks as long as nobody reads from it. Should the program hang
  // there, RunRaw ends it after a minute and the status is -1 instead of 1.
  ASSERT_EQ(::mkfifo((folder + "/pipe.bmp").c_str(), 0644), 0);
  std::filesystem::create_directory(folder + "/dir.png");
  for (const char* name : {"pipe.bmp", "dir.png"}) {
    const RawResult run = RunRaw({"page", "2027-01", std::string("--image=") + name}, folder);
    EXPECT_EQ(run.status, 1) << name;
    EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
  }
  // Moving a finished file over the name would have turned the pipe into a regular file, so its
  // type is checked and not just that it exists.
  EXPECT_TRUE(std::filesystem::is_fifo(folder + "/pipe.bmp"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/dir.png"));
}

// A folder holding the ja_JP.UTF-8 locale, compiled once for the tests
// that need it, so that they do not depend on the locales the machine has
// generated; the tool finds it through LOCPATH.
std::string JapaneseLocaleFolder() {
  // Static locals are set up once, so localedef runs for the first caller alone, and the folder
  // outlives the fixtures until the test program ends. It is declared first because the next
  // variable uses it.
  static QTemporaryDir folder;
  static const bool made =
      folder.isValid() &&
      QProcess::execute("localedef", {"-i", "ja_JP", "-f", "UTF-8", folder.filePath("ja_JP.UTF-8")}) == 0;
  // An empty string says that the locale could not be compiled, and the callers assert on it
  // before they start a run.
  return made ? folder.path().toStdString() : std::string();
}

// Output that cannot be written is a failure with a message, whatever the
// command: into /dev/full, and with standard output closed. The message,
// and the system's reason in it, are in the user's language.
TEST_F(SampleFolder, AnOutputThatCannotBeWrittenFailsWithAMessageInTheUsersLanguage) {
  const std::string locales = JapaneseLocaleFolder();
  ASSERT_FALSE(locales.empty()) << "localedef could not compile ja_JP.UTF-8";
  struct Language {
    // Written the way ChangedEnvironment reads it, with bare names to be removed. The first entry
    // also names the case in failure messages.
    std::vector<std::string> environment;
    std::string fullMessage;
    std::string closedMessage;
  };
  const Language languages[] = {
      {{"LANG=C", "LANGUAGE", "LC_ALL", "LC_MESSAGES"},
       "hiyomi: cannot write the output: No space left on device\n",
       "hiyomi: cannot write the output: Bad file descriptor\n"},
      {{"LANG=ja_JP.UTF-8", "LOCPATH=" + locales, "LANGUAGE", "LC_ALL", "LC_MESSAGES"},
       "hiyomi: 出力を書き込めません: デバイスに空き領域がありません\n",
       "hiyomi: 出力を書き込めません: 不正なファイル記述子です\n"},
  };
  // The commands write very different amounts. A short text such as the one line of export can
  // wait in a buffer, so its failure may not show until the buffer is flushed; the status must be
  // 1 even so.
  const std::vector<std::string> commands[] = {
      {"holidays", "2007"},
      {"page", "2027-01", "--json"},
      {"export", "--year=2027"},
      {"--help"},
  };
  for (const Language& language : languages) {
    for (StandardOutput output : {StandardOutput::DevFull, StandardOutput::Closed}) {
      const std::string& expected =
          output == StandardOutput::DevFull ? language.fullMessage : language.closedMessage;
      for (const std::vector<std::string>& arguments : commands) {
        const RawResult run = RunRaw(arguments, path().toStdString(), output, language.environment);
        EXPECT_EQ(run.status, 1) << arguments.front() << " " << language.environment.front();
        // The whole of standard error is compared, so a second message or an English reason in the
        // Japanese run fails.
        EXPECT_EQ(run.err, expected) << arguments.front() << " " << language.environment.front();
      }
    }
  }
}

// What the libraries below the command line report (a picture or an
// anniversary file that cannot be read, an image that cannot be written)
// is in the user's language like the command line's own messages: in
// English alone under the C locale.
TEST_F(SampleFolder, TheLibrariesMessagesFollowTheLocale) {
  const std::string locales = JapaneseLocaleFolder();
  ASSERT_FALSE(locales.empty()) << "localedef could not compile ja_JP.UTF-8";
  const std::string folder = path().toStdString();
  // The preset names a picture that exists but holds no bytes and an anniversary file that does
  // not exist, so one page run produces both messages.
  std::ofstream(folder + "/config/broken.cfg", std::ios::binary)
      << "[Day]\r\nCol=7\r\nPict_black=pictures/empty.png\r\nAnniversaries=missing.txt\r\n";
  // Opening the stream is enough to create the empty file.
  std::ofstream(folder + "/pictures/empty.png", std::ios::binary);
  // A folder in the place of the March page lets the export get past its pictures and then fail
  // when it has to replace that file.
  std::filesystem::create_directory(folder + "/Html/Image03.bmp");
  struct Language {
    std::vector<std::string> environment;
    std::vector<std::string> pageMessages;
    std::string exportMessage;
  };
  const Language languages[] = {
      {{"LANG=C", "LANGUAGE", "LC_ALL", "LC_MESSAGES"},
       {"hiyomi: cannot read picture pictures/empty.png: the file is empty\n",
        "hiyomi: cannot read the anniversary file missing.txt\n"},
       "(it is not a regular file, so it is not replaced). None of the files in Html has changed\n"},
      {{"LANG=ja_JP.UTF-8", "LOCPATH=" + locales, "LANGUAGE", "LC_ALL", "LC_MESSAGES"},
       {"hiyomi: 画像を読めません: pictures/empty.png: 空のファイルです\n",
        "hiyomi: 記念日ファイルを読めません: missing.txt\n"},
       "(通常のファイルではないため置き換えません)。Html のファイルはどれも以前のままです\n"},
  };
  // In UTF-8 each byte of a character outside ASCII is 80 hex or more, so looking at single bytes
  // is enough. Without the cast such bytes would be negative where char is signed, and would pass.
  const auto english = [](const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  for (const Language& language : languages) {
    const std::string& name = language.environment.front();
    const RawResult page = RunRaw({"page", "2027-01", "--preset=broken.cfg"}, folder, StandardOutput::Pipe,
                                  language.environment);
    EXPECT_EQ(page.status, 0) << name << ": " << page.err;
    for (const std::string& message : language.pageMessages) {
      EXPECT_NE(page.err.find(message), std::string::npos) << name << ": " << page.err;
    }
    // No preset is given, so this run takes the first one of the sample and not broken.cfg. The
    // option keeps an unreadable picture from ending the export before it comes to Image03.bmp.
    const RawResult year = RunRaw({"export", "--year=2027", "--allow-missing-pictures"}, folder, StandardOutput::Pipe,
                                  language.environment);
    EXPECT_EQ(year.status, 1) << name;
    EXPECT_NE(year.err.find("Html/Image03.bmp " + language.exportMessage), std::string::npos) << name << ": " << year.err;
    if (name == "LANG=C") {
      EXPECT_TRUE(english(page.err)) << page.err;
      EXPECT_TRUE(english(year.err)) << year.err;
    }
  }
}

// A first preset that is no readable file is reported as such, not taken
// for a preset of defaults (which would then fail for its Day.Col).
TEST_F(SampleFolder, AnUnreadableFirstPresetIsReported) {
  const std::string folder = path().toStdString();
  // A folder whose name ends in .cfg and sorts first takes the place of the first preset, but
  // cannot be read as a file.
  std::filesystem::create_directory(folder + "/config/0-folder.cfg");
  for (const char* command : {"page", "export"}) {
    // One side of the comparison is a std::string, so the text is compared; two plain character
    // pointers would be compared by address.
    const RawResult run = RunRaw({command, command == std::string("page") ? "2027-01" : "--year=2027"}, folder);
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_NE(run.err.find("0-folder.cfg"), std::string::npos) << run.err;
    // Day.Col in the message would mean that the unreadable preset had been taken for an empty
    // one.
    EXPECT_EQ(run.err.find("Day.Col"), std::string::npos) << run.err;
  }
}

}  // namespace
