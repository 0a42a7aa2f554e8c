#include "gui/template_pane.h"

#include <QRect>
#include <QSize>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <span>

#include "gui/settings_template.h"
#include "gui/template_controls.h"
#include "page/page_fonts.h"

namespace hiyomi {
namespace {

// Rows placed at their units in a widget of their own, which is at least
// as large as they need with a margin to the right and below.
QWidget* MakeBand(const QWidget& area, std::span<const ControlTemplate> rows, QSize least = {}) {
  auto* band = new QWidget;
  band->setFont(area.font());
  CreateTemplateControls(*band, rows);
  const QSize margin =
      DialogUnitsToPixels(QRect(0, 0, kSheetMarginUnits, kSheetMarginUnits), area.font()).size();
  band->setMinimumSize((ControlsExtent(*band) + margin).expandedTo(least));
  return band;
}

void AddStops(QList<QWidget*>& stops, const QWidget& band, std::span<const ControlTemplate> rows) {
  for (const int number : TabStopsInReadingOrder(rows)) {
    for (const ControlTemplate& row : rows) {
      if (row.number != number) continue;
      if (auto* stop = band.findChild<QWidget*>(ControlObjectName(row.kind, number))) stops.append(stop);
    }
  }
}

}  // namespace

QList<QWidget*> CreateTemplatePane(QWidget& area, const TemplateArrangement& arrangement) {
  QList<QWidget*> stops;
  auto* rows = new QVBoxLayout(&area);
  rows->setContentsMargins(0, 0, 0, 0);

  QWidget* header = MakeBand(area, arrangement.header);
  rows->addWidget(header);
  AddStops(stops, *header, arrangement.header);

  auto* tabs = new QTabWidget;
  tabs->setObjectName(QStringLiteral("settingsSheets"));
  // The tab bar is a stop of its own. The tab widget takes no focus: as the
  // tab bar's proxy it would make Shift+Tab pass the tab bar by.
  tabs->setFocusProxy(nullptr);
  tabs->setFocusPolicy(Qt::NoFocus);
  stops.append(tabs->tabBar());
  // Every tab has the room a tab may fill, so the window keeps its size
  // whichever tab is shown.
  const QSize room = DialogUnitsToPixels(QRect(0, 0, kSheetWidthUnits, kSheetHeightUnits), area.font()).size();
  for (const ArrangedSheet& sheet : arrangement.sheets) {
    QWidget* page = MakeBand(area, sheet.rows, room);
    tabs->addTab(page, QString::fromUtf8(sheet.title));
    AddStops(stops, *page, sheet.rows);
  }
  rows->addWidget(tabs, 1);

  QWidget* footer = MakeBand(area, arrangement.footer);
  rows->addWidget(footer);
  AddStops(stops, *footer, arrangement.footer);
  return stops;
}

}  // namespace hiyomi
