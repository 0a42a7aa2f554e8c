/*
 * Builds the dialogs' font from the template's point size and the substitute for its face.
 */
#include "gui/dialog_font.h"

#include "gui/settings_template.h"
#include "page/page_fonts.h"

namespace hiyomi {
QFont DialogFont() {
  QFont font(SubstituteFontFamily(kDialogFontFace));
  font.setPointSize(kDialogFontPoints);
  return font;
}

}  // namespace hiyomi
