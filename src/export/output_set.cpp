/*
 * Replaces a set of files in a folder so that an interrupted run can be completed later.
 * ReplaceOutputSet records the changes in a journal, renames the staged files one by one, deletes
 * the obsolete ones and drops the journal last. ClaimOutputFolder finishes such a journal under
 * the folder's lock, which the caller should hold around a replacement.
 */
#include "output_set.h"

#include <filesystem>
#include <utility>

#include "layout/message_text.h"
#include "replace_journal.h"

namespace hiyomi {

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// If the third of files a, b, c, d fails, the text says a to b are new, and c and those after it
// are as they were.
OutputSetResult StoppedPartway(const std::string& folder, const StagedFile& stopped, FileWriteResult failure,
                               std::vector<std::string> replaced) {
  const std::string state =
      replaced.empty()
          ? MessageText("Message", "none of the files has changed")
          : FillMessage(MessageText("Message", "%1 to %2 are new, %3 and those after it are as they were"),
                        {FileName(replaced.front()), FileName(replaced.back()), stopped.targetName()});
  return {false, FillMessage(MessageText("Message", "%1. The replacing stopped partway: %2"), {failure.error, state}),
          folder + "/" + stopped.targetName(), std::move(replaced)};
}

}  // namespace

OutputSetResult ReplaceOutputSet(const std::string& folder, std::vector<StagedFile>& staged,
                                 const std::vector<std::string>& removals) {
  std::vector<SetChange> changes;
  for (const StagedFile& file : staged) changes.push_back({file.temporaryName(), file.targetName()});
  // An empty temporary name marks a removal. Journal entries hold bare file names, whereas
  // removals arrive as paths.
  for (const std::string& removal : removals) changes.push_back({{}, FileName(removal)});
  if (const FileWriteResult journal = WriteReplaceJournal(folder, changes); !journal.ok) {
    return {false, FillMessage(MessageText("Message", "%1. None of the files in Html has changed"), {journal.error}),
            ReplaceJournalPath(folder), {}};
  }
  std::vector<std::string> replaced;
  for (StagedFile& file : staged) {
    const FileWriteResult result = file.Commit();
    if (!result.ok) {
      // Without this, the next claim would find the journal and carry on with a set already
      // reported as failed. The removals are skipped too, so the old files stay.
      RemoveReplaceJournal(folder);
      return StoppedPartway(folder, file, result, std::move(replaced));
    }
    replaced.push_back(folder + "/" + file.targetName());
  }
  std::error_code ignored;
  // A file that cannot be deleted does not fail the set: the new files are already in place.
  for (const std::string& removal : removals) std::filesystem::remove(removal, ignored);
  RemoveReplaceJournal(folder);
  return {true, {}, {}, std::move(replaced)};
}

std::optional<OutputLock> ClaimOutputFolder(const std::string& folder, std::string& error) {
  std::optional<OutputLock> lock = OutputLock::Take(folder, error);
  if (!lock) return std::nullopt;
  // The lock comes first, since another run's journal and temporary files may be in use. The
  // journal is completed before the sweep because its entries name temporary files still to be
  // renamed.
  CompleteReplaceJournal(folder);
  RemoveStaleTemporaryFiles(folder);
  return lock;
}

void RepairOutputFolder(const std::string& folder) {
  std::string ignored;
  // The returned lock is a temporary, released at the end of this statement.
  ClaimOutputFolder(folder, ignored);
}

}  // namespace hiyomi
