#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace hiyomi {

// The messages the libraries give the user (reasons of failures, notices)
// are written in English and put into the user's language by a translator
// the program installs at its start. Without one, as in the libraries' own
// tests, they stay English.
//
// Each message is written as MessageText("Message", "text in English"), both
// arguments literals: lupdate reads the call as QCoreApplication::translate
// (see update_translations) and lists the text under that context. Values
// go into %1, %2, ... after the translation, through FillMessage:
//   FillMessage(MessageText("Message", "cannot write %1 (%2)"), {path, reason})
// After adding or changing a message, run
//   cmake --build build --target update_translations
// which adds it to res/translations/hiyomi_ja.ts, and write its <translation>
// there.

// Gives the text in the user's language, as UTF-8; the context and text are
// those of the call to MessageText.
using MessageTranslator = std::string (*)(const char* context, const char* english);

// Sets the translator for all later messages; nullptr keeps them English.
// Meant for the program's start, before any thread gives a message.
void InstallMessageTranslator(MessageTranslator translator);

// The message in the user's language.
std::string MessageText(const char* context, const char* english);

// The text with each %1 .. %9 replaced by values[0] .. values[8], in one
// pass: a value that itself holds "%2" stays as it is. A placeholder
// without a value stays in the text.
std::string FillMessage(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace hiyomi
