#pragma once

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

// Dialog template 102, the settings window, in template order, which is
// also the tab order: 91 controls, the check box of Day.CurrentLaw, the
// button "プリンタで印刷" beside the print button, right of them all the
// group "画像の合わせ方" of the picture fits and below it the groups "表紙"
// and "前後の月" with the button "新規作成" beside the preset list, below the
// template the group of the calendar's content and, last, the button that opens another calendar
// folder, in a row of its own below them all.
std::span<const ControlTemplate> SettingsTemplate();

constexpr const char* kSettingsCaption = "Hiyomi";
constexpr int kSettingsWidthUnits = 404;
constexpr int kSettingsHeightUnits = 437;

// The template font of dialogs 100 and 102, and its point size.
constexpr const char* kDialogFontFace = "ＭＳ Ｐゴシック";
constexpr int kDialogFontPoints = 9;

// The prefix of a control's object name by kind: "edit" for edit 1002 gives
// the object name "edit1002".
const char* ObjectNamePrefix(ControlKind kind);

}  // namespace hiyomi
