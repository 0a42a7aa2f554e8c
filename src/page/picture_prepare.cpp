/*
 * Decodes a month's pictures before its page is composed and later puts them into a cache. Each
 * result carries the file stamp and the need it was decoded for, and is inserted under that same
 * pair. Empty paths and failed pictures are skipped, so a month yields from none to six.
 */
#include "picture_prepare.h"

#include <optional>

#include "compose.h"
#include "day_text.h"
#include "month_picture.h"

namespace hiyomi {
namespace {

std::optional<PreparedPicture> PreparePicture(const std::string& path, const PictureNeed& need, PictureCache& cache) {
  if (path.empty()) return std::nullopt;
  PictureFileOpening opening = PictureFile::Open(PicturePathForOpening(path));
  if (!opening.file) return std::nullopt;
  const FileStamp stamp = opening.file->stamp();
  const PictureDecodeResult taken = cache.Take(stamp, need, [&opening] { return opening.file->Read(); });
  if (!taken.picture) return std::nullopt;
  return PreparedPicture{stamp, need, *taken.picture};
}

}  // namespace

std::vector<PreparedPicture> PrepareMonthPictures(const LayoutSettings& settings, int month, int dpi,
                                                  PictureCache& cache) {
  cache.BeginComposition();
  std::vector<PreparedPicture> prepared;
  const auto prepare = [&](const std::string& path, const PictureNeed& need) {
    if (auto picture = PreparePicture(path, need, cache)) {
      prepared.push_back(std::move(*picture));
    }
  };
  // Path and need must both come from the same index and month, since the need goes into the cache
  // beside the stamp of that path's file.
  for (int k = 0; k < 5; ++k) prepare(ReplaceMonthMark(settings.add.pict[k], month), ExtraPictureNeed(settings, k, dpi));
  prepare(MonthPicturePath(settings.month, month), MonthPictureNeed(settings, month, dpi));
  return prepared;
}

void AdoptPreparedPictures(PictureCache& cache, const std::vector<PreparedPicture>& pictures) {
  for (const PreparedPicture& prepared : pictures) cache.Insert(prepared.stamp, prepared.need, prepared.picture);
}

}  // namespace hiyomi
