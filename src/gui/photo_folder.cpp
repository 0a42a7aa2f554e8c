#include "gui/photo_folder.h"

#include <QCollator>
#include <QDir>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page/photo_taken.h"
#include "platform/argument_bytes.h"

namespace hiyomi {
namespace {

const QStringList kPhotoPatterns = {"*.jpg", "*.jpeg", "*.jpe", "*.png", "*.heic", "*.heif", "*.avif",
                                    "*.webp", "*.tif", "*.tiff", "*.bmp", "*.gif"};

}  // namespace

QString PhotoNameFilter() {
  return QStringLiteral("写真 (%1)").arg(kPhotoPatterns.join(QLatin1Char(' ')));
}

QStringList PhotosInFolder(const QString& folder) {
  const QDir dir(folder);
  QStringList names = dir.entryList(kPhotoPatterns, QDir::Files | QDir::Readable, QDir::NoSort);
  QCollator collator;
  collator.setNumericMode(true);
  std::sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
  QStringList paths;
  for (const QString& name : names) paths << dir.filePath(name);
  return paths;
}

QStringList PhotosForMonths(const QStringList& photos) {
  std::vector<std::pair<std::string, QString>> taken;
  for (const QString& photo : photos) {
    const std::optional<std::string> when = PhotoTakenAt(ArgumentBytes(photo));
    if (!when) {
      taken.clear();
      break;
    }
    taken.emplace_back(*when, photo);
  }
  QStringList ordered;
  if (taken.empty()) {
    ordered = photos;
  } else {
    std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [when, photo] : taken) ordered << photo;
  }
  return ordered.mid(0, 12);
}

}  // namespace hiyomi
