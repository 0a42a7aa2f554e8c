#pragma once

#include <string>
#include <vector>

#include "layout/layout_settings.h"

namespace hiyomi {

// The fields of a layout that name files: the pictures (the month and
// extra pictures' "%M" patterns among them), the cover's picture, the
// anniversary file and the iCalendar files.
std::vector<std::string*> LayoutFileFields(LayoutSettings& settings);

// The layout with each relative file it names taken from folder, so that
// it composes wherever the process works.
LayoutSettings WithFilesFrom(LayoutSettings settings, const std::string& folder);

struct NewPresetResult {
  bool ok = false;
  std::string error;  // for the user; empty when ok
};

// Makes the preset `name` (a file name of the preset folder) in appDir from
// the sample preset of sampleFolder named `sample`, so that it works on its
// own: each relative file the sample names (every month's file of a "%M"
// pattern) is copied from sampleFolder to the same place in appDir, unless
// that place holds the same bytes already; where it holds another file,
// the field's files go below a folder named after the new preset instead,
// and the new preset names them there. Absolute paths and files the sample
// does not have stay as they are. An existing preset of that name is
// refused, and nothing is written.
NewPresetResult MakePresetFromSample(const std::string& sampleFolder, const std::string& sample,
                                     const std::string& appDir, const std::string& name);

}  // namespace hiyomi
