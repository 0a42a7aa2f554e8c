#include "year_pages.h"

#include "made_in_order.h"
#include "page/compose.h"
#include "page/cover_page.h"
#include "page/picture_cache.h"
#include "page/picture_prepare.h"

namespace hiyomi {
namespace {

// The pages whose pictures are decoded ahead of the one being composed, at
// once on two cores. Beyond 600 dpi a photo is decoded at its own pixels
// (some 200 MB for 48 megapixels) and is drawn slower than it is decoded,
// so that only the next page's pictures are decoded ahead.
int PagesAhead(int dpi) { return dpi <= 600 ? 2 : 1; }

}  // namespace

bool ComposeYearPagesInTurn(const LayoutSettings& settings, int year, const std::vector<int>& months, int dpi,
                            MissingPictureRule missing, const TakeComposedPage& take) {
  MonthPage page;
  // The cover has a page of its own, so that no month keeps its picture.
  MonthPage cover;
  PictureCache cache;
  return MakeInOrder<PictureCache, std::vector<PreparedPicture>>(
      static_cast<int>(months.size()),
      [&](PictureCache& own, int i) {
        std::vector<PreparedPicture> prepared = PrepareCalendarPagePictures(settings, months[i], dpi, own);
        // A worker keeps only what this page uses, which a later page may use again.
        own.DropUnused();
        return prepared;
      },
      [&](int i, std::vector<PreparedPicture>& prepared) {
        AdoptPreparedPictures(cache, prepared);
        prepared.clear();
        MonthPage& composed = months[i] == kCoverPage ? cover : page;
        ComposeCalendarPage(composed, settings, year, months[i], &cache, dpi, missing);
        cache.DropUnused();
        return take(i, composed);
      },
      PagesAhead(dpi));
}

std::vector<MonthPage> ComposeYearPages(const LayoutSettings& settings, int year, const std::vector<int>& months,
                                        int dpi, MissingPictureRule missing) {
  std::vector<MonthPage> pages;
  ComposeYearPagesInTurn(settings, year, months, dpi, missing, [&pages](int, const MonthPage& page) {
    pages.push_back(page);
    return true;
  });
  return pages;
}

}  // namespace hiyomi
