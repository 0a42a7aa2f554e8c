/*
 * Finds and loads the layout for a preset option, giving either the layout or an error text for
 * the user.
 */
#include "app/preset_option.h"

#include <vector>

#include "app/argument_bytes.h"
#include "layout/ini_file.h"
#include "layout/preset_file.h"
#include "layout/preset_folder.h"
#include "layout/preset_list.h"

namespace hiyomi {

namespace {

QString CannotRead(const std::string& path) {
  return QString("cannot read the preset %1: it is not a readable file of at most %2 MiB")
      .arg(ArgumentText(path))
      .arg(kMaxIniFileBytes / (1024 * 1024));
}

}  // namespace

PresetChoice LoadPresetOption(const std::string& appDir, const std::optional<std::string>& name) {
  LayoutSettings settings;
  if (!name) {
    const std::vector<std::string> presets = ListPresets(appDir);
    const std::string first = presets.empty() ? std::string() : presets.front();
    // Without a name only an unreadable file is an error; other results go on to the alignment
    // check below.
    if (!first.empty() && LoadPreset(settings, appDir, first) == PresetLoad::Unreadable) {
      return {std::nullopt, CannotRead(PresetFolder(appDir) + first)};
    }
  } else {
    // A name such as "a.cfg" is looked up in the preset folder, while "./a.cfg" is used as a path.
    const std::string path = name->find('/') != std::string::npos ? *name : PresetFolder(appDir) + *name;
    // An empty name would make the path the preset folder itself, so it counts as missing without
    // a load.
    const PresetLoad loaded = name->empty() ? PresetLoad::Missing : LoadPresetFile(settings, path).status;
    if (loaded == PresetLoad::Missing) {
      return {std::nullopt,
              QString("no preset \"%1\" (looked for %2)").arg(ArgumentText(*name), ArgumentText(path))};
    }
    if (loaded == PresetLoad::Unreadable) return {std::nullopt, CannotRead(path)};
  }
  if (settings.day.text2 < 0 || settings.day.text2 > 2) settings.day.text2 = -1;
  return {settings, {}};
}

}  // namespace hiyomi
