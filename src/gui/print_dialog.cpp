/*
 * Runs Qt's print dialog on the caller's printer with an added tab for the months per sheet. The
 * printer takes the dialog's settings, and the tab's choice is the return value.
 */
#include "gui/print_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace hiyomi {

std::optional<int> QtPrintChooser::choosePrinting(QPrinter& printer, QWidget* owner, int suggested) {
  QPrintDialog dialog(&printer, owner);
  dialog.setWindowTitle(QStringLiteral("プリンタで印刷"));

  auto* tab = new QWidget;
  tab->setWindowTitle(QStringLiteral("カレンダー"));
  auto* months = new QComboBox(tab);
  months->setObjectName(QStringLiteral("monthsPerSheet"));
  months->addItem(QStringLiteral("2 か月（印刷ページと同じ）"), 2);
  months->addItem(QStringLiteral("1 か月"), 1);
  // findData gives -1 for a number not offered; a suggestion of 3 thus falls back to entry 0, two
  // months.
  months->setCurrentIndex(std::max(0, months->findData(suggested)));
  auto* form = new QFormLayout(tab);
  form->addRow(QStringLiteral("1 枚に印刷する月:"), months);
  dialog.setOptionTabs({tab});

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Read while the dialog still exists.
  return months->currentData().toInt();
}

}  // namespace hiyomi
