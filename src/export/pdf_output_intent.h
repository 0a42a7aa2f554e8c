#pragma once

#include <QByteArray>

#include <optional>

namespace hiyomi {

// The update that adds an sRGB output intent to the PDF, so that its RGB
// pictures and texts are taken as sRGB: the bytes of an incremental update
// to append to the PDF's (the ICC profile, the output intent, and the
// document catalog again with the intent), which leave every object Qt
// wrote as it is. Nothing when the bytes lack the trailer, cross-reference
// offset or catalog of a PDF as Qt writes it, or when the profile cannot be
// made.
//
// Qt's own sRGB output intent comes with PDF/A-1b, which also drops every
// picture's transparency (a PNG's transparent parts would cover what lies
// beneath in white), so the intent is added here instead.
std::optional<QByteArray> SrgbOutputIntentUpdate(const QByteArray& pdf);

// The PDF with that update appended.
std::optional<QByteArray> WithSrgbOutputIntent(QByteArray pdf);

}  // namespace hiyomi
