/*
 * Lays out twelve photo slots with two folder buttons under them and passes the slots' signals on
 * as its own. showLayout works out each month's path and redraws the months that changed.
 * showMonth gets the thumbnail from the loader, which may have none yet; the loader's ready signal
 * then brings the path back and showMonth runs again. paths_ and own_ hold what was last shown, so
 * they must be set before showMonth reads them.
 */
#include "gui/photo_strip.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/photo_slot.h"
#include "gui/thumbnail_loader.h"
#include "page/month_picture.h"

namespace hiyomi {
namespace {

// Two months a line, January to December from the top, beside the page.
constexpr int kColumns = 2;
// kRows * kColumns has to cover the twelve months.
constexpr int kRows = 6;
constexpr QSize kThumbnailBox(192, 144);

}  // namespace

PhotoStrip::PhotoStrip(QWidget* parent) : QWidget(parent), thumbnails_(new ThumbnailLoader(kThumbnailBox, this)) {
  setObjectName(QStringLiteral("photoStrip"));
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);

  auto* heading = new QLabel(QStringLiteral("各月の写真（ドロップで設定、ドラッグで入れ替え）"));
  heading->setWordWrap(true);
  rows->addWidget(heading);

  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  for (int row = 0; row < kRows; ++row) grid->setRowStretch(row, 1);
  for (int month = 1; month <= 12; ++month) {
    auto* slot = new PhotoSlot(month);
    slots_[month - 1] = slot;
    // Month 5 has index 4 and lands in row 2, column 0.
    grid->addWidget(slot, (month - 1) / kColumns, (month - 1) % kColumns);
    connect(slot, &PhotoSlot::photoDropped, this, &PhotoStrip::photoDropped);
    connect(slot, &PhotoSlot::swapWanted, this, &PhotoStrip::swapWanted);
    connect(slot, &PhotoSlot::chooseWanted, this, &PhotoStrip::chooseWanted);
    connect(slot, &PhotoSlot::clearWanted, this, &PhotoStrip::clearWanted);
  }
  rows->addLayout(grid, 1);

  fill_ = new QPushButton(QStringLiteral("フォルダから12か月に並べる…"));
  fill_->setObjectName(QStringLiteral("fillMonthsButton"));
  browse_ = new QPushButton(QStringLiteral("フォルダの写真を見る…"));
  browse_->setObjectName(QStringLiteral("browsePhotosButton"));
  for (QPushButton* button : {fill_, browse_}) {
    // In a QDialog a push button is auto-default unless told otherwise, and Enter could then press
    // it.
    button->setAutoDefault(false);
    rows->addWidget(button);
  }
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

  connect(fill_, &QPushButton::clicked, this, &PhotoStrip::fillFromFolderWanted);
  connect(browse_, &QPushButton::clicked, this, &PhotoStrip::browseFolderWanted);
  connect(thumbnails_, &ThumbnailLoader::ready, this, [this](const QString& path) {
    // Several months may show the same file, so the loop goes on after the first match.
    for (int month = 1; month <= 12; ++month) {
      if (paths_[month - 1] == path) showMonth(month);
    }
  });
}

QList<QWidget*> PhotoStrip::tabStops() const {
  QList<QWidget*> stops(slots_.begin(), slots_.end());
  stops << fill_ << browse_;
  return stops;
}

void PhotoStrip::showLayout(const LayoutSettings& layout) {
  for (int month = 1; month <= 12; ++month) {
    const QString path = QString::fromStdString(MonthPicturePath(layout.month, month));
    const bool own = !layout.month.pictByMonth[month - 1].empty();
    // Ownership is compared as well: the path can stay the same while the photo changes from the
    // pattern's to the month's own, which alters the label, tooltip and menu.
    if (path == paths_[month - 1] && own == own_[month - 1]) continue;
    paths_[month - 1] = path;
    own_[month - 1] = own;
    showMonth(month);
  }
}

void PhotoStrip::showMonth(int month) {
  const QString& path = paths_[month - 1];
  // The loader is asked only about real paths; an empty month gets a null image and no problem.
  const QImage thumbnail = path.isEmpty() ? QImage() : thumbnails_->thumbnail(path);
  slots_[month - 1]->showPhoto(path, thumbnail, path.isEmpty() ? QString() : thumbnails_->problem(path),
                               own_[month - 1]);
}

}  // namespace hiyomi
