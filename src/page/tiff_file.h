#pragma once

#include <QByteArray>

#include <tiffio.h>

#include <memory>
#include <string>

#include "picture_bytes.h"

namespace hiyomi {

// A TIFF file's bytes as libtiff reads them, through PictureBytes: straight
// from memory when they are held there, else read from the open file.
struct TiffSource {
  PictureBytes bytes;
  toff_t at = 0;
  std::string readError;  // why the file could not be read; empty while it could
};

// A TIFF file opened by libtiff on its first picture, keeping the library's
// last error message for the user (decodes run on several threads, so each
// file collects its own). It cannot move: libtiff holds its address.
class TiffFile {
 public:
  explicit TiffFile(const PictureBytes& bytes);
  TiffFile(const TiffFile&) = delete;
  TiffFile& operator=(const TiffFile&) = delete;

  // Reads the header and the first directory; false when they cannot be
  // read, and LibraryError() then says why.
  bool Open();
  TIFF* tiff() const { return tiff_.get(); }

  // Why libtiff failed: the file's own read error, else the library's
  // message.
  std::string LibraryError() const;
  // Whether every strip or tile lies within the file.
  bool StrilesWithinFile() const;
  // The ICC profile tag's content; empty without one.
  QByteArray Profile() const;

 private:
  struct Close {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
  };

  TiffSource source_;
  std::string message_;
  std::unique_ptr<TIFF, Close> tiff_;
};

// A tag's value, or `otherwise` when the file has none and libtiff knows
// no default.
template <typename T>
T TiffField(TIFF* tiff, ttag_t tag, T otherwise) {
  T value = otherwise;
  return TIFFGetFieldDefaulted(tiff, tag, &value) == 1 ? value : otherwise;
}

}  // namespace hiyomi
