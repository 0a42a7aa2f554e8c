#pragma once

class QCoreApplication;

namespace hiyomi {

// Under a Japanese locale (LANG, LC_MESSAGES or LC_ALL of ja_JP.*), installs
// the Japanese of the command line's messages and of Qt's own (the option
// parser's errors). Otherwise the messages stay English.
void InstallCommandLineTranslation(QCoreApplication& application);

}  // namespace hiyomi
