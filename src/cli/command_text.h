#pragma once

#include <QCoreApplication>

namespace hiyomi {

// The command line's messages. Each is written in English in the code as
// CommandText::tr("..."); res/translations/hiyomi_ja.ts holds its Japanese,
// which is shown under a ja_JP locale (see command_translation.h). After
// adding or changing a message, run
//   cmake --build build --target update_translations
// which adds it to hiyomi_ja.ts, and write its <translation> there.
// The window is Japanese in the code and does not use these.
class CommandText {
  Q_DECLARE_TR_FUNCTIONS(CommandText)
};

}  // namespace hiyomi
