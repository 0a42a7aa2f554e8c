/*
 * Turns a raw system command value into the action it stands for.
 */
#include "gui/system_command.h"

namespace hiyomi {

SystemCommandAction ClassifySystemCommand(unsigned value) {
  // 0xF063 becomes 0xF060 and still closes; bits above the sixteenth are dropped as well.
  const unsigned command = value & 0xFFF0u;
  if (command == kAboutCommand) return SystemCommandAction::About;
  if (command == kCloseCommand) return SystemCommandAction::Close;
  return SystemCommandAction::Default;
}

}  // namespace hiyomi
