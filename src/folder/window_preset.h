#pragma once

#include <QString>

#include <optional>
#include <string>

namespace hiyomi {

// The preset the window last had open in a calendar folder, as the user's
// settings remember it for each folder, so that the command line prints
// the calendar the user has been editing. folder: the calendar folder as
// text in the form of argument_bytes.h; the preset: its file name in
// config/ as bytes.
std::optional<std::string> LastWindowPreset(const QString& folder);
void RememberWindowPreset(const QString& folder, const std::string& preset);

}  // namespace hiyomi
