#pragma once

#include <QByteArray>

#include <optional>

namespace hiyomi {

// The update that corrects the texts of the PDF's fonts' glyphs where Qt
// names a glyph by the wrong character: Qt's ToUnicode maps give each glyph the
// lowest code point the font draws with it, so a glyph that a font shares
// between an ideograph and its Kangxi radical or compatibility form (大 and
// ⼤, 日 and ⽇) is searched and copied as the radical. Each such map is
// written again, in an incremental update, with the ideograph: the bytes to
// append to the PDF's, none when no map needs it; nothing when the PDF's
// bytes lack the trailer of a PDF as Qt writes it or a map cannot be read.
std::optional<QByteArray> IdeographsUpdate(const QByteArray& pdf);

}  // namespace hiyomi
