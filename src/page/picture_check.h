#pragma once

#include <optional>
#include <string>

namespace hiyomi {

// Why a composition could not load the picture file at path, in its words;
// nothing when it can. The file is opened and read as a load reads it and
// decoded at a small size, which meets what a decode for the page meets: a
// file that is missing or cannot be read, bytes no reader takes, a picture
// cut short, damaged or larger than any the page decodes. A path is taken
// as a load takes it (relative to the current directory, `\` as `/`).
std::optional<std::string> PictureFileProblem(const std::string& path);

}  // namespace hiyomi
