#include <QString>
#include <QStringList>

#include <clocale>

#include "app/argument_bytes.h"
#include "app/calendar_app.h"
#include "app/command_line.h"
#include "app/output_stream.h"
#include "app/start_options.h"

// The window program, or the command line when the arguments name a command.
int main(int argc, char** argv) {
  // The system's reasons for a failure (strerror) in the user's language,
  // from the start and not only once Qt's application object has set the
  // same. Numbers are printed and read only as whole numbers, or through Qt,
  // which does not use the C locale, so no category needs to stay "C".
  std::setlocale(LC_ALL, "");
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << hiyomi::ArgumentText(argv[i]);
  if (hiyomi::WantsCommandLine(hiyomi::ParseStartOptions(arguments))) {
    hiyomi::HoldClosedStandardStreams();
    return hiyomi::RunCommandLine(argc, argv);
  }
  hiyomi::CCalendarApp app(argc, argv);
  return app.Run();
}
