#pragma once

#include <optional>
#include <string>
#include <vector>

#include "layout/file_replace.h"
#include "output_lock.h"

namespace hiyomi {

struct OutputSetResult {
  bool ok = false;
  std::string error;                  // what went wrong, for the user; empty when ok
  std::string failedPath;             // the file that could not be replaced, when one could not
  std::vector<std::string> replaced;  // the files replaced, in order
};

// Replaces the earlier files in folder with the staged ones, all written
// there in full, and then removes the files the new set no longer has
// (paths in folder). The list of these changes goes on the disk first, so
// that a run killed among them leaves a set that the next run completes
// (ClaimOutputFolder). A journal that cannot be written changes nothing; a
// rename that fails stops the replacing there, and the error says which
// files are new.
OutputSetResult ReplaceOutputSet(const std::string& folder, std::vector<StagedFile>& staged,
                                 const std::vector<std::string>& removals = {});

// Takes the lock of the output folder for one run and puts right what a
// killed run left there: completes its set and removes its temporary
// files. Nothing is put right while another run holds the folder.
std::optional<OutputLock> ClaimOutputFolder(const std::string& folder, std::string& error);

// ClaimOutputFolder, released at once: for a program that starts, before
// it shows what the folder holds.
void RepairOutputFolder(const std::string& folder);

}  // namespace hiyomi
