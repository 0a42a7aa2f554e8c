/*
 * Makes a small PDF in memory with Qt, passes it through WithSrgbOutputIntent and reads the result
 * as text to check its structure. The first test follows the links a PDF reader would: from the
 * appended startxref to the cross-reference section, from its entries to the objects, and from
 * /Root through the catalog to the intent. The second expects nothing back for bytes that are not
 * a complete PDF or that have been through the function before.
 */
#include "export/pdf_output_intent.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <optional>
#include <string>

namespace hiyomi {
namespace {

QByteArray QtPdf() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  QPainter painter(&writer);
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(qRgb(30, 120, 200));
  painter.drawImage(QRect(100, 100, 2000, 1000), picture);
  painter.drawText(QPoint(100, 2000), "2027");
  // Ending the painter completes the PDF with its trailer, so bytes is whole before the return
  // statement uses it.
  painter.end();
  return bytes;
}

// The object that a cross-reference entry of the last section points at.
std::string ObjectAt(const QByteArray& pdf, qsizetype offset) {
  return pdf.mid(offset, pdf.indexOf('\n', offset) - offset).toStdString();
}

// Returns the first group of the first match, so callers pass a slice in which the first hit is
// the wanted one. Latin-1 turns each byte into one character, so binary stream data cannot upset
// the decoding.
std::optional<qsizetype> Number(const QByteArray& text, const char* pattern) {
  const QRegularExpressionMatch match = QRegularExpression(pattern).match(QString::fromLatin1(text));
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toLongLong();
}

TEST(WithSrgbOutputIntent, AppendsTheIntentAsAnUpdateTheCatalogPointsAt) {
  const QByteArray original = QtPdf();
  const std::optional<QByteArray> pdf = WithSrgbOutputIntent(original);
  ASSERT_TRUE(pdf);
  // Offsets in a PDF count from the start of the file, so Qt's own stay right only if its bytes
  // come first and unchanged.
  EXPECT_TRUE(pdf->startsWith(original));
  const QByteArray update = pdf->mid(original.size());

  // The update's cross-reference section leads back to Qt's, and each of
  // its entries points at the object it names.
  EXPECT_EQ(Number(update, R"(/Prev (\d+))"), Number(original, R"(startxref\s+(\d+))"));
  const auto xref = Number(update, R"(startxref\s+(\d+))");
  ASSERT_TRUE(xref);
  EXPECT_TRUE(pdf->mid(*xref).startsWith("xref\n"));
  // Each object has a subsection of its own: a line with its number and the count 1, then its
  // ten-digit offset. Object 12 at byte 3456 would read "12 1\n0000003456 00000 n \n".
  const QRegularExpression entry(R"((\d+) 1\n(\d{10}) 00000 n \n)");
  int entries = 0;
  for (auto it = entry.globalMatch(QString::fromLatin1(pdf->mid(*xref))); it.hasNext(); ++entries) {
    const QRegularExpressionMatch match = it.next();
    EXPECT_EQ(ObjectAt(*pdf, match.captured(2).toLongLong()), match.captured(1).toStdString() + " 0 obj");
  }
  // Without this count, entries that the pattern does not match would go unnoticed, since the loop
  // would just run fewer times.
  EXPECT_EQ(entries, 3);

  const auto root = Number(update, R"(/Root (\d+) 0 R)");
  ASSERT_TRUE(root);
  const qsizetype catalog = update.indexOf(QByteArray::number(*root) + " 0 obj");
  ASSERT_GE(catalog, 0);
  const auto intent = Number(update.mid(catalog), R"(/OutputIntents \[(\d+) 0 R\])");
  ASSERT_TRUE(intent);
  const QByteArray intentObject = update.mid(update.indexOf(QByteArray::number(*intent) + " 0 obj"));
  EXPECT_TRUE(intentObject.contains("/Type /OutputIntent"));
  EXPECT_TRUE(intentObject.contains("/S /GTS_PDFA1"));
  EXPECT_TRUE(intentObject.contains("(sRGB IEC61966-2.1)"));
}

TEST(WithSrgbOutputIntent, RefusesBytesWithoutTheTrailerAndCatalogOfAPdf) {
  const QByteArray pdf = QtPdf();
  QByteArray noCatalog = pdf;
  // The replacement has the same length, so the offsets in the file still fit and only the
  // catalog's type is gone.
  noCatalog.replace("/Catalog", "/Katalog");
  // Half a PDF has lost its trailer at the end. The last case is the function's own output, which
  // must be refused rather than updated a second time.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("%PDF-1.4\nnothing more\n"), pdf.left(pdf.size() / 2),
                                  noCatalog, *WithSrgbOutputIntent(pdf)}) {
    EXPECT_FALSE(WithSrgbOutputIntent(bytes)) << bytes.size() << " bytes";
  }
}

}  // namespace
}  // namespace hiyomi

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
