/*
 * Words the line for one finished page, telling the cover from a month by kCoverPage.
 */
#include "cli/page_progress.h"

#include "cli/command_text.h"
#include "page/cover_page.h"

namespace hiyomi {

QString PageProgressLine(int year, int page) {
  if (page == kCoverPage) return CommandText::tr("%1: the cover").arg(year);
  return CommandText::tr("%1: month %2 of 12").arg(year).arg(page);
}

}  // namespace hiyomi
