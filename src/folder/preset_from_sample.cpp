/*
 * Copies a sample preset together with the files it names. MakePresetFromSample loads the layout,
 * walks the pointers from LayoutFileFields, lets PlaceFor decide where each field's files go and
 * CopyFiles bring them there, then rewrites the field through its pointer. The preset itself is
 * saved last. WithFilesFrom uses the same list of fields but only changes the paths and copies
 * nothing.
 */
#include "folder/preset_from_sample.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "layout/message_text.h"
#include "layout/preset_file.h"
#include "layout/preset_folder.h"
#include "page/day_text.h"
#include "page/picture_file.h"

namespace hiyomi {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMonthMark = "%M";

// The files a field names: one, or one for each month of a pattern.
std::vector<std::string> FilesOf(const std::string& field) {
  if (field.find(kMonthMark) == std::string::npos) return {field};
  std::vector<std::string> files;
  for (int month = 1; month <= 12; ++month) files.push_back(ReplaceMonthMark(field, month));
  return files;
}

// An empty field names no file and counts as not relative, so the callers leave it alone.
bool IsRelative(const std::string& path) { return !path.empty() && fs::path(PicturePathForOpening(path)).is_relative(); }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code error;
  // Files of different sizes are told apart without being read. A file whose size cannot be taken
  // counts as different.
  return fs::file_size(a, error) == fs::file_size(b, error) && !error && ReadAll(a) == ReadAll(b);
}

// Where the field's files can go in appDir: at their own places, or below
// `folder` when one of those places holds another file.
std::string PlaceFor(const std::string& field, const std::string& sampleFolder, const std::string& appDir,
                     const std::string& folder) {
  std::error_code error;
  // One clash moves the whole field, since a pattern can name only one place for its twelve files.
  // With the folder "trip", "pictures/%M.jpg" becomes "trip/pictures/%M.jpg" even if only one
  // month clashes.
  for (const std::string& file : FilesOf(field)) {
    const fs::path from = fs::path(sampleFolder) / PicturePathForOpening(file);
    const fs::path to = fs::path(appDir) / PicturePathForOpening(file);
    if (fs::exists(from, error) && fs::exists(to, error) && !SameBytes(from, to)) return folder + "/" + field;
  }
  return field;
}

bool CopyFiles(const std::string& field, const std::string& place, const std::string& sampleFolder,
               const std::string& appDir) {
  // The place ends with the field itself, so there is a place for each file at the same index.
  const std::vector<std::string> files = FilesOf(field);
  const std::vector<std::string> places = FilesOf(place);
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::error_code error;
    const fs::path from = fs::path(sampleFolder) / PicturePathForOpening(files[i]);
    const fs::path to = fs::path(appDir) / PicturePathForOpening(places[i]);
    // A file the sample lacks is passed over, and an existing target is never overwritten; two
    // fields naming the same file thus copy it once.
    if (!fs::is_regular_file(from, error) || fs::exists(to, error)) continue;
    fs::create_directories(to.parent_path(), error);
    if (error || !fs::copy_file(from, to, error)) return false;
  }
  return true;
}

std::string Stem(const std::string& name) { return fs::path(name).stem().string(); }

}  // namespace

std::vector<std::string*> LayoutFileFields(LayoutSettings& settings) {
  // The pointers reach into settings: they hold only while that object lives and its lists of
  // files are not resized. A new layout field that names a file must be added here, or its file is
  // neither copied nor redirected.
  std::vector<std::string*> fields = {&settings.month.pict};
  for (std::string& pict : settings.month.pictByMonth) fields.push_back(&pict);
  for (std::string& pict : settings.add.pict) fields.push_back(&pict);
  for (std::string* field : {&settings.day.pictBlack, &settings.day.pictRed, &settings.day.pictBlue,
                             &settings.day.anniversaries, &settings.cover.pict}) {
    fields.push_back(field);
  }
  for (std::string& file : settings.day.ics) fields.push_back(&file);
  return fields;
}

// Works on its own copy of the layout, so the caller's stays as it was.
LayoutSettings WithFilesFrom(LayoutSettings settings, const std::string& folder) {
  for (std::string* field : LayoutFileFields(settings)) {
    if (IsRelative(*field)) *field = (fs::path(folder) / PicturePathForOpening(*field)).string();
  }
  return settings;
}

NewPresetResult MakePresetFromSample(const std::string& sampleFolder, const std::string& sample,
                                     const std::string& appDir, const std::string& name) {
  const std::string target = PresetFolder(appDir) + name;
  std::error_code error;
  // Tested before anything is copied, so a refusal leaves appDir untouched.
  if (fs::exists(target, error)) {
    return {false, FillMessage(MessageText("Message", "the preset %1 exists already"), {name})};
  }
  LayoutSettings settings;
  if (!LoadPresetFile(settings, PresetFolder(sampleFolder) + sample)) {
    return {false, FillMessage(MessageText("Message", "cannot read the sample preset %1"), {sample})};
  }
  for (std::string* field : LayoutFileFields(settings)) {
    if (!IsRelative(*field)) continue;
    const std::string place = PlaceFor(*field, sampleFolder, appDir, Stem(name));
    if (!CopyFiles(*field, place, sampleFolder, appDir)) {
      return {false, FillMessage(MessageText("Message", "cannot copy the files of %1"), {*field})};
    }
    *field = place;
  }
  // Reached only when each field's files are in place, so a failed copy leaves no new preset
  // behind, though files copied before it remain.
  fs::create_directories(PresetFolder(appDir), error);
  const FileWriteResult saved = SavePreset(settings, target);
  return {saved.ok, saved.error};
}

}  // namespace hiyomi
