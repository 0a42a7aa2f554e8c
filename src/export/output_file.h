#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "layout/file_replace.h"

namespace hiyomi {

using ByteView = std::span<const std::uint8_t>;

// Writes the parts one after the other as the whole new content of the file
// path, into a temporary file in the same folder, to be renamed over path
// by Commit. A failed write (no folder, no permission, a full disk, a
// folder, device or pipe of that name) leaves an earlier file of that name
// whole and removes the temporary file. Unlike a preset save, this one does
// not wait for the disk: the exported pages are output that the next export
// makes again, and twelve disk flushes would cost more than the export.
StagedFile StageOutputFile(const std::string& path, std::initializer_list<ByteView> parts);

// StageOutputFile and its commit in one step.
FileWriteResult ReplaceOutputFile(const std::string& path, std::initializer_list<ByteView> parts);

}  // namespace hiyomi
