#include "app/settings_dlg.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

#include <array>
#include <utility>

#include "app/about_dlg.h"
#include "app/app_icon.h"
#include "app/dialog_font.h"
#include "app/page_dlg.h"
#include "app/settings_template.h"
#include "app/system_command.h"
#include "app/template_controls.h"
#include "app/widget_exchange_controls.h"
#include "app/year_printing.h"
#include "layout/control_ids.h"
#include "layout/preset_file.h"
#include "layout/preset_list.h"
#include "page/compose.h"
#include "page/page_fonts.h"

namespace hiyomi {
namespace {

// Buttons of the window that carry commands.
constexpr int kChooseFont = 1024;
constexpr int kBrowseMonthPict = 1026;
constexpr int kDisplayTest = 1059;
constexpr int kPrint = 1063;
constexpr int kPrintToPrinter = 1070;
constexpr int kBlinkTest = 1066;
constexpr int kManual = 1068;

constexpr int kTestYear = 2007;
constexpr int kStartYear = 2007;
constexpr const char* kManualFile = "manual.html";

// The free strip at the bottom, left of the manual button, for the print
// run's progress.
constexpr QRect kProgressUnits(14, 349, 172, 10);

const std::array<const char*, 3> kAlignmentNames = {"左寄り", "中央", "右寄り"};

// A browse button "参照" and the settings field it fills.
struct BrowseButton {
  int number;
  std::string& (*field)(LayoutSettings&);
};

const std::array<BrowseButton, 10> kBrowseButtons = {{
    {1035, [](LayoutSettings& s) -> std::string& { return s.add.pict[0]; }},
    {1037, [](LayoutSettings& s) -> std::string& { return s.add.pict[1]; }},
    {1039, [](LayoutSettings& s) -> std::string& { return s.add.pict[2]; }},
    {1047, [](LayoutSettings& s) -> std::string& { return s.add.pict[3]; }},
    {1055, [](LayoutSettings& s) -> std::string& { return s.add.pict[4]; }},
    {1017, [](LayoutSettings& s) -> std::string& { return s.day.pictBlack; }},
    {1019, [](LayoutSettings& s) -> std::string& { return s.day.pictRed; }},
    {1021, [](LayoutSettings& s) -> std::string& { return s.day.pictBlue; }},
    {kBrowseMonthPict, [](LayoutSettings& s) -> std::string& { return s.month.pict; }},
    {1088, [](LayoutSettings& s) -> std::string& { return s.day.anniversaries; }},
}};

// The working directory with a closing "/".
std::string WorkingFolder() {
  QString folder = QDir::currentPath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder.toStdString();
}

}  // namespace

CSettingsDlg::CSettingsDlg(SettingsDlgServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      fileChooser_(services.fileChooser != nullptr ? *services.fileChooser : qtFileChooser_),
      fontChooser_(services.fontChooser != nullptr ? *services.fontChooser : qtFontChooser_),
      opener_(services.opener != nullptr ? *services.opener : desktopOpener_),
      printChooser_(services.printChooser != nullptr ? *services.printChooser : qtPrintChooser_),
      tickMilliseconds_(services.tickMilliseconds) {
  buildWindow();
  connectCommands();
  startUp();
}

CSettingsDlg::~CSettingsDlg() = default;

void CSettingsDlg::buildWindow() {
  setObjectName(QStringLiteral("settingsWindow"));
  setWindowTitle(QString::fromUtf8(kSettingsCaption));
  setFont(DialogFont());
  CreateTemplateControls(*this, SettingsTemplate());

  progressLabel_ = new QLabel(this);
  progressLabel_->setObjectName(QStringLiteral("progressLabel"));
  progressLabel_->setTextFormat(Qt::PlainText);
  progressLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  progressLabel_->setGeometry(DialogUnitsToPixels(kProgressUnits, font()));

  setFixedSize(
      DialogUnitsToPixels(QRect(0, 0, kSettingsWidthUnits, kSettingsHeightUnits), font()).size());

  presetList_ = findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control::kPresetList));
  alignmentList_ =
      findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control::kDayTextAlign));
  monthList_ = findChild<QTreeWidget*>(ControlObjectName(ControlKind::ListView, control::kMonthList));
  controls_ = std::make_unique<WidgetExchangeControls>(*this);
}

void CSettingsDlg::connectCommands() {
  const auto button = [this](int number) {
    return findChild<QPushButton*>(ControlObjectName(ControlKind::PushButton, number));
  };
  for (const BrowseButton& browse : kBrowseButtons) {
    connect(button(browse.number), &QPushButton::clicked, this, [this, browse] {
      onBrowse(browse.number, browse.field(settings_));
    });
  }
  connect(button(kDisplayTest), &QPushButton::clicked, this, &CSettingsDlg::RunDisplayTest);
  connect(button(kChooseFont), &QPushButton::clicked, this, &CSettingsDlg::onChooseFont);
  connect(button(kPrint), &QPushButton::clicked, this, &CSettingsDlg::onPrint);
  connect(button(kPrintToPrinter), &QPushButton::clicked, this, &CSettingsDlg::onPrintToPrinter);
  connect(button(kBlinkTest), &QPushButton::clicked, this, [this] { run_->PageBlinkTest(); });
  connect(button(control::kSavePreset), &QPushButton::clicked, this, &CSettingsDlg::onSavePreset);
  connect(button(kManual), &QPushButton::clicked, this, &CSettingsDlg::onManual);
  connect(presetList_, &QComboBox::activated, this, &CSettingsDlg::onPresetChosen);
  connect(&timer_, &QTimer::timeout, this, &CSettingsDlg::onTick);
}

void CSettingsDlg::startUp() {
  Exchange(ExchangeDirection::Show);

  systemMenu_ = new QMenu(this);
  systemMenu_->setObjectName(QStringLiteral("systemMenu"));
  connect(systemMenu_->addAction(QString::fromUtf8(kCloseMenuText)), &QAction::triggered, this,
          [this] { OnSysCommand(kCloseCommand); });
  systemMenu_->addSeparator();
  connect(systemMenu_->addAction(QString::fromUtf8(kAboutMenuText)), &QAction::triggered, this,
          [this] { OnSysCommand(kAboutCommand); });

  setWindowIcon(AppIcon());

  page_ = new CPageDlg(this);

  appDir_ = WorkingFolder();
  run_ = std::make_unique<YearExportRun>(static_cast<ExportWindow&>(*this), appDir_);

  monthList_->setColumnCount(2);
  monthList_->setHeaderLabels({QStringLiteral("月"), QStringLiteral("ファイル名")});
  monthList_->setColumnWidth(0, 30);
  monthList_->setColumnWidth(1, 500);

  listPresets();
  LoadPreset(settings_, appDir_, presetList_->currentText().toStdString());
  settings_.year = kStartYear;
  FillMonthList();

  for (const char* name : kAlignmentNames) alignmentList_->addItem(QString::fromUtf8(name));
  selectAlignment();

  timer_.start(tickMilliseconds_);
  page_->hide();

  if (auto* first = findChild<QLineEdit*>(ControlObjectName(ControlKind::Edit, control::kMonthLeft))) {
    first->setFocus(Qt::OtherFocusReason);
  }
}

void CSettingsDlg::listPresets() {
  for (const std::string& name : ListPresets(appDir_)) {
    presetList_->addItem(QString::fromStdString(name));
  }
  presetList_->setCurrentIndex(presetList_->count() > 0 ? 0 : -1);
}

// Selects the entry of Day.Text_2 in the alignment list; a value outside
// 0..2 leaves no entry selected.
void CSettingsDlg::selectAlignment() {
  const int index = settings_.day.text2;
  alignmentList_->setCurrentIndex(index >= 0 && index < alignmentList_->count() ? index : -1);
}

bool CSettingsDlg::Exchange(ExchangeDirection direction) {
  return ExchangeSettings(settings_, *controls_, direction);
}

void CSettingsDlg::FillMonthList() {
  monthList_->clear();
  for (int month = 1; month <= 12; ++month) {
    auto* row = new QTreeWidgetItem(monthList_);
    row->setText(0, QStringLiteral("%1月").arg(month));
    row->setText(1, QString::fromStdString(settings_.month.pictByMonth[month - 1]));
  }
  Exchange(ExchangeDirection::Show);
}

bool CSettingsDlg::BrowseForFile(std::string& field) {
  const std::optional<QString> chosen = fileChooser_.chooseExistingFile(this);
  if (!chosen) return false;
  field = chosen->toStdString();
  return true;
}

void CSettingsDlg::RunDisplayTest() {
  Exchange(ExchangeDirection::Take);
  composePage(kTestYear, 1);
  hidePage();
  showPage();
}

void CSettingsDlg::OnSysCommand(unsigned value) {
  switch (ClassifySystemCommand(value)) {
    case SystemCommandAction::About: {
      CAboutDlg about(this);
      about.exec();
      break;
    }
    case SystemCommandAction::Close:
      reject();
      break;
    case SystemCommandAction::Default:
      break;
  }
}

void CSettingsDlg::onBrowse(int button, std::string& field) {
  Exchange(ExchangeDirection::Take);
  BrowseForFile(field);
  Exchange(ExchangeDirection::Show);
  if (button == kBrowseMonthPict) FillMonthList();
}

void CSettingsDlg::onChooseFont() {
  if (const std::optional<QFont> font = fontChooser_.chooseFont(this)) {
    settings_.day.font = font->family().toStdString();
    settings_.day.fontSize = WholePoints(*font);
  }
  Exchange(ExchangeDirection::Show);
}

void CSettingsDlg::onPrint() {
  run_->StartYearExport();
  runFinished_ = false;
  showProgress();
}

// Prints the year of the entries on a printer the user sets up, by the
// code of the PDF export, showing how far it has come.
void CSettingsDlg::onPrintToPrinter() {
  Exchange(ExchangeDirection::Take);
  settings_.day.text2 = alignmentList_->currentIndex();
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const std::optional<int> monthsPerSheet = printChooser_.choosePrinting(printer, this);
  if (!monthsPerSheet) return;

  QProgressDialog progress(QStringLiteral("%1年のカレンダーを印刷しています…").arg(settings_.year), QString(), 0, 12,
                           this);
  progress.setWindowTitle(QString::fromLatin1(kApplicationName));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);
  const SheetPrintResult printed = PrintYearOnPrinter(printer, settings_, settings_.year, *monthsPerSheet,
                                                      [&progress](int month) { progress.setValue(month); });
  progress.reset();
  if (!printed.ok) {
    QMessageBox::warning(this, QString::fromLatin1(kApplicationName),
                         QStringLiteral("印刷できませんでした。\n%1").arg(QString::fromStdString(printed.error)));
    return;
  }
  progressLabel_->setText(QStringLiteral("%1年のカレンダーを印刷に送りました").arg(settings_.year));
}

void CSettingsDlg::onPresetChosen(int index) {
  LoadPreset(settings_, appDir_, presetList_->itemText(index).toStdString());
  selectAlignment();
  Exchange(ExchangeDirection::Show);
}

void CSettingsDlg::onSavePreset() {
  const std::optional<QString> target = fileChooser_.choosePresetFile(this);
  if (!target) return;
  const FileWriteResult saved = SavePreset(settings_, target->toStdString());
  if (!saved.ok) {
    QMessageBox::warning(this, QString::fromLatin1(kApplicationName),
                         QStringLiteral("プリセットを保存できませんでした。\n%1")
                             .arg(QString::fromStdString(saved.error)));
  }
}

void CSettingsDlg::onManual() { opener_.open(QString::fromLatin1(kManualFile)); }

void CSettingsDlg::onTick() {
  if (run_->ExportTick()) showProgress();
}

void CSettingsDlg::onOk() {
  if (Exchange(ExchangeDirection::Take)) accept();
}

QString CSettingsDlg::progressText() const {
  const int counter = run_->ExportCounter();
  if (counter > 0) return QStringLiteral("印刷中: %1 / 12 月").arg((counter - 1) / 3 + 1);
  if (!runFinished_) return QString();
  return printPageOpened_ ? QStringLiteral("印刷ページを開きました")
                          : QStringLiteral("印刷ページを開けませんでした（Html/print01.html）");
}

void CSettingsDlg::showProgress() { progressLabel_->setText(progressText()); }

void CSettingsDlg::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  if (enter && plain) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
    } else {
      onOk();
    }
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CSettingsDlg::contextMenuEvent(QContextMenuEvent* event) {
  systemMenu_->popup(event->globalPos());
  event->accept();
}

void CSettingsDlg::runDisplayTest() { RunDisplayTest(); }

void CSettingsDlg::takeSettings() { Exchange(ExchangeDirection::Take); }

int CSettingsDlg::year() const { return settings_.year; }

void CSettingsDlg::composePage(int year, int month) {
  settings_.day.text2 = alignmentList_->currentIndex();
  ComposeMonthPage(page_->page(), settings_, year, month, &pictureCache_);
  PlacePagePictures(page_->page(), settings_);
  showNotices(page_->page().notices);
  page_->update();
}

// Problems met while composing (bad lines of the anniversary file) show in
// the progress line, so that a print run is not held up by a message box.
void CSettingsDlg::showNotices(const std::vector<std::string>& notices) {
  if (notices.empty()) return;
  QString text = QString::fromStdString(notices.front());
  if (notices.size() > 1) text += QStringLiteral(" ほか %1 件").arg(notices.size() - 1);
  progressLabel_->setText(text);
  progressLabel_->setToolTip(text);
}

const LayoutSettings& CSettingsDlg::layoutSettings() const { return settings_; }

void CSettingsDlg::hidePage() { page_->hide(); }

void CSettingsDlg::showPage() {
  page_->show();
  page_->raise();
  page_->repaint();
}

// The capture renders the page itself, so the page need not take the
// keyboard from the settings window: it only comes to the front.
void CSettingsDlg::activatePage() { page_->raise(); }

QImage CSettingsDlg::capturePage() { return page_->capture(); }

void CSettingsDlg::openDocument(const std::string& path) {
  printPageOpened_ = opener_.open(QString::fromStdString(path));
  runFinished_ = true;
}

void CSettingsDlg::pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

}  // namespace hiyomi
