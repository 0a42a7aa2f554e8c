#include <QString>
#include <QStringList>

#include <clocale>

#include "cli/command_line.h"
#include "cli/output_stream.h"
#include "folder/start_options.h"
#include "gui/calendar_app.h"
#include "platform/argument_bytes.h"
#include "platform/picture_memory.h"

// The window program, or the command line when the arguments name a command.
int main(int argc, char** argv) {
  // The system's reasons for a failure (strerror) in the user's language,
  // from the start and not only once Qt's application object has set the
  // same. Numbers are printed and read only as whole numbers, or through Qt,
  // which does not use the C locale, so no category needs to stay "C".
  std::setlocale(LC_ALL, "");
  hiyomi::ReuseFreedPictureMemory();
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << hiyomi::ArgumentText(argv[i]);
  if (hiyomi::WantsCommandLine(hiyomi::ParseStartOptions(arguments))) {
    hiyomi::HoldClosedStandardStreams();
    return hiyomi::RunCommandLine(argc, argv);
  }
  hiyomi::CCalendarApp app(argc, argv);
  return app.Run();
}
