/*
 * Finds the maps from glyph codes to text in a PDF, and rewrites those that give a radical or
 * compatibility form where an ordinary ideograph is meant. Each map goes through the same steps:
 * its stream is unpacked, its entries are parsed into a GlyphTexts, single characters are
 * normalized, and the table is written out again under the same object number. Maps that need no
 * change are left out of the update.
 */
#include "pdf_unicode_maps.h"

#include <QRegularExpression>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <map>
#include <set>

#include "pdf_update.h"

namespace hiyomi {
namespace {

// A map from glyph codes to the texts they stand for.
using GlyphTexts = std::map<std::uint16_t, QString>;

// The numbers of the objects that the fonts name as their ToUnicode maps.
std::set<std::int64_t> UnicodeMapObjects(const QByteArray& pdf) {
  // Fonts may share a map; the set makes sure that each object is written again only once.
  std::set<std::int64_t> objects;
  const QByteArray key = "/ToUnicode";
  for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + key.size())) {
    // A window of 40 bytes holds the key and its number without copying the rest of the PDF for
    // each hit.
    if (const std::optional<std::int64_t> object = PdfNumberAfter(pdf.mid(at, 40), key)) objects.insert(*object);
  }
  return objects;
}

// The data of a stream object, uncompressed when it is FlateDecode.
std::optional<QByteArray> StreamData(const QByteArray& body) {
  const qsizetype keyword = body.indexOf("stream");
  // Searched from the end, since compressed data may hold the same letters by chance. The keyword
  // that opens the stream is the first hit, as only the dictionary stands before it.
  const qsizetype end = body.lastIndexOf("endstream");
  if (keyword < 0 || end < keyword) return std::nullopt;
  const QByteArray dictionary = body.left(keyword);
  qsizetype start = keyword + 6;
  // One line break at most is skipped; further ones would already be data.
  if (body.mid(start, 2) == "\r\n") {
    start += 2;
  } else if (body.mid(start, 1) == "\n") {
    start += 1;
  }
  QByteArray data = body.mid(start, end - start);
  const std::optional<std::int64_t> length = PdfNumberAfter(dictionary, "/Length");
  // In "/Length 12 0 R" the 12 is an object number and not a length. The data is then left to run
  // up to endstream.
  if (length && !dictionary.contains(QByteArray::number(*length) + " 0 R") && *length <= data.size()) {
    data.truncate(*length);
  }
  if (!dictionary.contains("/FlateDecode")) return data;
  // qUncompress wants the size first; it grows its buffer when that is short.
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size() * 4 + 64), sized.data());
  const QByteArray plain = qUncompress(sized + data);
  // qUncompress returns an empty array on failure, so a stream that unpacks to nothing counts as
  // unreadable too.
  if (plain.isEmpty()) return std::nullopt;
  return plain;
}

QString TextOfHex(const QString& hex) {
  QString text;
  // Four digits make one UTF-16 unit: "D840DC00" gives the two halves of U+20000. One to three
  // digits left over at the end are dropped.
  for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) text += QChar(hex.mid(i, 4).toUShort(nullptr, 16));
  return text;
}

// The entries of a CMap's bfchar and bfrange sections.
GlyphTexts ReadUnicodeMap(const QByteArray& cmap) {
  GlyphTexts texts;
  const QString text = QString::fromLatin1(cmap);
  // The \1 makes a section end with its own kind, and the lazy match stops at the first such end,
  // so that neighbouring sections are not taken as one.
  static const QRegularExpression section(R"(begin(bfchar|bfrange)(.*?)end\1)",
                                          QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression character(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>)");
  static const QRegularExpression range(R"(<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*(<[0-9A-Fa-f]+>|\[[^\]]*\]))");
  static const QRegularExpression hexString(R"(<([0-9A-Fa-f]+)>)");
  for (auto sections = section.globalMatch(text); sections.hasNext();) {
    const QRegularExpressionMatch found = sections.next();
    const QString entries = found.captured(2);
    if (found.captured(1) == "bfchar") {
      for (auto entry = character.globalMatch(entries); entry.hasNext();) {
        const QRegularExpressionMatch m = entry.next();
        texts[m.captured(1).toUShort(nullptr, 16)] = TextOfHex(m.captured(2));
      }
      continue;
    }
    for (auto entry = range.globalMatch(entries); entry.hasNext();) {
      const QRegularExpressionMatch m = entry.next();
      // Wider than 16 bits on purpose: with last at FFFF, a 16-bit counter would wrap to 0 and the
      // loops below would never end.
      const unsigned first = m.captured(1).toUShort(nullptr, 16);
      const unsigned last = m.captured(2).toUShort(nullptr, 16);
      const QString target = m.captured(3);
      if (target.startsWith('[')) {
        unsigned glyph = first;
        // An array names one text per code; the loop ends with whichever runs out first.
        for (auto each = hexString.globalMatch(target); each.hasNext() && glyph <= last; ++glyph) {
          texts[static_cast<std::uint16_t>(glyph)] = TextOfHex(each.next().captured(1));
        }
      } else {
        const QString start = TextOfHex(target.mid(1, target.size() - 2));
        if (start.isEmpty()) continue;
        for (unsigned glyph = first; glyph <= last; ++glyph) {
          QString each = start;
          // Only the last unit counts up: codes 0010 to 0012 from "0041" give A, B and C.
          each.back() = QChar(static_cast<char16_t>(start.back().unicode() + (glyph - first)));
          texts[static_cast<std::uint16_t>(glyph)] = each;
        }
      }
    }
  }
  return texts;
}

// A Kangxi radical, a CJK radical or a CJK compatibility ideograph.
bool IsRadicalOrCompatibilityForm(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x2E80 && u <= 0x2FDF) || (u >= 0xF900 && u <= 0xFAFF);
}

// Gives each radical or compatibility form the ideograph it stands for;
// true when any text changed.
bool UnifyIdeographs(GlyphTexts& texts) {
  bool changed = false;
  for (auto& [glyph, text] : texts) {
    // Longer texts, such as those of ligatures, are left alone.
    if (text.size() != 1 || !IsRadicalOrCompatibilityForm(text.front())) continue;
    const QString unified = text.normalized(QString::NormalizationForm_KC);
    // Some characters of these blocks have no decomposition and come back unchanged; they must not
    // cause a rewrite.
    if (unified != text) {
      text = unified;
      changed = true;
    }
  }
  return changed;
}

QByteArray Hex(const QString& text) {
  QByteArray hex;
  for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return hex;
}

// A CMap of the texts, in bfchar sections of at most 100 entries.
QByteArray WriteUnicodeMap(const GlyphTexts& texts) {
  QByteArray cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  auto entry = texts.begin();
  while (entry != texts.end()) {
    QByteArray section;
    int count = 0;
    // 250 entries make sections of 100, 100 and 50. Ranges that were read come out as single
    // entries here.
    for (; entry != texts.end() && count < 100; ++entry, ++count) {
      section += "<" + QByteArray::number(entry->first, 16).rightJustified(4, '0').toUpper() + "> <" +
                 Hex(entry->second) + ">\n";
    }
    cmap += QByteArray::number(count) + " beginbfchar\n" + section + "endbfchar\n";
  }
  return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

}  // namespace

std::optional<QByteArray> IdeographsUpdate(const QByteArray& pdf) {
  const std::optional<PdfTrailer> trailer = ReadPdfTrailer(pdf);
  if (!trailer) return std::nullopt;
  PdfUpdate update(pdf);
  bool changed = false;
  for (const std::int64_t object : UnicodeMapObjects(pdf)) {
    const std::optional<QByteArray> body = PdfObjectBody(pdf, object);
    const std::optional<QByteArray> cmap = body ? StreamData(*body) : std::nullopt;
    // One unreadable map ends the whole update, so the caller never gets a partly corrected one.
    if (!cmap) return std::nullopt;
    GlyphTexts texts = ReadUnicodeMap(*cmap);
    if (!UnifyIdeographs(texts)) continue;
    // The new object replaces the old map entirely, so it must hold all the entries and not just
    // the changed ones.
    update.Add(object, CompressedStreamBody({}, WriteUnicodeMap(texts)));
    changed = true;
  }
  // An empty array means that nothing needed changing, unlike nullopt, which means failure.
  if (!changed) return QByteArray();
  return update.Finish(*trailer, trailer->size);
}

}  // namespace hiyomi
