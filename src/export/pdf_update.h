#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace hiyomi {

// The whole number that follows `key` in text, such as 24 in "/Size 24".
std::optional<std::int64_t> PdfNumberAfter(const QByteArray& text, const QByteArray& key);

// What the last trailer of a PDF tells: the number of objects, the catalog
// and the document information, and where the cross-reference section
// starts.
struct PdfTrailer {
  std::int64_t size = 0;
  std::int64_t root = 0;
  std::optional<std::int64_t> info;
  std::int64_t crossReference = 0;
};

std::optional<PdfTrailer> ReadPdfTrailer(const QByteArray& pdf);

// What object `number` holds as last written, between "obj" and "endobj".
std::optional<QByteArray> PdfObjectBody(const QByteArray& pdf, std::int64_t number);

// The dictionary of object `number` as last written, from "<<" to ">>".
std::optional<QByteArray> PdfObjectDictionary(const QByteArray& pdf, std::int64_t number);

// Objects appended after a PDF's bytes as an incremental update, with the
// cross-reference section that gives their offsets: every object written
// before stays as it is, an object added again replaces its old self.
class PdfUpdate {
 public:
  // An update to follow the PDF's bytes, on a line of its own.
  explicit PdfUpdate(const QByteArray& pdf);

  void Add(std::int64_t number, const QByteArray& body);

  // The bytes to append to the PDF's bytes the update was begun for: a line
  // break when they lack one at their end, the objects, their
  // cross-reference section and the trailer that leads back to the one
  // before, with `size` objects.
  QByteArray Finish(const PdfTrailer& previous, std::int64_t size);

 private:
  bool lineBreak_;  // whether the PDF's bytes need a line break first
  std::int64_t start_;
  QByteArray bytes_;
  std::vector<std::pair<std::int64_t, std::int64_t>> offsets_;
};

// A stream object's body, compressed: qCompress gives a zlib stream after
// four bytes of length, the stream being what FlateDecode reads.
// `dictionary` holds the entries besides /Filter and /Length, if any.
QByteArray CompressedStreamBody(const QByteArray& dictionary, const QByteArray& data);

}  // namespace hiyomi
