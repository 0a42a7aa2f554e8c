#pragma once

class QCoreApplication;

namespace hiyomi {

// Under a Japanese locale (LANG, LC_MESSAGES or LC_ALL of ja_JP.*), installs
// the Japanese of the command line's messages, of the libraries' and of
// Qt's own (see japanese_translation.h). Otherwise the messages stay
// English.
void InstallCommandLineTranslation(QCoreApplication& application);

}  // namespace hiyomi
