/*
 * Shows the presets of a sample folder as a grid of thumbnails and returns the one picked. The
 * constructor fills the list with blank icons at once and queues a drawing task for each preset on
 * a thread pool; each finished image is posted back to the gallery's own thread, where
 * showThumbnail swaps the icon. Items and presets_ share the same row numbers, which link a task
 * to its item and the selection to its file name, so neither may be reordered alone.
 */
#include "gui/template_gallery.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QIcon>
#include <QListWidget>
#include <QMetaObject>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "folder/preset_from_sample.h"
#include "layout/preset_file.h"
#include "layout/preset_folder.h"
#include "layout/preset_list.h"
#include "page/compose.h"
#include "page/render.h"
#include "platform/argument_bytes.h"
#include "platform/readable_file_name.h"

namespace hiyomi {
namespace {

// Thumbnails are drawn at this resolution: a classic page gives 190 x 194.
constexpr int kThumbnailDpi = 40;
constexpr int kThumbnailWidth = 190;
constexpr int kThumbnailHeight = 194;

// The coming month of the sample preset, drawn small with its own pictures.
QImage DrawThumbnail(const std::string& sampleFolder, const std::string& preset) {
  // Runs on a pool thread, so it works on its own settings and page and yields a QImage; a QPixmap
  // belongs to the GUI thread.
  LayoutSettings settings;
  LoadPresetFile(settings, PresetFolder(sampleFolder) + preset);
  // Year and month both come from the shifted date, so in December the page is January of the next
  // year.
  const QDate coming = QDate::currentDate().addMonths(1);
  MonthPage page;
  if (!ComposeMonthPage(page, WithFilesFrom(settings, sampleFolder), coming.year(), coming.month(), nullptr,
                        kThumbnailDpi)) {
    // A null image tells showThumbnail to leave the blank icon in place.
    return QImage();
  }
  return RenderMonthPage(page, kThumbnailDpi);
}

}  // namespace

TemplateGallery::TemplateGallery(const QString& sampleFolder, QWidget* parent)
    : QDialog(parent), list_(new QListWidget) {
  setObjectName(QStringLiteral("templateGallery"));
  setWindowTitle(QStringLiteral("新規作成 - 見本から選ぶ"));
  list_->setObjectName(QStringLiteral("templateList"));
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(kThumbnailWidth, kThumbnailHeight));
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setSpacing(8);
  list_->setMinimumSize(3 * (kThumbnailWidth + 24), kThumbnailHeight + 64);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("この見本で作る"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  // Nothing is selected at first; the row signal enables the button once a row is current and
  // disables it again at -1.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  connect(list_, &QListWidget::currentRowChanged, this,
          [buttons](int row) { buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
  auto* rows = new QVBoxLayout(this);
  rows->addWidget(list_);
  rows->addWidget(buttons);

  const std::string folder = ArgumentBytes(sampleFolder);
  presets_ = ListPresets(folder);
  QPixmap blank(kThumbnailWidth, kThumbnailHeight);
  blank.fill(Qt::white);
  for (std::size_t row = 0; row < presets_.size(); ++row) {
    // Only the shown title loses its ".cfg"; presets_ keeps the full name for loading.
    QString title = ReadableFileName(presets_[row]);
    if (title.endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive)) title.chop(4);
    list_->addItem(new QListWidgetItem(QIcon(blank), title));
    // The item is added before its task starts, so the row exists when the result arrives. Folder
    // and preset are captured by copy, and the queued call moves the icon change off the pool
    // thread.
    pool_.start([this, folder, preset = presets_[row], row = static_cast<int>(row)] {
      const QImage image = DrawThumbnail(folder, preset);
      QMetaObject::invokeMethod(this, [this, row, image] { showThumbnail(row, image); }, Qt::QueuedConnection);
    });
  }
}

// Thumbnails not started yet are dropped; those being drawn are waited for,
// so that none reports to a gallery that is gone.
TemplateGallery::~TemplateGallery() {
  // Clearing first keeps the wait down to the running tasks. Calls they have already queued are
  // discarded by Qt along with the gallery.
  pool_.clear();
  pool_.waitForDone();
}

std::optional<std::string> TemplateGallery::chosenPreset() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(presets_.size())) return std::nullopt;
  return presets_[row];
}

void TemplateGallery::showThumbnail(int row, const QImage& image) {
  if (!image.isNull()) {
    list_->item(row)->setIcon(QIcon(QPixmap::fromImage(
        image.scaled(kThumbnailWidth, kThumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
  }
  // Emitted for a failed drawing too, so a listener can count finished rows.
  emit thumbnailMade(row);
}

std::optional<std::string> QtTemplateChooser::chooseTemplate(QWidget* owner, const QString& sampleFolder) {
  TemplateGallery gallery(sampleFolder, owner);
  // Cancelling gives no preset, and neither does accepting without a current row.
  if (gallery.exec() != QDialog::Accepted) return std::nullopt;
  return gallery.chosenPreset();
}

}  // namespace hiyomi
