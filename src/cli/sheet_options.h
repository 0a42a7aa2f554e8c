#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <optional>

#include "export/sheet_layout.h"

namespace hiyomi {

// The paper, months-per-sheet and crop-mark options of `export
// --format=pdf` and `print`; what is not given follows the page (see
// PlanSheets). A bad value prints its usage error and gives nothing.
std::optional<SheetOptions> ParseSheetOptions(const QCommandLineParser& parser, const QCommandLineOption& paper,
                                              const QCommandLineOption& perSheet, const QCommandLineOption& marks);

}  // namespace hiyomi
