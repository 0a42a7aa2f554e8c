/*
 * Composes a page into the preview and lists under it the pictures that failed to load. The page
 * object belongs to the preview: compose fills it in place, then asks for a repaint and reads the
 * failures from it, so composing has to come first.
 */
#include "gui/preview_pane.h"

#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "gui/page_preview.h"
#include "page/cover_page.h"
#include "page/picture_failures.h"

namespace hiyomi {

PreviewPane::PreviewPane(QWidget* parent)
    : QWidget(parent), preview_(new PagePreview), pictureProblems_(new QLabel) {
  pictureProblems_->setObjectName(QStringLiteral("pictureProblems"));
  pictureProblems_->setTextFormat(Qt::PlainText);
  pictureProblems_->setWordWrap(true);
  pictureProblems_->setStyleSheet(QStringLiteral("color: #b00000;"));
  pictureProblems_->hide();

  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  // The stretch gives spare height to the page, not to the problem line.
  rows->addWidget(preview_, 1);
  rows->addWidget(pictureProblems_);
}

void PreviewPane::compose(const LayoutSettings& layout, int year, int month) {
  ComposeCalendarPage(preview_->page(), layout, year, month, &pictureCache_);
  preview_->update();
  showPictureProblems();
}

// Refers into the page itself, so the next compose can change what the caller sees.
const std::vector<std::string>& PreviewPane::notices() const { return preview_->page().notices; }

// Names each picture of the page that could not be read, with the reason.
void PreviewPane::showPictureProblems() {
  QStringList lines;
  for (const std::string& failure : PictureFailures(preview_->page())) {
    lines << QString::fromStdString(failure);
  }
  pictureProblems_->setText(QStringLiteral("読み込めない画像があります:\n") + lines.join(QLatin1Char('\n')));
  // The heading is set even without failures, so hiding the label is what keeps it from showing
  // alone.
  pictureProblems_->setVisible(!lines.isEmpty());
}

}  // namespace hiyomi
