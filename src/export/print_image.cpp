/*
 * Turns a month of the calendar into a PNG file for printing. Render composes and draws the page,
 * Stage encodes it and prepares the file, and Write also commits it, each building on the one
 * before.
 */
#include "print_image.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <optional>

#include "output_file.h"
#include "png_encode.h"
#include "layout/message_text.h"
#include "page/cover_page.h"
#include "page/render.h"

namespace hiyomi {

// Month 3 gives "Image03-print.png" and the cover "Image00-print.png".
std::string PrintImageName(int month) {
  char name[32];
  std::snprintf(name, sizeof name, "Image%02d-print.png", month);
  return name;
}

QImage PrintImageMaker::Render(const LayoutSettings& settings, int year, int month) {
  // The same resolution goes to composing and drawing, so that both work to one scale.
  ComposeCalendarPage(page_, settings, year, month, &cache_, kPrintImageDpi);
  return RenderMonthPage(page_, kPrintImageDpi);
}

StagedFile PrintImageMaker::Stage(const std::string& path, const LayoutSettings& settings, int year, int month) {
  const std::optional<QByteArray> encoded = EncodePng(Render(settings, year, month));
  if (!encoded) return StagedFile::Refused(path, MessageText("Message", "cannot convert to PNG"));
  // The pointer leads into encoded's own buffer, which lives until this call has returned.
  return StageOutputFile(path, {{reinterpret_cast<const std::uint8_t*>(encoded->constData()),
                                 static_cast<std::size_t>(encoded->size())}});
}

FileWriteResult PrintImageMaker::Write(const std::string& path, const LayoutSettings& settings, int year, int month) {
  return Stage(path, settings, year, month).Commit();
}

}  // namespace hiyomi
