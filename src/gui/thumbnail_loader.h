#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>

namespace hiyomi {

// Thumbnails of photos, made on threads of their own so that the window
// never waits for a photo to be read. Each path is made once and kept.
class ThumbnailLoader : public QObject {
  Q_OBJECT

 public:
  explicit ThumbnailLoader(QSize box, QObject* parent = nullptr);
  ~ThumbnailLoader() override;

  // The thumbnail of the photo at path (bytes as in argument_bytes.h) when
  // it is made; otherwise a null image, and ready() follows once it is.
  QImage thumbnail(const QString& path);
  // Why the photo at path gives no thumbnail; empty while it is being made
  // or when it gives one.
  QString problem(const QString& path) const;

 signals:
  void ready(const QString& path);

 private:
  void made(const QString& path, const QImage& image, const QString& problem);

  QSize box_;
  QThreadPool pool_;
  QHash<QString, QImage> images_;
  QHash<QString, QString> problems_;
  QSet<QString> pending_;
};

}  // namespace hiyomi
