#pragma once

#include <QString>

#include <optional>

#include "gui/missing_photos_question.h"
#include "gui/print_dialog.h"
#include "layout/layout_settings.h"

class QWidget;

namespace hiyomi {

// Prints the year of the layout on a printer the user sets up with chooser,
// by the code of the PDF export, with a progress window owned by owner. The
// line for the window's progress line when the job was handed over;
// nothing when the user cancelled or the print failed, which a message
// has then told.
// When months' pictures cannot be read, question is asked first; those
// months print without the picture.
std::optional<QString> PrintYearFromWindow(QWidget& owner, PrintChooser& chooser,
                                           const MissingPicturesQuestion& question, const LayoutSettings& layout);

}  // namespace hiyomi
