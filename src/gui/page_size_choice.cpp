#include "gui/page_size_choice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>

#include <array>

#include "gui/template_controls.h"
#include "layout/control_ids.h"
#include "layout/page_format.h"

namespace hiyomi {
namespace {

struct NamedSize {
  int width;
  int height;
};

// The sizes of the list's entries, in its order, in page pixels: A4, A3,
// B5 and B4 (JIS) and a postcard (100 x 148 mm) at 96 to the inch; the
// list's last entry, "その他", has none.
constexpr std::array<NamedSize, 9> kNamedSizes{{
    {794, 1123},
    {1123, 794},
    {1123, 1587},
    {1587, 1123},
    {688, 971},
    {971, 1376},
    {378, 559},
    {559, 378},
    {kClassicPageWidth, kClassicPageHeight},
}};

}  // namespace

int NamedPageSizeIndex(int width, int height) {
  for (std::size_t i = 0; i < kNamedSizes.size(); ++i) {
    if (kNamedSizes[i].width == width && kNamedSizes[i].height == height) return static_cast<int>(i);
  }
  return static_cast<int>(kNamedSizes.size());
}

PageSizeChoice::PageSizeChoice(QWidget& window)
    : QObject(&window),
      list_(window.findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control::kPageSize))),
      width_(window.findChild<QLineEdit*>(ControlObjectName(ControlKind::Edit, control::kPageWidth))),
      height_(window.findChild<QLineEdit*>(ControlObjectName(ControlKind::Edit, control::kPageHeight))) {
  connect(list_, &QComboBox::activated, this, &PageSizeChoice::choose);
  connect(width_, &QLineEdit::textChanged, this, &PageSizeChoice::follow);
  connect(height_, &QLineEdit::textChanged, this, &PageSizeChoice::follow);
  follow();
}

void PageSizeChoice::choose(int index) {
  if (index < 0 || index >= static_cast<int>(kNamedSizes.size())) return;
  width_->setText(QString::number(kNamedSizes[index].width));
  height_->setText(QString::number(kNamedSizes[index].height));
}

void PageSizeChoice::follow() {
  const QSignalBlocker quiet(list_);
  list_->setCurrentIndex(NamedPageSizeIndex(width_->text().toInt(), height_->text().toInt()));
}

}  // namespace hiyomi
