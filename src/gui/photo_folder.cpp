/*
 * Finds the photos in a folder by their endings and puts them in order, first by name and then,
 * for the months, by the time they were taken. The time order applies only if it is known for the
 * whole list; otherwise the incoming name order stands.
 */
#include "gui/photo_folder.h"

#include <QDir>
#include <QRegularExpression>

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

// Whether name a comes before name b, runs of digits compared by their
// value and the rest without regard to case.
bool NameBefore(const QString& a, const QString& b) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    if (a.at(i).isDigit() && b.at(j).isDigit()) {
      qsizetype endA = i;
      qsizetype endB = j;
      while (endA < a.size() && a.at(endA).isDigit()) ++endA;
      while (endB < b.size() && b.at(endB).isDigit()) ++endB;
      // Without leading zeros the longer run is the larger number, so no conversion is needed that
      // a long run could overflow. "007" and "7" both become "7" and count as equal, and the
      // comparison goes on behind them.
      const QString numberA = a.mid(i, endA - i).remove(QRegularExpression(QStringLiteral("^0+")));
      const QString numberB = b.mid(j, endB - j).remove(QRegularExpression(QStringLiteral("^0+")));
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      i = endA;
      j = endB;
      continue;
    }
    const QChar x = a.at(i).toLower();
    const QChar y = b.at(j).toLower();
    if (x != y) return x < y;
    ++i;
    ++j;
  }
  // One name has run out here, and the one with less left comes first: "a" before "a1".
  return a.size() - i < b.size() - j;
}

}  // namespace

QString PhotoNameFilter() {
  return QStringLiteral("写真 (%1)").arg(kPhotoPatterns.join(QLatin1Char(' ')));
}

QStringList PhotosInFolder(const QString& folder) {
  const QDir dir(folder);
  // QDir matches name filters without regard to case by default, so "IMG.JPG" is found too.
  QStringList names = dir.entryList(kPhotoPatterns, QDir::Files | QDir::Readable, QDir::NoSort);
  std::sort(names.begin(), names.end(), NameBefore);
  QStringList paths;
  for (const QString& name : names) paths << dir.filePath(name);
  return paths;
}

QStringList PhotosForMonths(const QStringList& photos) {
  std::vector<std::pair<std::string, QString>> taken;
  for (const QString& photo : photos) {
    const std::optional<std::string> when = PhotoTakenAt(ArgumentBytes(photo));
    if (!when) {
      // A single photo without a time discards those already gathered, as an empty list selects
      // the name order below.
      taken.clear();
      break;
    }
    taken.emplace_back(*when, photo);
  }
  QStringList ordered;
  if (taken.empty()) {
    ordered = photos;
  } else {
    // Stable, so photos with the same time, as in a burst, keep their name order.
    std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [when, photo] : taken) ordered << photo;
  }
  return ordered.mid(0, 12);
}

}  // namespace hiyomi
