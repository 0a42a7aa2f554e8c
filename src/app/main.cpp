#include "app/calendar_app.h"
#include "app/command_line.h"

// Without arguments the window program; with arguments the command line.
int main(int argc, char** argv) {
  if (argc > 1) return hiyomi::RunCommandLine(argc, argv);
  hiyomi::CCalendarApp app(argc, argv);
  return app.Run();
}
