#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace hiyomi {

// Reading a PDF as Qt's writer writes it, and adding to it by an
// incremental update: objects appended after the bytes with their own
// cross-reference section, leaving every object written before as it is.

// What the last trailer tells: the number of objects, the catalog and the
// document information, and where the cross-reference section starts.
struct PdfTrailer {
  std::int64_t size = 0;
  std::int64_t root = 0;
  std::optional<std::int64_t> info;
  std::int64_t crossReference = 0;
};

std::optional<PdfTrailer> ReadPdfTrailer(const QByteArray& pdf);

// The dictionary of object `number` as last written, from "<<" to ">>".
std::optional<QByteArray> PdfObjectDictionary(const QByteArray& pdf, std::int64_t number);

// The whole number that follows `key` in text, such as 24 in "/Size 24".
std::optional<std::int64_t> PdfNumberAfter(const QByteArray& text, const QByteArray& key);

// Objects appended after a PDF's bytes, with the offsets the
// cross-reference section gives them.
class PdfUpdate {
 public:
  explicit PdfUpdate(std::int64_t start) : start_(start) {}

  void Add(std::int64_t number, const QByteArray& body);

  // The cross-reference section of the objects added and the trailer that
  // leads back to the one before.
  QByteArray Close(const PdfTrailer& previous, std::int64_t size);

 private:
  std::int64_t start_;
  QByteArray bytes_;
  std::vector<std::pair<std::int64_t, std::int64_t>> offsets_;
};

}  // namespace hiyomi
