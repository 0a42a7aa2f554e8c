#pragma once

#include <string>
#include <vector>

#include "layout/file_replace.h"

namespace hiyomi {

// One change of a set of output files in their folder: the temporary file
// renamed over the target, or, without a temporary name, the target removed.
struct SetChange {
  std::string temporaryName;
  std::string targetName;
};

// The journal's file in folder.
std::string ReplaceJournalPath(const std::string& folder);

// Puts the list of a set's changes on the disk in folder, whole or not at
// all, before the first of them is made. A run killed among its changes
// leaves the journal behind and the next run in the folder completes them.
FileWriteResult WriteReplaceJournal(const std::string& folder, const std::vector<SetChange>& changes);

// Once every change is made: flushes the folder and removes the journal.
void RemoveReplaceJournal(const std::string& folder);

// Completes the changes that a killed run's journal in folder lists: each
// temporary file still there is renamed over its target, then the targets
// to go are removed, and the journal with them. Without a journal, nothing
// happens. Must come before the run's temporary files are cleared away.
void CompleteReplaceJournal(const std::string& folder);

}  // namespace hiyomi
