#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "picture_decode.h"
#include "picture_file.h"
#include "picture_region.h"
#include "picture_window.h"

namespace hiyomi {

// Decodes a picture file's bytes for the way the picture will be drawn.
using PictureDecoder = std::function<PictureDecodeResult(const PictureBytes& bytes, const PictureNeed& need)>;

// Pictures decoded by the compositions of one run (the months of an export,
// or the display tests of a session), so that a file that has not changed
// is decoded once. A file is known by its stamp, so a changed file is read
// afresh. What the latest composition did not use is dropped when the next
// one begins. For one thread.
//
// A picture at its own size that is asked for at another place than the
// one it is held for has moved: it is decoded once more for a window
// around the new place, and the places that follow within that window are
// cut from it. One such window is held at a time.
class PictureCache {
 public:
  explicit PictureCache(PictureDecoder decode = DecodePictureFor,
                        std::int64_t windowPixels = kMovingWindowPixels);

  void BeginComposition();
  // Drops at once what the latest composition did not use, rather than
  // when the next one begins.
  void DropUnused();

  // The picture of that file state for the way it will be drawn: from what
  // is held, or decoded from the bytes `read` gives, which is called only
  // then, and held for the next compositions.
  PictureDecodeResult Take(const FileStamp& stamp, const PictureNeed& need,
                           const std::function<PictureFileBytes()>& read);

  // The picture of that file state decoded for the way it will be drawn,
  // from what is held.
  std::optional<DecodedPicture> Find(const FileStamp& stamp, const PictureNeed& need);
  void Insert(const FileStamp& stamp, const PictureNeed& need, const DecodedPicture& picture);

  // The same for pictures drawn at their own size from the origins.
  std::optional<DecodedPicture> Find(const FileStamp& stamp, const LandingOrigins& origins);
  void Insert(const FileStamp& stamp, const LandingOrigins& origins, const DecodedPicture& picture);

  // Number of decoded pictures held.
  std::size_t size() const;

 private:
  struct Part {
    QRect region;  // the part of the picture that was asked for
    QSize size;    // the size it was decoded at
    DecodedPicture picture;
    PictureBytes bytes;  // the file's, for the parts cut from this one
    bool window = false;
    int lastUsed = 0;
  };
  struct Entry {
    QSize fullSize;
    std::vector<Part> parts;
  };

  // The window to decode when the picture has moved off what is held.
  std::optional<PictureNeed> MovedNeed(const FileStamp& stamp, const PictureNeed& need) const;
  void Hold(const FileStamp& stamp, const PictureNeed& need, const DecodedPicture& picture, const PictureBytes& bytes,
            bool window);

  PictureDecoder decode_;
  std::int64_t windowPixels_;
  std::map<FileStamp, Entry> entries_;
  int composition_ = 0;
};

}  // namespace hiyomi
