/*
 * Chooses and loads the preset for a command. Without a name, DefaultPreset picks one from the
 * working folder; with a name, the text itself decides where to look. The result holds either
 * settings or an error text, which the caller prints, so callers must test settings before using
 * them.
 */
#include "cli/preset_option.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_args.h"
#include "cli/command_text.h"
#include "cli/output_stream.h"
#include "folder/window_preset.h"
#include "layout/preset_file.h"
#include "layout/preset_folder.h"
#include "layout/preset_list.h"
#include "platform/argument_bytes.h"

namespace hiyomi {
namespace {

// The preset the window last had open in the folder, when it is still
// there, which the user is told of; else the first preset, as the window
// picks it the first time.
std::string DefaultPreset(const QString& appDir) {
  const std::vector<std::string> presets = ListPresets(ArgumentBytes(appDir));
  const std::optional<std::string> last = LastWindowPreset(appDir);
  // The remembered name counts only while the folder still lists it; a deleted or renamed preset
  // falls back to the first in the list.
  if (last && std::find(presets.begin(), presets.end(), *last) != presets.end()) {
    PrintMessage(qPrintable(CommandText::tr("using the preset %1, last open in the window").arg(ArgumentText(*last))));
    return *last;
  }
  // The empty string tells LoadPresetOption that the folder has no presets.
  return presets.empty() ? std::string() : presets.front();
}

}  // namespace

PresetChoice LoadPresetOption(const QString& appDir, const std::optional<QString>& name,
                              const QString& callerFolder) {
  const std::string dir = ArgumentBytes(appDir);
  LayoutSettings settings;
  if (!name) {
    const std::string chosen = DefaultPreset(appDir);
    if (chosen.empty()) {
      return {std::nullopt, CommandText::tr("the folder %1 has no presets")
                                .arg(ArgumentText(PresetFolder(dir)))};
    }
    if (LoadPreset(settings, dir, chosen) == PresetLoad::Unreadable) {
      return {std::nullopt, CommandText::tr("cannot read the preset %1")
                                .arg(ArgumentText(PresetFolder(dir) + chosen))};
    }
  } else {
    // A slash makes the name a path: "./my" is taken from the caller's folder, plain "my" from the
    // preset folder.
    const QString path = name->contains('/')
                             ? CallerPath(callerFolder, *name)
                             : ArgumentText(PresetFolder(dir)) + *name;
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing, so it ends in the
    // same message as a missing file.
    if (name->isEmpty() || !std::filesystem::is_regular_file(ArgumentBytes(path), error)) {
      return {std::nullopt, CommandText::tr("no preset \"%1\" (looked for %2)").arg(*name, path)};
    }
    if (!LoadPresetFile(settings, ArgumentBytes(path))) {
      return {std::nullopt, CommandText::tr("cannot read the preset %1").arg(path)};
    }
  }
  // Values outside 0 to 2 all become -1, so 3 and -5 end up alike.
  if (settings.day.text2 < 0 || settings.day.text2 > 2) settings.day.text2 = -1;
  return {settings, {}};
}

}  // namespace hiyomi
