/*
 * Makes thumbnails on pool threads and returns each result through a queued call to made, so the
 * pool tasks never touch the hashes or the pending set themselves. A path goes from pending to
 * images or problems and is not tried again afterwards.
 */
#include "gui/thumbnail_loader.h"

#include <QMetaObject>

#include "page/picture_thumbnail.h"
#include "platform/argument_bytes.h"

namespace hiyomi {

ThumbnailLoader::ThumbnailLoader(QSize box, QObject* parent) : QObject(parent), box_(box) {}

// Thumbnails not started yet are dropped; those being made are waited for,
// so that none reports to a loader that is gone.
ThumbnailLoader::~ThumbnailLoader() {
  pool_.clear();
  pool_.waitForDone();
}

QImage ThumbnailLoader::thumbnail(const QString& path) {
  if (const auto found = images_.constFind(path); found != images_.constEnd()) return *found;
  if (problems_.contains(path) || pending_.contains(path)) return QImage();
  pending_.insert(path);
  // The task works on its own copies of path and box; the loader serves only as the target of the
  // queued call.
  pool_.start([this, path, box = box_] {
    const PictureThumbnail thumbnail = MakePictureThumbnail(ArgumentBytes(path), box);
    QMetaObject::invokeMethod(
        this, [this, path, image = thumbnail.image, problem = QString::fromStdString(thumbnail.error)] {
          made(path, image, problem);
        },
        Qt::QueuedConnection);
  });
  return QImage();
}

QString ThumbnailLoader::problem(const QString& path) const { return problems_.value(path); }

void ThumbnailLoader::made(const QString& path, const QImage& image, const QString& problem) {
  pending_.remove(path);
  // A null image marks failure, even when the problem text is empty.
  if (image.isNull()) {
    problems_.insert(path, problem);
  } else {
    images_.insert(path, image);
  }
  emit ready(path);
}

}  // namespace hiyomi
