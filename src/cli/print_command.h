#pragma once

#include <QString>
#include <QStringList>

namespace hiyomi {

// `hiyomi print [--printer=NAME] [--year=YEAR] [--preset=NAME]
// [--paper=a4|a3|b5|letter] [--per-sheet=1|2]`: prints the twelve months of
// a year on a printer (the default printer without --printer), placed on
// the sheets as the PDF export places them, without a window. A relative
// preset path is taken from callerFolder.
int RunPrintCommand(const QStringList& arguments, const QString& callerFolder);

}  // namespace hiyomi
