#include <QString>
#include <QStringList>

#include "app/argument_bytes.h"
#include "app/calendar_app.h"
#include "app/command_line.h"
#include "app/output_stream.h"
#include "app/start_options.h"

// The window program, or the command line when the arguments name a command.
int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << hiyomi::ArgumentText(argv[i]);
  if (hiyomi::WantsCommandLine(hiyomi::ParseStartOptions(arguments))) {
    hiyomi::HoldClosedStandardStreams();
    return hiyomi::RunCommandLine(argc, argv);
  }
  hiyomi::CCalendarApp app(argc, argv);
  return app.Run();
}
