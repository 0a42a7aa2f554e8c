#include "cli/preset_option.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_args.h"
#include "cli/command_text.h"
#include "layout/preset_file.h"
#include "layout/preset_folder.h"
#include "layout/preset_list.h"
#include "platform/argument_bytes.h"

namespace hiyomi {

PresetChoice LoadPresetOption(const QString& appDir, const std::optional<QString>& name,
                              const QString& callerFolder) {
  const std::string dir = ArgumentBytes(appDir);
  LayoutSettings settings;
  if (!name) {
    const std::vector<std::string> presets = ListPresets(dir);
    const std::string first = presets.empty() ? std::string() : presets.front();
    if (LoadPreset(settings, dir, first) == PresetLoad::Unreadable) {
      return {std::nullopt, CommandText::tr("cannot read the preset %1")
                                .arg(ArgumentText(PresetFolder(dir) + first))};
    }
  } else {
    const QString path = name->contains('/')
                             ? CallerPath(callerFolder, *name)
                             : ArgumentText(PresetFolder(dir)) + *name;
    std::error_code error;
    if (name->isEmpty() || !std::filesystem::is_regular_file(ArgumentBytes(path), error)) {
      return {std::nullopt, CommandText::tr("no preset \"%1\" (looked for %2)").arg(*name, path)};
    }
    if (!LoadPresetFile(settings, ArgumentBytes(path))) {
      return {std::nullopt, CommandText::tr("cannot read the preset %1").arg(path)};
    }
  }
  if (settings.day.text2 < 0 || settings.day.text2 > 2) settings.day.text2 = -1;
  return {settings, {}};
}

}  // namespace hiyomi
