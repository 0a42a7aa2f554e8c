#include "pdf_output_intent.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "page/picture_colour.h"

namespace hiyomi {
namespace {

// The whole number that follows `key` in text, such as 24 in "/Size 24".
std::optional<std::int64_t> NumberAfter(const QByteArray& text, const QByteArray& key) {
  const qsizetype at = text.indexOf(key);
  if (at < 0) return std::nullopt;
  qsizetype i = at + key.size();
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const qsizetype digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == digits) return std::nullopt;
  return text.mid(digits, i - digits).toLongLong();
}

// What the last trailer tells: the number of objects, the catalog and the
// document information, and where the cross-reference section starts.
struct Trailer {
  std::int64_t size = 0;
  std::int64_t root = 0;
  std::optional<std::int64_t> info;
  std::int64_t crossReference = 0;
};

std::optional<Trailer> ReadTrailer(const QByteArray& pdf) {
  const qsizetype startxref = pdf.lastIndexOf("startxref");
  if (startxref < 0) return std::nullopt;
  const qsizetype trailer = pdf.lastIndexOf("trailer", startxref);
  if (trailer < 0) return std::nullopt;
  const QByteArray dictionary = pdf.mid(trailer, startxref - trailer);
  const auto size = NumberAfter(dictionary, "/Size");
  const auto root = NumberAfter(dictionary, "/Root");
  const auto crossReference = NumberAfter(pdf.mid(startxref), "startxref");
  if (!size || !root || !crossReference || *root <= 0 || *root >= *size) return std::nullopt;
  return Trailer{*size, *root, NumberAfter(dictionary, "/Info"), *crossReference};
}

// The dictionary of object `number` as last written, from "<<" to ">>".
std::optional<QByteArray> ObjectDictionary(const QByteArray& pdf, std::int64_t number) {
  const QByteArray opening = QByteArray::number(number) + " 0 obj";
  qsizetype at = pdf.lastIndexOf(opening);
  while (at > 0 && pdf[at - 1] != '\n' && pdf[at - 1] != '\r') at = pdf.lastIndexOf(opening, at - 1);
  if (at < 0) return std::nullopt;
  const qsizetype body = at + opening.size();
  const qsizetype end = pdf.indexOf("endobj", body);
  if (end < 0) return std::nullopt;
  const QByteArray dictionary = pdf.mid(body, end - body).trimmed();
  if (!dictionary.startsWith("<<") || !dictionary.endsWith(">>")) return std::nullopt;
  return dictionary;
}

// A cross-reference entry of an object in use: twenty bytes.
QByteArray Entry(std::int64_t offset) {
  char entry[24];
  std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
  return entry;
}

// Objects appended after the bytes, with the offsets the cross-reference
// section gives them.
class Update {
 public:
  explicit Update(std::int64_t start) : start_(start) {}

  void Add(std::int64_t number, const QByteArray& body) {
    offsets_.emplace_back(number, start_ + bytes_.size());
    bytes_ += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
  }

  // The cross-reference section of the objects added and the trailer that
  // leads back to the one before.
  QByteArray Close(const Trailer& previous, std::int64_t size) {
    const std::int64_t crossReference = start_ + bytes_.size();
    std::sort(offsets_.begin(), offsets_.end());
    bytes_ += "xref\n";
    for (const auto& [number, offset] : offsets_) {
      bytes_ += QByteArray::number(number) + " 1\n" + Entry(offset);
    }
    bytes_ += "trailer\n<<\n/Size " + QByteArray::number(size) + "\n/Root " + QByteArray::number(previous.root) + " 0 R\n";
    if (previous.info) bytes_ += "/Info " + QByteArray::number(*previous.info) + " 0 R\n";
    bytes_ += "/Prev " + QByteArray::number(previous.crossReference) + "\n>>\nstartxref\n" +
              QByteArray::number(crossReference) + "\n%%EOF\n";
    return bytes_;
  }

 private:
  std::int64_t start_;
  QByteArray bytes_;
  std::vector<std::pair<std::int64_t, std::int64_t>> offsets_;
};

// The profile as a stream, compressed: qCompress gives a zlib stream after
// four bytes of length, the stream being what FlateDecode reads.
QByteArray ProfileStream(const QByteArray& profile) {
  const QByteArray compressed = qCompress(profile, 9).mid(4);
  return "<<\n/N 3\n/Filter /FlateDecode\n/Length " + QByteArray::number(compressed.size()) + "\n>>\nstream\n" +
         compressed + "\nendstream";
}

}  // namespace

std::optional<QByteArray> WithSrgbOutputIntent(const QByteArray& pdf) {
  const std::optional<Trailer> trailer = ReadTrailer(pdf);
  if (!trailer) return std::nullopt;
  const std::optional<QByteArray> catalog = ObjectDictionary(pdf, trailer->root);
  if (!catalog || !catalog->contains("/Catalog") || catalog->contains("/OutputIntents")) return std::nullopt;
  const QByteArray profile = SrgbIccProfile();
  if (profile.isEmpty()) return std::nullopt;

  QByteArray result = pdf;
  if (!result.endsWith('\n')) result += '\n';
  const std::int64_t intent = trailer->size;
  const std::int64_t profileObject = intent + 1;
  Update update(result.size());
  update.Add(profileObject, ProfileStream(profile));
  update.Add(intent, "<<\n/Type /OutputIntent\n/S /GTS_PDFA1\n/OutputConditionIdentifier (sRGB IEC61966-2.1)\n"
                     "/RegistryName (http://www.color.org)\n/Info (sRGB IEC61966-2.1)\n/DestOutputProfile " +
                         QByteArray::number(profileObject) + " 0 R\n>>");
  update.Add(trailer->root, catalog->chopped(2).trimmed() + "\n/OutputIntents [" + QByteArray::number(intent) +
                                " 0 R]\n>>");
  result += update.Close(*trailer, profileObject + 1);
  return result;
}

}  // namespace hiyomi
