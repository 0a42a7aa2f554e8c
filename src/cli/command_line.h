#pragma once

namespace hiyomi {

// Runs the command-line tool: `hiyomi [--folder=DIR] COMMAND ...`, and
// `hiyomi --help` and `--version`. Returns the exit status: 0 on success,
// 2 on a usage error, 1 when the work itself failed.
int RunCommandLine(int argc, char** argv);

}  // namespace hiyomi
