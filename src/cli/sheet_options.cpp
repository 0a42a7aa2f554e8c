/*
 * Checks the three sheet options and gathers them into one SheetOptions, stopping at the first bad
 * value. An option that was not given leaves its field unset, which is how the later planning can
 * tell a choice from a default.
 */
#include "cli/sheet_options.h"

#include <QString>

#include "cli/command_args.h"
#include "cli/command_text.h"

namespace hiyomi {

std::optional<SheetOptions> ParseSheetOptions(const QCommandLineParser& parser, const QCommandLineOption& paper,
                                              const QCommandLineOption& perSheet, const QCommandLineOption& marks) {
  SheetOptions options;
  options.marks = parser.isSet(marks);
  if (parser.isSet(paper)) {
    const std::optional<Paper> chosenPaper = ParsePaper(parser.value(paper).toStdString());
    if (!chosenPaper) {
      UsageError(CommandText::tr("--paper must be a4, a3, b5 or letter, not \"%1\"").arg(parser.value(paper)));
      return std::nullopt;
    }
    options.pageSize = PaperPageSize(*chosenPaper);
  }
  if (parser.isSet(perSheet)) {
    options.monthsPerSheet = ParseNumberInRange(parser.value(perSheet), 1, 2);
    if (!options.monthsPerSheet) {
      UsageError(CommandText::tr("--per-sheet must be 1 or 2, not \"%1\"").arg(parser.value(perSheet)));
      return std::nullopt;
    }
    // Marks with --per-sheet=1 pass, and so do marks alone, which leave monthsPerSheet empty; only
    // an explicit 2 contradicts them.
    if (options.marks && *options.monthsPerSheet != 1) {
      UsageError(CommandText::tr("--marks puts each month on a sheet of its own; leave out --per-sheet=2"));
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace hiyomi
