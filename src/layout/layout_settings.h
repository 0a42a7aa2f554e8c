#pragma once

#include <array>
#include <string>

#include "page_format.h"
#include "picture_crop.h"

namespace hiyomi {

// Every value that describes one calendar layout. Field names follow the
// preset keys: `Day.Col` is day.col, `Add.Top_01` is add.top[0],
// `Month.Pict_01` is month.pictByMonth[0]. Strings hold UTF-8; a crop is
// held parsed (`Month.Crop_01=10,20,300,200`).
struct LayoutSettings {
  struct Month {
    int height = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    std::string pict;                           // Month.Pict, "%M" stands for the month
    std::array<std::string, 12> pictByMonth{};  // Month.Pict_01 .. Month.Pict_12
    int fit = 0;  // Month.Fit: 0 own size, 1 fill the box (cover), 2 whole picture in the box (contain)
    // Month.Fit_01 .. Month.Fit_12: the month's own fit as Month.Fit; below 0
    // (a key the preset does not have) the month takes Month.Fit.
    std::array<int, 12> fitByMonth{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<PictureCrop, 12> cropByMonth{};  // Month.Crop_01 .. Month.Crop_12: the part of the month's picture fitted

    friend bool operator==(const Month&, const Month&) = default;
  };

  struct Day {
    int fontSize = 4;  // Day.FontSize, the day-text font height in pixels
    int text2 = 0;     // Day.Text_2: 0 left, 1 centre, 2 right, -1 no selection
    std::string font;  // Day.Font, face name
    std::string pictBlack;  // weekday background
    std::string pictRed;    // Saturday background
    std::string pictBlue;   // Sunday and holiday background
    int width = 0;
    int top = 0;
    int height = 0;
    int left = 0;
    int line = 0;       // flag: cells framed
    int direction = 0;  // flag: days run down the columns
    int head = 0;       // flag: year-and-month heading shown
    int col = 0;        // cells per row (per column with direction)
    int spacer = 0;     // line feeds ahead of each day text, 0..40
    int space = 0;      // flag: cells ahead of day 1 stay as blank cells
    int str = 0;        // flag: weekday name in the day text
    int strJa = 0;      // flag: that name in Japanese, 日 .. 土, instead of sun .. sat
    int dateStr = 0;    // flag: day number in the day text
    int currentLaw = 0; // flag: holidays by the law in force today
    int fit = 0;        // Day.Fit: 0 own size, 1 background pictures stretched to the cell
    int holidayName = 0;  // flag: the holiday's name as a further line of the day text
    int rokuyo = 0;       // flag: the 六曜 as a further line of the day text
    int weekStart = 0;    // 0: weeks begin on Sunday, 1: on Monday
    int headSize = 0;     // pixel size of the heading; 0 keeps the template font
    int headLeft = 0;     // top-left corner of the heading; both 0 keep the template place
    int headTop = 0;
    int headEra = 0;      // flag: heading "令和9年（2027年）1月"
    std::string anniversaries;  // UTF-8 file of "MM-DD<TAB>label" lines, empty for none
    // The almanac's lines in the day text, after the holiday's name: each
    // item's value is its place among them (1 first, items of one place in
    // this order), 0 leaves it out.
    int solarTerm = 0;    // Day.SolarTerm: the 二十四節気 on its day
    int zassetsu = 0;     // Day.Zassetsu: the 雑節
    int moonPhase = 0;    // Day.MoonPhase: a symbol on the days of the four phases
    int moonAge = 0;      // Day.MoonAge: the moon's age at noon
    int dayKanshi = 0;    // Day.DayKanshi: the day's 干支
    int almanacSize = 0;  // Day.AlmanacSize: pixel size of the almanac's lines; 0 the day font
    int headKanshi = 0;   // Day.HeadKanshi: the year's 干支 in the heading: 0 none, 1 after the year, 2 at the end
    int headZodiac = 0;   // flag Day.HeadZodiac: the year named "ひつじ年" instead of "丁未"
    std::array<std::string, 2> ics{};  // Day.Ics_01, Day.Ics_02: iCalendar files of the family's dates


    friend bool operator==(const Day&, const Day&) = default;
  };

  struct Add {
    std::array<int, 5> top{};
    std::array<int, 5> left{};
    std::array<std::string, 5> pict{};  // "%M" stands for the month
    std::array<int, 5> width{};   // Add.Width_01 ..: the box for a fitted picture, 0 own size
    std::array<int, 5> height{};  // Add.Height_01 ..
    std::array<int, 5> fit{};     // Add.Fit_01 ..: as Month.Fit
    std::array<PictureCrop, 5> crop{};  // Add.Crop_01 ..: the part of a fitted picture fitted

    friend bool operator==(const Add&, const Add&) = default;
  };

  // The cover, a page ahead of January: its picture placed and fitted as
  // the month picture is, and the year's title. A layout without a cover
  // picture has no cover.
  struct Cover {
    std::string pict;  // Cover.Pict, used as it stands
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int fit = 0;       // Cover.Fit: as Month.Fit
    PictureCrop crop;  // Cover.Crop: the part of the picture fitted
    std::string title = "%Y";  // Cover.Title: "%Y" stands for the year; empty for none
    int titleLeft = 24;        // top-left corner of the title
    int titleTop = 16;
    int titleSize = 48;        // pixel height of the title's letters (em)

    friend bool operator==(const Cover&, const Cover&) = default;
  };

  // The months before and after the page's month as small calendars.
  struct Mini {
    int show = 0;  // flag: Mini.Show
    int prevLeft = 0;  // top-left corner of the month before
    int prevTop = 0;
    int nextLeft = 364;  // top-left corner of the month after
    int nextTop = 0;
    int size = 91;  // width of each small month; its seven columns share it

    friend bool operator==(const Mini&, const Mini&) = default;
  };

  Month month;
  Day day;
  Add add;
  PageFormat page;  // Page.Width, Page.Height, Page.Bleed
  Cover cover;
  Mini mini;
  int year = 0;  // year of the exported pages, 2006..2036; never stored in a preset

  friend bool operator==(const LayoutSettings&, const LayoutSettings&) = default;
};

}  // namespace hiyomi
