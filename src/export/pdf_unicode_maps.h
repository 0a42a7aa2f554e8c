#pragma once

#include <QByteArray>

#include <optional>

namespace hiyomi {

// The PDF with the texts of its fonts' glyphs corrected where Qt names a
// glyph by the wrong character: Qt's ToUnicode maps give each glyph the
// lowest code point the font draws with it, so a glyph that a font shares
// between an ideograph and its Kangxi radical or compatibility form (大 and
// ⼤, 日 and ⽇) is searched and copied as the radical. Each such map is
// written again, in an incremental update, with the ideograph. The bytes
// are given back as they are when no map needs it; nothing when they lack
// the trailer of a PDF as Qt writes it or a map cannot be read.
std::optional<QByteArray> WithIdeographsAsThemselves(QByteArray pdf);

}  // namespace hiyomi
