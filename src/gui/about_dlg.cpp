/*
 * Lays out the about box by hand, with no layout object: each child's place is given in dialog
 * units and turned into pixels for the dialog's font. The font must therefore be set before any
 * geometry is computed. The children belong to the dialog, and OK closes it through accept().
 */
#include "gui/about_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "gui/app_icon.h"
#include "gui/dialog_font.h"
#include "page/page_fonts.h"

namespace hiyomi {
namespace {

constexpr const char* kCaption = "Hiyomi のバージョン情報";
constexpr const char* kVersionLine = "Hiyomi Version 1.0";
constexpr const char* kSecondLine = "写真入りカレンダー作成ツール";
// The size inside the window frame, in dialog units and not pixels.
constexpr int kWidthUnits = 235;
constexpr int kHeightUnits = 55;
constexpr int kIconPixels = 32;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("aboutDialog"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setFont(DialogFont());
  // Read back after setFont, so the conversions below measure with the font the dialog really has.
  const QFont dialogFont = font();

  // A static icon takes the icon's own size at the template's corner.
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("aboutIcon"));
  icon->setPixmap(AppIcon().pixmap(kIconPixels, kIconPixels));
  // Only the corner is converted; the 20 x 20 in the rectangle is dropped, and the icon stays 32 x
  // 32 pixels whatever the font.
  icon->setGeometry(QRect(DialogUnitsToPixels(QRect(11, 17, 20, 20), dialogFont).topLeft(),
                          QSize(kIconPixels, kIconPixels)));

  auto* version = new QLabel(QString::fromUtf8(kVersionLine), this);
  version->setObjectName(QStringLiteral("aboutVersion"));
  version->setTextFormat(Qt::PlainText);
  version->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  version->setGeometry(DialogUnitsToPixels(QRect(40, 10, 119, 8), dialogFont));

  auto* line = new QLabel(QString::fromUtf8(kSecondLine), this);
  line->setObjectName(QStringLiteral("aboutLine"));
  line->setTextFormat(Qt::PlainText);
  line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  line->setGeometry(DialogUnitsToPixels(QRect(39, 25, 119, 8), dialogFont));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("button1"));
  ok->setDefault(true);
  ok->setGeometry(DialogUnitsToPixels(QRect(178, 7, 50, 14), dialogFont));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // The children have absolute positions and would not follow a resize, so the size is fixed.
  setFixedSize(DialogUnitsToPixels(QRect(0, 0, kWidthUnits, kHeightUnits), dialogFont).size());
}

}  // namespace hiyomi
