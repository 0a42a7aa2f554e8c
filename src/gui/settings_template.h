#pragma once

#include <array>
#include <span>

namespace hiyomi {

// The kinds of control a dialog template holds.
enum class ControlKind {
  GroupBox,
  Label,           // static text, left-aligned
  LabelRight,      // static text, right-aligned
  LabelBordered,   // static text, left-aligned, with a thin frame
  Edit,            // single line, scrolls horizontally
  CheckBox,        // automatic two-state box
  PushButton,
  DropDownList,    // selection only, unsorted
  DropDownCombo,   // editable, sorted
  ListView,        // report view, single selection, bordered
};

// One control of a dialog template. Positions and sizes are in dialog
// units; number is 0 for a control without a number.
struct ControlTemplate {
  int number;
  ControlKind kind;
  const char* text;  // UTF-8
  int x;
  int y;
  int width;
  int height;
  bool visible;
};

// Dialog template 102, the settings window, in template order: 91
// controls, the check box of Day.CurrentLaw, the button "プリンタで印刷",
// the group "画像の合わせ方" of the picture fits, the groups "用紙", "表紙"
// and "前後の月", the button "新規作成", the group of the calendar's content
// and, last, the button that opens another calendar folder. The year, the
// holiday law and the preset list head the template; the buttons of its last
// row (マニュアル, フォルダを開く and the two print buttons) close it. Each
// group keeps its controls inside its box.
std::span<const ControlTemplate> SettingsTemplate();

constexpr const char* kSettingsCaption = "Hiyomi";

// A tab of the settings window: its title and the titles of the template's
// groups it shows, top to bottom (unused entries are null).
struct TemplateSheet {
  const char* title;
  std::array<const char*, 4> groups;
};

// The tabs of the settings window, in their order.
std::span<const TemplateSheet> SettingsSheets();

// The width, in dialog units, of the template's first and last rows, and
// the room of each tab, which its groups may not exceed: what fits beside
// the page on a screen of 1366 x 768.
constexpr int kSettingsPaneWidthUnits = 255;
constexpr int kSheetWidthUnits = 235;
constexpr int kSheetHeightUnits = 252;

// The template font of dialogs 100 and 102, and its point size.
constexpr const char* kDialogFontFace = "ＭＳ Ｐゴシック";
constexpr int kDialogFontPoints = 9;

// The prefix of a control's object name by kind: "edit" for edit 1002 gives
// the object name "edit1002".
const char* ObjectNamePrefix(ControlKind kind);

}  // namespace hiyomi
