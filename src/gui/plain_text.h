#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace hiyomi {

// Text that holds file names or what files say, shown as it is. Tooltips
// and message boxes take text that looks like HTML for rich text, and
// would draw what its tags name (an <img> of a device or a pipe included).

// A tooltip of the text, line ends kept.
QString PlainToolTip(const QString& text);

// A warning with an OK button, modal to owner.
void WarnPlainly(QWidget* owner, const QString& text);

// A question answered Yes or No, modal to owner; whether it was Yes.
bool AskPlainly(QWidget* owner, const QString& text);

}  // namespace hiyomi
