/*
 * Checks month pages pixel by pixel. Most tests turn layout settings into a MonthPage with
 * ComposeMonthPage and paint it with RenderMonthPage, while others fill the MonthPage by hand to
 * isolate one drawing rule. The image is then judged by single pixels or by InkBounds, which
 * measures whatever is not white. Pictures are written to the fixture's folder first, because the
 * settings name them by path. The RenderFitted tests pass one resolution to both composing and
 * painting, since pictures are prepared for it while the page is composed.
 */
#include "page/render.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>

#include "page/compose.h"
#include "page/page_fonts.h"
#include "page/text_lines.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

using test::GridSettings;
using test::PictureFolder;
using test::SolidImage;

// The alpha byte is part of each value because QImage::pixel returns it too, and the tests compare
// all 32 bits at once.
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWeekday = 0xFF2040C0;
constexpr QRgb kSaturday = 0xFF30A030;
constexpr QRgb kSunday = 0xFFD02020;

// The smallest rectangle holding every pixel of the area that is not white.
QRect InkBounds(const QImage& image, const QRect& area) {
  // The bounds start inside out, so the first inked pixel replaces all four. For columns 0 to 454,
  // left starts at 455 and right at -1, and with no ink they stay that way.
  int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
  // QImage::pixel is only valid inside the image, so an area reaching past its edges is cut down
  // first.
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (image.pixel(x, y) == kWhite) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // No ink gives a null rectangle, which callers test with isNull. Both corners are inclusive:
  // columns 100 to 159 make a width of 60.
  return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// GoogleTest builds a new fixture object for each test, so the settings and pictures of one test
// never reach another through it.
class RenderPage : public testing::Test {
 protected:
  // A layout whose cells show the three backgrounds and no text.
  LayoutSettings BackgroundSettings() {
    // Each kind of background gets a colour of its own, so one pixel tells which picture a cell
    // took. The pictures are 60 x 50 to fill the grid's default cells.
    LayoutSettings settings = GridSettings();
    settings.day.pictBlack = folder_.Save("weekday.png", SolidImage(60, 50, QColor::fromRgb(kWeekday)));
    settings.day.pictRed = folder_.Save("saturday.png", SolidImage(60, 50, QColor::fromRgb(kSaturday)));
    settings.day.pictBlue = folder_.Save("sunday.png", SolidImage(60, 50, QColor::fromRgb(kSunday)));
    return settings;
  }

  // Uses EXPECT because GoogleTest's ASSERT macros return without a value and so cannot stand in a
  // function that returns an image. After a failed compose the failure is recorded and the page is
  // still drawn.
  QImage Render(const LayoutSettings& settings, int year, int month) {
    MonthPage page;
    EXPECT_TRUE(ComposeMonthPage(page, settings, year, month));
    return RenderMonthPage(page);
  }

  // The offsets are half of 60 x 50, so this holds only for cells of that size. The centre stays
  // clear of frames and of neighbouring cells.
  static QRgb CellCentre(const QImage& image, const MonthPage& page, int cell) {
    return image.pixel(page.cells[cell].x + 30, page.cells[cell].y + 25);
  }

  PictureFolder folder_;
};

TEST_F(RenderPage, AnEmptyPageIsWhite) {
  const QImage image = RenderMonthPage(MonthPage{});
  EXPECT_EQ(image.size(), QSize(455, 465));
  EXPECT_TRUE(InkBounds(image, image.rect()).isNull());
}

// January 2007 begins on a Monday, so day h stands in cell h. Day 31 falls in cell 31, the fifth
// row runs on to cell 34, and cell 35 would open a sixth row that this month does not need.
TEST_F(RenderPage, BackgroundsByColumnAndKind) {
  MonthPage page;
  const LayoutSettings settings = BackgroundSettings();
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  const QImage image = RenderMonthPage(page);
  EXPECT_EQ(CellCentre(image, page, 0), kSunday);     // blank cell in column 0
  EXPECT_EQ(CellCentre(image, page, 1), kSunday);     // New Year's Day
  EXPECT_EQ(CellCentre(image, page, 2), kWeekday);
  EXPECT_EQ(CellCentre(image, page, 6), kSaturday);
  EXPECT_EQ(CellCentre(image, page, 7), kSunday);
  EXPECT_EQ(CellCentre(image, page, 34), kSaturday);  // background-only cell in column 6
  EXPECT_EQ(CellCentre(image, page, 35), kWhite);     // after the grid closed
}

// A holiday takes the Sunday background in whatever column it falls, while a Saturday outside its
// usual column takes the weekday one. March 2007 begins on a Thursday, so day d stands in cell d +
// 3 and the 21st in cell 24, with 24 % 7 = 3.
TEST_F(RenderPage, KindsTwoAndThreeOutsideTheirColumns) {
  LayoutSettings settings = BackgroundSettings();
  MonthPage page;
  // March 2007: Vernal Equinox Day on a Wednesday, column 3.
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 3));
  EXPECT_EQ(CellCentre(RenderMonthPage(page), page, 24), kSunday);
  // Five columns, June 2007: the Saturday 2nd stands in cell 1, column 1.
  settings.day.col = 5;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 6));
  // The cell is still of kind Saturday, so the weekday colour below comes from the column and not
  // from a changed kind.
  ASSERT_EQ(page.cells[1].kind, CellKind::Saturday);
  EXPECT_EQ(CellCentre(RenderMonthPage(page), page, 1), kWeekday);
}

// Everything but the kind is ready for drawing: picture, place and visible flag. Changing only the
// kind to Blank brings the picture out, which shows that the empty result before it was due to
// Hidden.
TEST_F(RenderPage, HiddenKindDrawsNothingEvenWithAPicture) {
  MonthPage page;
  page.pictureSlots[SundaySlot].picture = SolidImage(60, 50, QColor::fromRgb(kSunday));
  page.cells[0].x = 100;
  page.cells[0].y = 100;
  page.cells[0].backgroundVisible = true;
  page.cells[0].framed = false;
  page.cells[0].kind = CellKind::Hidden;
  EXPECT_TRUE(InkBounds(RenderMonthPage(page), QRect(0, 0, 455, 465)).isNull());
  // Cell 0 is in column 0, so a blank cell there draws from the Sunday slot filled above.
  page.cells[0].kind = CellKind::Blank;
  EXPECT_EQ(InkBounds(RenderMonthPage(page), QRect(0, 0, 455, 465)), QRect(100, 100, 60, 50));
}

// The frame is one pixel wide and lies within the 60 x 50 picture area, over columns 200 and 259
// and rows 300 and 349.
TEST_F(RenderPage, FramedPictureShowsItsTopLeftInsideTheLine) {
  const QImage picture = test::PatternImage(60, 50);
  MonthPage page;
  page.pictureSlots[WeekdaySlot].picture = picture;
  DayCell& cell = page.cells[2];
  cell.x = 200;
  cell.y = 300;
  cell.backgroundVisible = true;
  cell.framed = true;
  cell.kind = CellKind::Weekday;
  const QImage image = RenderMonthPage(page);

  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(image.pixel(200 + i, 300), kBlack) << i;
    EXPECT_EQ(image.pixel(200 + i, 349), kBlack) << i;
  }
  for (int j = 0; j < 50; ++j) {
    EXPECT_EQ(image.pixel(200, 300 + j), kBlack) << j;
    EXPECT_EQ(image.pixel(259, 300 + j), kBlack) << j;
  }
  // The picture is shifted by the line and not scaled: its pixel (0, 0) lands on (201, 301). Only
  // 58 x 48 pixels fit inside, so its last two columns and rows are cut off.
  for (int v = 0; v < 48; ++v) {
    // ASSERT stops at the first wrong pixel; a shifted picture could otherwise report up to 2784
    // failures.
    for (int u = 0; u < 58; ++u) ASSERT_EQ(image.pixel(201 + u, 301 + v), picture.pixel(u, v)) << u << "," << v;
  }
  EXPECT_EQ(InkBounds(image, image.rect()), QRect(200, 300, 60, 50));
}

// The pictures overlap in steps so that a shared pixel shows which was painted last. Red covers 0
// to 99 both ways, green 50 to 149 and blue 100 to 199, so (70, 70) decides between red and green
// and (120, 120) between green and blue.
TEST_F(RenderPage, LaterPicturesCoverEarlierOnes) {
  LayoutSettings settings = GridSettings();
  settings.add.pict[0] = folder_.Save("red.png", SolidImage(100, 100, Qt::red));
  settings.add.pict[1] = folder_.Save("green.png", SolidImage(100, 100, Qt::green));
  settings.add.left[1] = 50;
  settings.add.top[1] = 50;
  settings.month.pict = folder_.Save("blue.png", SolidImage(100, 100, Qt::blue));
  settings.month.left = 100;
  settings.month.top = 100;
  settings.month.width = 10;  // the picture shows at its own size all the same
  settings.month.height = 10;
  settings.day.top = 180;
  settings.day.left = 0;
  settings.day.dateStr = 1;
  settings.day.fontSize = 16;
  settings.day.pictBlue = folder_.Save("sunday.png", SolidImage(60, 50, QColor::fromRgb(kSunday)));
  const QImage image = Render(settings, 2007, 1);

  EXPECT_EQ(image.pixel(20, 20), QColor(Qt::red).rgb());
  EXPECT_EQ(image.pixel(70, 70), QColor(Qt::green).rgb());
  EXPECT_EQ(image.pixel(120, 120), QColor(Qt::blue).rgb());
  // Far outside the 10 x 10 box, which would end at 109, but still inside the picture's own 100 x
  // 100.
  EXPECT_EQ(image.pixel(190, 170), QColor(Qt::blue).rgb());
  EXPECT_EQ(image.pixel(30, 200), kSunday);  // cell 0 over nothing
  EXPECT_EQ(image.pixel(110, 185), kSunday);  // cell 1 over the month picture
  // Day 1's text lies on top of the pictures.
  const QRect ink = InkBounds(image, QRect(60, 180, 60, 50));
  // Text counts as dark below grey 60. The Sunday colour has a grey of 92 and does not count. Pure
  // blue has 39 and would, but the cell's own picture covers the month picture here.
  bool dark = false;
  for (int y = 180; y < 230; ++y) {
    for (int x = 60; x < 120; ++x) dark = dark || qGray(image.pixel(x, y)) < 60;
  }
  EXPECT_TRUE(dark);
  EXPECT_FALSE(ink.isNull());
}

// The area checked ends at row 89, above the grid that starts at row 100. The box must be visible,
// or a white area would say nothing about the missing file.
TEST_F(RenderPage, AMissingMonthPictureLeavesItsBoxWhite) {
  LayoutSettings settings = GridSettings();
  settings.month.pict = folder_.path("missing%M.jpg");
  settings.month.width = 455;
  settings.month.height = 90;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  EXPECT_TRUE(page.monthBox.visible);
  EXPECT_TRUE(InkBounds(RenderMonthPage(page), QRect(0, 0, 455, 90)).isNull());
}

// A font height of 24 in cells 12 pixels high cannot fit, so the text has to be clipped to its
// cell. The loop afterwards makes sure that the clipping still leaves some ink in every day's
// cell.
TEST_F(RenderPage, DayTextsStayInsideTheirCells) {
  LayoutSettings settings = GridSettings();
  settings.day.width = 20;
  settings.day.height = 12;
  settings.day.dateStr = 1;
  settings.day.str = 1;
  settings.day.fontSize = 24;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  const QImage image = RenderMonthPage(page);
  // Seven columns of 20 and five rows of 12, from the grid's corner at (10, 100).
  const QRect grid(10, 100, 7 * 20, 5 * 12);
  EXPECT_TRUE(grid.contains(InkBounds(image, image.rect())));
  for (int h = 1; h <= 31; ++h) {
    const DayCell& cell = page.cells[h];
    EXPECT_FALSE(InkBounds(image, QRect(cell.x, cell.y, cell.width, cell.height)).isNull()) << h;
  }
}

// The same page is measured with and without a spacer, so the font's own gap above its digits
// cancels out. Three lines of size 14 should shift the text by about 42 pixels; 39 to 45 are
// accepted.
TEST_F(RenderPage, SpacerLowersTheText) {
  LayoutSettings settings = GridSettings();
  settings.day.height = 120;
  settings.day.top = 0;
  settings.day.dateStr = 1;
  settings.day.fontSize = 14;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  const QRect cell(page.cells[1].x, page.cells[1].y, 60, 120);
  const QRect flush = InkBounds(RenderMonthPage(page), cell);

  settings.day.spacer = 3;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  const QRect lowered = InkBounds(RenderMonthPage(page), cell);
  ASSERT_FALSE(flush.isNull());
  ASSERT_FALSE(lowered.isNull());
  // Without a spacer the ink begins within the first line.
  EXPECT_LT(flush.top(), cell.top() + 14);
  EXPECT_GE(lowered.top() - flush.top(), 3 * 13);
  EXPECT_LE(lowered.top() - flush.top(), 3 * 15);
}

// A framed cell whose picture is missing still shows its frame, at the
// cell's own size; without the frame flag it shows nothing.
TEST_F(RenderPage, FramedCellWithoutAPictureShowsItsFrameAtTheCellSize) {
  MonthPage page;
  DayCell& cell = page.cells[3];
  cell.x = 100;
  cell.y = 200;
  cell.width = 30;
  cell.height = 20;
  cell.backgroundVisible = true;
  cell.kind = CellKind::Weekday;
  cell.framed = true;
  const QImage image = RenderMonthPage(page);
  // The frame follows the cell's 30 x 20 here, as there is no picture to give a size: its last
  // column is 129 and its last row 219.
  EXPECT_EQ(InkBounds(image, image.rect()), QRect(100, 200, 30, 20));
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(image.pixel(100 + i, 200), kBlack) << i;
    EXPECT_EQ(image.pixel(100 + i, 219), kBlack) << i;
  }
  for (int j = 0; j < 20; ++j) {
    EXPECT_EQ(image.pixel(100, 200 + j), kBlack) << j;
    EXPECT_EQ(image.pixel(129, 200 + j), kBlack) << j;
  }
  EXPECT_TRUE(InkBounds(image, QRect(101, 201, 28, 18)).isNull());

  cell.framed = false;
  EXPECT_TRUE(InkBounds(RenderMonthPage(page), QRect(0, 0, 455, 465)).isNull());
  // The frame flag is set again so that only the kind can be the reason for the empty page.
  cell.framed = true;
  cell.kind = CellKind::Hidden;
  EXPECT_TRUE(InkBounds(RenderMonthPage(page), QRect(0, 0, 455, 465)).isNull());
}

// One face and size with the number of lines to lower the text by; the expected shift is spacer *
// fontSize.
struct SpacerCase {
  const char* face;
  int fontSize;
  int spacer;
};

// Takes WithParamInterface and not TestWithParam, because RenderPage already brings in
// testing::Test and a second copy of that base would be ambiguous.
class SpacerLines : public RenderPage, public testing::WithParamInterface<SpacerCase> {};

// Each line of a day text takes exactly Day.FontSize pixels, as the lines
// of a Windows font of that cell height do: the spacer's line feeds lower
// the text by whole lines of that height.
TEST_P(SpacerLines, LowerTheTextByWholeLinesOfTheFontSize) {
  const SpacerCase c = GetParam();
  LayoutSettings settings = GridSettings();
  // High enough for the largest shift, 25 lines of 9 pixels or 225, with the text line below it.
  // From top 0 the first row still ends inside the page's 465 pixels.
  settings.day.height = 450;
  settings.day.top = 0;
  settings.day.dateStr = 1;
  settings.day.font = c.face;
  settings.day.fontSize = c.fontSize;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  const QRect cell(page.cells[1].x, page.cells[1].y, 60, 450);
  const QRect flush = InkBounds(RenderMonthPage(page), cell);
  settings.day.spacer = c.spacer;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  const QRect lowered = InkBounds(RenderMonthPage(page), cell);
  ASSERT_FALSE(flush.isNull());
  ASSERT_FALSE(lowered.isNull());
  // Exact, with no tolerance: 10 lines of size 11 give 110 pixels. An error of a fraction of a
  // pixel per line would add up over the lines and show here.
  EXPECT_EQ(lowered.top() - flush.top(), c.spacer * c.fontSize);
  EXPECT_EQ(lowered.left(), flush.left());
}

INSTANTIATE_TEST_SUITE_P(Faces, SpacerLines,
                         testing::Values(SpacerCase{"ＭＳ Ｐゴシック", 11, 10}, SpacerCase{"ＭＳ 明朝", 11, 10},
                                         SpacerCase{"HG丸ｺﾞｼｯｸM-PRO", 11, 10}, SpacerCase{"ＭＳ ゴシック", 16, 3},
                                         SpacerCase{"ＭＳ 明朝", 9, 25}));

// A day text of one line in a face whose Windows cell is the substitute's
// stands where Qt's own text drawing puts it, so such pages keep their look.
TEST_F(RenderPage, OneLineOfTextDrawsAsQtDrawsIt) {
  for (Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight}) {
    for (int height : {9, 12, 16, 24}) {
      QImage ours(120, 60, QImage::Format_RGB32);
      QImage qt(120, 60, QImage::Format_RGB32);
      ours.fill(Qt::white);
      qt.fill(Qt::white);
      const QRect rect(10, 5, 90, 40);
      const QFont font = CellHeightFont("メイリオ", height);
      {
        // The inner blocks end each painter before the two images are compared.
        QPainter painter(&ours);
        painter.setFont(font);
        // No baseline is passed, unlike in the test of the one-em faces below, so the default
        // placement is what gets compared with Qt's.
        DrawTextLines(painter, rect, alignment, "28 wed", height);
      }
      {
        QPainter painter(&qt);
        painter.setFont(font);
        painter.drawText(rect, static_cast<int>(alignment | Qt::AlignTop) | Qt::TextWordWrap, "28 wed");
      }
      EXPECT_EQ(ours, qt) << height << " " << static_cast<int>(alignment);
    }
  }
}

// A face with a one-em cell draws its digits as tall as Windows did, on the
// baseline 0.859 of the cell below the cell's top; its lines a cell apart.
TEST_F(RenderPage, OneEmCellFacesStandOnTheWindowsBaseline) {
  for (const char* face : {"ＭＳ ゴシック", "ＭＳ 明朝", "HG丸ｺﾞｼｯｸM-PRO"}) {
    for (int height : {20, 40}) {
      QImage image(120, 3 * height, QImage::Format_RGB32);
      image.fill(Qt::white);
      const QRect rect(10, 0, 100, 3 * height);
      {
        QPainter painter(&image);
        painter.setFont(CellHeightFont(face, height));
        DrawTextLines(painter, rect, Qt::AlignLeft, "1\n1", height, CellBaseline(face, height));
      }
      // Each line is measured in its own band, one cell high, so ink of the second line cannot
      // stretch the first.
      const QRect first = InkBounds(image, QRect(0, 0, 120, height));
      const QRect second = InkBounds(image, QRect(0, height, 120, height));
      ASSERT_FALSE(first.isNull()) << face;
      // A digit 1 stands on the baseline, so the row after its last ink is the baseline: about
      // 17.2 for a cell of 20 and 34.4 for one of 40.
      EXPECT_NEAR(first.bottom() + 1, 0.859 * height, 1.0) << face << " " << height;
      EXPECT_GE(first.height(), 0.68 * height) << face << " " << height;
      // Both lines hold the same digit, so the distance between their tops is exactly the line
      // pitch.
      EXPECT_EQ(second.top() - first.top(), height) << face;
    }
  }
}

// Selector 0 sets the text left, 1 centred and 2 right. The ink is measured from the cell's left
// edge, so columns run from 0 to 61, and centred ink has left + right near 61.
TEST_F(RenderPage, TextAlignmentPerCell) {
  LayoutSettings settings = GridSettings();
  settings.day.width = 62;
  settings.day.dateStr = 1;
  settings.day.fontSize = 16;
  MonthPage page;
  // Changes the captured settings and composes into the same page on each call, so the three
  // results differ only by the selector.
  const auto inkOfDay = [&](int selector) {
    settings.day.text2 = selector;
    EXPECT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
    const DayCell& cell = page.cells[12];  // "12"
    return InkBounds(RenderMonthPage(page), QRect(cell.x, cell.y, cell.width, cell.height)).translated(-cell.x, 0);
  };
  const QRect left = inkOfDay(0);
  const QRect centre = inkOfDay(1);
  const QRect right = inkOfDay(2);
  EXPECT_LE(left.left(), 2);
  EXPECT_GE(right.right(), 62 - 3);
  EXPECT_NEAR(centre.left() + centre.right(), 61, 3);
  // Equal widths show that neither edge cuts the text off.
  EXPECT_NEAR(left.width(), right.width(), 1);
}

// With the label switched off the whole page is white, so the ink measured before is the label's
// alone.
TEST_F(RenderPage, LabelInItsTemplateRectangle) {
  LayoutSettings settings = GridSettings();
  settings.day.head = 1;
  const QImage shown = Render(settings, 2007, 1);
  const QRect ink = InkBounds(shown, shown.rect());
  ASSERT_FALSE(ink.isNull());
  EXPECT_TRUE(PageLabelRect().contains(ink));
  settings.day.head = 0;
  const QImage hidden = Render(settings, 2007, 1);
  EXPECT_TRUE(InkBounds(hidden, hidden.rect()).isNull());
}

TEST_F(RenderPage, PaintsThroughAnyPainterAtPageScale) {
  MonthPage page;
  // The picture is drawn at its own 100 x 100 from (440, 450), which would reach column 539 and
  // row 549, past the page's last pixel at (454, 464).
  page.monthBox = PictureBox{440, 450, 0, 0, true};
  page.pictureSlots[MonthSlot].picture = SolidImage(100, 100, Qt::blue);
  QImage wide(600, 600, QImage::Format_RGB32);
  // Black ground tells the page's own white apart from pixels that were not painted.
  wide.fill(Qt::black);
  QPainter painter(&wide);
  PaintMonthPage(painter, page);
  painter.end();
  EXPECT_EQ(wide.pixel(454, 464), QColor(Qt::blue).rgb());
  EXPECT_EQ(wide.pixel(455, 464), kBlack);  // clipped to the page
  EXPECT_EQ(wide.pixel(0, 0), kWhite);
}

// Composing may keep only the part of a picture that the page shows. The same page drawn from the
// whole pictures must match it in every pixel.
TEST_F(RenderPage, PartsOfLargePicturesDrawAsTheWholePictures) {
  const std::string photo = folder_.Write("photo.jpg", test::JpegWithOrientation(test::PatternImage(1500, 1100), 6));
  const std::string tile = folder_.Save("tile.png", test::PatternImage(700, 600));
  LayoutSettings settings = GridSettings();
  settings.month.pict = photo;
  // The page then shows the photo from its pixel (321, 87) on, 455 x 465 of it. Orientation 6
  // swaps the stored 1500 x 1100 to 1100 x 1500, so that region lies inside the upright photo.
  settings.month.left = -321;
  settings.month.top = -87;
  settings.add.pict[0] = tile;
  settings.add.left[0] = 200;
  settings.add.top[0] = 300;
  settings.day.pictBlack = tile;
  settings.day.line = 1;
  settings.day.dateStr = 1;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  // Without these checks the test could compare whole pictures with whole pictures and prove
  // nothing.
  ASSERT_TRUE(page.pictureSlots[MonthSlot].isPart());
  ASSERT_TRUE(page.pictureSlots[WeekdaySlot].isPart());

  // The copy keeps every cell and box; only the pictures are loaded again in full.
  MonthPage whole = page;
  for (const SlotIndex slot : {MonthSlot, ExtraSlot1, WeekdaySlot}) {
    ASSERT_EQ(LoadPictureFile(whole.pictureSlots[slot], whole.pictureSlots[slot].path), 1);
    ASSERT_FALSE(whole.pictureSlots[slot].isPart());
  }
  EXPECT_EQ(RenderMonthPage(page), RenderMonthPage(whole));
}

// The first column starts 647 below the largest 32-bit int and each column is as wide as that int,
// so the place of the second column no longer fits in 32 bits. None of it may come back onto the
// page.
TEST_F(RenderPage, FarOffCellsDrawNothing) {
  LayoutSettings settings = BackgroundSettings();
  settings.day.left = 2147483000;
  settings.day.width = 2147483647;
  settings.day.dateStr = 1;
  const QImage image = Render(settings, 2007, 1);
  EXPECT_TRUE(InkBounds(image, image.rect()).isNull());
}

// Red, green and blue thirds side by side.
QImage Thirds(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 3, height, Qt::red);
  // The middle band takes what the division leaves over, so the bands cover every column: 100
  // splits into 33, 34 and 33.
  painter.fillRect(width / 3, 0, width - 2 * (width / 3), height, Qt::green);
  painter.fillRect(width - width / 3, 0, width / 3, height, Qt::blue);
  return image;
}

// Adds settings for a month picture fitted to a box, and rendering at a chosen resolution.
class RenderFitted : public RenderPage {
 protected:
  // Fit 1 fills the box and cuts off the rest; fit 2 shows the whole picture inside it. The box
  // covers columns 50 to 349 and rows 10 to 89, clear of the grid at row 100.
  LayoutSettings MonthPictureSettings(const std::string& picture, int fit) {
    LayoutSettings settings = GridSettings();
    settings.month.pict = picture;
    settings.month.left = 50;
    settings.month.top = 10;
    settings.month.width = 300;
    settings.month.height = 80;
    settings.month.fit = fit;
    return settings;
  }

  // The same dpi must go to both calls, because composing prepares the pictures for the device
  // pixels that painting will fill.
  QImage RenderAt(const LayoutSettings& settings, int dpi) {
    MonthPage page;
    EXPECT_TRUE(ComposeMonthPage(page, settings, 2027, 5, nullptr, dpi));
    return RenderMonthPage(page, dpi);
  }
};

TEST_F(RenderFitted, CoverFillsTheBoxWithTheMiddle) {
  // 900 x 90 scaled to 80 high is 800 wide: 250 cut each side, so the box
  // shows the green third whole and red and blue at its edges.
  const QImage image = RenderAt(MonthPictureSettings(folder_.Save("thirds.png", Thirds(900, 90)), 1), 96);
  // The scaled thirds meet at 266.7 and 533.3, and the box shows columns 250 to 549. On the page
  // red therefore ends near 66 and blue begins near 333, which leaves 52 and 347 well inside their
  // bands.
  EXPECT_EQ(InkBounds(image, QRect(0, 0, 455, 95)), QRect(50, 10, 300, 80));
  EXPECT_TRUE(test::CloseColors(image.pixel(52, 50), qRgb(255, 0, 0), 8));
  EXPECT_TRUE(test::CloseColors(image.pixel(200, 50), qRgb(0, 255, 0), 8));
  EXPECT_TRUE(test::CloseColors(image.pixel(347, 50), qRgb(0, 0, 255), 8));
}

TEST_F(RenderFitted, ContainShowsTheWholePictureCentred) {
  const QImage image = RenderAt(MonthPictureSettings(folder_.Save("thirds.png", Thirds(300, 40)), 2), 96);
  // 300 x 40 into 300 x 80: whole, 20 pixels from the box's top.
  EXPECT_EQ(InkBounds(image, QRect(0, 0, 455, 95)), QRect(50, 30, 300, 40));
  // The two points lie one pixel in from opposite corners of the picture, so a cut on either side
  // would show.
  EXPECT_TRUE(test::CloseColors(image.pixel(51, 31), qRgb(255, 0, 0), 8));
  EXPECT_TRUE(test::CloseColors(image.pixel(348, 68), qRgb(0, 0, 255), 8));
}

TEST_F(RenderFitted, AnyResolutionShowsTheSamePage) {
  const LayoutSettings settings = MonthPictureSettings(folder_.Save("thirds.png", Thirds(900, 90)), 1);
  const QImage page96 = RenderAt(settings, 96);
  const QImage page300 = RenderAt(settings, 300);
  // 455 * 300 / 96 = 1421.9 and 465 * 300 / 96 = 1453.1, each rounded to the nearest pixel.
  ASSERT_EQ(page300.size(), QSize(1422, 1453));
  // Dots per metre are dpi / 0.0254, rounded: 11811 for 300 and 3780 for 96.
  EXPECT_EQ(page300.dotsPerMeterX(), 11811);
  EXPECT_EQ(page96.dotsPerMeterX(), 3780);
  // Brought to the same size, both pages can be read at the same points. The first three lie in
  // the red, green and blue bands, away from where the bands meet.
  const QImage shrunk = page300.scaled(page96.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  for (const QPoint at : {QPoint(60, 50), QPoint(200, 50), QPoint(340, 50), QPoint(200, 200)}) {
    EXPECT_TRUE(test::CloseColors(shrunk.pixel(at), page96.pixel(at), 16)) << at.x() << "," << at.y();
  }
}

// A picture with the pixels for 300 dpi shows a one-pixel line as one
// pixel wide, where a 96-dpi page made larger would smear it over three.
TEST_F(RenderFitted, PicturesAreDrawnFromTheirOwnPixels) {
  // The box of 300 x 80 is 937.5 x 250 device pixels at 300 dpi, so this picture is drawn almost
  // one to one.
  QImage fine = SolidImage(938, 250, Qt::white);
  for (int y = 0; y < fine.height(); ++y) fine.setPixel(469, y, qRgb(0, 0, 0));
  const QImage page = RenderAt(MonthPictureSettings(folder_.Save("fine.png", fine), 1), 300);
  const int row = 50 * 300 / 96;
  int dark = 0;
  // Walks one row across the box, device columns 156 to 1092. The line may fall between two
  // columns and darken both, hence one or two.
  for (int x = 50 * 300 / 96; x < 350 * 300 / 96; ++x) dark += qGray(page.pixel(x, row)) < 160 ? 1 : 0;
  EXPECT_GE(dark, 1);
  EXPECT_LE(dark, 2);
}

// At print resolution a fitted picture is decoded for the whole device
// pixels its box covers, and set into them as decoded: a box at a place
// that falls between device pixels is not resampled a second time.
TEST_F(RenderFitted, PrintPicturesAreSetIntoTheirDevicePixelsAsDecoded) {
  LayoutSettings settings = MonthPictureSettings(folder_.Save("pattern.png", test::PatternImage(800, 600)), 1);
  settings.month.left = 33;
  settings.month.top = 17;
  settings.month.width = 101;
  settings.month.height = 67;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5, nullptr, 300));
  const QImage& picture = page.pictureSlots[MonthSlot].picture;
  const QRect device = DeviceRect(page.monthBox.drawn, 300.0 / 96);
  // The edges are rounded, not the size. Left is 33 * 3.125 = 103.1 and top 53.1; right is 134 *
  // 3.125 = 418.75, so 419, and bottom 262.5, so 263. That gives 316 x 210, although 67 * 3.125
  // alone would round to 209.
  ASSERT_EQ(device, QRect(103, 53, 316, 210));
  ASSERT_EQ(picture.size(), device.size());
  // Exact equality: another resampling would blur the pattern and change pixels.
  EXPECT_EQ(RenderMonthPage(page, 300).copy(device), picture);
}

TEST_F(RenderFitted, TurnedPhotosStandUpright) {
  // Stored on its side with orientation 6 (turn a quarter clockwise): the
  // upright picture is 100 x 300, the stored left half (blue) at the top.
  QImage stored(300, 100, QImage::Format_RGB32);
  QPainter painter(&stored);
  painter.fillRect(0, 0, 150, 100, Qt::blue);
  painter.fillRect(150, 0, 150, 100, Qt::red);
  painter.end();
  const std::string path = folder_.Write("turned.jpg", test::JpegWithOrientation(stored, 6));
  LayoutSettings settings = MonthPictureSettings(path, 2);
  // The box has the upright picture's size, so it fills rows 10 to 309 and changes colour near row
  // 160. The tolerance of 40 allows for JPEG loss.
  settings.month.width = 100;
  settings.month.height = 300;
  const QImage image = RenderAt(settings, 96);
  EXPECT_TRUE(test::CloseColors(image.pixel(100, 20), qRgb(0, 0, 255), 40));
  EXPECT_TRUE(test::CloseColors(image.pixel(100, 290), qRgb(255, 0, 0), 40));
}

TEST_F(RenderFitted, StretchedBackgroundsFillTheirFramedCells) {
  LayoutSettings settings = GridSettings();
  // One pixel wide and ten high, so it can fill a cell only by being stretched in both directions.
  settings.day.pictBlack = folder_.Save("strip.png", SolidImage(1, 10, QColor::fromRgb(kWeekday)));
  settings.day.line = 1;
  settings.day.fit = 1;
  const QImage image = RenderAt(settings, 96);
  // May 2027 begins on a Saturday: cell 2 is a blank cell of the weekday
  // column at (130, 100).
  EXPECT_EQ(InkBounds(image, QRect(130, 100, 60, 50)), QRect(130, 100, 60, 50));
  EXPECT_EQ(image.pixel(130, 100), kBlack);
  EXPECT_EQ(image.pixel(189, 149), kBlack);
  // The first and last pixels inside the frame have the picture's colour, so the stretching leaves
  // no white gap along the line.
  EXPECT_EQ(image.pixel(131, 101), kWeekday);
  EXPECT_EQ(image.pixel(188, 148), kWeekday);
}

TEST_F(RenderFitted, APageOfAPapersSizeRendersAtItsSize) {
  LayoutSettings settings = MonthPictureSettings(folder_.Save("thirds.png", Thirds(900, 90)), 1);
  settings.page = {794, 1123, 0};
  EXPECT_EQ(RenderAt(settings, 96).size(), QSize(794, 1123));
  // The page size is given in 96-dpi pixels: 794 * 3.125 = 2481.25 and 1123 * 3.125 = 3509.4.
  EXPECT_EQ(RenderAt(settings, 300).size(), QSize(2481, 3509));
}

// The page drawn with a margin of 20 page pixels around it, nothing
// clipped: what reaches past the page's edges shows there.
QImage PaintedWithMargin(const MonthPage& page) {
  QImage image(page.size() + QSize(40, 40), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Page pixel (x, y) lands on image pixel (20 + x, 20 + y), so the sums with 20 in the test below
  // read as page coordinates.
  painter.translate(20, 20);
  PaintMonthPage(painter, page);
  return image;
}

// A 3 mm bleed is 11.3 page pixels. The month picture touches the page's
// left edge and reaches past it by the bleed in its outermost colour; it
// stands 10 pixels below the top edge and does not reach up. Without a
// bleed nothing leaves the page.
TEST_F(RenderFitted, TheBleedCarriesOnlyEdgeTouchingPicturesPastThePage) {
  LayoutSettings settings = MonthPictureSettings(folder_.Save("thirds.png", Thirds(900, 90)), 1);
  settings.month.left = 0;
  settings.page.bleed = 3;
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5));
  const QImage bled = PaintedWithMargin(page);
  // The bleed ends at page column -11.3. Column -11 lies inside it and -13 beyond it; column -12
  // is only partly covered and is not tested.
  EXPECT_TRUE(test::CloseColors(bled.pixel(20 - 11, 20 + 50), qRgb(255, 0, 0), 40));
  EXPECT_EQ(bled.pixel(20 - 13, 20 + 50), kWhite);
  EXPECT_EQ(bled.pixel(20 + 100, 20 - 5), kWhite);
  EXPECT_EQ(InkBounds(bled, QRect(0, 0, bled.width(), 20 - 12)), QRect());

  settings.page.bleed = 0;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5));
  const QImage trimmed = PaintedWithMargin(page);
  EXPECT_EQ(trimmed.pixel(20 - 5, 20 + 50), kWhite);
  // The bleed adds only outside: the page itself is the same with and without it.
  EXPECT_EQ(trimmed.copy(20, 20, 455, 465), bled.copy(20, 20, 455, 465));
}

}  // namespace
}  // namespace hiyomi
