/*
 * Holds the settings window's controls as one constant table and gives each control kind the
 * prefix of its object name. Callers get the table as a read-only span. ArrangeTemplate then sorts
 * its rows into header, tabs and footer purely by where each row's corner falls, and
 * CreateTemplateControls turns rows into widgets, naming the numbered ones through
 * ObjectNamePrefix. A row's position therefore decides its tab as well as its place on the screen,
 * and its number and kind together decide the name it is found by.
 */
#include "gui/settings_template.h"

#include <array>

namespace hiyomi {
namespace {

using K = ControlKind;

// The array size must equal the number of rows: one row too many does not compile, while a missing
// one leaves a zeroed row, which is a group box with null text that the title search in FindGroup
// cannot compare. Membership goes by position, not by neighbourhood in the table: 1059 at 183,61
// belongs to "月別", whose box spans x 14 to 240 and y 37 to 106, though it is listed after two
// later groups. The hidden rows all stand outside the boxes, so they end up in the header. Row
// order is also creation order and so the initial tab order.
constexpr std::array<ControlTemplate, 137> kSettingsTemplate{{
    {0, K::GroupBox, "月別", 14, 37, 227, 70, true},
    {0, K::Label, "横位置：", 21, 49, 26, 8, true},
    {0, K::Label, "縦位置：", 21, 65, 26, 8, true},
    {0, K::Label, "横幅：", 100, 49, 19, 8, true},
    {0, K::Label, "縦幅：", 100, 63, 19, 8, true},
    {1002, K::Edit, "", 48, 47, 40, 12, true},
    {1005, K::Edit, "", 48, 63, 40, 12, true},
    {1006, K::Edit, "", 127, 63, 40, 12, true},
    {1007, K::Edit, "", 127, 49, 40, 12, true},
    {1004, K::ListView, "", 0, 99, 24, 16, false},
    {0, K::Label, "画像リスト　　※上から1月～", 0, 124, 24, 8, false},
    {0, K::GroupBox, "『日』調整", 14, 115, 227, 128, true},
    {1015, K::CheckBox, "枠線あり", 199, 212, 38, 11, true},
    {1016, K::Edit, "", 53, 125, 149, 14, true},
    {0, K::Label, "平日画像：", 20, 127, 33, 8, true},
    {1017, K::PushButton, "参照", 203, 125, 19, 14, true},
    {1018, K::Edit, "", 53, 143, 149, 14, true},
    {0, K::Label, "土曜画像：", 20, 145, 33, 8, true},
    {1019, K::PushButton, "参照", 203, 143, 19, 14, true},
    {1020, K::Edit, "", 53, 159, 149, 14, true},
    {0, K::Label, "日曜画像：", 20, 161, 33, 8, true},
    {1021, K::PushButton, "参照", 203, 159, 19, 14, true},
    {0, K::LabelRight, "横位置：", 18, 179, 27, 8, true},
    {0, K::LabelRight, "縦位置：", 17, 195, 28, 8, true},
    {1022, K::Edit, "", 46, 177, 40, 12, true},
    {1023, K::Edit, "", 46, 193, 40, 12, true},
    {0, K::Label, "横幅：", 92, 179, 19, 8, true},
    {0, K::Label, "縦幅：", 92, 193, 19, 8, true},
    {1028, K::Edit, "", 111, 177, 40, 12, true},
    {1029, K::Edit, "", 111, 193, 40, 12, true},
    {0, K::Label, "プリセット：", 117, 4, 33, 8, true},
    {1030, K::DropDownList, "", 152, 2, 84, 44, true},
    {0, K::LabelRight, "フォント：", 19, 211, 33, 8, true},
    {1031, K::Edit, "", 53, 209, 79, 12, true},
    {1032, K::CheckBox, "縦に採番", 158, 211, 38, 11, true},
    {1033, K::CheckBox, "年・月出力あり", 0, 33, 60, 11, false},
    {0, K::GroupBox, "追加画像", 14, 249, 227, 93, true},
    {1034, K::Edit, "", 21, 259, 99, 14, true},
    {1035, K::PushButton, "参照", 122, 259, 19, 14, true},
    {0, K::Label, "横位置：", 145, 263, 26, 8, true},
    {0, K::Label, "縦位置：", 193, 263, 26, 8, true},
    {1040, K::Edit, "", 170, 261, 16, 12, true},
    {1041, K::Edit, "", 218, 261, 16, 12, true},
    {1036, K::Edit, "", 21, 275, 99, 14, true},
    {1037, K::PushButton, "参照", 122, 275, 19, 14, true},
    {0, K::Label, "横位置：", 145, 279, 26, 8, true},
    {0, K::Label, "縦位置：", 193, 279, 26, 8, true},
    {1042, K::Edit, "", 170, 277, 16, 12, true},
    {1043, K::Edit, "", 218, 277, 16, 12, true},
    {1038, K::Edit, "", 21, 291, 99, 14, true},
    {1039, K::PushButton, "参照", 122, 291, 19, 14, true},
    {0, K::Label, "横位置：", 145, 295, 26, 8, true},
    {0, K::Label, "縦位置：", 193, 295, 26, 8, true},
    {1044, K::Edit, "", 170, 293, 16, 12, true},
    {1045, K::Edit, "", 218, 293, 16, 12, true},
    {1046, K::Edit, "", 21, 307, 99, 14, true},
    {1047, K::PushButton, "参照", 122, 307, 19, 14, true},
    {0, K::Label, "横位置：", 145, 311, 26, 8, true},
    {0, K::Label, "縦位置：", 193, 311, 26, 8, true},
    {1048, K::Edit, "", 170, 309, 16, 12, true},
    {1049, K::Edit, "", 218, 309, 16, 12, true},
    {1054, K::Edit, "", 21, 323, 99, 14, true},
    {1055, K::PushButton, "参照", 122, 323, 19, 14, true},
    {0, K::Label, "横位置：", 145, 327, 26, 8, true},
    {0, K::Label, "縦位置：", 193, 327, 26, 8, true},
    {1056, K::Edit, "", 170, 325, 16, 12, true},
    {1057, K::Edit, "", 218, 325, 16, 12, true},
    {0, K::LabelRight, "1行の表示日数：", 15, 227, 58, 8, true},
    {1050, K::Edit, "", 74, 225, 26, 12, true},
    {0, K::LabelBordered, "ここにドラッグ\n＆ドロップして下さい。", 0, 114, 24, 18, false},
    {1051, K::PushButton, "削除", 0, 131, 28, 12, false},
    {1059, K::PushButton, "表示テスト", 183, 61, 50, 14, true},
    {1024, K::PushButton, "選択", 134, 209, 19, 14, true},
    {1062, K::Edit, "", 15, 3, 40, 14, true},
    {0, K::Label, "年版", 62, 7, 15, 8, true},
    {1063, K::PushButton, "印刷ページを開く", 177, 19, 63, 14, true},
    {0, K::Label, "文字位置：", 167, 180, 35, 8, true},
    {0, K::Label, "文字位置（横）：", 0, 164, 48, 8, false},
    {1064, K::DropDownList, "", 202, 177, 36, 59, true},
    {1065, K::DropDownCombo, "", 0, 169, 30, 12, false},
    {1066, K::PushButton, "test", 0, 144, 27, 12, false},
    {1052, K::Edit, "", 63, 83, 149, 14, true},
    {0, K::Label, "月別画像：", 27, 85, 35, 8, true},
    {1026, K::PushButton, "参照", 213, 83, 19, 14, true},
    {1067, K::PushButton, "Button1", 94, 23, 50, 14, false},
    {0, K::Label, "縦位置調整：", 161, 197, 39, 8, true},
    {1053, K::Edit, "", 202, 195, 36, 12, true},
    {1068, K::PushButton, "マニュアル", 191, 347, 50, 14, true},
    {1025, K::CheckBox, "余白あり", 199, 228, 38, 11, true},
    {1058, K::CheckBox, "曜日出力", 159, 227, 38, 11, true},
    {1060, K::CheckBox, "日付出力", 117, 227, 38, 11, true},
    {1069, K::CheckBox, "最新の祝日法", 15, 21, 60, 11, true},
    {1070, K::PushButton, "プリンタで印刷", 112, 19, 63, 14, true},
    {0, K::GroupBox, "画像の合わせ方", 248, 37, 150, 142, true},
    {0, K::Label, "月別画像：", 254, 50, 40, 8, true},
    {1200, K::DropDownList, "原寸\n枠いっぱい\n枠内に収める", 298, 48, 94, 50, true},
    {0, K::Label, "日の画像：", 254, 66, 40, 8, true},
    {1201, K::DropDownList, "原寸\nセルに合わせる", 298, 64, 94, 40, true},
    {0, K::Label, "横幅", 284, 84, 20, 8, true},
    {0, K::Label, "縦幅", 306, 84, 20, 8, true},
    {0, K::Label, "合わせ方", 330, 84, 40, 8, true},
    {0, K::Label, "追加１：", 254, 98, 28, 8, true},
    {1202, K::Edit, "", 284, 96, 20, 12, true},
    {1207, K::Edit, "", 306, 96, 20, 12, true},
    {1212, K::DropDownList, "原寸\n枠いっぱい\n枠内に収める", 330, 96, 62, 50, true},
    {0, K::Label, "追加２：", 254, 114, 28, 8, true},
    {1203, K::Edit, "", 284, 112, 20, 12, true},
    {1208, K::Edit, "", 306, 112, 20, 12, true},
    {1213, K::DropDownList, "原寸\n枠いっぱい\n枠内に収める", 330, 112, 62, 50, true},
    {0, K::Label, "追加３：", 254, 130, 28, 8, true},
    {1204, K::Edit, "", 284, 128, 20, 12, true},
    {1209, K::Edit, "", 306, 128, 20, 12, true},
    {1214, K::DropDownList, "原寸\n枠いっぱい\n枠内に収める", 330, 128, 62, 50, true},
    {0, K::Label, "追加４：", 254, 146, 28, 8, true},
    {1205, K::Edit, "", 284, 144, 20, 12, true},
    {1210, K::Edit, "", 306, 144, 20, 12, true},
    {1215, K::DropDownList, "原寸\n枠いっぱい\n枠内に収める", 330, 144, 62, 50, true},
    {0, K::Label, "追加５：", 254, 162, 28, 8, true},
    {1206, K::Edit, "", 284, 160, 20, 12, true},
    {1211, K::Edit, "", 306, 160, 20, 12, true},
    {1216, K::DropDownList, "原寸\n枠いっぱい\n枠内に収める", 330, 160, 62, 50, true},
    // Japanese weekday names, above 曜日出力.
    {1217, K::CheckBox, "漢字曜日", 159, 212, 38, 11, true},
    // The calendar's content, below the template.
    {0, K::GroupBox, "暦の内容", 14, 370, 227, 62, true},
    {1080, K::CheckBox, "祝日名", 20, 381, 38, 11, true},
    {1081, K::CheckBox, "六曜", 62, 381, 30, 11, true},
    {1086, K::CheckBox, "和暦見出し", 96, 381, 54, 11, true},
    {1082, K::CheckBox, "月曜始まり", 154, 381, 54, 11, true},
    {0, K::Label, "見出しサイズ：", 20, 399, 58, 8, true},
    {1083, K::Edit, "", 80, 397, 24, 12, true},
    {0, K::Label, "横位置：", 108, 399, 32, 8, true},
    {1084, K::Edit, "", 142, 397, 28, 12, true},
    {0, K::Label, "縦位置：", 174, 399, 32, 8, true},
    {1085, K::Edit, "", 208, 397, 28, 12, true},
    {0, K::Label, "記念日ファイル：", 20, 415, 66, 8, true},
    {1087, K::Edit, "", 88, 413, 128, 12, true},
    {1088, K::PushButton, "参照", 217, 412, 19, 14, true},
    {1071, K::PushButton, "フォルダを開く", 14, 438, 60, 14, true},
}};

}  // namespace

// The span views an array that lives as long as the program, so callers may keep it, or pointers
// to its rows, without copying. The texts are string literals, so a copied row, such as the
// shifted ones ArrangeTemplate makes, still points to valid text. Rows are constant; a changed
// position needs a copy.
std::span<const ControlTemplate> SettingsTemplate() { return kSettingsTemplate; }

// ControlObjectName appends the control's number to this prefix, so drop-down list 1030 becomes
// "combo1030". Kinds that share a prefix are told apart by the number alone, which must therefore
// stay unique among them. Changing a row's kind can rename its widget: an edit turned into a
// drop-down goes from "edit…" to "combo…", and a lookup by the old name finds nothing. The
// prefixes are plain ASCII because they are read as Latin-1.
const char* ObjectNamePrefix(ControlKind kind) {
  // There is no default case, so a compiler that checks enum switches can point out a kind added
  // to ControlKind but not handled here.
  switch (kind) {
    case ControlKind::GroupBox: return "group";
    // Alignment and frame do not enter the name, so a label can switch between these three kinds
    // and keep it. The labels numbered 0 get no object name at all.
    case ControlKind::Label:
    case ControlKind::LabelRight:
    case ControlKind::LabelBordered: return "label";
    case ControlKind::Edit: return "edit";
    case ControlKind::CheckBox: return "check";
    case ControlKind::PushButton: return "button";
    // Both drop-down kinds become the same widget class, differing in whether the text can be
    // edited, so 1064 and 1065 share the prefix although one is a list and the other a combo.
    case ControlKind::DropDownList:
    case ControlKind::DropDownCombo: return "combo";
    case ControlKind::ListView: return "list";
  }
  // Reached only by a value outside the enumerators, since each of them returns above; it keeps
  // the result non-null for the string conversion in ControlObjectName.
  return "control";
}

}  // namespace hiyomi
