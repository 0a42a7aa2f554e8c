/*
 * Checks how layout settings travel into a set of controls and back, with the controls held in
 * memory. Most tests show DistinctSettings in a FakeControls, change a few entries by hand, take
 * the controls back and compare the fields, the reports and the reads. A strict take through
 * ExchangeSettings stops at the first refused value and keeps what it took before it, while
 * TakeSettingsLeniently goes on and returns the refused controls. Many tests therefore depend on
 * which control is read before which, as kBindingOrder lists them. The expected control numbers
 * are written as literals there, so a renumbered constant fails a test.
 */
#include "layout/settings_exchange.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "layout/control_ids.h"

namespace hiyomi {
namespace {

namespace c = control;

// Controls as a map of texts and check states; records what the exchange
// reads and every failure it reports.
class FakeControls : public ExchangeControls {
 public:
  // The read is recorded before the lookup, so a control that was never written still counts as
  // read; its text is then empty.
  std::string text(int control) const override {
    reads.push_back(control);
    const auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
  }
  // Setters leave reads alone. After a Show the list is still empty, and what it holds later comes
  // from the take.
  void setText(int control, const std::string& text) override { texts[control] = text; }
  bool isChecked(int control) const override {
    reads.push_back(control);
    const auto it = checks.find(control);
    return it != checks.end() && it->second;
  }
  void setChecked(int control, bool checked) override { checks[control] = checked; }
  // A control without an entry answers -1, which the take treats as nothing selected.
  int selection(int control) const override {
    reads.push_back(control);
    const auto found = selections.find(control);
    return found == selections.end() ? -1 : found->second;
  }
  void setSelection(int control, int index) override { selections[control] = index; }
  // Reports are appended, not overwritten, so a size of 1 proves that a failing take reported
  // once.
  void reportInvalid(int control, const std::string& message) override {
    reports.emplace_back(control, message);
  }

  std::map<int, std::string> texts;
  std::map<int, bool> checks;
  std::map<int, int> selections;
  // Mutable because the reading methods are const and still have to record their calls.
  mutable std::vector<int> reads;
  std::vector<std::pair<int, std::string>> reports;
};

const std::string kIntegerMessage = "整数を入力してください。";

// Settings in which every exchanged field has its own value.
LayoutSettings DistinctSettings() {
  LayoutSettings s;
  // The numbers are grouped by tens, 11 to 15 here and 41 to 45 for Add.Left, so a swapped group
  // or index shows in the value itself.
  s.add.top = {11, 12, 13, 14, 15};
  s.day.width = 21;
  s.day.top = 22;
  s.day.height = 23;
  // Negative, to see that the sign survives the way through the text.
  s.day.left = -24;
  s.day.font = "ＭＳ Ｐゴシック";
  s.month.height = 31;
  s.month.left = 32;
  s.month.top = 33;
  s.month.width = 34;
  s.add.left = {41, 42, 43, 44, 45};
  // The names hold a backslash, a %M and a character of four UTF-8 bytes; each must come through
  // unchanged.
  s.add.pict = {"a1.bmp", "a2.bmp", "画像\\a3.bmp", "a4 %M.bmp", "𠮷.png"};
  s.day.pictBlack = "black.bmp";
  s.day.pictRed = "red.bmp";
  s.day.pictBlue = "blue.bmp";
  s.day.line = 1;
  s.day.direction = 0;
  s.day.head = 1;
  s.day.col = 7;
  s.month.pict = "month%M.jpg";
  // Must lie within 2006 to 2036, as Day.Col must within 1 to 42 and Day.Spacer within 0 to 40.
  // Otherwise a strict take of these settings fails before a test has changed anything.
  s.year = 2010;
  s.day.spacer = 3;
  s.day.space = 1;
  s.day.str = 0;
  s.day.dateStr = 1;
  s.day.currentLaw = 1;
  s.month.fit = 1;
  s.day.fit = 1;
  s.add.width = {51, 52, 53, 54, 55};
  s.add.height = {61, 62, 63, 64, 65};
  s.add.fit = {2, 1, 0, 2, 1};
  s.day.holidayName = 1;
  s.day.rokuyo = 0;
  s.day.weekStart = 1;
  s.day.headSize = 16;
  s.day.headLeft = -8;
  s.day.headTop = 9;
  s.day.headEra = 1;
  s.day.anniversaries = "記念日.txt";
  s.page = {794, 1123, 3};
  // The initializers follow the members, not the controls: the last value, 75, is the one expected
  // in control 1408, ahead of 76 in 1409 and 77 in 1410.
  s.cover = {"表紙.jpg", 71, 72, 73, 74, 2, {}, "%Y年", 76, 77, 75};
  s.mini = {1, 81, 82, 83, 84, 85};
  s.day.strJa = 1;
  s.day.solarTerm = 1;
  s.day.zassetsu = 2;
  s.day.moonPhase = 3;
  s.day.moonAge = 4;
  s.day.dayKanshi = 5;
  s.day.almanacSize = 11;
  s.day.headKanshi = 2;
  s.day.headZodiac = 1;
  s.day.ics = {"家族.ics", "予定\\b.ics"};
  return s;
}

// Every control of the take in binding order.
const std::vector<int> kBindingOrder = {
    1041, 1043, 1045, 1049, 1057,                          // Add.Top_01 .. Top_05
    1028, 1023, 1029, 1022, 1031,                          // Day.Width, Top, Height, Left, Font
    1006, 1002, 1005, 1007,                                // Month.Height, Left, Top, Width
    1040, 1042, 1044, 1048, 1056,                          // Add.Left_01 .. Left_05
    1034, 1036, 1038, 1046, 1054,                          // Add.Pict_01 .. Pict_05
    1016, 1018, 1020,                                      // Day.Pict_black, red, blue
    1015, 1032, 1033,                                      // Day.Line, Direction, Head
    1050, 1052, 1062, 1053,                                // Day.Col, Month.Pict, Year, Spacer
    1025, 1058, 1060, 1069,                                // Day.Space, Str, DateStr, CurrentLaw
    1200, 1201,                                            // Month.Fit, Day.Fit
    1202, 1207, 1212, 1203, 1208, 1213, 1204, 1209, 1214,  // Add.Width_0N, Height_0N, Fit_0N
    1205, 1210, 1215, 1206, 1211, 1216,
    1080, 1081, 1082, 1083, 1084, 1085, 1086, 1087,        // Day.HolidayName .. Anniversaries
    1221, 1222, 1223,                                      // Page.Width, Height, Bleed
    1217,                                                  // Day.StrJa
    1400, 1402, 1403, 1404, 1405, 1406, 1407, 1408, 1409, 1410,  // Cover.Pict .. TitleTop
    1420, 1421, 1422, 1423, 1424, 1425,                    // Mini.Show .. Size
    1440, 1441, 1442, 1443, 1444, 1445, 1446, 1447,        // Day.SolarTerm .. HeadZodiac
    1448, 1450};                                           // Day.Ics_01, Ics_02

// Returns controls filled from the settings, with no reads recorded. The exchange needs settings
// it can modify in either direction, hence the copy. EXPECT is used because ASSERT cannot leave a
// function that returns a value.
FakeControls Shown(const LayoutSettings& settings) {
  LayoutSettings copy = settings;
  FakeControls controls;
  EXPECT_TRUE(ExchangeSettings(copy, controls, ExchangeDirection::Show));
  return controls;
}

// Whether a and b agree in every field of the exchange.
bool ExchangedFieldsEqual(const LayoutSettings& a, LayoutSettings b) {
  // b is a copy, so its three fields outside the exchange can be overwritten with those of a; the
  // comparison then depends on the rest alone. Another field left out of the exchange needs a line
  // here too.
  b.day.fontSize = a.day.fontSize;
  b.day.text2 = a.day.text2;
  b.month.pictByMonth = a.month.pictByMonth;
  return a == b;
}

TEST(SettingsExchangeTest, ShowPutsEveryFieldIntoItsControl) {
  const FakeControls controls = Shown(DistinctSettings());
  const std::map<int, std::string> expectedTexts = {
      {1041, "11"}, {1043, "12"}, {1045, "13"}, {1049, "14"}, {1057, "15"},
      {1028, "21"}, {1023, "22"}, {1029, "23"}, {1022, "-24"}, {1031, "ＭＳ Ｐゴシック"},
      {1006, "31"}, {1002, "32"}, {1005, "33"}, {1007, "34"},
      {1040, "41"}, {1042, "42"}, {1044, "43"}, {1048, "44"}, {1056, "45"},
      {1034, "a1.bmp"}, {1036, "a2.bmp"}, {1038, "画像\\a3.bmp"}, {1046, "a4 %M.bmp"},
      {1054, "𠮷.png"}, {1016, "black.bmp"}, {1018, "red.bmp"}, {1020, "blue.bmp"},
      {1050, "7"}, {1052, "month%M.jpg"}, {1062, "2010"}, {1053, "3"},
      {1202, "51"}, {1203, "52"}, {1204, "53"}, {1205, "54"}, {1206, "55"},
      {1207, "61"}, {1208, "62"}, {1209, "63"}, {1210, "64"}, {1211, "65"},
      {1083, "16"}, {1084, "-8"}, {1085, "9"}, {1087, "記念日.txt"},
      {1221, "794"}, {1222, "1123"}, {1223, "3"},
      {1400, "表紙.jpg"}, {1402, "71"}, {1403, "72"}, {1404, "73"}, {1405, "74"},
      {1407, "%Y年"}, {1408, "75"}, {1409, "76"}, {1410, "77"},
      {1421, "81"}, {1422, "82"}, {1423, "83"}, {1424, "84"}, {1425, "85"},
      {1445, "11"}, {1448, "家族.ics"}, {1450, "予定\\b.ics"}};
  const std::map<int, bool> expectedChecks = {{1015, true}, {1032, false}, {1033, true},
                                              {1025, true}, {1058, false}, {1060, true},
                                              {1069, true}, {1080, true}, {1081, false},
                                              {1082, true}, {1086, true}, {1217, true}, {1420, true},
                                              {1447, true}};
  const std::map<int, int> expectedSelections = {{1200, 1}, {1201, 1}, {1212, 2}, {1213, 1},
                                                 {1214, 0}, {1215, 2}, {1216, 1}, {1406, 2},
                                                 {1440, 1}, {1441, 2}, {1442, 3}, {1443, 4},
                                                 {1444, 5}, {1446, 2}};
  // Whole maps are compared, so a control that is missing, written without being expected or
  // written through the wrong setter fails as well as a wrong value.
  EXPECT_EQ(controls.texts, expectedTexts);
  EXPECT_EQ(controls.checks, expectedChecks);
  EXPECT_EQ(controls.selections, expectedSelections);
}

TEST(SettingsExchangeTest, AFitTheListDoesNotHoldStaysAsItIs) {
  LayoutSettings settings = DistinctSettings();
  settings.month.fit = 7;
  FakeControls controls = Shown(settings);
  // Set by hand, since the fake knows no list length and cannot refuse an index. The take must
  // leave the 7 in place instead of storing -1; the 0 for Day.Fit is a real choice and is taken.
  controls.selections[c::kMonthFit] = -1;
  controls.selections[c::kDayFit] = 0;
  ASSERT_TRUE(ExchangeSettings(settings, controls, ExchangeDirection::Take));
  EXPECT_EQ(settings.month.fit, 7);
  EXPECT_EQ(settings.day.fit, 0);
}

TEST(SettingsExchangeTest, ShowNeverChecksRanges) {
  LayoutSettings settings;  // Year 0, Day.Col 0: both outside their ranges
  FakeControls controls;
  EXPECT_TRUE(ExchangeSettings(settings, controls, ExchangeDirection::Show));
  // The index operator adds an empty text for a control that was never written, so a missing write
  // fails the comparison with "0".
  EXPECT_EQ(controls.texts[c::kYear], "0");
  EXPECT_TRUE(controls.reports.empty());
}

TEST(SettingsExchangeTest, TakeReadsEveryControlInBindingOrder) {
  const LayoutSettings source = DistinctSettings();
  FakeControls controls = Shown(source);

  // Starts from the defaults, so the values of the source can only have come through the controls.
  LayoutSettings target;
  // These three get values of their own so that a take which reset the whole structure would be
  // noticed.
  target.day.fontSize = 9;
  target.day.text2 = 2;
  target.month.pictByMonth[0] = "jan.bmp";
  EXPECT_TRUE(ExchangeSettings(target, controls, ExchangeDirection::Take));

  // Compares order and number at once: a control read twice, skipped or read out of turn makes the
  // lists differ.
  EXPECT_EQ(controls.reads, kBindingOrder);
  EXPECT_TRUE(controls.reports.empty());
  EXPECT_TRUE(ExchangedFieldsEqual(target, source));
  // Fields outside the exchange stay as they were.
  EXPECT_EQ(target.day.fontSize, 9);
  EXPECT_EQ(target.day.text2, 2);
  EXPECT_EQ(target.month.pictByMonth[0], "jan.bmp");
}

TEST(SettingsExchangeTest, BadIntegerKeepsTheFieldAndStopsTheTake) {
  const LayoutSettings before = DistinctSettings();
  FakeControls controls = Shown(before);
  // The take reads Day.Width, then Month.Left, then Month.Top, so the three texts lie before, at
  // and after the failure.
  controls.texts[c::kDayWidth] = "100";      // before the failing field
  controls.texts[c::kMonthLeft] = "12a";     // fails
  controls.texts[c::kMonthTop] = "200";      // after it

  LayoutSettings settings = before;
  EXPECT_FALSE(ExchangeSettings(settings, controls, ExchangeDirection::Take));
  ASSERT_EQ(controls.reports.size(), 1u);
  EXPECT_EQ(controls.reports[0], std::make_pair(c::kMonthLeft, kIntegerMessage));
  // Nothing is rolled back: a field taken before the failure keeps its new value.
  EXPECT_EQ(settings.day.width, 100);
  // Text that is no integer leaves the field untouched, unlike a number out of range, which a
  // strict take stores before it refuses it.
  EXPECT_EQ(settings.month.left, before.month.left);
  EXPECT_EQ(settings.month.top, before.month.top);
  EXPECT_EQ(controls.reads.back(), c::kMonthLeft);
}

TEST(SettingsExchangeTest, FailureAtTheFirstFieldChangesNothing) {
  const LayoutSettings before = DistinctSettings();
  // Shows the defaults, not the settings under test, so a take that went on past the first field
  // would change many values.
  FakeControls controls = Shown(LayoutSettings{});
  // An empty text is refused like any other text that is no integer; it does not count as 0.
  controls.texts[c::kAddTop[0]] = "";

  LayoutSettings settings = before;
  EXPECT_FALSE(ExchangeSettings(settings, controls, ExchangeDirection::Take));
  ASSERT_EQ(controls.reports.size(), 1u);
  EXPECT_EQ(controls.reports[0], std::make_pair(c::kAddTop[0], kIntegerMessage));
  EXPECT_TRUE(ExchangedFieldsEqual(settings, before));
}

// One text put into one control, with the value the field holds after a strict take and the
// message expected. The stored value is given for refused numbers too, because they are stored all
// the same.
struct RangeCase {
  int control;
  std::string text;
  // Selects the field within Day, so one test body serves several fields; Year is a member of
  // LayoutSettings itself and cannot be reached this way.
  int LayoutSettings::Day::*dayField;  // null for Year
  int stored;
  std::string message;                 // empty when the value passes
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RangeCase; a failing case is then named like "1062 = 2005".
void PrintTo(const RangeCase& r, std::ostream* os) { *os << r.control << " = " << r.text; }

class RangeCheckTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeCheckTest, RefusedValueStaysStoredAndStopsTheTake) {
  const RangeCase& r = GetParam();
  LayoutSettings source = DistinctSettings();
  FakeControls controls = Shown(source);
  controls.texts[r.control] = r.text;
  controls.checks[c::kDayCurrentLaw] = false;  // the last field, changed to see if it is taken

  LayoutSettings settings = source;
  const bool ok = ExchangeSettings(settings, controls, ExchangeDirection::Take);
  const int stored = r.dayField ? settings.day.*r.dayField : settings.year;
  EXPECT_EQ(stored, r.stored);

  if (r.message.empty()) {
    EXPECT_TRUE(ok);
    EXPECT_TRUE(controls.reports.empty());
    // The source holds 1 and the control is unchecked, so 0 shows that the take went on past the
    // checked field, and 1 in the other branch that it stopped.
    EXPECT_EQ(settings.day.currentLaw, 0);
  } else {
    EXPECT_FALSE(ok);
    ASSERT_EQ(controls.reports.size(), 1u);
    EXPECT_EQ(controls.reports[0], std::make_pair(r.control, r.message));
    // The refused control is the last one read, so the take stops at once and does not merely skip
    // storing the rest.
    EXPECT_EQ(controls.reads.back(), r.control);
    EXPECT_EQ(settings.day.currentLaw, 1);
  }
}

const std::string kYearRange = "2006 から 2036 までの整数を入力してください。";

// The heading's size is a pixel size from 0 (the template font) to the page's height.
TEST(SettingsExchangeTest, HeadingSizeStaysWithinThePage) {
  // Both ends of the range pass and their outer neighbours fail. Class template argument deduction
  // turns the literals into const char*, so texts of different lengths share one pair type and the
  // list can be deduced.
  for (const auto& [text, accepted] : {std::pair{"0", true}, std::pair{"465", true},
                                       std::pair{"466", false}, std::pair{"-1", false}}) {
    LayoutSettings settings = DistinctSettings();
    FakeControls controls = Shown(settings);
    controls.texts[c::kDayHeadSize] = text;
    EXPECT_EQ(ExchangeSettings(settings, controls, ExchangeDirection::Take), accepted) << text;
    EXPECT_EQ(controls.reports.empty(), accepted) << text;
    if (!accepted) {
      EXPECT_EQ(controls.reports[0].second, "0 から 465 までの整数を入力してください。");
    }
  }
}
const std::string kSpacerRange = "0 から 40 までの整数を入力してください。";
const std::string kColRange = "1 から 42 までの整数を入力してください。";

// Each field is tried at both ends of its range and one step outside them, such as 0, 1, 42 and 43
// for Day.Col. 99999999999 does not fit an int: it is stored as INT_MAX and refused with the range
// message, not the integer message.
INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeCheckTest,
    ::testing::Values(
        RangeCase{c::kYear, "2005", nullptr, 2005, kYearRange},
        RangeCase{c::kYear, "2037", nullptr, 2037, kYearRange},
        RangeCase{c::kYear, "2006", nullptr, 2006, ""},
        RangeCase{c::kYear, "2036", nullptr, 2036, ""},
        RangeCase{c::kYear, "99999999999", nullptr, INT_MAX, kYearRange},
        RangeCase{c::kDaySpacer, "41", &LayoutSettings::Day::spacer, 41, kSpacerRange},
        RangeCase{c::kDaySpacer, "-1", &LayoutSettings::Day::spacer, -1, kSpacerRange},
        RangeCase{c::kDaySpacer, "0", &LayoutSettings::Day::spacer, 0, ""},
        RangeCase{c::kDaySpacer, "40", &LayoutSettings::Day::spacer, 40, ""},
        RangeCase{c::kDayCol, "0", &LayoutSettings::Day::col, 0, kColRange},
        RangeCase{c::kDayCol, "43", &LayoutSettings::Day::col, 43, kColRange},
        RangeCase{c::kDayCol, "1", &LayoutSettings::Day::col, 1, ""},
        RangeCase{c::kDayCol, "42", &LayoutSettings::Day::col, 42, ""}));

TEST(SettingsExchangeTest, YearOutOfRangeLeavesTheFieldsAfterItUntaken) {
  const LayoutSettings before = DistinctSettings();
  FakeControls controls = Shown(before);
  // Month.Pict is read just before Year, so its new text is still taken.
  controls.texts[c::kMonthPict] = "new.jpg";  // before Year
  controls.texts[c::kYear] = "2005";
  controls.texts[c::kDaySpacer] = "9";
  // Each check is the opposite of the stored value, so taking any of them would show as a change.
  controls.checks[c::kDaySpace] = false;
  controls.checks[c::kDayStr] = true;
  controls.checks[c::kDayDateStr] = false;

  LayoutSettings settings = before;
  EXPECT_FALSE(ExchangeSettings(settings, controls, ExchangeDirection::Take));
  EXPECT_EQ(settings.month.pict, "new.jpg");
  // The refused 2005 has replaced 2010. A caller that needs the old year after a failed strict
  // take must keep its own copy.
  EXPECT_EQ(settings.year, 2005);
  EXPECT_EQ(settings.day.spacer, before.day.spacer);
  EXPECT_EQ(settings.day.space, before.day.space);
  EXPECT_EQ(settings.day.str, before.day.str);
  EXPECT_EQ(settings.day.dateStr, before.day.dateStr);
}

TEST(SettingsExchangeTest, ShowAfterFailedTakePutsTheStoredValuesBack) {
  const LayoutSettings before = DistinctSettings();
  FakeControls controls = Shown(before);
  controls.texts[c::kDayWidth] = "77";
  // Fails the take after Day.Width and before Month.Width and the first Add.Pict, whose typed
  // texts are therefore never stored.
  controls.texts[c::kDayLeft] = "x";
  controls.texts[c::kMonthWidth] = "555";
  controls.texts[c::kAddPict[0]] = "typed.bmp";
  controls.checks[c::kDaySpace] = false;

  LayoutSettings settings = before;
  EXPECT_FALSE(ExchangeSettings(settings, controls, ExchangeDirection::Take));
  EXPECT_TRUE(ExchangeSettings(settings, controls, ExchangeDirection::Show));

  LayoutSettings expected = before;
  // Only the 77 was stored, so the second Show writes it again, while "x", "555" and "typed.bmp"
  // give way to the stored values.
  expected.day.width = 77;
  EXPECT_EQ(controls.texts, Shown(expected).texts);
  EXPECT_EQ(controls.checks, Shown(expected).checks);
}

TEST(SettingsExchangeTest, LenientTakeKeepsRefusedFieldsAndTakesTheRestSilently) {
  const LayoutSettings before = DistinctSettings();
  FakeControls controls = Shown(before);
  controls.texts[c::kAddTop[0]] = "x";   // the first field a take reads
  controls.texts[c::kDayCol] = "43";     // out of range
  controls.texts[c::kYear] = "2036";
  controls.texts[c::kMonthLeft] = "-5";
  controls.texts[c::kDayFont] = "Noto Serif CJK JP";
  controls.checks[c::kDayLine] = false;

  LayoutSettings settings = before;
  // The refused controls come back in the order they are read, and no report is made. The 43 is
  // not stored here: Day.Col keeps its 7, where a strict take would hold 43.
  EXPECT_EQ(TakeSettingsLeniently(settings, controls), (std::vector<int>{c::kAddTop[0], c::kDayCol}));
  EXPECT_TRUE(controls.reports.empty());

  LayoutSettings expected = before;
  expected.year = 2036;
  expected.month.left = -5;
  expected.day.font = "Noto Serif CJK JP";
  expected.day.line = 0;
  // The plain comparison serves here, since fields outside the exchange must not change either.
  EXPECT_EQ(settings, expected);
}

TEST(SettingsExchangeTest, LenientTakeOfShownValuesChangesNothing) {
  const LayoutSettings before = DistinctSettings();
  LayoutSettings settings = before;
  // The controls are only read, so a temporary will do. The empty result means that no shown value
  // was refused.
  EXPECT_TRUE(TakeSettingsLeniently(settings, Shown(before)).empty());
  EXPECT_EQ(settings, before);
}

}  // namespace
}  // namespace hiyomi
