#include "preset_table.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "control_ids.h"

namespace hiyomi {

namespace {

namespace c = control;
using enum PresetValue;
using enum PresetWrite;
using S = LayoutSettings;
using Month = LayoutSettings::Month;
using Day = LayoutSettings::Day;
using Add = LayoutSettings::Add;
using Cover = LayoutSettings::Cover;
using Mini = LayoutSettings::Mini;
using Kind = PresetControl::Kind;

// A heading larger than the classic page shows nothing more.
constexpr int kPageHeightForHeading = kClassicPageHeight;

constexpr IntRange kPagePixelRange{100, 3200};
constexpr IntRange kBleedMmRange{0, 10};
// The almanac's lines are made smaller where a cell has no room for them.
constexpr IntRange kAlmanacPixelRange{0, 400};

// Two-digit key names with a prefix, counted from 1: "Pict_01", "Left_05".
std::string Numbered(std::string_view prefix, std::size_t index) {
  const std::size_t number = index + 1;
  std::string key(prefix);
  key += static_cast<char>('0' + number / 10);
  key += static_cast<char>('0' + number % 10);
  return key;
}

// Where a field lives: a member of one part of the settings (month, day,
// add), or one element of such a member.
template <typename Part, typename T>
auto In(Part S::*part, T Part::*member) {
  return [part, member](auto& s) -> auto& { return (s.*part).*member; };
}

template <typename Part, typename T, std::size_t N>
auto In(Part S::*part, std::array<T, N> Part::*member, std::size_t index) {
  return [part, member, index](auto& s) -> auto& { return ((s.*part).*member)[index]; };
}

// The controls of the window; the last number is the field's place in the
// exchange's order.
PresetControl Edit(int id, int place, std::optional<IntRange> range = std::nullopt) {
  return {id, Kind::IntEdit, range, place};
}
PresetControl TextBox(int id, int place) { return {id, Kind::TextEdit, std::nullopt, place}; }
PresetControl Check(int id, int place) { return {id, Kind::CheckBox, std::nullopt, place}; }
PresetControl Choice(int id, int place) { return {id, Kind::DropDown, std::nullopt, place}; }

template <typename Locate>
PresetRow Key(std::string_view section, std::string key, PresetValue value, PresetWrite write, Locate locate,
              std::optional<PresetControl> control) {
  PresetRow row{std::string(section), std::move(key), value, write, control, {}, {}, {}};
  using Field = std::remove_cvref_t<decltype(locate(std::declval<S&>()))>;
  if constexpr (std::is_same_v<Field, std::string>) {
    row.text = SettingsField<std::string>(locate);
  } else if constexpr (std::is_same_v<Field, PictureCrop>) {
    row.crop = SettingsField<PictureCrop>(locate);
  } else {
    row.number = SettingsField<int>(locate);
  }
  return row;
}

// A row: the key's section and name, how the file holds the value, when a
// save writes it, where the field lives, and its control with the field's
// place in the exchange's order.
std::vector<PresetRow> MakeTable() {
  std::vector<PresetRow> t;
  t.push_back(Key("Month", "Height", Int, Always, In(&S::month, &Month::height), Edit(c::kMonthHeight, 10)));
  t.push_back(Key("Month", "Left", Int, Always, In(&S::month, &Month::left), Edit(c::kMonthLeft, 11)));
  t.push_back(Key("Month", "Top", Int, Always, In(&S::month, &Month::top), Edit(c::kMonthTop, 12)));
  t.push_back(Key("Month", "Width", Int, Always, In(&S::month, &Month::width), Edit(c::kMonthWidth, 13)));
  t.push_back(Key("Month", "Pict", Text, Always, In(&S::month, &Month::pict), TextBox(c::kMonthPict, 31)));
  // The window shows the twelve pictures in its month list itself.
  for (std::size_t i = 0; i < 12; ++i) {
    t.push_back(
        Key("Month", Numbered("Pict_", i), Text, WhenUsed, In(&S::month, &Month::pictByMonth, i), std::nullopt));
  }
  t.push_back(Key("Month", "Fit", Int, WhenUsed, In(&S::month, &Month::fit), Choice(c::kMonthFit, 38)));
  // A month's own framing; -1, the default, leaves the key out.
  for (std::size_t i = 0; i < 12; ++i) {
    t.push_back(
        Key("Month", Numbered("Fit_", i), Int, WhenUsed, In(&S::month, &Month::fitByMonth, i), std::nullopt));
  }
  for (std::size_t i = 0; i < 12; ++i) {
    t.push_back(
        Key("Month", Numbered("Crop_", i), Crop, WhenUsed, In(&S::month, &Month::cropByMonth, i), std::nullopt));
  }

  t.push_back(Key("Day", "Spacer", Int, Always, In(&S::day, &Day::spacer), Edit(c::kDaySpacer, 33, IntRange{0, 40})));
  t.push_back(Key("Day", "Pict_black", Text, Always, In(&S::day, &Day::pictBlack), TextBox(c::kDayPictBlack, 24)));
  t.push_back(Key("Day", "Pict_red", Text, Always, In(&S::day, &Day::pictRed), TextBox(c::kDayPictRed, 25)));
  t.push_back(Key("Day", "Pict_blue", Text, Always, In(&S::day, &Day::pictBlue), TextBox(c::kDayPictBlue, 26)));
  t.push_back(Key("Day", "Height", Int, Always, In(&S::day, &Day::height), Edit(c::kDayHeight, 7)));
  t.push_back(Key("Day", "Left", Int, Always, In(&S::day, &Day::left), Edit(c::kDayLeft, 8)));
  t.push_back(Key("Day", "Top", Int, Always, In(&S::day, &Day::top), Edit(c::kDayTop, 6)));
  t.push_back(Key("Day", "Width", Int, Always, In(&S::day, &Day::width), Edit(c::kDayWidth, 5)));
  t.push_back(Key("Day", "Line", Flag, Always, In(&S::day, &Day::line), Check(c::kDayLine, 27)));
  t.push_back(Key("Day", "Direction", Flag, Always, In(&S::day, &Day::direction), Check(c::kDayDirection, 28)));
  t.push_back(Key("Day", "Head", Flag, Always, In(&S::day, &Day::head), Check(c::kDayHead, 29)));
  // The page lays out its cells row by row and divides by this count, and
  // 42 cells are all the page has.
  t.push_back(Key("Day", "Col", Int, Always, In(&S::day, &Day::col), Edit(c::kDayCol, 30, IntRange{1, 42})));
  t.push_back(Key("Day", "CurrentLaw", Flag, Always, In(&S::day, &Day::currentLaw), Check(c::kDayCurrentLaw, 37)));
  // The keys that a save once left out, so that a saved layout came back
  // without its font, text position and day-text options.
  t.push_back(Key("Day", "Font", Text, WhenUsed, In(&S::day, &Day::font), TextBox(c::kDayFont, 9)));
  t.push_back(Key("Day", "FontSize", Int, Always, In(&S::day, &Day::fontSize), std::nullopt));
  // The window's alignment list (control::kDayTextAlign) shows and takes
  // this one itself: it has no entry for a value outside 0..2, and a take
  // without an entry chosen leaves the field as it is.
  t.push_back(Key("Day", "Text_2", Int, Always, In(&S::day, &Day::text2), std::nullopt));
  t.push_back(Key("Day", "Space", Flag, Always, In(&S::day, &Day::space), Check(c::kDaySpace, 34)));
  t.push_back(Key("Day", "Str", Flag, Always, In(&S::day, &Day::str), Check(c::kDayStr, 35)));
  t.push_back(Key("Day", "DateStr", Flag, Always, In(&S::day, &Day::dateStr), Check(c::kDayDateStr, 36)));
  t.push_back(Key("Day", "Fit", Int, WhenUsed, In(&S::day, &Day::fit), Choice(c::kDayFit, 39)));
  t.push_back(Key("Day", "HolidayName", Flag, WhenUsed, In(&S::day, &Day::holidayName), Check(c::kDayHolidayName, 55)));
  t.push_back(Key("Day", "Rokuyo", Flag, WhenUsed, In(&S::day, &Day::rokuyo), Check(c::kDayRokuyo, 56)));
  t.push_back(Key("Day", "WeekStart", Int, WhenUsed, In(&S::day, &Day::weekStart), Check(c::kDayWeekStart, 57)));
  t.push_back(Key("Day", "HeadSize", Int, WhenUsed, In(&S::day, &Day::headSize),
                  Edit(c::kDayHeadSize, 58, IntRange{0, kPageHeightForHeading})));
  t.push_back(Key("Day", "HeadLeft", Int, WhenUsed, In(&S::day, &Day::headLeft), Edit(c::kDayHeadLeft, 59)));
  t.push_back(Key("Day", "HeadTop", Int, WhenUsed, In(&S::day, &Day::headTop), Edit(c::kDayHeadTop, 60)));
  t.push_back(Key("Day", "HeadEra", Flag, WhenUsed, In(&S::day, &Day::headEra), Check(c::kDayHeadEra, 61)));
  t.push_back(Key("Day", "Anniversaries", Text, WhenUsed, In(&S::day, &Day::anniversaries),
                  TextBox(c::kDayAnniversaries, 62)));
  t.push_back(Key("Day", "StrJa", Flag, WhenUsed, In(&S::day, &Day::strJa), Check(c::kDayStrJa, 66)));
  t.push_back(Key("Day", "SolarTerm", Int, WhenUsed, In(&S::day, &Day::solarTerm), Choice(c::kDaySolarTerm, 116)));
  t.push_back(Key("Day", "Zassetsu", Int, WhenUsed, In(&S::day, &Day::zassetsu), Choice(c::kDayZassetsu, 117)));
  t.push_back(Key("Day", "MoonPhase", Int, WhenUsed, In(&S::day, &Day::moonPhase), Choice(c::kDayMoonPhase, 118)));
  t.push_back(Key("Day", "MoonAge", Int, WhenUsed, In(&S::day, &Day::moonAge), Choice(c::kDayMoonAge, 119)));
  t.push_back(Key("Day", "DayKanshi", Int, WhenUsed, In(&S::day, &Day::dayKanshi), Choice(c::kDayDayKanshi, 120)));
  t.push_back(Key("Day", "AlmanacSize", Int, WhenUsed, In(&S::day, &Day::almanacSize),
                  Edit(c::kDayAlmanacSize, 121, kAlmanacPixelRange)));
  t.push_back(Key("Day", "HeadKanshi", Int, WhenUsed, In(&S::day, &Day::headKanshi), Choice(c::kDayHeadKanshi, 122)));
  t.push_back(Key("Day", "HeadZodiac", Flag, WhenUsed, In(&S::day, &Day::headZodiac), Check(c::kDayHeadZodiac, 123)));
  for (std::size_t i = 0; i < 2; ++i) {
    t.push_back(Key("Day", Numbered("Ics_", i), Text, WhenUsed, In(&S::day, &Day::ics, i),
                    TextBox(c::kDayIcs[i], 124 + static_cast<int>(i))));
  }

  for (std::size_t i = 0; i < 5; ++i) {
    t.push_back(Key("Add", Numbered("Pict_", i), Text, Always, In(&S::add, &Add::pict, i),
                    TextBox(c::kAddPict[i], 19 + static_cast<int>(i))));
  }
  for (std::size_t i = 0; i < 5; ++i) {
    t.push_back(Key("Add", Numbered("Left_", i), Int, Always, In(&S::add, &Add::left, i),
                    Edit(c::kAddLeft[i], 14 + static_cast<int>(i))));
  }
  for (std::size_t i = 0; i < 5; ++i) {
    t.push_back(Key("Add", Numbered("Top_", i), Int, Always, In(&S::add, &Add::top, i),
                    Edit(c::kAddTop[i], static_cast<int>(i))));
  }
  for (std::size_t i = 0; i < 5; ++i) {
    const int place = 40 + 3 * static_cast<int>(i);
    t.push_back(Key("Add", Numbered("Width_", i), Int, WhenUsed, In(&S::add, &Add::width, i),
                    Edit(c::kAddWidth[i], place)));
    t.push_back(Key("Add", Numbered("Height_", i), Int, WhenUsed, In(&S::add, &Add::height, i),
                    Edit(c::kAddHeight[i], place + 1)));
    t.push_back(Key("Add", Numbered("Fit_", i), Int, WhenUsed, In(&S::add, &Add::fit, i),
                    Choice(c::kAddFit[i], place + 2)));
    t.push_back(Key("Add", Numbered("Crop_", i), Crop, WhenUsed, In(&S::add, &Add::crop, i), std::nullopt));
  }

  // The page from a postcard's width to beyond A1's height; the bleed as
  // print shops ask for it. A classic preset has none of these keys.
  t.push_back(Key("Page", "Width", Int, WhenUsed, [](auto& s) -> auto& { return s.page.width; },
                  Edit(c::kPageWidth, 63, kPagePixelRange)));
  t.push_back(Key("Page", "Height", Int, WhenUsed, [](auto& s) -> auto& { return s.page.height; },
                  Edit(c::kPageHeight, 64, kPagePixelRange)));
  t.push_back(Key("Page", "Bleed", Int, WhenUsed, [](auto& s) -> auto& { return s.page.bleed; },
                  Edit(c::kPageBleed, 65, kBleedMmRange)));
  // A layout without these sections has no cover and no small months, and
  // a save leaves the sections out.
  t.push_back(Key("Cover", "Pict", Text, WhenUsed, In(&S::cover, &Cover::pict), TextBox(c::kCoverPict, 100)));
  t.push_back(Key("Cover", "Left", Int, WhenUsed, In(&S::cover, &Cover::left), Edit(c::kCoverLeft, 101)));
  t.push_back(Key("Cover", "Top", Int, WhenUsed, In(&S::cover, &Cover::top), Edit(c::kCoverTop, 102)));
  t.push_back(Key("Cover", "Width", Int, WhenUsed, In(&S::cover, &Cover::width), Edit(c::kCoverWidth, 103)));
  t.push_back(Key("Cover", "Height", Int, WhenUsed, In(&S::cover, &Cover::height), Edit(c::kCoverHeight, 104)));
  t.push_back(Key("Cover", "Fit", Int, WhenUsed, In(&S::cover, &Cover::fit), Choice(c::kCoverFit, 105)));
  t.push_back(Key("Cover", "Crop", Crop, WhenUsed, In(&S::cover, &Cover::crop), std::nullopt));
  t.push_back(Key("Cover", "Title", Text, WhenUsed, In(&S::cover, &Cover::title), TextBox(c::kCoverTitle, 106)));
  t.push_back(Key("Cover", "TitleLeft", Int, WhenUsed, In(&S::cover, &Cover::titleLeft), Edit(c::kCoverTitleLeft, 108)));
  t.push_back(Key("Cover", "TitleTop", Int, WhenUsed, In(&S::cover, &Cover::titleTop), Edit(c::kCoverTitleTop, 109)));
  t.push_back(Key("Cover", "TitleSize", Int, WhenUsed, In(&S::cover, &Cover::titleSize), Edit(c::kCoverTitleSize, 107)));
  t.push_back(Key("Mini", "Show", Flag, WhenUsed, In(&S::mini, &Mini::show), Check(c::kMiniShow, 110)));
  t.push_back(Key("Mini", "PrevLeft", Int, WhenUsed, In(&S::mini, &Mini::prevLeft), Edit(c::kMiniPrevLeft, 111)));
  t.push_back(Key("Mini", "PrevTop", Int, WhenUsed, In(&S::mini, &Mini::prevTop), Edit(c::kMiniPrevTop, 112)));
  t.push_back(Key("Mini", "NextLeft", Int, WhenUsed, In(&S::mini, &Mini::nextLeft), Edit(c::kMiniNextLeft, 113)));
  t.push_back(Key("Mini", "NextTop", Int, WhenUsed, In(&S::mini, &Mini::nextTop), Edit(c::kMiniNextTop, 114)));
  t.push_back(Key("Mini", "Size", Int, WhenUsed, In(&S::mini, &Mini::size), Edit(c::kMiniSize, 115)));

  // The year of the pages is the window's, and no preset's.
  t.push_back(Key("", "Year", NotStored, Always, [](auto& s) -> auto& { return s.year; },
                  Edit(c::kYear, 32, IntRange{2006, 2036})));
  return t;
}

}  // namespace

const std::vector<PresetRow>& PresetTable() {
  static const std::vector<PresetRow> table = MakeTable();
  return table;
}

}  // namespace hiyomi
