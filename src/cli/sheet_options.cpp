#include "cli/sheet_options.h"

#include <QString>

#include "cli/command_args.h"
#include "cli/command_text.h"

namespace hiyomi {

std::optional<SheetOptions> ParseSheetOptions(const QCommandLineParser& parser, const QCommandLineOption& paper,
                                              const QCommandLineOption& perSheet) {
  const std::optional<Paper> chosenPaper = ParsePaper(parser.value(paper).toStdString());
  if (!chosenPaper) {
    UsageError(CommandText::tr("--paper must be a4, a3, b5 or letter, not \"%1\"").arg(parser.value(paper)));
    return std::nullopt;
  }
  const std::optional<int> months = ParseNumberInRange(parser.value(perSheet), 1, 2);
  if (!months) {
    UsageError(CommandText::tr("--per-sheet must be 1 or 2, not \"%1\"").arg(parser.value(perSheet)));
    return std::nullopt;
  }
  return SheetOptions{PaperPageSize(*chosenPaper), *months};
}

}  // namespace hiyomi
