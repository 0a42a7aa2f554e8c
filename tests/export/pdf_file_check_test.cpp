/*
 * Writes a real two-page PDF with Qt, damages a copy in one way at a time and checks that
 * PdfFileProblem names that damage, or returns nothing for the whole file. A table of DamagedFile
 * rows drives the parameterised test: it cuts bytes off the end, swaps the trailer's offset, saves
 * the result and then states the byte count the file should have. Two plain tests cover a broken
 * header and a file that does not exist. Painting with Qt needs an application object, so main
 * makes one before the tests run.
 */
#include "export/pdf_file_check.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "test_files.h"

namespace hiyomi {
namespace {

using testing::ReadBytes;
using testing::TemporaryFolder;
using testing::WriteBytes;

// A PDF of two pages as Qt writes it.
std::vector<std::uint8_t> TwoPagePdf(const TemporaryFolder& folder) {
  const std::string path = folder / "made.pdf";
  {
    // The painter and then the writer end with this block, which completes the file on disk. Read
    // any earlier, it would still lack its trailer.
    QPdfWriter writer(QString::fromStdString(path));
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 500, 500), Qt::blue);
    writer.newPage();
    painter.fillRect(QRect(100, 100, 500, 500), Qt::red);
  }
  return ReadBytes(path);
}

// The file with the number after its last "startxref" replaced.
std::vector<std::uint8_t> WithTrailerOffset(const std::vector<std::uint8_t>& bytes, const std::string& offset) {
  std::string text(bytes.begin(), bytes.end());
  // The 10 is the length of "startxref\n", so start lands on the first digit of the offset. The
  // bytes must still hold their trailer here, so the rows that set an offset cut nothing.
  const std::size_t start = text.rfind("startxref\n") + 10;
  text.replace(start, text.find('\n', start) - start, offset);
  return {text.begin(), text.end()};
}

struct DamagedFile {
  const char* what;
  std::size_t cutBytes;        // taken from the end of the file
  std::int64_t missingBytes;   // written but not in the file
  const char* offset;          // put in place of the trailer's offset, or nothing
  const char* problem;         // a part of the reason, or nothing for a whole file
};

// GoogleTest finds this by overload and shows the row's name in its messages instead of the raw
// bytes of the struct.
void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.what; }

class PdfFileCheck : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(PdfFileCheck, FindsAFileThatIsNotWhole) {
  const DamagedFile& c = GetParam();
  TemporaryFolder folder;
  std::vector<std::uint8_t> bytes = TwoPagePdf(folder);
  bytes.resize(bytes.size() - c.cutBytes);
  if (*c.offset != '\0') bytes = WithTrailerOffset(bytes, c.offset);
  WriteBytes(folder / "job.pdf", bytes);

  // The second argument is the size the file should have. In ShorterThanWritten the file lost 1
  // byte and missingBytes adds it back, so the sizes differ by 1. In CutInTheEndMark it is 0, so
  // the sizes agree and only the "%%E" left of the end mark gives the cut away.
  const std::optional<std::string> problem =
      PdfFileProblem(folder / "job.pdf", static_cast<std::int64_t>(bytes.size()) + c.missingBytes);

  if (*c.problem == '\0') {
    // The streamed message is evaluated only when the expectation fails, and then problem holds a
    // value to dereference.
    EXPECT_EQ(problem, std::nullopt) << *problem;
  } else {
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
}

// Qt ends its files with "startxref\nOFFSET\n%%EOF\n".
INSTANTIATE_TEST_SUITE_P(
    Files, PdfFileCheck,
    ::testing::Values(DamagedFile{"Whole", 0, 0, "", ""},
                      DamagedFile{"ShorterThanWritten", 1, 1, "", "bytes instead of"},
                      DamagedFile{"CutInTheEndMark", 3, 0, "", "does not end with a PDF trailer"},
                      DamagedFile{"CutBeforeTheTrailer", 600, 0, "", "does not end with a PDF trailer"},
                      DamagedFile{"TrailerLeadingIntoTheHeader", 0, 0, "8", "does not lead to a cross-reference"},
                      DamagedFile{"TrailerLeadingPastTheEnd", 0, 0, "99999999", "does not lead to a cross-reference"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.what); });

TEST(PdfFileCheck, AFileWithoutThePdfHeaderIsNotWhole) {
  TemporaryFolder folder;
  std::vector<std::uint8_t> bytes = TwoPagePdf(folder);
  // Only the first byte changes, so the size and the trailer still fit and the header alone can be
  // the reason.
  bytes[0] = 'X';
  WriteBytes(folder / "job.pdf", bytes);

  const std::optional<std::string> problem = PdfFileProblem(folder / "job.pdf", static_cast<std::int64_t>(bytes.size()));

  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("PDF header"), std::string::npos) << *problem;
}

TEST(PdfFileCheck, AMissingFileIsNotWhole) {
  TemporaryFolder folder;
  EXPECT_TRUE(PdfFileProblem(folder / "none.pdf", 0));
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
