#pragma once

#include <QList>
#include <QWidget>

#include "gui/template_arrangement.h"

namespace hiyomi {

// Fills area with the arranged template: the head rows, the tabs with their
// groups (a QTabWidget named "settingsSheets") and the last row under them,
// each placed in dialog units of area's font. Returns the tab stops in the
// order the eye reads them: the head's, the tab bar, each tab's in turn,
// then the last row's.
QList<QWidget*> CreateTemplatePane(QWidget& area, const TemplateArrangement& arrangement);

}  // namespace hiyomi
