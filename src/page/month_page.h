#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <string>
#include <vector>

#include "layout/page_format.h"
#include "picture_bytes.h"
#include "picture_fit.h"

namespace hiyomi {

// Layout coordinates are page pixels, 96 to the inch.
constexpr int kPageDpi = 96;

enum class CellKind : int {
  Blank = 0,
  Weekday = 1,
  Saturday = 2,
  SundayOrHoliday = 3,
  Hidden = 4,
};

enum class TextAlignment { Left, Center, Right };

// One of the 42 places of the day grid: a background part and a text part
// sharing one rectangle.
struct DayCell {
  int index = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string text;  // UTF-8, may begin with line feeds
  std::vector<std::string> notes;  // further lines below the text: 六曜, holiday name, almanac, family dates
  // The pixel size of each note drawn in a size of its own, by the note's
  // index; a note beyond its end or of size 0 is drawn in the day font.
  std::vector<int> noteSizes;
  bool textVisible = false;
  bool backgroundVisible = false;
  bool framed = true;
  TextAlignment alignment = TextAlignment::Center;
  CellKind kind = CellKind::Blank;
  QRect pictureDrawn;   // where its background picture is drawn; empty without one
  QRect pictureSource;  // the part of that picture drawn there, in its own pixels
};

// Holds one decoded picture or nothing. A picture may be decoded only for
// the part that is drawn, and only as large as the output needs: `picture`
// then holds the part of `sourceSize` own pixels at `offset` within the
// whole picture, scaled to its own size, and `fullSize` keeps the whole
// picture's own size, which is what the page is laid out with.
struct PictureSlot {
  QImage picture;
  QPoint offset;       // top-left of the held part within the whole picture
  QSize sourceSize;    // the held part in own pixels; empty: picture.size()
  QSize fullSize;      // the whole picture's own pixel size, upright
  PictureBytes encoded;  // the file's bytes, kept only while `picture` is a part
  std::string path;    // the file the picture came from, as the load was asked for
  std::string requestedPath;  // the path the last composition asked for, "%M" replaced
  std::string failure;        // why the last composition could not load it; empty when it did

  bool loaded() const { return !picture.isNull(); }
  QSize ownSize() const { return fullSize.isEmpty() ? picture.size() : fullSize; }
  QRect held() const { return QRect(offset, sourceSize.isEmpty() ? picture.size() : sourceSize); }
  bool isPart() const { return loaded() && (!offset.isNull() || picture.size() != ownSize()); }
};

enum SlotIndex : int {
  MonthSlot = 0,
  ExtraSlot1 = 1,  // extra pictures 1..5 are slots 1..5
  WeekdaySlot = 6,
  SaturdaySlot = 7,
  SundaySlot = 8,
  SlotCount = 9,
};

// The order in which a composition loads the slots.
inline constexpr std::array<SlotIndex, SlotCount> kSlotLoadOrder = {
    SlotIndex{ExtraSlot1},     SlotIndex{ExtraSlot1 + 1}, SlotIndex{ExtraSlot1 + 2},
    SlotIndex{ExtraSlot1 + 3}, SlotIndex{ExtraSlot1 + 4}, WeekdaySlot,
    SaturdaySlot,              SundaySlot,                MonthSlot};

// Where the month picture or an extra picture stands. A fitted picture
// fills the box as its fit says; one at its own size stands at the box's
// corner.
struct PictureBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
  // Its picture could not be read: the box shows none, or the picture the
  // slot held before when the composition was asked to keep that (its
  // slot's `failure` says why).
  bool missing = false;
  PictureFit fit = PictureFit::OwnSize;
  QRect drawn{};   // where the picture is drawn, page pixels; empty without a picture
  QRect source{};  // the part of the picture drawn there, in its own pixels
};

// One day of a small month: where it stands among the seven columns (0
// the week's first day) and up to six week rows, and its kind as the grid
// gives it.
struct MiniDay {
  int day = 0;
  int column = 0;
  int row = 0;
  CellKind kind = CellKind::Weekday;
};

// A month before or after the page's month, drawn small: its title
// "2027年5月", a row of weekday names and its days, from the top-left corner
// (left, top) over a width of `size` page pixels.
struct MiniMonth {
  bool visible = false;
  std::string title;
  int left = 0;
  int top = 0;
  int size = 0;
  int weekStart = 0;  // 0: column 0 is Sunday, 1: column 0 is Monday
  std::vector<MiniDay> days;
};

// A line of text at a place of its own, in the day-text face: the cover's
// title, with its top-left corner at (left, top).
struct PageText {
  bool visible = false;
  std::string text;
  int left = 0;
  int top = 0;
  int pixelSize = 0;
};

// The composed page of the month last laid out.
struct MonthPage {
  int year = 0;   // the month last composed; 0 before the first composition
  int month = 0;  // 1..12; 0 for the cover
  std::string labelText = "2006/01";
  bool labelVisible = false;
  int labelPixelSize = 0;  // Day.HeadSize; 0 draws the label in the template font
  int labelLeft = 0;       // Day.HeadLeft and Day.HeadTop; both 0 keep the template place
  int labelTop = 0;
  int weekStart = 0;       // 0: column 0 is Sunday, 1: column 0 is Monday
  std::vector<std::string> notices;  // problems met while composing, such as bad anniversary lines
  std::string fontFace;  // Day.Font as composed
  int fontHeight = 0;    // Day.FontSize as composed
  std::array<DayCell, 42> cells = MakeInitialCells();
  std::array<PictureSlot, SlotCount> pictureSlots{};  // by SlotIndex ("slots" is a Qt keyword)
  PictureBox monthBox;
  std::array<PictureBox, 5> extraBoxes{};  // width and height 0: the extra picture shows at its own size
  PictureFit backgroundFit = PictureFit::OwnSize;  // Day.Fit as composed
  int dpi = kPageDpi;  // the output resolution the slots' pictures were decoded for
  PageFormat format;   // the page's size and bleed as composed

  QSize size() const { return QSize(format.width, format.height); }
  std::array<MiniMonth, 2> miniMonths{};  // the month before and the month after
  // The page is the cover: month is 0, the month box holds the cover's
  // picture, and no cell shows.
  bool cover = false;
  PageText coverTitle;

  static std::array<DayCell, 42> MakeInitialCells() {
    std::array<DayCell, 42> cells{};
    for (int i = 0; i < 42; ++i) cells[i].index = i;
    return cells;
  }
};

// The background picture a day cell shows, chosen by the weekday of its
// column ((index + weekStart) mod 7, 0 Sunday) and its kind: the Sunday
// column and kind 3 take the Sunday picture, the Saturday column the
// Saturday picture, the other columns the weekday picture.
inline SlotIndex BackgroundSlotFor(int index, CellKind kind, int weekStart = 0) {
  const int weekday = (index + weekStart) % 7;
  if (weekday == 0 || kind == CellKind::SundayOrHoliday) return SundaySlot;
  if (weekday == 6) return SaturdaySlot;
  return WeekdaySlot;
}

}  // namespace hiyomi
