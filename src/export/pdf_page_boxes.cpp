/*
 * Writes the trim and bleed rectangles of every page into a finished PDF as an appended update.
 * The path runs from the trailer to the catalog, to the page tree and to its kids, each step
 * needing the one before. Each kid's dictionary is then written again with two more entries,
 * placed relative to its own media box. One page that does not fit the expected form gives up the
 * whole update.
 */
#include "pdf_page_boxes.h"

#include <QList>
#include <QRegularExpression>

#include <cstdint>

#include "pdf_update.h"

namespace hiyomi {
namespace {

// An inch is 72 points and 25.4 mm, so 210 mm become about 595.276 points.
constexpr double kPointsPerMm = 72 / 25.4;

// The objects that an array of references such as "/Kids [3 0 R 9 0 R]"
// names, in their order.
std::optional<std::vector<std::int64_t>> References(const QByteArray& dictionary, const QByteArray& key) {
  const qsizetype at = dictionary.indexOf(key);
  if (at < 0) return std::nullopt;
  const qsizetype open = dictionary.indexOf('[', at);
  const qsizetype close = dictionary.indexOf(']', open);
  if (open < 0 || close < 0) return std::nullopt;
  std::vector<std::int64_t> numbers;
  const QString list = QString::fromLatin1(dictionary.mid(open + 1, close - open - 1));
  // Only the object number is captured: "3 0 R 9 0 R" gives 3 and 9.
  static const QRegularExpression reference(QStringLiteral("(\\d+)\\s+\\d+\\s+R"));
  for (auto match = reference.globalMatch(list); match.hasNext();) numbers.push_back(match.next().captured(1).toLongLong());
  return numbers;
}

// The four numbers of "/MediaBox [x0 y0 x1 y1]".
std::optional<QRectF> MediaBox(const QByteArray& page) {
  const qsizetype at = page.indexOf("/MediaBox");
  if (at < 0) return std::nullopt;
  const qsizetype open = page.indexOf('[', at);
  const qsizetype close = page.indexOf(']', open);
  if (open < 0 || close < 0) return std::nullopt;
  const QList<QByteArray> parts = page.mid(open + 1, close - open - 1).simplified().split(' ');
  if (parts.size() != 4) return std::nullopt;
  double values[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    values[i] = parts[i].toDouble(&ok);
    if (!ok) return std::nullopt;
  }
  // PDF's y axis points up, so this rectangle's top() is y0, the lower edge on the page, and its
  // bottom() is y1, the upper edge. Box relies on that.
  return QRectF(QPointF(values[0], values[1]), QPointF(values[2], values[3]));
}

// A box given from the media box's top-left corner in millimetres, as PDF
// points from its bottom-left corner: "[x0 y0 x1 y1]".
QByteArray Box(const QRectF& media, const QRectF& mm) {
  // Fixed notation, because PDF numbers have no exponent form.
  const auto number = [](double value) { return QByteArray::number(value, 'f', 3); };
  const double left = media.left() + mm.left() * kPointsPerMm;
  const double right = media.left() + mm.right() * kPointsPerMm;
  // Millimetres count down from the upper edge, so they are subtracted: with y1 at 842, a top of 3
  // mm lies at 842 - 8.504 = 833.496.
  const double top = media.bottom() - mm.top() * kPointsPerMm;
  const double bottom = media.bottom() - mm.bottom() * kPointsPerMm;
  return "[" + number(left) + " " + number(bottom) + " " + number(right) + " " + number(top) + "]";
}

}  // namespace

std::optional<QByteArray> PageBoxesUpdate(const QByteArray& pdf, const std::vector<PdfPageBoxes>& pages) {
  const std::optional<PdfTrailer> trailer = ReadPdfTrailer(pdf);
  if (!trailer) return std::nullopt;
  const std::optional<QByteArray> catalog = PdfObjectDictionary(pdf, trailer->root);
  const std::optional<std::int64_t> tree = catalog ? PdfNumberAfter(*catalog, "/Pages") : std::nullopt;
  const std::optional<QByteArray> treeDictionary = tree ? PdfObjectDictionary(pdf, *tree) : std::nullopt;
  const auto kids = treeDictionary ? References(*treeDictionary, "/Kids") : std::nullopt;
  // Kid i gets boxes i, so the counts must agree before any page is written.
  if (!kids || kids->size() != pages.size()) return std::nullopt;

  PdfUpdate update(pdf);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const std::optional<QByteArray> page = PdfObjectDictionary(pdf, (*kids)[i]);
    const std::optional<QRectF> media = page ? MediaBox(*page) : std::nullopt;
    // A key may stand only once in a dictionary, so a page that already has either box is not
    // given another.
    if (!media || page->contains("/TrimBox") || page->contains("/BleedBox")) return std::nullopt;
    update.Add((*kids)[i], page->chopped(2).trimmed() + "\n/TrimBox " + Box(*media, pages[i].trimMm) +
                               "\n/BleedBox " + Box(*media, pages[i].bleedMm) + "\n>>");
  }
  // Pages are only written again under their old numbers, so the size stays the same.
  return update.Finish(*trailer, trailer->size);
}

}  // namespace hiyomi
