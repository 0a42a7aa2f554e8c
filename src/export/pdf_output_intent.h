#pragma once

#include <QByteArray>

#include <optional>

namespace hiyomi {

// The PDF with an sRGB output intent added, so that its RGB pictures and
// texts are taken as sRGB: an incremental update appended to the bytes
// (the ICC profile, the output intent, and the document catalog again with
// the intent) leaves every object Qt wrote as it is. Nothing when the bytes
// lack the trailer, cross-reference offset or catalog of a PDF as Qt writes
// it, or when the profile cannot be made.
//
// Qt's own sRGB output intent comes with PDF/A-1b, which also drops every
// picture's transparency (a PNG's transparent parts would cover what lies
// beneath in white), so the intent is added here instead.
std::optional<QByteArray> WithSrgbOutputIntent(QByteArray pdf);

}  // namespace hiyomi
