#pragma once

#include <QString>
#include <QStringList>

namespace hiyomi {

// The name filter of the pictures the page reads, for file dialogs.
QString PhotoNameFilter();

// The pictures directly in folder, by the endings the page reads, as full
// paths in the order of their names (numbers in names by their value, so
// "IMG_9.jpg" comes before "IMG_10.jpg").
QStringList PhotosInFolder(const QString& folder);

// The photos for the twelve months, January first: in the order they were
// taken when each of them says when (EXIF), else in the order of their names.
QStringList PhotosForMonths(const QStringList& photos);

}  // namespace hiyomi
