/*
 * Moves layout values between LayoutSettings and the window's widgets by way of ExchangeSettings,
 * matching edits, boxes and lists by the number that ends their object names. While show and
 * showChanges write, showing_ is raised, which silences the edited signal connected in follow().
 * Taking works on a copy of base, so the caller's settings stay as they were. The alignment and
 * month lists are filled separately, in showLists.
 */
#include "gui/control_binding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTreeWidget>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "gui/template_controls.h"
#include "layout/control_ids.h"

namespace hiyomi {
namespace {

const QColor kRefusedFieldColour(255, 214, 214);

// The control number in an object name such as "edit1002".
int ControlNumber(const QObject& control) {
  // Walks back over the trailing digits: "edit1002" gives 1002. A name without them leaves an
  // empty string, which converts to 0, and follow() skips that number.
  const QString name = control.objectName();
  qsizetype digits = name.size();
  while (digits > 0 && name.at(digits - 1).isDigit()) --digits;
  return name.mid(digits).toInt();
}

// Sets a flag for as long as it lives.
class ScopedFlag {
 public:
  // Keeps the value it found and puts that back, so an inner guard does not lower the flag while
  // an outer one still lives.
  explicit ScopedFlag(bool& flag) : flag_(flag), before_(std::exchange(flag, true)) {}
  ~ScopedFlag() { flag_ = before_; }
  ScopedFlag(const ScopedFlag&) = delete;
  ScopedFlag& operator=(const ScopedFlag&) = delete;

 private:
  bool& flag_;
  bool before_;
};

// What a show would put into each control, without touching any.
class ShownValues : public ExchangeControls {
 public:
  // The readers return placeholders, since these recorders are used only in the Show direction.
  std::string text(int) const override { return {}; }
  void setText(int control, const std::string& text) override { values[control] = text; }
  bool isChecked(int) const override { return false; }
  void setChecked(int control, bool checked) override { values[control] = std::to_string(checked ? 1 : 0); }
  int selection(int) const override { return -1; }
  void setSelection(int control, int index) override { values[control] = std::to_string(index); }
  void reportInvalid(int, const std::string&) override {}

  std::map<int, std::string> values;
};

// Passes a show on to the controls only where the value differs from what
// an earlier show gave.
class ChangedControls : public ShownValues {
 public:
  // Holds the map by reference, so the earlier values must outlive this object.
  ChangedControls(ExchangeControls& controls, const std::map<int, std::string>& earlier)
      : controls_(controls), earlier_(earlier) {}
  void setText(int control, const std::string& text) override {
    if (differs(control, text)) controls_.setText(control, text);
  }
  void setChecked(int control, bool checked) override {
    // The value must be written as ShownValues writes it, "1" or "0", or the comparison would find
    // a change where there is none.
    if (differs(control, std::to_string(checked ? 1 : 0))) controls_.setChecked(control, checked);
  }
  void setSelection(int control, int index) override {
    if (differs(control, std::to_string(index))) controls_.setSelection(control, index);
  }

 private:
  bool differs(int control, const std::string& value) const {
    // A control the earlier show never set counts as changed.
    const auto found = earlier_.find(control);
    return found == earlier_.end() || found->second != value;
  }

  ExchangeControls& controls_;
  const std::map<int, std::string>& earlier_;
};

}  // namespace

// The controls must exist by now: follow() connects those it finds here and none added later. A
// list that is not found stays null, which showLists and takeLeniently check.
ControlBinding::ControlBinding(QWidget& window)
    : QObject(&window),
      window_(window),
      controls_(window),
      alignmentList_(
          window.findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control::kDayTextAlign))),
      monthList_(window.findChild<QTreeWidget*>(ControlObjectName(ControlKind::ListView, control::kMonthList))) {
  follow();
}

// Every edit, check box and list but the preset list reports the user's
// changes.
void ControlBinding::follow() {
  for (QLineEdit* edit : window_.findChildren<QLineEdit*>()) {
    const int number = ControlNumber(*edit);
    if (number == 0) continue;
    // textChanged fires for setText as well as for typing, so the flag is tested when the signal
    // arrives, not when it is connected.
    connect(edit, &QLineEdit::textChanged, this, [this, number] {
      if (!showing_) emit edited(number);
    });
  }
  for (QCheckBox* box : window_.findChildren<QCheckBox*>()) {
    const int number = ControlNumber(*box);
    if (number == 0) continue;
    connect(box, &QCheckBox::toggled, this, [this, number] {
      if (!showing_) emit edited(number);
    });
  }
  for (QComboBox* list : window_.findChildren<QComboBox*>()) {
    const int number = ControlNumber(*list);
    if (number == 0 || number == control::kPresetList) continue;
    connect(list, &QComboBox::currentIndexChanged, this, [this, number] {
      if (!showing_) emit edited(number);
    });
  }
}

void ControlBinding::show(const LayoutSettings& layout) {
  const ScopedFlag quiet(showing_);
  // The same function writes to its settings in the Take direction, so it gets a copy instead of
  // the const layout.
  LayoutSettings shown = layout;
  ExchangeSettings(shown, controls_, ExchangeDirection::Show);
  showLists(layout);
  markRefused({});
}

void ControlBinding::showChanges(const LayoutSettings& previous, const LayoutSettings& layout) {
  const ScopedFlag quiet(showing_);
  // Records what previous would show, without touching a widget. The second exchange then passes
  // on only the differences: a field going from "10" to "12" is rewritten, while one that is "10"
  // in both keeps even half-typed text.
  ShownValues earlier;
  LayoutSettings before = previous;
  ExchangeSettings(before, earlier, ExchangeDirection::Show);
  ChangedControls changed(controls_, earlier.values);
  LayoutSettings after = layout;
  ExchangeSettings(after, changed, ExchangeDirection::Show);
  // Filling the month list clears it first and so loses its selection; it is done only when one of
  // these fields changed.
  if (previous.day.text2 != layout.day.text2 || previous.month.pictByMonth != layout.month.pictByMonth) {
    showLists(layout);
  }
  // The values taken here are thrown away. The run only finds which controls, including those left
  // as typed, still hold something unacceptable.
  LayoutSettings scratch = layout;
  markRefused(TakeSettingsLeniently(scratch, controls_));
}

// Selects the entry of Day.Text_2 in the alignment list (a value outside
// 0..2 leaves no entry selected) and fills the month list's twelve rows.
void ControlBinding::showLists(const LayoutSettings& layout) {
  if (alignmentList_ != nullptr) {
    const int index = layout.day.text2;
    alignmentList_->setCurrentIndex(index >= 0 && index < alignmentList_->count() ? index : -1);
  }
  if (monthList_ == nullptr) return;
  monthList_->clear();
  for (int month = 1; month <= 12; ++month) {
    auto* row = new QTreeWidgetItem(monthList_);
    row->setText(0, QStringLiteral("%1月").arg(month));
    // The array counts from 0, so December, month 12, reads entry 11.
    row->setText(1, QString::fromStdString(layout.month.pictByMonth[month - 1]));
  }
}

LayoutSettings ControlBinding::takeLeniently(const LayoutSettings& base) {
  LayoutSettings taken = base;
  markRefused(TakeSettingsLeniently(taken, controls_));
  // With nothing selected the value from base stays, so a Day.Text_2 of 5, which showLists shows
  // as no selection, is not lost.
  if (alignmentList_ != nullptr && alignmentList_->currentIndex() >= 0) {
    taken.day.text2 = alignmentList_->currentIndex();
  }
  return taken;
}

bool ControlBinding::takeStrictly(const LayoutSettings& base) {
  // The copy is discarded; the caller learns only whether the take succeeded.
  LayoutSettings taken = base;
  return ExchangeSettings(taken, controls_, ExchangeDirection::Take);
}

void ControlBinding::markRefused(const std::vector<int>& refused) {
  for (QLineEdit* edit : window_.findChildren<QLineEdit*>()) {
    const bool bad = std::find(refused.begin(), refused.end(), ControlNumber(*edit)) != refused.end();
    // The property remembers the mark between calls and reads as false until first set, so only
    // edits whose state changes are touched. The list is the whole state: an edit missing from it
    // loses its mark.
    if (edit->property("refused").toBool() == bad) continue;
    edit->setProperty("refused", bad);
    if (bad) {
      QPalette marked = edit->palette();
      marked.setColor(QPalette::Base, kRefusedFieldColour);
      edit->setPalette(marked);
      edit->setToolTip(QStringLiteral("この値は使えません。プレビューは前の値のままです。"));
    } else {
      // An empty palette sets no colours of its own, so the edit inherits them again.
      edit->setPalette(QPalette());
      edit->setToolTip(QString());
    }
  }
}

}  // namespace hiyomi
