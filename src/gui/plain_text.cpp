/*
 * Shows text literally in tooltips and message boxes. Tooltips have no format switch, so their
 * text is escaped into HTML, while ShowPlainly sets the box itself to plain text for both the
 * warning and the question.
 */
#include "gui/plain_text.h"

#include <QTextDocument>
#include <QWidget>

#include "platform/application_name.h"

namespace hiyomi {
namespace {

QMessageBox::StandardButton ShowPlainly(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, QString::fromLatin1(kApplicationName), text, buttons, owner);
  // Has to come before exec, as the default format guesses from the text.
  box.setTextFormat(Qt::PlainText);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QString PlainToolTip(const QString& text) { return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal); }

void WarnPlainly(QWidget* owner, const QString& text) {
  ShowPlainly(owner, QMessageBox::Warning, text, QMessageBox::Ok);
}

bool AskPlainly(QWidget* owner, const QString& text) {
  return ShowPlainly(owner, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace hiyomi
