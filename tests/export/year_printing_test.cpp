/*
 * Prints the year 2027 with PrintYearOnPrinter and checks where the finished PDF goes: to a print
 * queue, played by an object that copies the file during the hand-over, or to the file the printer
 * names. Where leftovers matter, TMPDIR points at an empty folder of the test's own, which is
 * listed once the call has returned. The failure cases first print the year to a file to learn its
 * size, then repeat the job under a limit worked out from that size.
 */
#include "export/year_printing.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QString>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "file_size_limit.h"
#include "test_files.h"
#include "test_layout.h"

namespace hiyomi {
namespace {

using testing::FileSizeLimit;
using testing::FolderEntries;
using testing::MakeWorkingFolder;
using testing::ReadBytes;
using testing::TemporaryFolder;

// Takes each job as a print queue would, keeping the file as it was then.
class RecordingHandOver : public PrintJobHandOver {
 public:
  explicit RecordingHandOver(HandOverResult answer = {true, {}}) : answer_(std::move(answer)) {}

  HandOverResult handOver(const std::string& path, const PrintJob& job) override {
    jobs.push_back(job);
    // Read during the call, because the job's file is removed by the time PrintYearOnPrinter
    // returns. Both lists grow together, so files[i] belongs to jobs[i].
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    files.emplace_back(bytes.begin(), bytes.end());
    return answer_;
  }

  std::vector<PrintJob> jobs;
  std::vector<std::string> files;

 private:
  HandOverResult answer_;
};

// The temporary folder of the process, TMPDIR, is folder while the object
// lives.
class TemporaryFolderSetting {
 public:
  explicit TemporaryFolderSetting(const std::string& folder) {
    // Copied into a string before setenv, as the pointer from getenv may not outlast a change of
    // the variable. A variable that was not set leaves saved_ empty, and the destructor then
    // unsets it again.
    if (const char* now = std::getenv("TMPDIR")) saved_ = now;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderSetting() {
    if (saved_) {
      ::setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  // A copy would put the old value back a second time, when the first of the two ends.
  TemporaryFolderSetting(const TemporaryFolderSetting&) = delete;
  TemporaryFolderSetting& operator=(const TemporaryFolderSetting&) = delete;

 private:
  std::optional<std::string> saved_;
};

// Counts page objects by their /Type entry. The [^s] takes one more character after the name, so
// "/Type /Page" before a line end counts and the page tree's "/Type /Pages" does not. Latin-1
// turns each byte into one character, so binary streams do no harm.
int PageCount(const std::string& pdf) {
  return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

bool EndsAsAPdf(const std::string& pdf) { return pdf.starts_with("%PDF-") && pdf.ends_with("%%EOF\n"); }

// A printer for the print queue, without a queue of its own.
void SetForQueue(QPrinter& printer) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString());
}

// Two months to a sheet put the twelve months on 12 / 2 = 6 pages, the count the tests expect.
const SheetOptions kTwoMonthsOnA4{QPageSize(QPageSize::A4), 2, false};

TEST(PrintYearOnPrinter, HandsTheWholeJobOverOnceAndRemovesItsFile) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  TemporaryFolder jobs;
  // Must come after jobs: locals end in reverse order, so TMPDIR is put back before its folder
  // goes away.
  const TemporaryFolderSetting temporary(jobs.path().string());
  QPrinter printer(QPrinter::HighResolution);
  SetForQueue(printer);
  RecordingHandOver queue;

  const SheetPrintResult printed = PrintYearOnPrinter(printer, queue, settings, 2027, kTwoMonthsOnA4);

  ASSERT_TRUE(printed.ok) << printed.error;
  // Asserted rather than expected, since jobs[0] and files[0] do not exist if nothing was handed
  // over.
  ASSERT_EQ(queue.jobs.size(), 1u);
  EXPECT_EQ(queue.jobs[0].title, "Hiyomi 2027年 カレンダー");
  EXPECT_EQ(queue.jobs[0].options.front(), (std::pair<std::string, std::string>("media", "A4")));
  EXPECT_TRUE(EndsAsAPdf(queue.files[0]));
  EXPECT_EQ(PageCount(queue.files[0]), 6);
  EXPECT_TRUE(FolderEntries(jobs.path()).empty());
}

// The size of the year's job file, as a printer set to a file gets it.
std::int64_t WholeJobSize(const LayoutSettings& settings) {
  TemporaryFolder out;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFileName(QString::fromStdString(out / "year.pdf"));
  RecordingHandOver queue;
  // Year and sheet options have to match those of the limited job, or the limit would not cut it
  // at the intended place.
  if (!PrintYearOnPrinter(printer, queue, settings, 2027, kTwoMonthsOnA4).ok) return 0;
  return static_cast<std::int64_t>(ReadBytes(out / "year.pdf").size());
}

struct UnwritableJob {
  const char* what;
  // The share of the whole job the temporary folder has room for, short of
  // its last 16 bytes.
  double room;
};

// Found by gtest through the argument's type, so that messages show the case's name and not its
// raw bytes.
void PrintTo(const UnwritableJob& c, std::ostream* out) { *out << c.what; }

class UnwritableJobTest : public ::testing::TestWithParam<UnwritableJob> {};

// A job that cannot be written whole into the temporary folder (here cut
// short by a file size limit, as a full disk cuts it) is never handed
// over, and leaves nothing there.
TEST_P(UnwritableJobTest, IsAnErrorAndNothingIsSent) {
  const UnwritableJob& c = GetParam();
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  // With a whole job of 100000 bytes, HalfFull allows 50000 - 16 = 49984 bytes and
  // FullBeforeTheEnd 99984, so the second case fails only at the very end of writing.
  const auto sizeLimit = static_cast<rlim_t>(static_cast<double>(WholeJobSize(settings)) * c.room) - 16;
  TemporaryFolder jobs;
  const TemporaryFolderSetting temporary(jobs.path().string());
  QPrinter printer(QPrinter::HighResolution);
  SetForQueue(printer);
  RecordingHandOver queue;

  // Declared outside the block, so that the result outlives the limit and the checks run without
  // it.
  SheetPrintResult printed;
  {
    const FileSizeLimit limit(sizeLimit);
    printed = PrintYearOnPrinter(printer, queue, settings, 2027, kTwoMonthsOnA4);
  }

  EXPECT_FALSE(printed.ok);
  // The text in brackets is the system's own for EFBIG, the error of a write beyond the file size
  // limit.
  EXPECT_NE(printed.error.find("cannot write the print job into " + jobs.path().string() + " (File too large)"),
            std::string::npos)
      << printed.error;
  EXPECT_TRUE(queue.jobs.empty());
  EXPECT_TRUE(FolderEntries(jobs.path()).empty());
}

// The names become part of the test names, where gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableJobTest,
    ::testing::Values(UnwritableJob{"HalfFull", 0.5}, UnwritableJob{"FullBeforeTheEnd", 1.0}),
    [](const ::testing::TestParamInfo<UnwritableJob>& info) { return std::string(info.param.what); });

TEST(PrintYearOnPrinter, AQueueThatDoesNotTakeTheJobIsAnError) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  QPrinter printer(QPrinter::HighResolution);
  SetForQueue(printer);
  // The PDF is written as usual here; only the queue's answer is a refusal, and its words must
  // come back inside the error.
  RecordingHandOver queue({false, "The printer is not accepting jobs."});

  const SheetPrintResult printed = PrintYearOnPrinter(printer, queue, settings, 2027, kTwoMonthsOnA4);

  EXPECT_FALSE(printed.ok);
  EXPECT_NE(printed.error.find("did not take the job (The printer is not accepting jobs.)"), std::string::npos)
      << printed.error;
}

TEST(PrintYearOnPrinter, APrinterSetToAFileGetsTheWholePdfThereAndSendsNothing) {
  TemporaryFolder folder;
  const LayoutSettings settings = MakeWorkingFolder(folder.path());
  TemporaryFolder out;
  QPrinter printer(QPrinter::HighResolution);
  // The .pdf ending makes QPrinter choose the PDF format, so none is set.
  printer.setOutputFileName(QString::fromStdString(out / "year.pdf"));
  RecordingHandOver queue;

  const SheetPrintResult printed = PrintYearOnPrinter(printer, queue, settings, 2027, kTwoMonthsOnA4);

  ASSERT_TRUE(printed.ok) << printed.error;
  EXPECT_TRUE(queue.jobs.empty());
  EXPECT_EQ(FolderEntries(out.path()), std::vector<std::string>{"year.pdf"});
  const std::vector<std::uint8_t> bytes = ReadBytes(out / "year.pdf");
  const std::string pdf(bytes.begin(), bytes.end());
  EXPECT_TRUE(EndsAsAPdf(pdf));
  EXPECT_EQ(PageCount(pdf), 6);
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  // Made before gtest starts, since printing text needs a living QGuiApplication; it also takes
  // Qt's own arguments out of argv first.
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
