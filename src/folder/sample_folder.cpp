#include "folder/sample_folder.h"

#include <QDir>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/argument_bytes.h"

namespace hiyomi {
namespace {

namespace fs = std::filesystem;

// What a calendar folder receives from the sample: single files, or the
// files of a folder whose names end in a suffix (in any letter case).
// cmake/install.cmake installs the same parts.
struct SamplePart {
  const char* path;
  const char* suffix;  // nullptr for a single file
};

constexpr std::array<SamplePart, 8> kSampleParts{{
    {"config", ""},
    {"pictures", ""},
    {"anniversaries.txt", nullptr},
    {"family.ics", nullptr},
    {"Html/print01.html", nullptr},
    {"Html/print01.css", nullptr},
    {"manual.html", nullptr},
    {"manual", ".png"},
}};

// Folders are named by text in the form of argument_bytes.h; the file
// system sees the bytes, whatever they are.
fs::path PathOf(const QString& folder) { return ArgumentBytes(folder); }

bool EndsWithIgnoringCase(const std::string& name, const std::string& suffix) {
  return name.size() >= suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), name.rbegin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool CopyFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to.parent_path(), error);
  return !error && fs::copy_file(from, to, error) && !error;
}

// Copies the visible files of the part, links to files included.
bool CopyPart(const SamplePart& part, const fs::path& sampleFolder, const fs::path& target) {
  const fs::path from = sampleFolder / part.path;
  const fs::path to = target / part.path;
  if (part.suffix == nullptr) return CopyFile(from, to);
  std::error_code error;
  fs::create_directories(to, error);
  if (error) return false;
  for (fs::directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.starts_with('.') || !entry->is_regular_file(error) || !EndsWithIgnoringCase(name, part.suffix)) {
      continue;
    }
    if (!CopyFile(entry->path(), to / name)) return false;
  }
  return !error;
}

bool IsEmptyFolder(const fs::path& folder) {
  std::error_code error;
  return fs::is_empty(folder, error) && !error;
}

// A folder made beside the target to take the copy; removed with the
// object unless it was moved into place.
class StagedFolder {
 public:
  explicit StagedFolder(const fs::path& parent) {
    std::string name = (parent / ".hiyomi-new-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;
  ~StagedFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }

  const fs::path& path() const { return path_; }

  // Renames the copy to target: rename(2) takes a missing target or an
  // empty folder, and refuses a folder that holds anything.
  bool MoveTo(const fs::path& target) {
    std::error_code error;
    fs::rename(path_, target, error);
    if (error) return false;
    path_.clear();
    return true;
  }

 private:
  fs::path path_;
};

}  // namespace

QString FindSampleFolder(const QString& programFolder) {
  for (const QString relative : {"../share/hiyomi", "../sample"}) {
    const QString folder = QDir::cleanPath(programFolder + "/" + relative);
    std::error_code error;
    if (fs::is_directory(PathOf(folder) / "config", error)) return folder;
  }
  return {};
}

FolderReadiness PrepareCalendarFolder(const QString& folder, const QString& sampleFolder) {
  const fs::path path = PathOf(QDir::cleanPath(folder));
  std::error_code statusError;  // a missing folder sets it as well
  const fs::file_status status = fs::status(path, statusError);
  const bool exists = fs::exists(status);
  if (exists && !fs::is_directory(status)) return FolderReadiness::NotAFolder;
  if (exists && !IsEmptyFolder(path)) return FolderReadiness::Ready;
  if (sampleFolder.isEmpty()) return FolderReadiness::NoSample;

  // An existing empty folder may be a link: the copy goes where it points.
  std::error_code error;
  const fs::path target = exists ? fs::canonical(path, error) : path;
  if (error) return FolderReadiness::CannotWrite;
  fs::create_directories(target.parent_path(), error);
  if (error) return FolderReadiness::CannotWrite;
  StagedFolder staged(target.parent_path());
  if (staged.path().empty()) return FolderReadiness::CannotWrite;
  for (const SamplePart& part : kSampleParts) {
    if (!CopyPart(part, PathOf(sampleFolder), staged.path())) return FolderReadiness::CannotWrite;
  }
  fs::permissions(staged.path(),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec,
                  error);
  if (!staged.MoveTo(target)) {
    // Another start of the tool may have filled it in the meantime.
    const bool filled = fs::is_directory(target, error) && !IsEmptyFolder(target);
    return filled ? FolderReadiness::Ready : FolderReadiness::CannotWrite;
  }
  return FolderReadiness::Filled;
}

}  // namespace hiyomi
