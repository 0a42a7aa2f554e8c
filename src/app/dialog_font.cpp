/*
 * Builds the settings window's font from the template's face, after substitution, and point size.
 */
#include "app/dialog_font.h"

#include "app/settings_template.h"
#include "page/page_fonts.h"

namespace hiyomi {
QFont DialogFont() {
  QFont font(SubstituteFontFamily(kDialogFontFace));
  font.setPointSize(kDialogFontPoints);
  return font;
}

}  // namespace hiyomi
