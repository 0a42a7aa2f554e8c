#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <string>

namespace hiyomi {

// The installed family that stands in for a Windows face name: gothic faces
// are drawn in "Noto Sans CJK JP", mincho faces in "Noto Serif CJK JP",
// rounded faces in "MotoyaLMaru". Any other face is used as it is when it is
// installed, and is drawn in "Noto Sans CJK JP" otherwise.
QString SubstituteFontFamily(const std::string& face);

// Whether Windows gives the face a cell exactly one em tall, 0.859 em above
// the baseline and 0.141 em below it: the ＭＳ faces (ＭＳ ゴシック,
// ＭＳ Ｐ明朝, MS UI Gothic, ...) and the HG faces (HG丸ｺﾞｼｯｸM-PRO,
// HGPｺﾞｼｯｸE, ...). Their substitutes have taller cells of their own.
bool HasOneEmCell(const std::string& face);

// A font of the face whose cell height (ascent + descent) is `height`
// pixels, as a Windows font made with a positive height; the largest
// size that is not taller when no size fits exactly. A negative height
// gives the character (em) height, 0 the default cell height of 16. For a
// face with a one-em cell the substitute is made at an em of that cell and
// draws each character in its own glyph, as Windows does.
QFont CellHeightFont(const std::string& face, int height);

// How far apart the lines of text in CellHeightFont(face, height) stand:
// the cell height asked for, as a Windows font of that height has exactly
// that cell; for a negative or zero height, the cell of the font made (one
// em for a face with a one-em cell).
int CellLineHeight(const std::string& face, int height);

// How far below the top of its cell a line of CellHeightFont(face, height)
// has its baseline where that is the Windows face's and not the
// substitute's: 0.859 of the cell for a face with a one-em cell; nothing
// for other faces, whose lines keep their font's own ascent.
std::optional<qreal> CellBaseline(const std::string& face, int height);

// The page's own font: "HG丸ｺﾞｼｯｸM-PRO" at 4 points on a 96 dpi display.
QFont PageTemplateFont();

// The dialog base units of a font: the average width of "A".."Z",
// "a".."z" and the font's height.
QSize DialogBaseUnits(const QFont& font);

// A rectangle in dialog units of that font, in pixels.
QRect DialogUnitsToPixels(const QRect& units, const QFont& font);

// Where the year-and-month label stands on the page.
QRect PageLabelRect();

}  // namespace hiyomi
