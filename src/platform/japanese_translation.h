#pragma once

class QCoreApplication;

namespace hiyomi {

// Installs the Japanese of the program's messages: the command line's own
// (command_text.h), those the libraries give (layout/message_text.h), and
// Qt's (its dialogs' buttons, the option parser's errors). The window
// always shows Japanese; the command line does under a Japanese locale.
void InstallJapaneseTranslation(QCoreApplication& application);

}  // namespace hiyomi
