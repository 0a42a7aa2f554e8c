/*
 * Keeps a list of renames and removals on disk while a set of files is being replaced, so that an
 * interrupted replacement can be completed later. The text is a fixed first line, then one change
 * a line with tabs between its fields. The journal is written before the changes and removed after
 * them. Completing one reads and parses it, makes the changes in their listed order and removes
 * it; a text that does not parse changes no other file but is removed too.
 */
#include "replace_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string_view>

namespace hiyomi {

namespace {

constexpr std::string_view kFirstLine = "hiyomi-journal 1";
constexpr std::string_view kRename = "rename";
constexpr std::string_view kRemove = "remove";
// A journal of a year's pages is a few kilobytes; anything far larger is
// not one.
constexpr off_t kLargestJournal = 64 * 1024;

// A name of a file right in the folder, as the journal can hold it.
bool PlainName(std::string_view name) {
  // A slash would lead out of the folder, and a tab or newline would split the journal's fields or
  // lines.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\t\n") == std::string_view::npos;
}

// Syncing the directory itself puts its renames and removals on the disk, not just file contents.
void Flush(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<std::string> ReadJournal(const std::string& path) {
  // A symbolic link makes the open fail, and a FIFO without a writer does not block it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string text;
  // Anything but a regular file of acceptable size leaves the text empty, which ParseJournal turns
  // down for lack of the first line.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestJournal) {
    text.resize(static_cast<std::size_t>(info.st_size));
    const ssize_t count = ::read(fd, text.data(), text.size());
    text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  }
  ::close(fd);
  return text;
}

// The changes the journal lists; nothing when it is not a whole journal.
std::optional<std::vector<SetChange>> ParseJournal(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kFirstLine) return std::nullopt;
  std::vector<SetChange> changes;
  while (std::getline(lines, line)) {
    const std::size_t tab = line.find('\t');
    const std::string_view kind = std::string_view(line).substr(0, tab);
    // A line without a tab is all kind and has an empty rest, which neither branch below accepts.
    const std::string rest = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    const std::size_t second = rest.find('\t');
    if (kind == kRename && second != std::string::npos && IsTemporaryFileName(rest.substr(0, second)) &&
        PlainName(rest.substr(second + 1))) {
      changes.push_back({rest.substr(0, second), rest.substr(second + 1)});
    } else if (kind == kRemove && PlainName(rest)) {
      changes.push_back({{}, rest});
    } else {
      // One bad line rejects the whole list, so no part of a damaged journal is carried out.
      return std::nullopt;
    }
  }
  return changes;
}

// Whether a file may be put in place of name or removed: only a regular
// file or a link is ever replaced.
bool Replaceable(int folder, const std::string& name) {
  struct stat info {};
  // A target that is not there yet has nothing to protect, so the rename may create it.
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return true;
  return S_ISREG(info.st_mode) || S_ISLNK(info.st_mode);
}

void MakeChange(int folder, const SetChange& change) {
  if (!Replaceable(folder, change.targetName)) return;
  if (change.temporaryName.empty()) {
    ::unlinkat(folder, change.targetName.c_str(), 0);
    return;
  }
  struct stat staged {};
  // A missing temporary file means its rename may already have happened before the interruption;
  // skipping it lets the list be run again from the top.
  if (::fstatat(folder, change.temporaryName.c_str(), &staged, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(staged.st_mode)) {
    ::renameat(folder, change.temporaryName.c_str(), folder, change.targetName.c_str());
  }
}

}  // namespace

std::string ReplaceJournalPath(const std::string& folder) { return folder + "/.hiyomi-journal"; }

FileWriteResult WriteReplaceJournal(const std::string& folder, const std::vector<SetChange>& changes) {
  std::string text(kFirstLine);
  text += '\n';
  for (const SetChange& change : changes) {
    text += change.temporaryName.empty() ? std::string(kRemove) + '\t' + change.targetName
                                         : std::string(kRename) + '\t' + change.temporaryName + '\t' +
                                               change.targetName;
    text += '\n';
  }
  return ReplaceFileContents(ReplaceJournalPath(folder), text);
}

void RemoveReplaceJournal(const std::string& folder) {
  // The changes must reach the disk before the journal goes, or a crash could lose both.
  Flush(folder);
  ::unlink(ReplaceJournalPath(folder).c_str());
}

void CompleteReplaceJournal(const std::string& folder) {
  const std::optional<std::string> text = ReadJournal(ReplaceJournalPath(folder));
  if (!text) return;
  if (const std::optional<std::vector<SetChange>> changes = ParseJournal(*text)) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The journal stays in place here, so a later run can still complete it.
    if (fd < 0) return;
    for (const SetChange& change : *changes) MakeChange(fd, change);
    ::close(fd);
  }
  RemoveReplaceJournal(folder);
}

}  // namespace hiyomi
