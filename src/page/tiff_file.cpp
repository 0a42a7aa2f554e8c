/*
 * Feeds a picture's bytes to libtiff through client callbacks that share one TiffSource, which
 * holds the bytes, the read position and the last read error. Open must succeed before the strile
 * check or the profile is asked for, since both use the handle it makes. Failures are kept as
 * text, which LibraryError turns into one message.
 */
#include "tiff_file.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "layout/message_text.h"

namespace hiyomi {
namespace {

tmsize_t ReadBytes(thandle_t handle, void* into, tmsize_t length) {
  auto* file = static_cast<TiffSource*>(handle);
  // A position at or past the end reads as end of file, 0 bytes; -1 is kept for a failed read.
  if (length < 0 || file->at >= static_cast<toff_t>(file->bytes.size())) return 0;
  const InputFileRead read = file->bytes.ReadAt(static_cast<std::int64_t>(file->at), static_cast<char*>(into), length);
  if (!read.error.empty()) {
    file->readError = read.error;
    return -1;
  }
  file->at += static_cast<toff_t>(read.count);
  return static_cast<tmsize_t>(read.count);
}

tmsize_t WriteNothing(thandle_t, void*, tmsize_t) { return -1; }

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<TiffSource*>(handle);
  const toff_t size = static_cast<toff_t>(file->bytes.size());
  const toff_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? size : 0;
  // toff_t is unsigned, so a negative offset from libtiff wraps round and the sum still comes out
  // right. The position may land past the end, which ReadBytes handles.
  file->at = base + offset;
  return file->at;
}

int CloseNothing(thandle_t) { return 0; }

toff_t Size(thandle_t handle) { return static_cast<toff_t>(static_cast<TiffSource*>(handle)->bytes.size()); }

// Bytes in memory already are read by libtiff straight from there rather
// than copied strip by strip through ReadBytes; a file on disk is read.
int Map(thandle_t handle, void** base, toff_t* size) {
  auto* file = static_cast<TiffSource*>(handle);
  // 0 tells libtiff that there is no mapping, and it goes through ReadBytes and Seek instead.
  if (!file->bytes.inMemory()) return 0;
  *base = const_cast<char*>(file->bytes.memory().constData());
  *size = static_cast<toff_t>(file->bytes.size());
  return 1;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

struct OptionsFree {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// Each error overwrites the one before, so the last stays; text beyond 255 characters is cut.
// Returning 1 keeps libtiff from also calling its global handler.
int KeepMessage(TIFF*, void* message, const char* module, const char* format, va_list arguments) {
  char text[256];
  std::vsnprintf(text, sizeof text, format, arguments);
  *static_cast<std::string*>(message) = module != nullptr ? std::string(module) + ": " + text : std::string(text);
  return 1;
}

int IgnoreMessage(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

TiffFile::TiffFile(const PictureBytes& bytes) { source_.bytes = bytes; }

bool TiffFile::Open() {
  const std::unique_ptr<TIFFOpenOptions, OptionsFree> options(TIFFOpenOptionsAlloc());
  if (!options) {
    source_.readError = MessageText("Message", "not enough memory to read the picture");
    return false;
  }
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepMessage, &message_);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreMessage, nullptr);
  // libtiff keeps the addresses of source_ and message_ while the handle is open, so this object
  // must not move meanwhile. The options may be freed on return.
  tiff_.reset(TIFFClientOpenExt("picture", "r", &source_, ReadBytes, WriteNothing, Seek, CloseNothing, Size, Map,
                                UnmapNothing, options.get()));
  return tiff_ != nullptr;
}

std::string TiffFile::LibraryError() const {
  // A failed read is the cause behind whatever libtiff reports after it, so it comes first.
  if (!source_.readError.empty()) return source_.readError;
  return FillMessage(MessageText("Message", "cannot read the picture: %1"), {message_});
}

bool TiffFile::StrilesWithinFile() const {
  const std::uint32_t striles = TIFFIsTiled(tiff()) ? TIFFNumberOfTiles(tiff()) : TIFFNumberOfStrips(tiff());
  const auto size = static_cast<std::uint64_t>(source_.bytes.size());
  for (std::uint32_t strile = 0; strile < striles; ++strile) {
    const std::uint64_t offset = TIFFGetStrileOffset(tiff(), strile);
    const std::uint64_t length = TIFFGetStrileByteCount(tiff(), strile);
    // Subtracting rather than adding avoids overflow with huge values: in 1000 bytes, offset 900
    // leaves 100, so length 200 fails.
    if (offset > size || length > size - offset) return false;
  }
  return true;
}

QByteArray TiffFile::Profile() const {
  std::uint32_t length = 0;
  void* profile = nullptr;
  if (TIFFGetField(tiff(), TIFFTAG_ICCPROFILE, &length, &profile) != 1 || profile == nullptr) return {};
  // Copies the profile, whose memory belongs to libtiff and goes with the handle.
  return QByteArray(static_cast<const char*>(profile), qsizetype(length));
}

}  // namespace hiyomi
