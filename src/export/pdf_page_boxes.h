#pragma once

#include <QByteArray>
#include <QRectF>

#include <optional>
#include <vector>

namespace hiyomi {

// Where a page of the PDF is to be trimmed and how far its bleed reaches,
// in millimetres from the top-left corner of the page's media box.
struct PdfPageBoxes {
  QRectF trimMm;
  QRectF bleedMm;
};

// The update that gives each of the PDF's pages a TrimBox and a BleedBox,
// in page order: the bytes of an incremental update to append to the
// PDF's (each page's dictionary again, with the boxes), which leave every
// object Qt wrote as it is.
// Nothing when the bytes lack what a PDF as Qt writes it has (the trailer,
// the catalog, the page tree and each page's media box), or when the PDF
// has another number of pages than boxes are given.
std::optional<QByteArray> PageBoxesUpdate(const QByteArray& pdf, const std::vector<PdfPageBoxes>& pages);

}  // namespace hiyomi
