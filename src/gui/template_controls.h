#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <span>

#include "gui/settings_template.h"

namespace hiyomi {

// Creates the controls of a dialog template as children of window, in
// template order (which makes it the tab order), placed through the dialog
// base units of the window's font. Each numbered control gets the object name of its kind and
// number ("edit1002"). A visible label or check box whose text is wider
// than its template box in the window's font is widened to fit (a
// left-aligned one to the right, a right-aligned one to the left) and slid
// left where it would run under the input control that follows it.
// Drop-down lists change on a wheel turn only while they have the focus.
void CreateTemplateControls(QWidget& window, std::span<const ControlTemplate> controls);

// The size that holds every visible child of window from its top-left
// corner: rows appended to a template make it grow.
QSize ControlsExtent(const QWidget& window);

// The object name of a numbered control of the given kind.
QString ControlObjectName(ControlKind kind, int number);

}  // namespace hiyomi
