#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <optional>

#include "export/sheet_layout.h"

namespace hiyomi {

// The paper and months-per-sheet options of `export --format=pdf` and
// `print`. A bad value prints its usage error and gives nothing.
std::optional<SheetOptions> ParseSheetOptions(const QCommandLineParser& parser, const QCommandLineOption& paper,
                                              const QCommandLineOption& perSheet);

}  // namespace hiyomi
