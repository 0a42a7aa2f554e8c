#pragma once

#include <QImage>

#include <array>
#include <string>

namespace hiyomi {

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
  bool textVisible = false;
  bool backgroundVisible = false;
  bool framed = true;
  TextAlignment alignment = TextAlignment::Center;
  CellKind kind = CellKind::Blank;
};

// Holds one decoded picture or nothing. The picture's own pixel size is the
// image's size.
struct PictureSlot {
  QImage picture;
  std::string path;  // the file the picture came from, as the load was asked for
  bool loaded() const { return !picture.isNull(); }
};

enum SlotIndex : int {
  MonthSlot = 0,
  ExtraSlot1 = 1,  // extra pictures 1..5 are slots 1..5
  WeekdaySlot = 6,
  SaturdaySlot = 7,
  SundaySlot = 8,
  SlotCount = 9,
};

struct PictureBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
};

// The composed page of the month last laid out.
struct MonthPage {
  std::string labelText = "2006/01";
  bool labelVisible = false;
  std::string fontFace;  // Day.Font as composed
  int fontHeight = 0;    // Day.FontSize as composed
  std::array<DayCell, 42> cells = MakeInitialCells();
  std::array<PictureSlot, SlotCount> slots{};
  PictureBox monthBox;
  std::array<PictureBox, 5> extraBoxes{};  // width and height unused: extras show at their own size

  static std::array<DayCell, 42> MakeInitialCells() {
    std::array<DayCell, 42> cells{};
    for (int i = 0; i < 42; ++i) cells[i].index = i;
    return cells;
  }
};

constexpr int kPageWidth = 455;
constexpr int kPageHeight = 465;

}  // namespace hiyomi
