#pragma once

#include <QRect>
#include <QSize>

#include <map>
#include <optional>
#include <vector>

#include "picture_decode.h"
#include "picture_file.h"
#include "picture_region.h"

namespace hiyomi {

// Pictures decoded by the compositions of one run (the months of an export,
// or the display tests of a session), so that a file that has not changed
// is decoded once. A file is known by its stamp, so a changed file is read
// afresh. What the latest composition did not use is dropped when the next
// one begins. For one thread.
class PictureCache {
 public:
  void BeginComposition();

  // The picture of that file state decoded for the way it will be drawn.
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
    int lastUsed = 0;
  };
  struct Entry {
    QSize fullSize;
    std::vector<Part> parts;
  };

  std::map<FileStamp, Entry> entries_;
  int composition_ = 0;
};

}  // namespace hiyomi
