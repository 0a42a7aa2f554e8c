/*
 * Lays out and paints the cover by treating it as January of a calendar whose month picture is the
 * cover's. CoverLayout rewrites the settings, ComposeMonthPage composes that month, and
 * ComposeCoverPage then empties the day cells, renumbers the page and adds the title. The
 * functions that take a page number send kCoverPage down this path and hand other numbers to the
 * month functions, so the paths, the prepared pictures and the composition of a cover come from
 * the same rewritten settings. PaintCoverTitle draws from the composed page alone.
 */
#include "cover_page.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <algorithm>

#include "page_fonts.h"

namespace hiyomi {
namespace {

// The cover is composed as the month whose own picture is the cover's.
constexpr int kCoverAsMonth = 1;
// Letters larger than any page show nothing more.
constexpr int kLargestTitlePixels = 4000;

// Runs after the composition, which has filled the cells with January's days. The picture
// rectangles are emptied along with the texts and flags, so a cell keeps no part of a picture.
void HideDayCells(MonthPage& page) {
  for (DayCell& cell : page.cells) {
    cell.text.clear();
    cell.notes.clear();
    cell.noteSizes.clear();
    cell.textVisible = false;
    cell.backgroundVisible = false;
    cell.kind = CellKind::Hidden;
    cell.pictureDrawn = QRect();
    cell.pictureSource = QRect();
  }
}

}  // namespace

bool HasCover(const LayoutSettings& settings) { return !settings.cover.pict.empty(); }

std::vector<int> CalendarPages(const LayoutSettings& settings) {
  std::vector<int> pages;
  if (HasCover(settings)) pages.push_back(kCoverPage);
  for (int month = 1; month <= 12; ++month) pages.push_back(month);
  return pages;
}

std::string CoverTitleText(const std::string& title, int year) {
  const std::string yearText = std::to_string(year);
  std::string text;
  for (std::size_t i = 0; i < title.size(); ++i) {
    // At the last character compare sees only that one, so a lone "%" at the end is copied as it
    // is. For 2025, "Plan %Y" gives "Plan 2025" and "%%Y" gives "%2025".
    if (title.compare(i, 2, "%Y") == 0) {
      text += yearText;
      ++i;
    } else {
      text += title[i];
    }
  }
  return text;
}

LayoutSettings CoverLayout(const LayoutSettings& settings) {
  LayoutSettings cover = settings;
  const LayoutSettings::Cover& own = settings.cover;
  // The whole month group goes back to its defaults before the cover's values are set; the other
  // way round would wipe them. The picture and crop go to index 0, the entry of the month the
  // cover is composed as.
  cover.month = LayoutSettings::Month{};
  cover.month.pictByMonth[kCoverAsMonth - 1] = own.pict;
  cover.month.left = own.left;
  cover.month.top = own.top;
  cover.month.width = own.width;
  cover.month.height = own.height;
  cover.month.fit = own.fit;
  cover.month.cropByMonth[kCoverAsMonth - 1] = own.crop;
  cover.add = LayoutSettings::Add{};
  cover.day.pictBlack.clear();
  cover.day.pictRed.clear();
  cover.day.pictBlue.clear();
  cover.day.anniversaries.clear();
  cover.day.ics = {};
  cover.day.solarTerm = cover.day.zassetsu = cover.day.moonPhase = cover.day.moonAge = cover.day.dayKanshi = 0;
  cover.day.headKanshi = 0;
  cover.day.head = 0;
  cover.mini.show = 0;
  return cover;
}

bool ComposeCoverPage(MonthPage& page, const LayoutSettings& settings, int year, PictureCache* cache, int dpi,
                      MissingPictureRule missing) {
  // Composing comes first: it accepts only months 1..12, and a refusal must return before the page
  // is changed. The cover's own number replaces the month afterwards.
  if (!ComposeMonthPage(page, CoverLayout(settings), year, kCoverAsMonth, cache, dpi, missing)) return false;
  HideDayCells(page);
  page.month = kCoverPage;
  page.cover = true;
  const LayoutSettings::Cover& own = settings.cover;
  const std::string title = CoverTitleText(own.title, year);
  // A title without text or with a size of 0 or less is marked invisible, so PaintCoverTitle never
  // gives QFont a pixel size below 1, which it does not accept.
  page.coverTitle = PageText{!title.empty() && own.titleSize > 0, title, own.titleLeft, own.titleTop, own.titleSize};
  return true;
}

bool ComposeCalendarPage(MonthPage& page, const LayoutSettings& settings, int year, int number, PictureCache* cache,
                         int dpi, MissingPictureRule missing) {
  if (number == kCoverPage) return ComposeCoverPage(page, settings, year, cache, dpi, missing);
  return ComposeMonthPage(page, settings, year, number, cache, dpi, missing);
}

std::array<std::string, SlotCount> CalendarPagePicturePaths(const LayoutSettings& settings, int number) {
  if (number == kCoverPage) return PagePicturePaths(CoverLayout(settings), kCoverAsMonth);
  return PagePicturePaths(settings, number);
}

std::vector<PreparedPicture> PrepareCalendarPagePictures(const LayoutSettings& settings, int number, int dpi,
                                                         PictureCache& cache) {
  if (number == kCoverPage) return PrepareMonthPictures(CoverLayout(settings), kCoverAsMonth, dpi, cache);
  return PrepareMonthPictures(settings, number, dpi, cache);
}

void PaintCoverTitle(QPainter& painter, const MonthPage& page) {
  const PageText& title = page.coverTitle;
  if (!page.cover || !title.visible) return;
  QFont font(SubstituteFontFamily(page.fontFace));
  font.setPixelSize(std::min(title.pixelSize, kLargestTitlePixels));
  painter.save();
  painter.setFont(font);
  painter.setPen(Qt::black);
  // The empty rectangle is only an anchor: aligned left and top and not clipped, the text runs
  // right and down from (left, top) at whatever size it needs.
  painter.drawText(QRect(title.left, title.top, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   QString::fromStdString(title.text));
  painter.restore();
}

}  // namespace hiyomi
