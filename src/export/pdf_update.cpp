/*
 * Reads the few parts of a PDF that an incremental update needs, and builds such an update. The
 * readers search the bytes for keywords instead of following the cross-reference table. PdfUpdate
 * collects objects through Add, noting where each will lie in the joined file; Finish then closes
 * the update and must come once, after the last Add, because it appends to the same bytes.
 */
#include "pdf_update.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace hiyomi {
namespace {

// A cross-reference entry of an object in use: twenty bytes.
QByteArray Entry(std::int64_t offset) {
  char entry[24];
  // Ten digits, a space, five digits and " n \n" make the twenty bytes; the buffer also has room
  // for the terminating null.
  std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
  return entry;
}

}  // namespace

std::optional<std::int64_t> PdfNumberAfter(const QByteArray& text, const QByteArray& key) {
  const qsizetype at = text.indexOf(key);
  if (at < 0) return std::nullopt;
  qsizetype i = at + key.size();
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const qsizetype digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == digits) return std::nullopt;
  return text.mid(digits, i - digits).toLongLong();
}

std::optional<PdfTrailer> ReadPdfTrailer(const QByteArray& pdf) {
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0) return std::nullopt;
  const qsizetype trailer = pdf.lastIndexOf("trailer", startxref);
  if (trailer < 0) return std::nullopt;
  const QByteArray dictionary = pdf.mid(trailer, startxref - trailer);
  const auto size = PdfNumberAfter(dictionary, "/Size");
  const auto root = PdfNumberAfter(dictionary, "/Root");
  const auto crossReference = PdfNumberAfter(pdf.mid(startxref), "startxref");
  // Object 0 is never in use, and numbers reach only up to size - 1.
  if (!size || !root || !crossReference || *root <= 0 || *root >= *size) return std::nullopt;
  return PdfTrailer{*size, *root, PdfNumberAfter(dictionary, "/Info"), *crossReference};
}

std::optional<QByteArray> PdfObjectBody(const QByteArray& pdf, std::int64_t number) {
  const QByteArray opening = QByteArray::number(number) + " 0 obj";
  // The last hit is the newest version. "4 0 obj" is also found inside "24 0 obj", so the search
  // goes on backwards until a hit begins a line or the file.
  qsizetype at = pdf.lastIndexOf(opening);
  while (at > 0 && pdf[at - 1] != '\n' && pdf[at - 1] != '\r') at = pdf.lastIndexOf(opening, at - 1);
  if (at < 0) return std::nullopt;
  const qsizetype body = at + opening.size();
  const qsizetype end = pdf.indexOf("endobj", body);
  if (end < 0) return std::nullopt;
  return pdf.mid(body, end - body).trimmed();
}

std::optional<QByteArray> PdfObjectDictionary(const QByteArray& pdf, std::int64_t number) {
  const std::optional<QByteArray> body = PdfObjectBody(pdf, number);
  // A stream object ends with endstream and is refused here. Callers rely on the final ">>" when
  // they chop two bytes to add entries.
  if (!body || !body->startsWith("<<") || !body->endsWith(">>")) return std::nullopt;
  return body;
}

// start_ reads lineBreak_, which is declared first and so is initialized first. It counts the line
// break that Finish puts in front.
PdfUpdate::PdfUpdate(const QByteArray& pdf) : lineBreak_(!pdf.endsWith('\n')), start_(pdf.size() + (lineBreak_ ? 1 : 0)) {}

void PdfUpdate::Add(std::int64_t number, const QByteArray& body) {
  // The offset is taken before the object is appended, so it points at the object's number.
  offsets_.emplace_back(number, start_ + bytes_.size());
  bytes_ += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
}

QByteArray PdfUpdate::Finish(const PdfTrailer& previous, std::int64_t size) {
  // Taken before "xref" is appended, as startxref must point at that word.
  const std::int64_t crossReference = start_ + bytes_.size();
  std::sort(offsets_.begin(), offsets_.end());
  bytes_ += "xref\n";
  for (const auto& [number, offset] : offsets_) {
    // Each object gets a subsection of its own, such as "24 1", so the numbers need not be
    // consecutive.
    bytes_ += QByteArray::number(number) + " 1\n" + Entry(offset);
  }
  bytes_ += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + QByteArray::number(previous.root) + " 0 R\n";
  if (previous.info) bytes_ += "/Info " + QByteArray::number(*previous.info) + " 0 R\n";
  bytes_ += "/Prev " + QByteArray::number(previous.crossReference) + "\n>>\nstartxref\n" +
            QByteArray::number(crossReference) + "\n%%EOF\n";
  return lineBreak_ ? '\n' + bytes_ : bytes_;
}

QByteArray CompressedStreamBody(const QByteArray& dictionary, const QByteArray& data) {
  const QByteArray compressed = qCompress(data, 9).mid(4);
  const QByteArray entries = dictionary.isEmpty() ? QByteArray() : dictionary + "\n";
  // /Length counts the compressed bytes alone, without the line break before endstream.
  return "<<\n" + entries + "/Filter /FlateDecode\n/Length " + QByteArray::number(compressed.size()) +
         "\n>>\nstream\n" + compressed + "\nendstream";
}

}  // namespace hiyomi
