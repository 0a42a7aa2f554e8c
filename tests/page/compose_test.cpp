/*
 * Composes whole month pages from settings and checks the resulting MonthPage: the kind, text,
 * place and notes of its 42 cells, the heading, and the pictures with their boxes. Most tests
 * start from GridSettings, change a few fields and look at single cells, whose index is the day
 * plus an offset set by the weekday of day one. Where a test composes twice into one page, the
 * second result depends on the first, because some values are cleared and others carried over. A
 * few tests go on to the JSON or the rendered image.
 */
#include "page/compose.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonObject>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "page/page_json.h"
#include "page/render.h"
#include "page_test_support.h"

namespace hiyomi {
namespace {

using test::GridSettings;
using test::PictureFolder;
using test::SolidImage;

// Starts from a fresh page, so nothing carries over from an earlier month. Tests about carrying
// over call ComposeMonthPage on their own page instead.
MonthPage Composed(const LayoutSettings& settings, int year, int month) {
  MonthPage page;
  // EXPECT and not ASSERT: gtest's fatal assertions return without a value and do not compile in a
  // function that returns one. After a failure the caller still gets the page and goes on.
  EXPECT_TRUE(ComposeMonthPage(page, settings, year, month));
  return page;
}

// Sets the time zone for the life of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The value is copied into a string at once, since the setenv below may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // The C library keeps the zone it has already read; tzset makes it read TZ again. The
    // destructor needs the same call after putting the old value back.
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  // Empty optional means TZ was not set at all, which is different from TZ set to an empty string;
  // the destructor unsets it only in the first case.
  std::optional<std::string> old_;
};

class ComposeInTimeZone : public testing::TestWithParam<const char*> {
 protected:
  // As a member it is built before the test body runs and destroyed after it, so the whole
  // composition happens in the zone and the next test finds the old one again.
  ScopedTimeZone zone_{GetParam()};
};

TEST_P(ComposeInTimeZone, January2007WithSpacesAheadOfDayOne) {
  LayoutSettings settings = GridSettings();
  settings.day.str = 1;
  settings.day.dateStr = 1;
  // The spacer puts one empty line ahead of the day number: the texts below begin with a newline,
  // while those in WeeksFromMonday, without it, begin with the number.
  settings.day.spacer = 1;
  const MonthPage page = Composed(settings, 2007, 1);

  EXPECT_EQ(page.labelText, "2007年 01月");
  EXPECT_EQ(page.year, 2007);
  EXPECT_EQ(page.month, 1);

  // Cell 0 is a blank cell in the Sunday column, shown with an empty text.
  EXPECT_EQ(page.cells[0].kind, CellKind::Blank);
  EXPECT_TRUE(page.cells[0].backgroundVisible);
  EXPECT_TRUE(page.cells[0].textVisible);
  EXPECT_EQ(page.cells[0].text, "");

  // Days 1 to 31 in cells 1 to 31.
  EXPECT_EQ(page.cells[1].text, "\n1\n\nmon");
  EXPECT_EQ(page.cells[31].text, "\n31\n\nwed");
  for (int h = 1; h <= 31; ++h) {
    EXPECT_TRUE(page.cells[h].textVisible) << h;
    EXPECT_TRUE(page.cells[h].backgroundVisible) << h;
  }
  EXPECT_EQ(page.cells[1].kind, CellKind::SundayOrHoliday);  // New Year's Day
  EXPECT_EQ(page.cells[2].kind, CellKind::Weekday);
  EXPECT_EQ(page.cells[6].kind, CellKind::Saturday);
  EXPECT_EQ(page.cells[7].kind, CellKind::SundayOrHoliday);
  EXPECT_EQ(page.cells[8].kind, CellKind::SundayOrHoliday);  // Coming of Age Day

  // Cells 32 to 34 fill the last row with their background only.
  for (int h = 32; h <= 34; ++h) {
    // The kind stays Weekday in the whole filler, also in cell 34, which stands in the Saturday
    // column (34 mod 7 = 6). Only real dates are coloured as Saturday or holiday.
    EXPECT_EQ(page.cells[h].kind, CellKind::Weekday) << h;
    EXPECT_FALSE(page.cells[h].textVisible) << h;
    EXPECT_TRUE(page.cells[h].backgroundVisible) << h;
    EXPECT_EQ(page.cells[h].text, "") << h;
  }
  // 35 mod 7 = 0 closed the grid.
  for (int h = 35; h < 42; ++h) {
    EXPECT_EQ(page.cells[h].kind, CellKind::Blank) << h;
    EXPECT_FALSE(page.cells[h].textVisible) << h;
    EXPECT_FALSE(page.cells[h].backgroundVisible) << h;
  }

  // Rows of 7 places from (10, 100), 60 x 50 apart.
  EXPECT_EQ(page.cells[0].x, 10);
  EXPECT_EQ(page.cells[0].y, 100);
  // Cell 9 is column 9 mod 7 = 2 in row 9 / 7 = 1, so x = 10 + 2 * 60 = 130 and y = 100 + 1 * 50 =
  // 150.
  EXPECT_EQ(page.cells[9].x, 130);
  EXPECT_EQ(page.cells[9].y, 150);
  EXPECT_EQ(page.cells[41].x, 370);
  EXPECT_EQ(page.cells[41].y, 350);
  EXPECT_EQ(page.cells[9].width, 60);
  EXPECT_EQ(page.cells[9].height, 50);
}

TEST_P(ComposeInTimeZone, WalksEveryDayOfMonthsWithClockChanges) {
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  for (int month = 1; month <= 12; ++month) {
    const MonthPage page = Composed(settings, 2007, month);
    int day = 0;
    for (const DayCell& cell : page.cells) {
      // Blank cells ahead of day one have a visible but empty text, and the filler after the last
      // day has none showing. Skipping both leaves the days, which must then count up from 1
      // without a gap or a repeat.
      if (cell.textVisible && !cell.text.empty()) {
        ++day;
        EXPECT_EQ(cell.text, std::to_string(day)) << "month " << month;
      }
    }
    // The count catches a month that stops early or runs on, which the numbering alone would let
    // pass. 2007 is no leap year, so February has 28 days.
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    EXPECT_EQ(day, lengths[month - 1]) << "month " << month;
  }
}

// Samoa skipped 30 December 2011 when it moved across the date line; the
// page shows Japan's calendar all the same.
TEST_P(ComposeInTimeZone, December2011HasEveryDayAndItsHolidays) {
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  settings.day.space = 1;
  const MonthPage page = Composed(settings, 2011, 12);
  // 1 December 2011 was a Thursday: day d sits in cell d + 3.
  for (int day = 1; day <= 31; ++day) {
    EXPECT_EQ(page.cells[day + 3].text, std::to_string(day)) << day;
  }
  // Cell 26 is in the Friday column (26 mod 7 = 5), so its kind can only come from the holiday.
  // The 30th, also a Friday, stays a Weekday, and the 31st falls in the Saturday column; a skipped
  // date would shift both.
  EXPECT_EQ(page.cells[23 + 3].kind, CellKind::SundayOrHoliday);  // Emperor's Birthday, a Friday
  EXPECT_EQ(page.cells[30 + 3].kind, CellKind::Weekday);
  EXPECT_EQ(page.cells[31 + 3].kind, CellKind::Saturday);
}

// The zones lie on both sides of UTC. New York has days of 23 and 25 hours, Lord Howe moves its
// clock by half an hour, and Kiritimati is 14 hours ahead of UTC, so a walk through the month by
// local clock time would go wrong in some of them.
INSTANTIATE_TEST_SUITE_P(Zones, ComposeInTimeZone,
                         testing::Values("Asia/Tokyo", "UTC", "America/New_York", "Australia/Lord_Howe",
                                         "Pacific/Apia", "Pacific/Kiritimati"));

// May 2027 begins on a Saturday: in weeks from Monday it stands in the
// sixth column, and the Sunday after it in the seventh.
TEST(ComposeMonthPage, WeeksFromMonday) {
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  settings.day.str = 1;
  // With 1 the week begins on Monday, so a Saturday stands 5 places in and day d sits in cell d +
  // 4: the 1st in cell 5, the 3rd in cell 7, the 31st in cell 35.
  settings.day.weekStart = 1;
  const MonthPage page = Composed(settings, 2027, 5);
  EXPECT_EQ(page.weekStart, 1);
  EXPECT_EQ(page.cells[4].kind, CellKind::Blank);
  EXPECT_EQ(page.cells[5].text, "1\n\nsat");
  EXPECT_EQ(page.cells[5].kind, CellKind::Saturday);
  EXPECT_EQ(page.cells[6].text, "2\n\nsun");
  EXPECT_EQ(page.cells[7].text, "3\n\nmon");
  EXPECT_EQ(page.cells[7].kind, CellKind::SundayOrHoliday);  // Constitution Memorial Day
  EXPECT_EQ(page.cells[35].text, "31\n\nmon");
  // The Sunday picture goes to the Sunday column, the Saturday picture to the Saturday column.
  EXPECT_EQ(BackgroundSlotFor(6, page.cells[6].kind, page.weekStart), SundaySlot);
  EXPECT_EQ(BackgroundSlotFor(12, page.cells[12].kind, page.weekStart), SaturdaySlot);
  // Cell 0 is a blank in the Monday column and takes the weekday picture, although no day stands
  // there.
  EXPECT_EQ(BackgroundSlotFor(0, page.cells[0].kind, page.weekStart), WeekdaySlot);
}

TEST(ComposeMonthPage, NotesHeadingAndAnniversaries) {
  PictureFolder folder;
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  settings.day.holidayName = 1;
  settings.day.rokuyo = 1;
  settings.day.headEra = 1;
  settings.day.headSize = 14;
  settings.day.headLeft = 5;
  settings.day.headTop = 6;
  // The third line is bad on purpose: it must give one notice with its line number and leave the
  // two good lines in force.
  settings.day.anniversaries = folder.Write("days.txt", "05-10\t結婚記念日\tred\n05-03\t旅行\nbad line\n");
  const MonthPage page = Composed(settings, 2027, 5);
  // 1 May 2027 is a Saturday: day d in cell d + 5.
  EXPECT_EQ(page.cells[3 + 5].notes, (std::vector<std::string>{"大安", "憲法記念日", "旅行"}));
  EXPECT_EQ(page.cells[6 + 5].notes, std::vector<std::string>{"仏滅"});
  EXPECT_EQ(page.cells[10 + 5].notes, (std::vector<std::string>{"友引", "結婚記念日"}));
  // 10 May 2027 is an ordinary Monday; the word red in its line alone gives it the holiday kind.
  EXPECT_EQ(page.cells[10 + 5].kind, CellKind::SundayOrHoliday);
  EXPECT_EQ(page.cells[11 + 5].kind, CellKind::Weekday);
  EXPECT_TRUE(page.cells[0].notes.empty());
  EXPECT_EQ(page.labelText, "令和9年（2027年）5月");
  EXPECT_EQ(page.labelPixelSize, 14);
  EXPECT_EQ(page.labelLeft, 5);
  EXPECT_EQ(page.labelTop, 6);
  // ASSERT stops the test here if the list is empty, since the next line reads its first element.
  ASSERT_EQ(page.notices.size(), 1u);
  EXPECT_NE(page.notices[0].find("line 3"), std::string::npos);

  // Without the settings a later composition clears what the earlier one set.
  MonthPage again = page;
  ASSERT_TRUE(ComposeMonthPage(again, GridSettings(), 2027, 5));
  EXPECT_TRUE(again.cells[3 + 5].notes.empty());
  EXPECT_TRUE(again.notices.empty());
  EXPECT_EQ(again.labelText, "2027年 05月");
}

// February 2027 begins on a Monday: day d in cell d. 節分 falls on the 3rd,
// 立春 on the 4th, 新月 on the 7th; 2027 is a 丁未 year.
LayoutSettings AlmanacSettings(const PictureFolder& folder) {
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  settings.day.holidayName = 1;
  settings.day.solarTerm = 1;
  settings.day.zassetsu = 2;
  settings.day.moonPhase = 3;
  settings.day.almanacSize = 9;
  settings.day.headKanshi = 2;
  settings.day.ics[1] = folder.Write(
      "family.ics",
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20200203\r\nRRULE:FREQ=YEARLY\r\n"
      "SUMMARY:はるとの誕生日\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  return settings;
}

TEST(ComposeMonthPage, TheAlmanacAndTheFamilysDatesInTheCells) {
  PictureFolder folder;
  const MonthPage page = Composed(AlmanacSettings(folder), 2027, 2);
  EXPECT_EQ(page.cells[3].notes, (std::vector<std::string>{"はるとの誕生日", "節分"}));
  // The sizes run parallel to the notes: 0 for the line from the calendar file, and almanacSize,
  // here 9, for the almanac's 節分.
  EXPECT_EQ(page.cells[3].noteSizes, (std::vector<int>{0, 9}));
  EXPECT_EQ(page.cells[4].notes, std::vector<std::string>{"立春"});
  EXPECT_EQ(page.cells[7].notes, std::vector<std::string>{"●"});
  EXPECT_EQ(page.cells[11].notes, std::vector<std::string>{"建国記念の日"});
  // A day without an almanac line gets no list of sizes at all, not a list of zeros. The JSON
  // follows this and leaves the key out.
  EXPECT_TRUE(page.cells[11].noteSizes.empty());
  EXPECT_EQ(page.labelText, "2027年 02月 丁未");
  EXPECT_TRUE(page.notices.empty());

  const QJsonArray cells = MonthPageToJson(page)["cells"].toArray();
  EXPECT_EQ(cells[3].toObject()["notes"].toArray(), (QJsonArray{"はるとの誕生日", "節分"}));
  EXPECT_EQ(cells[3].toObject()["noteSizes"].toArray(), (QJsonArray{0, 9}));
  EXPECT_FALSE(cells[11].toObject().contains("noteSizes"));

  // Without the keys the page is as it always was.
  MonthPage again = page;
  ASSERT_TRUE(ComposeMonthPage(again, GridSettings(), 2027, 2));
  EXPECT_TRUE(again.cells[3].notes.empty());
  EXPECT_TRUE(again.cells[3].noteSizes.empty());
  EXPECT_EQ(again.labelText, "2027年 02月");

  // An almanac line the day has already is not repeated.
  LayoutSettings named = AlmanacSettings(folder);
  named.day.anniversaries = folder.Write("days.txt", "02-03\t節分\n");
  const MonthPage setsubun = Composed(named, 2027, 2);
  // 節分 now comes from the anniversaries, which stand ahead of the calendar file's events. The
  // almanac's own 節分 is dropped as a repeat, so no line with a size of its own is left and
  // noteSizes is empty.
  EXPECT_EQ(setsubun.cells[3].notes, (std::vector<std::string>{"節分", "はるとの誕生日"}));
  EXPECT_TRUE(setsubun.cells[3].noteSizes.empty());
}

// A file that cannot be read, or an event in it, is named with the reason
// and the line, and the page is composed with everything else.
TEST(ComposeMonthPage, ABadICalendarFileIsReportedAndThePageStillComposed) {
  PictureFolder folder;
  LayoutSettings settings = AlmanacSettings(folder);
  // The date that cannot be parsed is on the file's fourth line, which the notice has to name
  // after the path.
  settings.day.ics[0] = folder.Write(
      "broken.ics", "BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART:2027XX01\nEND:VEVENT\nEND:VCALENDAR\n");
  MonthPage page;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 2));
  ASSERT_EQ(page.notices.size(), 1u);
  EXPECT_NE(page.notices[0].find(settings.day.ics[0] + ", line 4: "), std::string::npos) << page.notices[0];
  EXPECT_EQ(page.cells[3].text, "3");
  EXPECT_EQ(page.cells[3].notes, (std::vector<std::string>{"はるとの誕生日", "節分"}));

  const std::string fifo = folder.path("pipe.ics");
  // Opening a pipe for reading normally waits until somebody writes to it, and nobody does here.
  // If ComposeMonthPage opened it like a plain file, the test would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  settings.day.ics[0] = fifo;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 2));
  // Still one notice: the page is the same object as before, so the notice about broken.ics has to
  // be gone and only the pipe's left.
  ASSERT_EQ(page.notices.size(), 1u);
  EXPECT_NE(page.notices[0].find(fifo), std::string::npos) << page.notices[0];
  EXPECT_EQ(page.cells[4].notes, std::vector<std::string>{"立春"});
}

TEST(ComposeMonthPage, January2007WithoutSpaces) {
  LayoutSettings settings = GridSettings();
  // Without spaces the cells ahead of day one are Hidden instead of Blank, and every cell moves
  // forward by their number. Here that is one, so cell h takes place h - 1.
  settings.day.space = 0;
  settings.day.dateStr = 1;
  const MonthPage page = Composed(settings, 2007, 1);

  EXPECT_EQ(page.cells[0].kind, CellKind::Hidden);
  EXPECT_FALSE(page.cells[0].textVisible);
  EXPECT_FALSE(page.cells[0].backgroundVisible);
  // Place -1 stays in the first row, one column to the left of the grid: x = 10 - 60 = -50 while y
  // is still 100. A hidden cell keeps a place even though nothing of it shows.
  EXPECT_EQ(page.cells[0].x, 10 - 60);  // position -1
  EXPECT_EQ(page.cells[0].y, 100);

  // Day 1 takes the top-left place.
  EXPECT_EQ(page.cells[1].text, "1");
  EXPECT_EQ(page.cells[1].x, 10);
  EXPECT_EQ(page.cells[1].y, 100);
  // The last row: days 29 to 31, three background-only places, one empty.
  EXPECT_EQ(page.cells[29].x, 10);
  EXPECT_EQ(page.cells[29].y, 300);
  for (int h = 32; h <= 34; ++h) {
    EXPECT_EQ(page.cells[h].kind, CellKind::Weekday);
    EXPECT_TRUE(page.cells[h].backgroundVisible);
    EXPECT_EQ(page.cells[h].y, 300);
  }
  // The grid still closes by the cell's index, 35 mod 7 = 0, and not by its place. Cell 35 has
  // place 34, the last of the fifth row, and that place stays empty.
  EXPECT_EQ(page.cells[35].kind, CellKind::Hidden);
  EXPECT_FALSE(page.cells[35].backgroundVisible);
  EXPECT_EQ(page.cells[35].x, 10 + 6 * 60);
  EXPECT_EQ(page.cells[35].y, 300);
}

TEST(ComposeMonthPage, MarchEndingOnSaturdayClosesTheGridThere) {
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  const MonthPage page = Composed(settings, 2007, 3);
  // 1 March 2007 is a Thursday, so four blanks come first and day d sits in cell d + 3. The 31st
  // lands in cell 34, the last of its row, and no filler is needed.
  for (int h = 0; h < 4; ++h) EXPECT_EQ(page.cells[h].kind, CellKind::Blank) << h;
  EXPECT_EQ(page.cells[4].text, "1");
  EXPECT_EQ(page.cells[34].text, "31");
  EXPECT_EQ(page.cells[34].kind, CellKind::Saturday);
  EXPECT_EQ(page.cells[24].kind, CellKind::SundayOrHoliday);  // Vernal Equinox Day, a Wednesday
  for (int h = 35; h < 42; ++h) {
    EXPECT_EQ(page.cells[h].kind, CellKind::Blank) << h;
    EXPECT_FALSE(page.cells[h].backgroundVisible) << h;
  }
}

TEST(ComposeMonthPage, DecemberStartingOnSaturdayFillsTheSixthRow) {
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  const MonthPage page = Composed(settings, 2007, 12);
  // 1 December 2007 is a Saturday, so day d sits in cell d + 5. The 31st is in cell 36, the second
  // of the sixth row, and the filler runs to the last cell, 41.
  EXPECT_EQ(page.cells[5].kind, CellKind::Blank);
  EXPECT_EQ(page.cells[6].text, "1");
  EXPECT_EQ(page.cells[36].text, "31");
  // Cell 29 is Monday the 24th, since the 23rd, a holiday, fell on a Sunday that year.
  EXPECT_EQ(page.cells[29].kind, CellKind::SundayOrHoliday);  // substitute holiday of 23 December
  for (int h = 37; h < 42; ++h) {
    EXPECT_EQ(page.cells[h].kind, CellKind::Weekday) << h;
    EXPECT_TRUE(page.cells[h].backgroundVisible) << h;
    EXPECT_FALSE(page.cells[h].textVisible) << h;
  }
}

TEST(ComposeMonthPage, DaysDownTheColumns) {
  LayoutSettings settings = GridSettings();
  settings.day.direction = 1;
  settings.day.str = 1;
  settings.day.dateStr = 1;
  const MonthPage page = Composed(settings, 2007, 1);
  // With direction 1 the quotient and the remainder change roles: cell 9 is in column 9 / 7 = 1
  // and row 9 mod 7 = 2.
  EXPECT_EQ(page.cells[9].x, 10 + 1 * 60);
  EXPECT_EQ(page.cells[9].y, 100 + 2 * 50);
  // In this direction number and name share one line. The part ahead of the name is always seven
  // characters wide, so " 1" is followed by five spaces and " 10" by four, and the names line up.
  EXPECT_EQ(page.cells[1].text, " 1     mon");
  EXPECT_EQ(page.cells[10].text, " 10    wed");
}

TEST(ComposeMonthPage, FiveColumnsLetNamesAndColumnsFollowTheCellIndex) {
  // June 2007 begins on a Friday: f = 5 mod 5 = 0.
  LayoutSettings settings = GridSettings();
  settings.day.col = 5;
  settings.day.str = 1;
  settings.day.dateStr = 1;
  const MonthPage page = Composed(settings, 2007, 6);
  // The name comes from the cell's index counted in sevens, not from the date: cell 0 reads sun
  // although 1 June 2007 is a Friday. The kind does follow the date, so this cell is a Weekday and
  // cell 1, the 2nd, a Saturday.
  EXPECT_EQ(page.cells[0].text, "1\n\nsun");
  EXPECT_EQ(page.cells[0].kind, CellKind::Weekday);
  EXPECT_EQ(page.cells[1].kind, CellKind::Saturday);
  EXPECT_EQ(page.cells[7].x, 10 + 2 * 60);
  EXPECT_EQ(page.cells[7].y, 100 + 1 * 50);
  // 30 days fill six rows of five; the grid closes after cell 29.
  EXPECT_EQ(page.cells[29].text, "30\n\nmon");
  for (int h = 30; h < 42; ++h) EXPECT_FALSE(page.cells[h].backgroundVisible) << h;
}

TEST(ComposeMonthPage, AlignmentFromTheSelectorOrAsItWas) {
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  // One page serves all the compositions below, because a selector outside 0 to 2 leaves the
  // alignment the page already has. With a fresh page each time there would be nothing to keep.
  MonthPage page;
  settings.day.text2 = 2;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 1));
  EXPECT_EQ(page.cells[5].alignment, TextAlignment::Right);
  // Both -1 and 7 are out of range, so the Right set by the first composition has to survive them.
  settings.day.text2 = -1;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 2));
  EXPECT_EQ(page.cells[5].alignment, TextAlignment::Right);
  settings.day.text2 = 7;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 2));
  EXPECT_EQ(page.cells[5].alignment, TextAlignment::Right);
  settings.day.text2 = 0;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 2));
  EXPECT_EQ(page.cells[5].alignment, TextAlignment::Left);
  settings.day.text2 = 1;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 2));
  EXPECT_EQ(page.cells[5].alignment, TextAlignment::Center);
}

TEST(ComposeMonthPage, FrameFontAndHeadingFromTheSettings) {
  LayoutSettings settings = GridSettings();
  settings.day.line = 1;
  settings.day.head = 1;
  settings.day.font = "HG丸ｺﾞｼｯｸM-PRO";
  settings.day.fontSize = 20;
  MonthPage page = Composed(settings, 2010, 11);
  EXPECT_EQ(page.labelText, "2010年 11月");
  EXPECT_TRUE(page.labelVisible);
  EXPECT_EQ(page.fontFace, "HG丸ｺﾞｼｯｸM-PRO");
  EXPECT_EQ(page.fontHeight, 20);
  for (const DayCell& cell : page.cells) EXPECT_TRUE(cell.framed);

  settings.day.line = 2;  // only 1 frames the cells
  settings.day.head = 0;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2010, 12));
  EXPECT_FALSE(page.labelVisible);
  for (const DayCell& cell : page.cells) EXPECT_FALSE(cell.framed);
}

TEST(ComposeMonthPage, HolidaysFollowTheChosenLaw) {
  // July 2020: the 2007 rules keep Marine Day on the third Monday (20th);
  // the law in force moved it to the 23rd for that year.
  LayoutSettings settings = GridSettings();
  settings.day.currentLaw = 0;
  MonthPage page = Composed(settings, 2020, 7);
  // 1 July 2020 is a Wednesday, so day d sits in cell d + 2: the 20th in cell 22 and the 23rd in
  // cell 25.
  EXPECT_EQ(page.cells[22].kind, CellKind::SundayOrHoliday);
  EXPECT_EQ(page.cells[25].kind, CellKind::Weekday);
  settings.day.currentLaw = 1;
  page = Composed(settings, 2020, 7);
  EXPECT_EQ(page.cells[22].kind, CellKind::Weekday);
  EXPECT_EQ(page.cells[25].kind, CellKind::SundayOrHoliday);
}

TEST(ComposeMonthPage, ColumnsBelowOneLeaveThePageAsItWas) {
  LayoutSettings settings = GridSettings();
  settings.day.dateStr = 1;
  MonthPage page = Composed(settings, 2007, 1);
  // The JSON text is a snapshot of the page. Comparing it after each refused call shows that
  // ComposeMonthPage checks its input before it changes anything the JSON holds.
  const QByteArray before = MonthPageJsonText(page);
  for (int col : {0, -3}) {
    settings.day.col = col;
    EXPECT_FALSE(ComposeMonthPage(page, settings, 2007, 5));
    EXPECT_EQ(MonthPageJsonText(page), before);
  }
  // A valid column count again, so that the month is the only reason left for the refusals below.
  settings.day.col = 7;
  EXPECT_FALSE(ComposeMonthPage(page, settings, 2007, 13));
  EXPECT_FALSE(ComposeMonthPage(page, settings, 2007, 0));
  EXPECT_EQ(MonthPageJsonText(page), before);
}

TEST(ComposeMonthPage, FarOffPlacesDoNotOverflow) {
  LayoutSettings settings = GridSettings();
  settings.day.left = 2147483000;
  settings.day.width = 2147483647;
  settings.day.top = -2147483000;
  settings.day.height = 2147483647;
  const MonthPage page = Composed(settings, 2007, 1);
  // Cell 41 is in column 6, and 2147483000 + 6 * 2147483647 is far beyond an int, so x stops at
  // the largest one. Cell 0 is in row 0, has nothing added and keeps its top exactly.
  EXPECT_EQ(page.cells[41].x, 2147483647);
  EXPECT_EQ(page.cells[0].y, -2147483000);
}

class ComposePictures : public testing::Test {
 protected:
  PictureFolder folder_;
};

TEST_F(ComposePictures, MonthMarkAndVisibilityByPathText) {
  folder_.Save("month03.png", SolidImage(30, 20, Qt::red));
  folder_.Save("extra03.png", SolidImage(10, 10, Qt::green));
  LayoutSettings settings = GridSettings();
  settings.month.pict = folder_.path("month%M.png");
  settings.month.left = 5;
  settings.month.top = 6;
  settings.month.width = 300;
  settings.month.height = 200;
  settings.add.pict[0] = folder_.path("extra%M.png");
  // Two marks in one path and no such file: this one entry covers both the replacement of the
  // first mark alone and a picture that fails to load.
  settings.add.pict[2] = folder_.path("%M/%M-missing.png");
  settings.add.left[2] = 40;
  settings.add.top[2] = 50;
  settings.day.pictBlack = folder_.path("weekday%M.png");
  const MonthPage page = Composed(settings, 2007, 3);

  const PictureSlot& month = page.pictureSlots[MonthSlot];
  EXPECT_EQ(month.requestedPath, folder_.path("month03.png"));
  EXPECT_TRUE(month.loaded());
  EXPECT_EQ(month.ownSize(), QSize(30, 20));
  EXPECT_TRUE(page.monthBox.visible);
  EXPECT_EQ(page.monthBox.x, 5);
  EXPECT_EQ(page.monthBox.y, 6);
  EXPECT_EQ(page.monthBox.width, 300);
  EXPECT_EQ(page.monthBox.height, 200);

  EXPECT_TRUE(page.pictureSlots[ExtraSlot1].loaded());
  EXPECT_TRUE(page.extraBoxes[0].visible);
  // Entry 1 has no path, and that alone hides its box. Entry 2 has a path without a file, and its
  // box stays visible.
  EXPECT_FALSE(page.extraBoxes[1].visible);
  // A missing file does not hide its picture; only the first mark is replaced.
  EXPECT_EQ(page.pictureSlots[ExtraSlot1 + 2].requestedPath, folder_.path("03/%M-missing.png"));
  EXPECT_FALSE(page.pictureSlots[ExtraSlot1 + 2].loaded());
  EXPECT_TRUE(page.extraBoxes[2].visible);
  EXPECT_EQ(page.extraBoxes[2].x, 40);
  EXPECT_EQ(page.extraBoxes[2].y, 50);
  // Background paths are used as they stand.
  EXPECT_EQ(page.pictureSlots[WeekdaySlot].requestedPath, folder_.path("weekday%M.png"));
}

// A month whose picture cannot be read shows none, not the month before's,
// and its box says so.
TEST_F(ComposePictures, AFailedLoadLeavesTheBoxEmptyAndMarked) {
  folder_.Save("m06.png", SolidImage(30, 20, Qt::red));
  LayoutSettings settings = GridSettings();
  settings.month.pict = folder_.path("m%M.png");
  settings.month.width = 100;
  settings.month.height = 50;
  MonthPage page = Composed(settings, 2027, 6);
  ASSERT_TRUE(page.pictureSlots[MonthSlot].loaded());
  EXPECT_FALSE(page.monthBox.missing);

  // The same page again, so June's picture is still in the slot when July's load fails. The rule
  // is left at its default, which clears the slot.
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 7));
  const PictureSlot& july = page.pictureSlots[MonthSlot];
  EXPECT_FALSE(july.loaded());
  EXPECT_TRUE(july.path.empty());
  // requestedPath names the file that was asked for, and path the one whose picture is held. After
  // this failure the first is set and the second empty.
  EXPECT_EQ(july.requestedPath, folder_.path("m07.png"));
  EXPECT_FALSE(july.failure.empty());
  EXPECT_TRUE(page.monthBox.visible);
  EXPECT_TRUE(page.monthBox.missing);
  EXPECT_TRUE(page.monthBox.drawn.isEmpty());
  // June's picture, 30 x 20 from the page's corner, would have coloured this pixel red; white
  // shows that nothing was drawn.
  EXPECT_EQ(RenderMonthPage(page).pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(ComposePictures, AFailedLoadKeepsLastMonthsPictureWhenAsked) {
  folder_.Save("m01.png", SolidImage(30, 20, Qt::red));
  LayoutSettings settings = GridSettings();
  settings.month.pict = folder_.path("m%M.png");
  MonthPage page = Composed(settings, 2007, 1);
  // The cache key stands for the image's contents, so finding the same key later shows that
  // January's picture was kept as it was and not loaded again.
  const qint64 january = page.pictureSlots[MonthSlot].picture.cacheKey();

  constexpr MissingPictureRule kKeep = MissingPictureRule::KeepEarlier;
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 2, nullptr, kPageDpi, kKeep));
  const PictureSlot& month = page.pictureSlots[MonthSlot];
  EXPECT_TRUE(month.loaded());
  EXPECT_EQ(month.picture.cacheKey(), january);
  // Under KeepEarlier the two paths part: path still names January's file while requestedPath
  // names February's. The box is marked missing even though it has a picture to show.
  EXPECT_EQ(month.path, folder_.path("m01.png"));
  EXPECT_EQ(month.requestedPath, folder_.path("m02.png"));
  EXPECT_TRUE(page.monthBox.missing);

  settings.month.pict.clear();
  ASSERT_TRUE(ComposeMonthPage(page, settings, 2007, 3, nullptr, kPageDpi, kKeep));
  // Without a path the box is hidden and nothing counts as missing, but the slot still holds
  // January's picture. Under this rule a loaded slot does not mean a visible box.
  EXPECT_FALSE(page.monthBox.visible);
  EXPECT_FALSE(page.monthBox.missing);
  EXPECT_TRUE(page.pictureSlots[MonthSlot].loaded());
}

// A month's own picture (Month.Pict_NN) stands in for the pattern in that
// month alone, and shows the box also without a pattern.
TEST_F(ComposePictures, AMonthsOwnPictureOverridesThePattern) {
  folder_.Save("m05.png", SolidImage(30, 20, Qt::red));
  folder_.Save("m07.png", SolidImage(31, 21, Qt::red));
  const std::string own = folder_.Save("july.png", SolidImage(40, 10, Qt::blue));
  struct Case {
    const char* pattern;
    int month;
    std::string path;
    QSize size;
  };
  // July has its own picture and takes it with or without a pattern, May only follows the pattern.
  // In the last case there is neither, so the box is hidden, and that is no failure.
  const Case cases[] = {
      {"m%M.png", 5, folder_.path("m05.png"), {30, 20}},
      {"m%M.png", 7, own, {40, 10}},
      {"", 7, own, {40, 10}},
      {"", 5, "", {0, 0}},
  };
  for (const Case& c : cases) {
    LayoutSettings settings = GridSettings();
    // An empty pattern has to stay empty. Joined to the folder it would become a path, and a path
    // makes the box visible.
    settings.month.pict = c.pattern[0] != '\0' ? folder_.path(c.pattern) : std::string();
    // The array counts months from 0, so July is entry 6. The same holds for fitByMonth and
    // cropByMonth below.
    settings.month.pictByMonth[6] = own;
    const MonthPage page = Composed(settings, 2027, c.month);
    const PictureSlot& slot = page.pictureSlots[MonthSlot];
    EXPECT_EQ(slot.requestedPath, c.path) << c.pattern << " " << c.month;
    EXPECT_EQ(slot.ownSize(), c.size) << c.pattern << " " << c.month;
    EXPECT_EQ(page.monthBox.visible, !c.path.empty()) << c.pattern << " " << c.month;
    EXPECT_TRUE(slot.failure.empty()) << slot.failure;
  }
}

// Month.Fit_NN frames its month; without it the month takes Month.Fit.
TEST_F(ComposePictures, AMonthsOwnFitFallsBackToTheCommonOne) {
  LayoutSettings settings = GridSettings();
  settings.month.pict = folder_.Save("wide.png", SolidImage(400, 100, Qt::red));
  settings.month.width = 100;
  settings.month.height = 100;
  settings.month.fit = 2;
  settings.month.fitByMonth[6] = 1;
  // 0 is a choice of its own, the picture's own size, and does not mean unset: August keeps it
  // although the common fit is 2. June has no entry and falls back to that 2.
  settings.month.fitByMonth[7] = 0;
  struct Case {
    int month;
    PictureFit fit;
    QRect drawn;
  };
  // The picture is 400 x 100 and the box 100 x 100. Contain scales by a quarter to 100 x 25 and
  // centres it, (100 - 25) / 2 = 37.5, cut to 37. Cover fills the box, and the own size runs past
  // it.
  for (const Case c : {Case{6, PictureFit::Contain, {0, 37, 100, 25}}, Case{7, PictureFit::Cover, {0, 0, 100, 100}},
                       Case{8, PictureFit::OwnSize, {0, 0, 400, 100}}}) {
    const MonthPage page = Composed(settings, 2027, c.month);
    EXPECT_EQ(page.monthBox.fit, c.fit) << c.month;
    EXPECT_EQ(page.monthBox.drawn, c.drawn) << c.month;
  }
}

// A portrait photo whose crop holds its top keeps the top in a wide box:
// only the crop is decoded, and the box shows the top's colour.
TEST_F(ComposePictures, ACropKeepsItsPartOfThePhotoInTheBox) {
  QImage portrait = SolidImage(300, 400, Qt::blue);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 300; ++x) portrait.setPixel(x, y, qRgb(255, 0, 0));
  }
  const std::string photo = folder_.Save("portrait.png", portrait);
  LayoutSettings settings = GridSettings();
  settings.month.pict = photo;
  settings.month.width = 300;
  settings.month.height = 100;
  settings.month.fit = 1;
  settings.month.cropByMonth[6] = {0, 0, 300, 100};
  settings.add.pict[0] = photo;
  settings.add.top[0] = 200;
  settings.add.width[0] = 100;
  settings.add.height[0] = 100;
  settings.add.fit[0] = 2;
  // The crop asks for rows 300 to 499 of a photo with 400 rows. It is cut to the photo, so the
  // source below has 100 rows and not 200.
  settings.add.crop[0] = {0, 300, 300, 200};

  const MonthPage june = Composed(settings, 2027, 6);
  // June has no crop, so cover takes the middle: the box has the photo's full width and needs 100
  // of its 400 rows, from (400 - 100) / 2 = 150. That band is all blue.
  EXPECT_EQ(june.monthBox.source, QRect(0, 150, 300, 100));
  EXPECT_EQ(RenderMonthPage(june).pixel(150, 50), qRgb(0, 0, 255));

  const MonthPage july = Composed(settings, 2027, 7);
  EXPECT_EQ(july.monthBox.source, QRect(0, 0, 300, 100));
  // held is the part of the photo that was decoded, here the crop and nothing else.
  EXPECT_EQ(july.pictureSlots[MonthSlot].held(), QRect(0, 0, 300, 100));
  EXPECT_EQ(RenderMonthPage(july).pixel(150, 50), qRgb(255, 0, 0));
  // The extra picture's crop, contained: its bottom half, whole.
  EXPECT_EQ(july.extraBoxes[0].source, QRect(0, 300, 300, 100));
  // 300 x 100 contained in 100 x 100 becomes 100 x 33, and the space above it is about 33, added
  // to the box's top at 200.
  EXPECT_EQ(july.extraBoxes[0].drawn, QRect(0, 233, 100, 33));
}

TEST_F(ComposePictures, LargePicturesAreDecodedWhereTheyLand) {
  folder_.Save("big.png", test::PatternImage(1200, 900));
  LayoutSettings settings = GridSettings();
  settings.month.pict = folder_.path("big.png");
  settings.month.left = -100;
  settings.month.top = 20;
  settings.day.pictBlue = folder_.path("big.png");
  const MonthPage page = Composed(settings, 2007, 1);

  const PictureSlot& month = page.pictureSlots[MonthSlot];
  EXPECT_EQ(month.ownSize(), QSize(1200, 900));
  // The box begins 100 left of the page, so the first 100 columns never show and are not decoded.
  // What is left ends at the page's edges: 455 wide, and 465 - 20 = 445 high.
  EXPECT_EQ(month.offset, QPoint(100, 0));
  EXPECT_EQ(month.picture.size(), QSize(455, 445));

  // The Sunday picture lands at cells 0, 1, 7, 8, 14, 21 and 28 (x 10 or
  // 70, y 100 to 300): the part from (0, 0) to (445, 365).
  const PictureSlot& sunday = page.pictureSlots[SundaySlot];
  EXPECT_EQ(sunday.offset, QPoint(0, 0));
  // One decoded part serves all the Sunday cells, so it must be enough for the one nearest the top
  // left, at (10, 100): 455 - 10 = 445 by 465 - 100 = 365.
  EXPECT_EQ(sunday.picture.size(), QSize(445, 365));
}

// A camera-sized photo in the sample's month box, fitted by cover: the
// middle band is decoded, as large as the output needs and never larger
// than the photo's own pixels.
TEST_F(ComposePictures, FittedPicturesAreDecodedForTheOutputResolution) {
  folder_.Save("photo.jpg", SolidImage(3000, 2000, Qt::darkGreen), 80);
  LayoutSettings settings = GridSettings();
  settings.month.pict = folder_.path("photo.jpg");
  settings.month.top = 14;
  settings.month.width = 455;
  settings.month.height = 180;
  settings.month.fit = 1;

  struct Case {
    int dpi;
    QSize decoded;
  };
  // At 300 dpi the box's edges fall at 43.75 and 606.25 device pixels: it
  // covers the 562 rows from 44 to 606.
  for (const Case c : {Case{96, {455, 180}}, Case{300, {1422, 562}}, Case{1200, {3000, 1187}}}) {
    MonthPage page;
    ASSERT_TRUE(ComposeMonthPage(page, settings, 2027, 5, nullptr, c.dpi));
    const PictureSlot& slot = page.pictureSlots[MonthSlot];
    EXPECT_EQ(page.dpi, c.dpi);
    EXPECT_EQ(slot.ownSize(), QSize(3000, 2000));
    // Cover uses the full width, and 3000 * 180 / 455 gives 1187 rows, starting at (2000 - 1187) /
    // 2 = 406. The part is the same at every resolution; only the decoded size changes.
    EXPECT_EQ(slot.held(), QRect(0, 406, 3000, 1187)) << c.dpi;
    // At 300 dpi the width is 455 * 300 / 96, rounded to 1422. At 1200 dpi it would be about 5687,
    // more than the photo has, so the part keeps its own 3000 x 1187.
    EXPECT_EQ(slot.picture.size(), c.decoded) << c.dpi;
    EXPECT_EQ(page.monthBox.fit, PictureFit::Cover);
    EXPECT_EQ(page.monthBox.drawn, QRect(0, 14, 455, 180));
    EXPECT_EQ(page.monthBox.source, QRect(0, 406, 3000, 1187));
  }
}

TEST_F(ComposePictures, ExtraPicturesAndBackgroundsFitOnlyWhenAsked) {
  const std::string strip = folder_.Save("strip.png", SolidImage(1, 40, Qt::blue));
  const std::string wide = folder_.Save("wide.png", SolidImage(400, 100, Qt::red));
  LayoutSettings settings = GridSettings();
  settings.day.pictBlack = strip;
  // For the backgrounds 1 means Stretch, while for the month's picture the same number means
  // Cover.
  settings.day.fit = 1;
  settings.add.pict[0] = wide;
  settings.add.pict[1] = wide;
  settings.add.pict[2] = wide;
  settings.add.left = {1, 2, 3, 0, 0};
  settings.add.width = {100, 0, 100, 0, 0};
  settings.add.height = {100, 100, 100, 0, 0};
  settings.add.fit = {2, 2, 0, 0, 0};
  const MonthPage page = Composed(settings, 2007, 1);

  EXPECT_EQ(page.extraBoxes[0].fit, PictureFit::Contain);
  EXPECT_EQ(page.extraBoxes[0].drawn, QRect(1, 37, 100, 25));
  // Without a width the box has no size, and the picture keeps its own.
  EXPECT_EQ(page.extraBoxes[1].fit, PictureFit::OwnSize);
  EXPECT_EQ(page.extraBoxes[1].drawn, QRect(2, 0, 400, 100));
  EXPECT_EQ(page.extraBoxes[2].drawn, QRect(3, 0, 400, 100));

  // 2 January 2007 is a Tuesday: cell 2, at (130, 100), 60 x 50.
  EXPECT_EQ(page.backgroundFit, PictureFit::Stretch);
  EXPECT_EQ(page.cells[2].pictureDrawn, QRect(130, 100, 60, 50));
  // The whole strip, one pixel wide and 40 high, is spread over the cell without regard to its
  // proportions.
  EXPECT_EQ(page.cells[2].pictureSource, QRect(0, 0, 1, 40));
  EXPECT_TRUE(page.cells[0].pictureDrawn.isEmpty());  // Sunday: no picture
}

}  // namespace
}  // namespace hiyomi
