// `hiyomi print` against a real CUPS server with a PDF printer queue
// (cups-pdf), which the test starts on a private socket and stops again.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr const char* kQueue = "HiyomiPDF";
constexpr int kJobTimeoutMs = 120000;

struct ProcessResult {
  int exitCode = -1;
  QString out;
  QString err;
};

// Runs a program to its end, or kills it after timeoutMs.
ProcessResult RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                  const QString& workDir = QDir::currentPath(), int timeoutMs = 60000) {
  QProcess process;
  process.setWorkingDirectory(workDir);
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished(5000);
    return {-1, {}, program + " did not finish"};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QString SourcePath(const QString& relative) { return QString::fromLocal8Bit(std::getenv("HIYOMI_SOURCE_DIR")) + "/" + relative; }
QString Hiyomi() { return QString::fromLocal8Bit(std::getenv("HIYOMI_BINARY_DIR")) + "/hiyomi"; }

// A copy of the sample working folder.
bool CopySample(const QString& to) {
  return RunProgram("cp", {"-r", SourcePath("sample") + "/.", to}, QProcessEnvironment::systemEnvironment()).exitCode == 0;
}

// The private CUPS server of one test, with the queue kQueue.
class CupsPdfServer {
 public:
  // Starts the server; an empty optional and the reason when it cannot run
  // here.
  static std::optional<CupsPdfServer> Start(QString& why) {
    CupsPdfServer server;
    const ProcessResult started = RunProgram("sh", {SourcePath("tests/cli/cups_pdf_queue.sh"), "start", server.folder_->path(), kQueue},
                                      QProcessEnvironment::systemEnvironment());
    const QStringList lines = started.out.split('\n', Qt::SkipEmptyParts);
    if (started.exitCode != 0 || lines.size() != 2) {
      why = started.exitCode == 77 ? "skip: " + started.err : "the CUPS server did not start: " + started.err;
      return std::nullopt;
    }
    server.socket_ = lines[0];
    server.outFolder_ = lines[1];
    return server;
  }

  CupsPdfServer() : folder_(std::make_unique<QTemporaryDir>()) {}
  CupsPdfServer(CupsPdfServer&&) = default;
  ~CupsPdfServer() {
    if (folder_) RunProgram("sh", {SourcePath("tests/cli/cups_pdf_queue.sh"), "stop", folder_->path()}, QProcessEnvironment::systemEnvironment());
  }

  QProcessEnvironment environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CUPS_SERVER", socket_);
    return environment;
  }
  const QString& outFolder() const { return outFolder_; }

  // Waits until the queue has no job left and cups-pdf has written the
  // PDF of the year's job whole; its path, or nothing after the time
  // allowed. cups-pdf names the file after the job, whose name begins with
  // "Hiyomi YEAR".
  std::optional<QString> WaitForPrintedFile(int year) const {
    QElapsedTimer clock;
    clock.start();
    const QString pattern = QString("Hiyomi_%1*.pdf").arg(year);
    while (clock.elapsed() < kJobTimeoutMs) {
      const ProcessResult jobs = RunProgram("lpstat", {"-o", kQueue}, environment(), QDir::currentPath(), 10000);
      if (jobs.exitCode == 0 && jobs.out.trimmed().isEmpty()) {
        for (const QString& name : QDir(outFolder_).entryList({pattern}, QDir::Files)) {
          const QString path = outFolder_ + "/" + name;
          if (RunProgram("pdfinfo", {path}, environment()).exitCode == 0) return path;
        }
      }
      QThread::msleep(200);
    }
    return std::nullopt;
  }

  // Removes the files of the year's jobs that an earlier run left.
  void ForgetPrintedFiles(int year) const {
    for (const QString& name : QDir(outFolder_).entryList({QString("Hiyomi_%1*.pdf").arg(year)}, QDir::Files)) {
      QFile::remove(outFolder_ + "/" + name);
    }
  }

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  QString socket_;
  QString outFolder_;
};

struct PrintCase {
  const char* what;
  const char* paper;
  const char* perSheet;
  int pages;
  const char* pointSize;  // as pdfinfo gives it
};

// A year of this process's own: cups-pdf writes every job of the user into
// one folder, and the year in the job's name tells this test's file from
// those of tests running beside it.
int OwnYear() { return 2100 + static_cast<int>(QCoreApplication::applicationPid() % 7800); }

void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.what; }

class PrintCommand : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintCommand, PrintsTheYearOnTheQueueInSheetsOfThePaper) {
  const PrintCase& c = GetParam();
  QString why;
  std::optional<CupsPdfServer> server = CupsPdfServer::Start(why);
  if (!server) {
    if (why.startsWith("skip: ")) GTEST_SKIP() << why.toStdString();
    FAIL() << why.toStdString();
  }
  QTemporaryDir work;
  ASSERT_TRUE(CopySample(work.path()));
  const int year = OwnYear();
  server->ForgetPrintedFiles(year);

  const ProcessResult run = RunProgram(Hiyomi(),
                                {"print", QString("--printer=%1").arg(kQueue), QString("--year=%1").arg(year),
                                 QString("--paper=%1").arg(c.paper), QString("--per-sheet=%1").arg(c.perSheet)},
                                server->environment(), work.path());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QString("%1\n").arg(kQueue));

  const std::optional<QString> printed = server->WaitForPrintedFile(year);
  ASSERT_TRUE(printed) << "no printed file in " << server->outFolder().toStdString();
  const ProcessResult info = RunProgram("pdfinfo", {*printed}, server->environment());
  QFile::remove(*printed);
  EXPECT_TRUE(info.out.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(c.pages)))) << info.out.toStdString();
  EXPECT_TRUE(info.out.contains(QString("Page size:       %1 pts").arg(c.pointSize))) << info.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintCommand,
                         ::testing::Values(PrintCase{"A4TwoMonthsASheet", "a4", "2", 6, "595 x 842"},
                                           PrintCase{"A3OneMonthASheet", "a3", "1", 12, "842 x 1191"}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.what); });

TEST(PrintCommandRefusal, AQueueThatRefusesTheJobIsAFailure) {
  QString why;
  std::optional<CupsPdfServer> server = CupsPdfServer::Start(why);
  if (!server) {
    if (why.startsWith("skip: ")) GTEST_SKIP() << why.toStdString();
    FAIL() << why.toStdString();
  }
  ASSERT_EQ(RunProgram("cupsreject", {kQueue}, server->environment()).exitCode, 0);
  QTemporaryDir work;
  ASSERT_TRUE(CopySample(work.path()));

  const ProcessResult run = RunProgram(Hiyomi(), {"print", QString("--printer=%1").arg(kQueue), "--year=2027"},
                                       server->environment(), work.path());

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(kQueue)) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
}

// A month whose photo cannot be read stops the print before a job begins.
TEST(PrintCommandRefusal, AMonthWhosePhotoCannotBeReadPrintsNothing) {
  QString why;
  std::optional<CupsPdfServer> server = CupsPdfServer::Start(why);
  if (!server) {
    if (why.startsWith("skip: ")) GTEST_SKIP() << why.toStdString();
    FAIL() << why.toStdString();
  }
  QTemporaryDir work;
  ASSERT_TRUE(CopySample(work.path()));
  ASSERT_TRUE(QFile::remove(work.path() + "/pictures/month07.jpg"));

  const ProcessResult run = RunProgram(Hiyomi(), {"print", QString("--printer=%1").arg(kQueue), "--year=2027"},
                                       server->environment(), work.path());

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("2027-07 pictures/month07.jpg: ")) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  const ProcessResult jobs = RunProgram("lpstat", {"-W", "all", "-o", kQueue}, server->environment());
  EXPECT_EQ(jobs.exitCode, 0) << jobs.err.toStdString();
  EXPECT_TRUE(jobs.out.trimmed().isEmpty()) << jobs.out.toStdString();
}

// A job file that the temporary folder cannot hold whole (cut short by a
// file size limit, as a full disk cuts it) is never sent, and the command
// says why.
TEST(PrintCommandRefusal, AJobThatCannotBeWrittenWholeIsNeverSent) {
  QString why;
  std::optional<CupsPdfServer> server = CupsPdfServer::Start(why);
  if (!server) {
    if (why.startsWith("skip: ")) GTEST_SKIP() << why.toStdString();
    FAIL() << why.toStdString();
  }
  QTemporaryDir work;
  ASSERT_TRUE(CopySample(work.path()));
  QTemporaryDir jobs;
  QProcessEnvironment environment = server->environment();
  environment.insert("TMPDIR", jobs.path());

  // The shell gives the command a file size limit of 50 KiB (100 blocks of
  // 512 bytes), a write past it failing instead of ending the process.
  const ProcessResult run =
      RunProgram("sh", {"-c", "trap '' XFSZ; ulimit -f 100; exec \"$0\" \"$@\"", Hiyomi(), "print",
                        QString("--printer=%1").arg(kQueue), "--year=2027"},
                 environment, work.path());

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QString("cannot write the print job into %1 (File too large)").arg(jobs.path())))
      << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_TRUE(QDir(jobs.path()).entryList(QDir::Files).isEmpty());
  const ProcessResult queued = RunProgram("lpstat", {"-W", "all", "-o", kQueue}, server->environment());
  EXPECT_EQ(queued.exitCode, 0) << queued.err.toStdString();
  EXPECT_TRUE(queued.out.trimmed().isEmpty()) << queued.out.toStdString();
}

TEST(PrintCommandRefusal, UnknownPrinterOrBadOptionsPrintNothingAndSaySo) {
  QTemporaryDir work;
  ASSERT_TRUE(CopySample(work.path()));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CUPS_SERVER", work.path() + "/no-server.sock");

  const ProcessResult unknown = RunProgram(Hiyomi(), {"print", "--printer=No Such; rm -rf /tmp/x", "--year=2027"}, environment, work.path());
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.err.contains("No Such; rm -rf /tmp/x")) << unknown.err.toStdString();
  EXPECT_TRUE(unknown.out.isEmpty());

  for (const QStringList& arguments : {QStringList{"print", "--paper=a5"}, QStringList{"print", "--per-sheet=0"},
                                       QStringList{"print", "--year=1899"}, QStringList{"print", "extra"}}) {
    const ProcessResult run = RunProgram(Hiyomi(), arguments, environment, work.path());
    EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.startsWith("hiyomi: ")) << run.err.toStdString();
  }
}

}  // namespace
