#pragma once

#include <array>

// Control numbers of the settings window (dialog 102) that carry layout
// settings. The window's widgets and the settings exchange both use them.
namespace hiyomi::control {

// Group "月別"
inline constexpr int kMonthLeft = 1002;
inline constexpr int kMonthTop = 1005;
inline constexpr int kMonthHeight = 1006;
inline constexpr int kMonthWidth = 1007;
inline constexpr int kMonthPict = 1052;
inline constexpr int kMonthList = 1004;  // list view of the twelve month pictures

// Group "『日』調整"
inline constexpr int kDayLine = 1015;
inline constexpr int kDayPictBlack = 1016;
inline constexpr int kDayPictRed = 1018;
inline constexpr int kDayPictBlue = 1020;
inline constexpr int kDayLeft = 1022;
inline constexpr int kDayTop = 1023;
inline constexpr int kDaySpace = 1025;
inline constexpr int kDayWidth = 1028;
inline constexpr int kDayHeight = 1029;
inline constexpr int kDayFont = 1031;
inline constexpr int kDayDirection = 1032;
inline constexpr int kDayHead = 1033;  // hidden check box
inline constexpr int kDayCol = 1050;
inline constexpr int kDaySpacer = 1053;
inline constexpr int kDayStr = 1058;
inline constexpr int kDayDateStr = 1060;
inline constexpr int kDayStrJa = 1217;  // check box "漢字曜日", beside 曜日出力
inline constexpr int kDayCurrentLaw = 1069;  // check box "最新の祝日法"
inline constexpr int kDayTextAlign = 1064;   // drop-down list of Day.Text_2

// Group "暦の内容", below the template
inline constexpr int kDayHolidayName = 1080;   // check box "祝日名"
inline constexpr int kDayRokuyo = 1081;        // check box "六曜"
inline constexpr int kDayWeekStart = 1082;     // check box "月曜始まり"
inline constexpr int kDayHeadSize = 1083;
inline constexpr int kDayHeadLeft = 1084;
inline constexpr int kDayHeadTop = 1085;
inline constexpr int kDayHeadEra = 1086;       // check box "和暦見出し"
inline constexpr int kDayAnniversaries = 1087;

// Group "追加画像", extra pictures 1 to 5
inline constexpr std::array<int, 5> kAddPict = {1034, 1036, 1038, 1046, 1054};
inline constexpr std::array<int, 5> kAddLeft = {1040, 1042, 1044, 1048, 1056};
inline constexpr std::array<int, 5> kAddTop = {1041, 1043, 1045, 1049, 1057};

// Group "画像の合わせ方": how the pictures fill their boxes
inline constexpr int kMonthFit = 1200;  // drop-down list of Month.Fit
inline constexpr int kDayFit = 1201;    // drop-down list of Day.Fit
inline constexpr std::array<int, 5> kAddWidth = {1202, 1203, 1204, 1205, 1206};
inline constexpr std::array<int, 5> kAddHeight = {1207, 1208, 1209, 1210, 1211};
inline constexpr std::array<int, 5> kAddFit = {1212, 1213, 1214, 1215, 1216};  // drop-down lists

// Group "用紙": the page's size and bleed
inline constexpr int kPageSize = 1220;    // drop-down list of named page sizes
inline constexpr int kPageWidth = 1221;
inline constexpr int kPageHeight = 1222;
inline constexpr int kPageBleed = 1223;   // millimetres
// Group "表紙": the cover's picture, its box and fit, and the title
inline constexpr int kCoverPict = 1400;
inline constexpr int kCoverLeft = 1402;
inline constexpr int kCoverTop = 1403;
inline constexpr int kCoverWidth = 1404;
inline constexpr int kCoverHeight = 1405;
inline constexpr int kCoverFit = 1406;  // drop-down list of Cover.Fit
inline constexpr int kCoverTitle = 1407;
inline constexpr int kCoverTitleSize = 1408;
inline constexpr int kCoverTitleLeft = 1409;
inline constexpr int kCoverTitleTop = 1410;

// Group "前後の月": the months before and after as small calendars
inline constexpr int kMiniShow = 1420;  // check box "表示"
inline constexpr int kMiniPrevLeft = 1421;
inline constexpr int kMiniPrevTop = 1422;
inline constexpr int kMiniNextLeft = 1423;
inline constexpr int kMiniNextTop = 1424;
inline constexpr int kMiniSize = 1425;

// Group "暦の内容", its almanac rows: each item's place among the day's
// almanac lines as a drop-down list, the lines' size, the year's 干支 in
// the heading, and the iCalendar files of the family's dates.
inline constexpr int kDaySolarTerm = 1440;
inline constexpr int kDayZassetsu = 1441;
inline constexpr int kDayMoonPhase = 1442;
inline constexpr int kDayMoonAge = 1443;
inline constexpr int kDayDayKanshi = 1444;
inline constexpr int kDayAlmanacSize = 1445;
inline constexpr int kDayHeadKanshi = 1446;  // drop-down list of Day.HeadKanshi
inline constexpr int kDayHeadZodiac = 1447;  // check box "十二支名"
inline constexpr std::array<int, 2> kDayIcs = {1448, 1450};  // each with its "参照" button one above

inline constexpr int kYear = 1062;
inline constexpr int kPresetList = 1030;
inline constexpr int kHiddenList = 1065;    // hidden combo box, never filled or read
inline constexpr int kSavePreset = 1067;    // hidden button "Button1"

}  // namespace hiyomi::control
