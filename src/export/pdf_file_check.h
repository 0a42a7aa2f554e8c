#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace hiyomi {

// Why the file at path is not a whole PDF of size bytes, for the user ("it
// does not end with a PDF trailer"), or nothing when it is: it holds
// exactly size bytes, begins with the PDF header and ends with the trailer
// (startxref, the offset of the last cross-reference section and %%EOF),
// and that offset leads to a cross-reference section within the file. A
// file cut short anywhere fails at least one of these.
std::optional<std::string> PdfFileProblem(const std::string& path, std::int64_t size);

}  // namespace hiyomi
