#include "page_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace hiyomi {
namespace {

constexpr const char* kGothicFamily = "Noto Sans CJK JP";
constexpr const char* kMinchoFamily = "Noto Serif CJK JP";
constexpr const char* kRoundedFamily = "MotoyaLMaru";

// Heights beyond this draw nothing more on a 455 x 465 page.
constexpr int kLargestCellHeight = 2048;
constexpr int kDefaultCellHeight = 16;

// The part of a one-em Windows cell above the baseline.
constexpr qreal kOneEmCellAscent = 0.859;

// Patterns of Windows face names, looked for in this order (a rounded
// gothic is rounded), against the name with ASCII letters in lower case.
struct FacePattern {
  const char* part;
  const char* family;
};
constexpr FacePattern kFacePatterns[] = {
    {"丸", kRoundedFamily},      {"maru", kRoundedFamily},     {"明朝", kMinchoFamily},
    {"mincho", kMinchoFamily},   {"ゴシック", kGothicFamily},  {"ｺﾞｼｯｸ", kGothicFamily},
    {"gothic", kGothicFamily},   {"メイリオ", kGothicFamily},  {"meiryo", kGothicFamily},
};

std::mutex fontMutex;

std::string LowerAscii(const std::string& text) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The em of a one-em cell: the height asked for, whichever way it is given.
int OneEmCellHeight(int height) {
  if (height == 0) return kDefaultCellHeight;
  return static_cast<int>(std::min(std::abs(static_cast<long long>(height)), static_cast<long long>(kLargestCellHeight)));
}

QString InstalledOrGothic(const QString& family) {
  return QFontDatabase::hasFamily(family) ? family : QString(kGothicFamily);
}

QString LookUpFamily(const std::string& face) {
  const std::string lower = LowerAscii(face);
  for (const FacePattern& pattern : kFacePatterns) {
    if (lower.find(pattern.part) != std::string::npos) return InstalledOrGothic(pattern.family);
  }
  if (face.empty()) return kGothicFamily;
  return InstalledOrGothic(QString::fromStdString(face));
}

int CellHeightAt(const QString& family, int pixelSize) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  const QFontMetrics metrics(font);
  return metrics.ascent() + metrics.descent();
}

// The largest pixel size whose cell is not taller than `height`.
int PixelSizeForCellHeight(const QString& family, int height) {
  int fits = 1;
  int tooTall = 2 * height + 2;
  while (tooTall - fits > 1) {
    const int middle = fits + (tooTall - fits) / 2;
    if (CellHeightAt(family, middle) <= height) {
      fits = middle;
    } else {
      tooTall = middle;
    }
  }
  return fits;
}

}  // namespace

QString SubstituteFontFamily(const std::string& face) {
  static std::map<std::string, QString> families;
  const std::lock_guard lock(fontMutex);
  auto known = families.find(face);
  if (known == families.end()) known = families.emplace(face, LookUpFamily(face)).first;
  return known->second;
}

bool HasOneEmCell(const std::string& face) {
  const std::string lower = LowerAscii(face);
  const bool latinJapaneseMs = StartsWith(lower, "ms ") && (lower.find("gothic") != std::string::npos ||
                                                            lower.find("mincho") != std::string::npos);
  return StartsWith(lower, "ＭＳ") || latinJapaneseMs || StartsWith(lower, "hg") || StartsWith(lower, "ＨＧ");
}

QFont CellHeightFont(const std::string& face, int height) {
  const QString family = SubstituteFontFamily(face);
  QFont font(family);
  if (HasOneEmCell(face)) {
    // Each character in its own glyph, without OpenType substitutions, as
    // Windows draws these faces: a digit beside Latin letters keeps its
    // plain form, which a PDF can also name as the digit.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPixelSize(OneEmCellHeight(height));
    return font;
  }
  if (height < 0) {
    font.setPixelSize(std::min(-static_cast<long long>(height), static_cast<long long>(kLargestCellHeight)));
    return font;
  }
  const int cellHeight = height == 0 ? kDefaultCellHeight : std::min(height, kLargestCellHeight);
  static std::map<std::pair<QString, int>, int> pixelSizes;
  const std::lock_guard lock(fontMutex);
  auto known = pixelSizes.find({family, cellHeight});
  if (known == pixelSizes.end()) {
    known = pixelSizes.emplace(std::pair{family, cellHeight}, PixelSizeForCellHeight(family, cellHeight)).first;
  }
  font.setPixelSize(known->second);
  return font;
}

int CellLineHeight(const std::string& face, int height) {
  if (height > 0) return std::min(height, kLargestCellHeight);
  if (HasOneEmCell(face)) return OneEmCellHeight(height);
  const QFontMetrics metrics(CellHeightFont(face, height));
  return metrics.ascent() + metrics.descent();
}

std::optional<qreal> CellBaseline(const std::string& face, int height) {
  if (!HasOneEmCell(face)) return std::nullopt;
  return kOneEmCellAscent * CellLineHeight(face, height);
}

QFont PageTemplateFont() {
  QFont font(SubstituteFontFamily("HG丸ｺﾞｼｯｸM-PRO"));
  // 4 points at 96 dpi: MulDiv(4, 96, 72) pixels of character height.
  font.setPixelSize((4 * 96 + 36) / 72);
  return font;
}

QSize DialogBaseUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return QSize((letters / 26 + 1) / 2, metrics.ascent() + metrics.descent());
}

QRect DialogUnitsToPixels(const QRect& units, const QFont& font) {
  const QSize base = DialogBaseUnits(font);
  // MulDiv rounding, as Windows maps dialog units.
  const auto scale = [](int value, int unit, int divisor) {
    const long long product = static_cast<long long>(value) * unit;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
  };
  return QRect(scale(units.x(), base.width(), 4), scale(units.y(), base.height(), 8),
               scale(units.width(), base.width(), 4), scale(units.height(), base.height(), 8));
}

QRect PageLabelRect() {
  static const QRect rect = DialogUnitsToPixels(QRect(227, 0, 59, 13), PageTemplateFont());
  return rect;
}

}  // namespace hiyomi
