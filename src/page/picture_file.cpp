#include "picture_file.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bmp_integrity.h"
#include "heif_decode.h"
#include "huge_pages.h"
#include "layout/message_text.h"

namespace hiyomi {
namespace {

// Larger files are refused rather than read into memory.
constexpr std::int64_t kLargestPictureFile = std::int64_t{1} << 30;

// The first bytes, enough for every reader to tell its format.
constexpr std::int64_t kHeadBytes = std::int64_t{64} << 10;

// Larger files of the formats read piece by piece stay on disk: their rows
// are read as they are decoded, so that the file is never held beside its
// picture. Uncompressed pictures of a few tens of megapixels are some
// hundreds of megabytes.
constexpr std::int64_t kLargestHeldFile = std::int64_t{32} << 20;

// The format the first bytes show, empty for none a reader takes.
QByteArray HeadFormat(const QByteArray& head) {
  if (IsHeif(head)) return "heif";
  QBuffer buffer;
  buffer.setData(head);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader::imageFormat(&buffer);
}

// A run-length coded BMP is held, for its codes are walked to their end
// before it is read.
bool ReadPieceByPiece(const QByteArray& format, const QByteArray& head) {
  if (format == "bmp") {
    return !BmpCompleteNeedsEveryByte(reinterpret_cast<const unsigned char*>(head.constData()),
                                      static_cast<std::size_t>(head.size()));
  }
  return format == "tiff" || format == "png" || format == "ppm" || format == "pgm" || format == "pbm";
}

}  // namespace

std::string PicturePathForOpening(const std::string& path) {
  std::string result = path;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

PictureFileOpening PictureFile::Open(const std::string& path) {
  InputFileOpening opening = InputFile::Open(path);
  if (!opening.file) return {std::nullopt, opening.error};
  return {PictureFile(std::move(*opening.file)), {}};
}

std::string PictureFile::FillFrom(QByteArray& bytes, std::int64_t from) {
  const std::int64_t wanted = bytes.size() - from;
  const InputFileRead read = file_.Read(bytes.data() + from, wanted);
  if (!read.error.empty()) return read.error;
  if (read.count < wanted) return MessageText("Message", "the file ended before it was read in full");
  return {};
}

PictureFileBytes PictureFile::Read() {
  const std::int64_t length = file_.stamp().size;
  if (length <= 0) return {std::nullopt, MessageText("Message", "the file is empty")};
  if (length > kLargestPictureFile) return {std::nullopt, MessageText("Message", "the file is too large")};
  const std::int64_t headLength = std::min(length, kHeadBytes);
  QByteArray bytes(static_cast<qsizetype>(headLength), Qt::Uninitialized);
  if (std::string error = FillFrom(bytes, 0); !error.empty()) return {std::nullopt, error};
  const QByteArray format = HeadFormat(bytes);
  if (format.isEmpty()) return {std::nullopt, MessageText("Message", "the file is no picture of a known kind")};
  if (length > kLargestHeldFile && ReadPieceByPiece(format, bytes)) {
    return {PictureBytes::OnDisk(std::make_shared<const InputFile>(std::move(file_)), bytes), {}};
  }
  bytes.resize(static_cast<qsizetype>(length));
  PreferHugePages(bytes.data() + headLength, static_cast<std::size_t>(length - headLength));
  if (std::string error = FillFrom(bytes, headLength); !error.empty()) return {std::nullopt, error};
  return {PictureBytes(bytes), {}};
}

}  // namespace hiyomi
