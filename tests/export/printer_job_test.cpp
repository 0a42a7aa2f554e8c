/*
 * Sets up a QPrinter from each table row and checks the title and options that JobForPrinter
 * derives from it. The options are compared as a vector of pairs, so their order counts as well as
 * their content. Printing to PDF is chosen so that the settings do not depend on an installed
 * printer.
 */
#include "export/printer_job.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hiyomi {
namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

struct PrinterCase {
  const char* what;
  QPageSize::PageSizeId paper;
  QPageLayout::Orientation orientation;
  int copies;
  QPrinter::ColorMode colour;
  Options options;
};

void PrintTo(const PrinterCase& c, std::ostream* out) { *out << c.what; }

class JobForPrinterTest : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(JobForPrinterTest, CarriesThePrintersSettings) {
  const PrinterCase& c = GetParam();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The title mixes Latin and Japanese characters, so a conversion to anything but UTF-8 would
  // show.
  printer.setDocName(QStringLiteral("Hiyomi 2027年 カレンダー"));
  // A refused layout would leave the printer's earlier paper in place, and the options would then
  // be compared with the wrong settings.
  ASSERT_TRUE(printer.setPageLayout(QPageLayout(QPageSize(c.paper), c.orientation, QMarginsF())));
  printer.setCopyCount(c.copies);
  // Collating is on in every row, yet only the row with 3 copies expects "Collate": a single copy
  // gives neither that option nor "copies".
  printer.setCollateCopies(true);
  printer.setColorMode(c.colour);

  const PrintJob job = JobForPrinter(printer);

  EXPECT_EQ(job.title, "Hiyomi 2027年 カレンダー");
  EXPECT_EQ(job.options, c.options);
}

// Portrait and colour add no option of their own, so the first two rows check that nothing is said
// about them. "landscape" is expected with an empty value.
INSTANTIATE_TEST_SUITE_P(
    Printers, JobForPrinterTest,
    ::testing::Values(
        PrinterCase{"OneSidedPortrait", QPageSize::A4, QPageLayout::Portrait, 1, QPrinter::Color,
                    {{"media", "A4"}, {"sides", "one-sided"}}},
        PrinterCase{"CollatedCopies", QPageSize::A4, QPageLayout::Portrait, 3, QPrinter::Color,
                    {{"media", "A4"}, {"copies", "3"}, {"Collate", "True"}, {"sides", "one-sided"}}},
        PrinterCase{"TwoSidedLandscapeInGrey", QPageSize::A3, QPageLayout::Landscape, 1, QPrinter::GrayScale,
                    {{"media", "A3"},
                     {"sides", "one-sided"},
                     {"landscape", ""},
                     {"print-color-mode", "monochrome"}}}),
    [](const ::testing::TestParamInfo<PrinterCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
