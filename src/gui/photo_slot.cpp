/*
 * Draws one month's photo and turns clicks, keys and drops into signals that carry the month
 * number. The slot changes no photo itself: what it draws changes when showPhoto is called, and
 * the signals only ask for that. A drag started in mouseMoveEvent carries the month as decimal
 * text, and the slot it is dropped on reads it back and emits swapWanted. dropTarget_ lives from
 * an accepted drag enter to the leave or the drop, and paintEvent shows it as a frame.
 */
#include "gui/photo_slot.h"
#include "gui/plain_text.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace hiyomi {
namespace {

constexpr QSize kThumbnailBox(96, 72);
constexpr int kLabelHeight = 18;
constexpr int kMargin = 3;

// The local file a drop carries, if it carries one.
QString DroppedFile(const QMimeData& data) {
  // The first local file wins; further files of the same drop are ignored.
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return QString();
}

// The month a drag from another slot carries, or 0.
int DraggedMonth(const QMimeData& data) {
  if (!data.hasFormat(QString::fromLatin1(PhotoSlot::kMonthMimeType))) return 0;
  // Text that is not a number also comes out as 0, the value for no month.
  return data.data(QString::fromLatin1(PhotoSlot::kMonthMimeType)).toInt();
}

}  // namespace

PhotoSlot::PhotoSlot(int month, QWidget* parent) : QWidget(parent), month_(month) {
  setObjectName(QStringLiteral("photoSlot%1").arg(month));
  setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("%1月の写真").arg(month));
}

void PhotoSlot::showPhoto(const QString& path, const QImage& thumbnail, const QString& problem, bool ownPhoto) {
  path_ = path;
  thumbnail_ = thumbnail;
  problem_ = problem;
  ownPhoto_ = ownPhoto;
  QString tip = path.isEmpty() ? QStringLiteral("%1月: 写真がありません").arg(month_)
                               : QStringLiteral("%1月: %2").arg(month_).arg(path);
  if (!problem.isEmpty()) tip += QStringLiteral("\n読めません: %1").arg(problem);
  // A path without a photo of its own comes from the month-picture pattern, which the tooltip then
  // says.
  if (!path.isEmpty() && !ownPhoto) tip += QStringLiteral("\n（月別画像のパターンから）");
  tip += QStringLiteral("\n写真をここへドロップ、ダブルクリックで選ぶ、ほかの月へドラッグで入れ替え");
  setToolTip(PlainToolTip(tip));
  update();
}

QSize PhotoSlot::sizeHint() const {
  // 96 + 2 * 3 = 102 wide and 72 + 18 + 2 * 3 = 96 high; pictureRect takes the same margins and
  // label off again.
  return QSize(kThumbnailBox.width() + 2 * kMargin, kThumbnailBox.height() + kLabelHeight + 2 * kMargin);
}

QRect PhotoSlot::pictureRect() const {
  return QRect(kMargin, kMargin, width() - 2 * kMargin, height() - kLabelHeight - 2 * kMargin);
}

void PhotoSlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect box = pictureRect();
  painter.fillRect(box, palette().color(QPalette::AlternateBase));
  if (!thumbnail_.isNull()) {
    // Fits the thumbnail into the box and centres it: 192 by 96 in a box of 96 by 72 is drawn 96
    // by 48, 12 pixels down.
    const QSize shown = thumbnail_.size().scaled(box.size(), Qt::KeepAspectRatio);
    const QRect target(box.topLeft() + QPoint((box.width() - shown.width()) / 2, (box.height() - shown.height()) / 2),
                       shown);
    painter.drawImage(target, thumbnail_);
  } else {
    // Without a thumbnail the text tells three cases apart. A problem outranks a path, and a path
    // with no problem means the thumbnail is still being made.
    QString text = QStringLiteral("写真なし");
    if (!problem_.isEmpty()) text = QStringLiteral("読めません");
    else if (!path_.isEmpty()) text = QStringLiteral("読み込み中…");
    painter.setPen(problem_.isEmpty() ? palette().color(QPalette::PlaceholderText) : QColor(176, 0, 0));
    painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
  }
  // Drawn after the picture, so a problem is framed even where a thumbnail is shown. The inset of
  // 1 keeps the 2 pixel wide pen inside the box.
  if (!problem_.isEmpty()) {
    painter.setPen(QPen(QColor(176, 0, 0), 2));
    painter.drawRect(box.adjusted(1, 1, -1, -1));
  }

  const QRect label(0, height() - kLabelHeight - kMargin, width(), kLabelHeight);
  QFont font = painter.font();
  // Bold marks a month with a photo of its own, plain one that follows the pattern or has none.
  font.setBold(ownPhoto_);
  painter.setFont(font);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(label, Qt::AlignCenter, QStringLiteral("%1月").arg(month_));

  // A drop target outranks focus: it gets a solid line of 3, focus alone a dotted line of 1.
  if (dropTarget_ || hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), dropTarget_ ? 3 : 1, dropTarget_ ? Qt::SolidLine : Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
  }
}

void PhotoSlot::mousePressEvent(QMouseEvent* event) {
  // The point mouseMoveEvent measures the drag distance from.
  if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
  QWidget::mousePressEvent(event);
}

// Dragging a slot that has a photo takes the month along.
void PhotoSlot::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || path_.isEmpty()) return;
  // A small movement during a click must not start a drag. The distance is |x| + |y|, so a move of
  // (6, 5) counts as 11.
  if ((event->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kMonthMimeType), QByteArray::number(month_));
  auto* drag = new QDrag(this);
  // The drag takes ownership of data here.
  drag->setMimeData(data);
  if (!thumbnail_.isNull()) drag->setPixmap(QPixmap::fromImage(thumbnail_.scaled(64, 48, Qt::KeepAspectRatio)));
  // Blocks until the drag ends. The result is not needed, because the slot dropped on emits
  // swapWanted itself.
  drag->exec(Qt::MoveAction);
}

void PhotoSlot::mouseDoubleClickEvent(QMouseEvent*) { emit chooseWanted(month_); }

void PhotoSlot::contextMenuEvent(QContextMenuEvent* event) {
  // The menu may live on the stack, since exec returns only after it closes and the actions fire
  // before that.
  QMenu menu(this);
  connect(menu.addAction(QStringLiteral("写真を選ぶ…")), &QAction::triggered, this, [this] { emit chooseWanted(month_); });
  QAction* clear = menu.addAction(QStringLiteral("この月の写真を外す"));
  // A photo from the pattern is not this month's own, so there is nothing to take off; the Delete
  // key follows the same rule.
  clear->setEnabled(ownPhoto_);
  connect(clear, &QAction::triggered, this, [this] { emit clearWanted(month_); });
  menu.exec(event->globalPos());
}

void PhotoSlot::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    if (ownPhoto_) emit clearWanted(month_);
    // The key is used up even when there was no own photo to clear.
    return;
  }
  if (event->key() == Qt::Key_Space) {
    emit chooseWanted(month_);
    return;
  }
  QWidget::keyPressEvent(event);
}

void PhotoSlot::dragEnterEvent(QDragEnterEvent* event) {
  const int other = DraggedMonth(*event->mimeData());
  // A month is looked for first and a file only when there is none. Month 3 over slot 3 is
  // refused, as a swap with itself does nothing. An enter event left unaccepted means no drop
  // follows.
  if ((other != 0 && other != month_) || (other == 0 && !DroppedFile(*event->mimeData()).isEmpty())) {
    event->acceptProposedAction();
    dropTarget_ = true;
    update();
  }
}

void PhotoSlot::dragLeaveEvent(QDragLeaveEvent*) {
  dropTarget_ = false;
  update();
}

void PhotoSlot::dropEvent(QDropEvent* event) {
  // A drop is not followed by a leave event, so the highlight has to be cleared here too.
  dropTarget_ = false;
  update();
  const int other = DraggedMonth(*event->mimeData());
  if (other != 0) {
    // Month 3 dropped on slot 5 emits swapWanted(3, 5): the source first, then this slot.
    if (other != month_) emit swapWanted(other, month_);
  } else if (const QString file = DroppedFile(*event->mimeData()); !file.isEmpty()) {
    emit photoDropped(month_, file);
  }
  event->acceptProposedAction();
}

}  // namespace hiyomi
