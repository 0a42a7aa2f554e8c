#include "app/settings_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSize>
#include <QPalette>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QThread>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/about_dlg.h"
#include "app/app_icon.h"
#include "app/argument_bytes.h"
#include "app/dialog_font.h"
#include "app/layout_change.h"
#include "app/page_preview.h"
#include "app/readable_file_name.h"
#include "app/run_report.h"
#include "app/settings_template.h"
#include "app/system_command.h"
#include "app/template_controls.h"
#include "app/unsaved_question.h"
#include "app/wheel_guarded_combo.h"
#include "app/widget_exchange_controls.h"
#include "app/working_folder.h"
#include "app/year_printing.h"
#include "layout/control_ids.h"
#include "layout/preset_file.h"
#include "layout/preset_folder.h"
#include "layout/preset_list.h"
#include "layout/preset_name.h"
#include "page/compose.h"
#include "page/page_fonts.h"
#include "page/picture_failures.h"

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
constexpr int kOpenFolder = 1071;

constexpr int kTestYear = 2007;
constexpr int kStartYear = 2007;
constexpr int kFirstYear = 2006;
constexpr int kLastYear = 2036;
constexpr const char* kManualFile = "manual.html";

// The preview's month entries: the twelve months of the year, then the
// display test's month.
constexpr int kDisplayTestEntry = 12;

// Room left on the screen for the window's frame and title bar.
constexpr int kFrameAllowance = 48;
constexpr int kPanelMargin = 6;

const std::array<const char*, 3> kAlignmentNames = {"左寄り", "中央", "右寄り"};

const QColor kRefusedFieldColour(255, 214, 214);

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

// The working directory's bytes with a closing "/".
std::string AppFolder() {
  std::string folder = ArgumentBytes(WorkingFolder());
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

// The preset of a list entry: the bytes of its file name, kept beside the
// readable name the entry shows.
std::string PresetOfEntry(const QComboBox& list, int index) {
  return list.itemData(index).toByteArray().toStdString();
}

// The control number in an object name such as "edit1002".
int ControlNumber(const QObject& control) {
  const QString name = control.objectName();
  qsizetype digits = name.size();
  while (digits > 0 && name.at(digits - 1).isDigit()) --digits;
  return name.mid(digits).toInt();
}

// Whether two layouts agree in everything a preset stores.
bool SamePreset(LayoutSettings a, LayoutSettings b) {
  a.year = 0;
  b.year = 0;
  return a == b;
}

// The edits that hold an item's position.
std::pair<int, int> PositionControls(const PageItem& item) {
  switch (item.kind) {
    case PageItem::MonthPicture: return {control::kMonthLeft, control::kMonthTop};
    case PageItem::ExtraPicture: return {control::kAddLeft[item.extra], control::kAddTop[item.extra]};
    case PageItem::DayGrid: return {control::kDayLeft, control::kDayTop};
  }
  return {0, 0};
}

std::pair<int, int> Position(const LayoutSettings& s, const PageItem& item) {
  switch (item.kind) {
    case PageItem::MonthPicture: return {s.month.left, s.month.top};
    case PageItem::ExtraPicture: return {s.add.left[item.extra], s.add.top[item.extra]};
    case PageItem::DayGrid: return {s.day.left, s.day.top};
  }
  return {0, 0};
}

bool IsUndoKey(const QKeyEvent& key) { return key.matches(QKeySequence::Undo); }

bool IsRedoKey(const QKeyEvent& key) {
  const QKeyCombination combination = key.keyCombination();
  return key.matches(QKeySequence::Redo) ||
         combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z) ||
         combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

}  // namespace

CSettingsDlg::CSettingsDlg(SettingsDlgServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      fileChooser_(services.fileChooser != nullptr ? *services.fileChooser : qtFileChooser_),
      fontChooser_(services.fontChooser != nullptr ? *services.fontChooser : qtFontChooser_),
      presetNameChooser_(services.presetNameChooser != nullptr ? *services.presetNameChooser
                                                               : qtPresetNameChooser_),
      opener_(services.opener != nullptr ? *services.opener : desktopOpener_),
      printChooser_(services.printChooser != nullptr ? *services.printChooser : qtPrintChooser_),
      folderChooser_(services.folderChooser != nullptr ? *services.folderChooser
                                                       : qtFolderChooser_),
      stateStore_(services.stateFile),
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
  setSizeGripEnabled(true);

  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, kPanelMargin, kPanelMargin);
  columns->addWidget(buildControlPanel());
  columns->addWidget(buildPreviewSide(), 1);

  presetList_ = findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control::kPresetList));
  alignmentList_ =
      findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control::kDayTextAlign));
  monthList_ = findChild<QTreeWidget*>(ControlObjectName(ControlKind::ListView, control::kMonthList));
  controls_ = std::make_unique<WidgetExchangeControls>(*this);
}

// The template's controls at their places, in an area that scrolls when
// the window is lower than the template (or than the rows appended to it).
QWidget* CSettingsDlg::buildControlPanel() {
  templateArea_ = new QWidget;
  templateArea_->setObjectName(QStringLiteral("templateArea"));
  templateArea_->setFont(font());
  CreateTemplateControls(*templateArea_, SettingsTemplate());
  const QSize templateSize =
      DialogUnitsToPixels(QRect(0, 0, kSettingsWidthUnits, kSettingsHeightUnits), font()).size();
  templateArea_->setFixedSize(templateSize.expandedTo(ControlsExtent(*templateArea_) +
                                                      QSize(kPanelMargin, kPanelMargin)));

  controlPanel_ = new QScrollArea;
  controlPanel_->setObjectName(QStringLiteral("controlPanel"));
  controlPanel_->setFrameShape(QFrame::NoFrame);
  controlPanel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  controlPanel_->setWidget(templateArea_);
  controlPanel_->setFixedWidth(templateArea_->width() +
                               controlPanel_->verticalScrollBar()->sizeHint().width());
  controlPanel_->setMinimumHeight(templateArea_->height() / 3);
  return controlPanel_;
}

// The preview with its month selector and the preset commands above it and
// the progress line below.
QWidget* CSettingsDlg::buildPreviewSide() {
  auto* side = new QWidget;
  auto* rows = new QVBoxLayout(side);
  rows->setContentsMargins(0, kPanelMargin, 0, 0);

  auto* commands = new QHBoxLayout;
  auto* monthLabel = new QLabel(QStringLiteral("表示する月："));
  previewMonth_ = new WheelGuardedComboBox;
  previewMonth_->setObjectName(QStringLiteral("previewMonth"));
  monthLabel->setBuddy(previewMonth_);
  saveButton_ = new QPushButton(QStringLiteral("保存"));
  saveButton_->setObjectName(QStringLiteral("savePresetButton"));
  saveAsButton_ = new QPushButton(QStringLiteral("名前を付けて保存"));
  saveAsButton_->setObjectName(QStringLiteral("savePresetAsButton"));
  menuButton_ = new QToolButton;
  menuButton_->setObjectName(QStringLiteral("menuButton"));
  menuButton_->setText(QStringLiteral("メニュー"));
  menuButton_->setPopupMode(QToolButton::InstantPopup);
  for (QPushButton* button : {saveButton_, saveAsButton_}) button->setAutoDefault(false);
  commands->addWidget(monthLabel);
  commands->addWidget(previewMonth_);
  commands->addStretch(1);
  commands->addWidget(saveButton_);
  commands->addWidget(saveAsButton_);
  commands->addWidget(menuButton_);
  rows->addLayout(commands);

  preview_ = new PagePreview;
  rows->addWidget(preview_, 1);

  pictureProblems_ = new QLabel;
  pictureProblems_->setObjectName(QStringLiteral("pictureProblems"));
  pictureProblems_->setTextFormat(Qt::PlainText);
  pictureProblems_->setWordWrap(true);
  pictureProblems_->setStyleSheet(QStringLiteral("color: #b00000;"));
  pictureProblems_->hide();
  rows->addWidget(pictureProblems_);

  progressLabel_ = new QLabel;
  progressLabel_->setObjectName(QStringLiteral("progressLabel"));
  progressLabel_->setTextFormat(Qt::PlainText);
  progressLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  rows->addWidget(progressLabel_);
  return side;
}

// The menu behind the menu button and the context menu: undo, redo, close
// and, last, the about entry.
void CSettingsDlg::buildMenu() {
  systemMenu_ = new QMenu(this);
  systemMenu_->setObjectName(QStringLiteral("systemMenu"));

  QAction* undo = undoStack_.createUndoAction(this, QStringLiteral("元に戻す"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = undoStack_.createRedoAction(this, QStringLiteral("やり直し"));
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  addAction(undo);
  addAction(redo);
  systemMenu_->addAction(undo);
  systemMenu_->addAction(redo);
  systemMenu_->addSeparator();

  connect(systemMenu_->addAction(QString::fromUtf8(kCloseMenuText)), &QAction::triggered, this,
          [this] { OnSysCommand(kCloseCommand); });
  systemMenu_->addSeparator();
  connect(systemMenu_->addAction(QString::fromUtf8(kAboutMenuText)), &QAction::triggered, this,
          [this] { OnSysCommand(kAboutCommand); });
  menuButton_->setMenu(systemMenu_);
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
  connect(button(kOpenFolder), &QPushButton::clicked, this, &CSettingsDlg::onOpenFolder);
  connect(presetList_, &QComboBox::activated, this, &CSettingsDlg::onPresetChosen);
  connect(saveButton_, &QPushButton::clicked, this, &CSettingsDlg::savePreset);
  connect(saveAsButton_, &QPushButton::clicked, this, &CSettingsDlg::savePresetAs);
  connect(previewMonth_, &QComboBox::currentIndexChanged, this, &CSettingsDlg::composePreview);
  connect(preview_, &PagePreview::itemMoved, this, &CSettingsDlg::onItemMoved);
  connect(&undoStack_, &QUndoStack::cleanChanged, this, &CSettingsDlg::updateSaveCommands);
  connect(&timer_, &QTimer::timeout, this, &CSettingsDlg::onTick);
}

// Every edit, check box and list but the preset list redraws the preview
// when it changes; the edits also pass the undo keys to the window's history.
void CSettingsDlg::followControls() {
  for (QLineEdit* edit : templateArea_->findChildren<QLineEdit*>()) {
    const int number = ControlNumber(*edit);
    connect(edit, &QLineEdit::textChanged, this, [this, number] { onControlChanged(number); });
    edit->installEventFilter(this);
  }
  for (QCheckBox* box : templateArea_->findChildren<QCheckBox*>()) {
    const int number = ControlNumber(*box);
    connect(box, &QCheckBox::toggled, this, [this, number] { onControlChanged(number); });
  }
  for (QComboBox* list : templateArea_->findChildren<QComboBox*>()) {
    if (list == presetList_) continue;
    const int number = ControlNumber(*list);
    connect(list, &QComboBox::currentIndexChanged, this, [this, number] { onControlChanged(number); });
  }
}

void CSettingsDlg::startUp() {
  fillingControls_ = true;
  Exchange(ExchangeDirection::Show);
  buildMenu();
  setWindowIcon(AppIcon());

  appDir_ = AppFolder();
  run_ = std::make_unique<YearExportRun>(static_cast<ExportWindow&>(*this), appDir_);

  monthList_->setColumnCount(2);
  monthList_->setHeaderLabels({QStringLiteral("月"), QStringLiteral("ファイル名")});
  monthList_->setColumnWidth(0, 30);
  monthList_->setColumnWidth(1, 500);

  const WindowState state = stateStore_.load();
  listPresets(ArgumentBytes(state.preset));
  for (const char* name : kAlignmentNames) alignmentList_->addItem(QString::fromUtf8(name));
  followControls();

  const int year = state.year.value_or(kStartYear);
  settings_.year = year >= kFirstYear && year <= kLastYear ? year : kStartYear;
  {
    const QSignalBlocker quiet(previewMonth_);
    for (int entry = 0; entry <= kDisplayTestEntry; ++entry) previewMonth_->addItem(QString());
    const int comingMonth = QDate::currentDate().addMonths(1).month();
    const int month = state.previewMonth.value_or(comingMonth - 1);
    previewMonth_->setCurrentIndex(month >= 0 && month <= kDisplayTestEntry ? month : comingMonth - 1);
  }
  loadPreset(PresetOfEntry(*presetList_, presetList_->currentIndex()));

  timer_.start(tickMilliseconds_);
  placeWindow(state);

  if (auto* first = findChild<QLineEdit*>(ControlObjectName(ControlKind::Edit, control::kMonthLeft))) {
    first->setFocus(Qt::OtherFocusReason);
  }
}

// The remembered place, or a size that shows the whole template and the
// page where the screen allows, and never more than the screen holds.
void CSettingsDlg::placeWindow(const WindowState& state) {
  if (!state.geometry.isEmpty() && restoreGeometry(state.geometry)) return;
  const QSize wanted = sizeHint().expandedTo(
      QSize(sizeHint().width(), templateArea_->height() + kPanelMargin));
  const QRect screenArea = screen()->availableGeometry();
  const QSize fitting(std::min(wanted.width(), screenArea.width() - kFrameAllowance / 2),
                      std::min(wanted.height(), screenArea.height() - kFrameAllowance));
  resize(fitting);
  move(screenArea.topLeft() + QPoint((screenArea.width() - fitting.width()) / 2, 0));
}

// Fills the preset list and selects the named entry, or the first one when
// there is no such entry.
void CSettingsDlg::listPresets(const std::string& selected) {
  const QSignalBlocker quiet(presetList_);
  presetList_->clear();
  for (const std::string& name : ListPresets(appDir_)) {
    presetList_->addItem(ReadableFileName(name), QByteArray::fromStdString(name));
  }
  const int named = presetList_->findData(QByteArray::fromStdString(selected));
  presetList_->setCurrentIndex(named >= 0 ? named : (presetList_->count() > 0 ? 0 : -1));
}

// Selects the entry of Day.Text_2 in the alignment list; a value outside
// 0..2 leaves no entry selected.
void CSettingsDlg::selectAlignment() {
  const int index = settings_.day.text2;
  alignmentList_->setCurrentIndex(index >= 0 && index < alignmentList_->count() ? index : -1);
}

// Loads the preset and makes it the state that counts as saved.
void CSettingsDlg::loadPreset(const std::string& name) {
  LoadPreset(settings_, appDir_, name);
  loadedPreset_ = name;
  liveLayout_ = settings_;
  fillingControls_ = true;
  selectAlignment();
  FillMonthList();
  savedLayout_ = liveLayout_;
  undoStack_.clear();
  updateSaveCommands();
}

bool CSettingsDlg::Exchange(ExchangeDirection direction) {
  if (direction == ExchangeDirection::Take) return ExchangeSettings(settings_, *controls_, direction);
  fillingControls_ = true;
  ExchangeSettings(settings_, *controls_, direction);
  fillingControls_ = false;
  if (run_ != nullptr) followLayout(0);
  return true;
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
  {
    const QSignalBlocker quiet(previewMonth_);
    previewMonth_->setCurrentIndex(kDisplayTestEntry);
  }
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
  if (!run_->imageFolderExists()) {
    QMessageBox::warning(this, QString::fromLatin1(kApplicationName),
                         MissingImageFolderMessage(ReadableFileName(appDir_ + "Html")));
    return;
  }
  lastRun_.reset();
  run_->StartYearExport();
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
  const std::string chosen = PresetOfEntry(*presetList_, index);
  if (!keepUnsavedChanges()) {
    listPresets(loadedPreset_);
    return;
  }
  listPresets(chosen);
  loadPreset(chosen);
}

// Before unsaved changes would be lost: asks, and saves when told to. True
// when the caller may go on.
bool CSettingsDlg::keepUnsavedChanges() {
  if (!hasUnsavedChanges()) return true;
  switch (AskAboutUnsavedChanges(this, ReadableFileName(loadedPreset_))) {
    case UnsavedChoice::Save: return savePreset();
    case UnsavedChoice::Discard: return true;
    case UnsavedChoice::Cancel: return false;
  }
  return false;
}

bool CSettingsDlg::hasUnsavedChanges() const { return !SamePreset(liveLayout_, savedLayout_); }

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

// "保存": the layout into the preset last loaded, or under a new name when
// none was.
bool CSettingsDlg::savePreset() {
  if (loadedPreset_.empty()) return savePresetAs();
  return writePreset(loadedPreset_);
}

// "名前を付けて保存": the layout into a preset of a new name in config/.
bool CSettingsDlg::savePresetAs() {
  QString suggestion = ReadableFileName(loadedPreset_);
  if (suggestion.endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive)) suggestion.chop(4);
  const std::optional<QString> typed = presetNameChooser_.choosePresetName(this, suggestion);
  if (!typed) return false;
  // The name shown unchanged is the loaded preset, whatever its bytes.
  const std::optional<std::string> name = !loadedPreset_.empty() && *typed == suggestion
                                              ? std::optional<std::string>(loadedPreset_)
                                              : PresetFileName(typed->toStdString());
  if (!name) {
    QMessageBox::warning(this, QString::fromLatin1(kApplicationName),
                         QStringLiteral("「%1」はプリセットの名前にできません。\n"
                                        "/ や \\ を含まない名前を入力してください。")
                             .arg(*typed));
    return false;
  }
  std::error_code error;
  if (*name != loadedPreset_ && std::filesystem::exists(PresetFolder(appDir_) + *name, error) &&
      QMessageBox::question(this, QString::fromLatin1(kApplicationName),
                            QStringLiteral("プリセット「%1」はもうあります。上書きしますか？")
                                .arg(ReadableFileName(*name))) != QMessageBox::Yes) {
    return false;
  }
  std::filesystem::create_directories(PresetFolder(appDir_), error);
  if (!writePreset(*name)) return false;
  listPresets(*name);
  return true;
}

// Takes the entries with their checks and writes them to the named preset
// of config/; on success that preset is the one loaded and nothing is
// unsaved.
bool CSettingsDlg::writePreset(const std::string& name) {
  if (!Exchange(ExchangeDirection::Take)) return false;
  if (alignmentList_->currentIndex() >= 0) settings_.day.text2 = alignmentList_->currentIndex();
  const FileWriteResult saved = SavePreset(settings_, PresetFolder(appDir_) + name);
  if (!saved.ok) {
    QMessageBox::warning(this, QString::fromLatin1(kApplicationName),
                         QStringLiteral("プリセットを保存できませんでした。\n%1")
                             .arg(QString::fromStdString(saved.error)));
    return false;
  }
  loadedPreset_ = name;
  liveLayout_ = settings_;
  savedLayout_ = settings_;
  undoStack_.setClean();
  updateSaveCommands();
  return true;
}

void CSettingsDlg::onManual() { opener_.open(QString::fromLatin1(kManualFile)); }

// Closes the window so that it opens anew on the chosen folder, unless the
// user keeps it for unsaved changes.
void CSettingsDlg::onOpenFolder() {
  folderToOpen_ = folderChooser_.chooseFolder(this, QString::fromStdString(appDir_));
  if (!folderToOpen_) return;
  reject();
  if (isVisible()) folderToOpen_.reset();
}

void CSettingsDlg::onTick() {
  if (run_->ExportTick() && run_->ExportCounter() != 0) showProgress();
}

void CSettingsDlg::onOk() {
  if (Exchange(ExchangeDirection::Take)) accept();
}

// Closing in any way asks first when there are unsaved changes, then
// remembers the window's state.
void CSettingsDlg::done(int result) {
  if (!keepUnsavedChanges()) return;
  stateStore_.store(currentState());
  QDialog::done(result);
}

WindowState CSettingsDlg::currentState() const {
  WindowState state;
  state.geometry = saveGeometry();
  state.preset = ArgumentText(loadedPreset_);
  state.year = liveLayout_.year;
  state.previewMonth = previewMonth_->currentIndex();
  return state;
}

QString CSettingsDlg::progressText() const {
  const int counter = run_->ExportCounter();
  if (counter > 0) {
    const int laidOut = counter >= 2 ? (counter - 2) / 3 + 1 : 0;
    return RunningLine(preview_->page().year, preview_->page().month, laidOut);
  }
  return lastRun_ ? RunEndLine(*lastRun_) : QString();
}

void CSettingsDlg::showProgress() { progressLabel_->setText(progressText()); }

void CSettingsDlg::onControlChanged(int source) {
  if (!fillingControls_) followLayout(source);
}

// Takes what the controls hold without a message, records the change for
// undo and redraws the preview. A field whose text cannot be taken keeps
// its last good value and is marked.
void CSettingsDlg::followLayout(int source) {
  LayoutSettings next = liveLayout_;
  next.day.fontSize = settings_.day.fontSize;
  next.month.pictByMonth = settings_.month.pictByMonth;
  markRefused(TakeSettingsLeniently(next, *controls_));
  if (alignmentList_->currentIndex() >= 0) next.day.text2 = alignmentList_->currentIndex();
  if (next != liveLayout_) {
    undoStack_.push(new LayoutChange(liveLayout_, next, source,
                                     [this](const LayoutSettings& layout) { applyLayout(layout); }));
    liveLayout_ = next;
  }
  labelPreviewMonths();
  composePreview();
  updateSaveCommands();
}

void CSettingsDlg::markRefused(const std::vector<int>& refused) {
  for (QLineEdit* edit : templateArea_->findChildren<QLineEdit*>()) {
    const bool bad = std::find(refused.begin(), refused.end(), ControlNumber(*edit)) != refused.end();
    if (edit->property("refused").toBool() == bad) continue;
    edit->setProperty("refused", bad);
    if (bad) {
      QPalette marked = edit->palette();
      marked.setColor(QPalette::Base, kRefusedFieldColour);
      edit->setPalette(marked);
      edit->setToolTip(QStringLiteral("この値は使えません。プレビューは前の値のままです。"));
    } else {
      edit->setPalette(QPalette());
      edit->setToolTip(QString());
    }
  }
}

// Puts a layout of the undo history into the settings and the controls.
void CSettingsDlg::applyLayout(const LayoutSettings& layout) {
  settings_ = layout;
  liveLayout_ = layout;
  fillingControls_ = true;
  selectAlignment();
  ExchangeSettings(settings_, *controls_, ExchangeDirection::Show);
  fillingControls_ = false;
  markRefused({});
  labelPreviewMonths();
  composePreview();
  updateSaveCommands();
}

// Lays the chosen month out with the live layout. While a print run is
// under way the pane shows the run's pages instead.
void CSettingsDlg::composePreview() {
  if (run_ == nullptr || run_->ExportCounter() != 0 || fillingControls_) return;
  const int entry = previewMonth_->currentIndex();
  const bool displayTest = entry == kDisplayTestEntry || entry < 0;
  const int year = displayTest ? kTestYear : liveLayout_.year;
  const int month = displayTest ? 1 : entry + 1;
  ComposeMonthPage(preview_->page(), liveLayout_, year, month, &pictureCache_);
  PlacePagePictures(preview_->page(), liveLayout_);
  preview_->update();
  showPictureProblems();
  showNotices(preview_->page().notices);
}

// Names each picture of the page that could not be read, with the reason.
void CSettingsDlg::showPictureProblems() {
  QStringList lines;
  for (const std::string& failure : PictureFailures(preview_->page())) {
    lines << QString::fromStdString(failure);
  }
  pictureProblems_->setText(QStringLiteral("読み込めない画像があります:\n") + lines.join(QLatin1Char('\n')));
  pictureProblems_->setVisible(!lines.isEmpty());
}

void CSettingsDlg::labelPreviewMonths() {
  for (int month = 1; month <= 12; ++month) {
    previewMonth_->setItemText(month - 1, QStringLiteral("%1年 %2月").arg(liveLayout_.year).arg(month));
  }
  previewMonth_->setItemText(kDisplayTestEntry, QStringLiteral("%1年 1月（表示テスト）").arg(kTestYear));
}

// A drag or an arrow key on the preview: the item's position fields take
// the new place, and the preview follows them.
void CSettingsDlg::onItemMoved(const PageItem& item, QPoint delta, bool first) {
  if (first) dragSource_ = nextDragSource_--;
  LayoutSettings moved = liveLayout_;
  MovePageItem(moved, item, delta);
  const auto [leftControl, topControl] = PositionControls(item);
  const auto [left, top] = Position(moved, item);
  fillingControls_ = true;
  controls_->setText(leftControl, std::to_string(left));
  controls_->setText(topControl, std::to_string(top));
  fillingControls_ = false;
  followLayout(dragSource_);
}

void CSettingsDlg::updateSaveCommands() {
  const bool unsaved = hasUnsavedChanges();
  saveButton_->setText(unsaved ? QStringLiteral("保存 *") : QStringLiteral("保存"));
  setWindowTitle(QString::fromUtf8(kSettingsCaption) +
                 (loadedPreset_.empty() ? QString()
                                        : QStringLiteral(" - ") + ReadableFileName(loadedPreset_)) +
                 (unsaved ? QStringLiteral(" *") : QString()) + QStringLiteral(" (") +
                 QDir::cleanPath(ReadableFileName(appDir_)) + QStringLiteral(")"));
}

bool CSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsUndoKey(*key)) {
      undoStack_.undo();
      return true;
    }
    if (IsRedoKey(*key)) {
      undoStack_.redo();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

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
  ComposeMonthPage(preview_->page(), settings_, year, month, &pictureCache_);
  PlacePagePictures(preview_->page(), settings_);
  preview_->update();
  showPictureProblems();
  showNotices(preview_->page().notices);
}

// Problems met while composing (bad lines of the anniversary file) show in
// the progress line, so that a print run is not held up by a message box.
// A notice that no longer holds is taken away.
void CSettingsDlg::showNotices(const std::vector<std::string>& notices) {
  QString text;
  if (!notices.empty()) text = QString::fromStdString(notices.front());
  if (notices.size() > 1) text += QStringLiteral(" ほか %1 件").arg(notices.size() - 1);
  if (text.isEmpty() && progressLabel_->text() != shownNotice_) return;
  progressLabel_->setText(text);
  progressLabel_->setToolTip(text);
  shownNotice_ = text;
}

const LayoutSettings& CSettingsDlg::layoutSettings() const { return settings_; }

// The pane stays in the window while a run lays out its months: hiding it
// would only make it flash.
void CSettingsDlg::hidePage() {}

void CSettingsDlg::showPage() { preview_->repaint(); }

// The capture renders the page model itself, so the pane need not take the
// keyboard from the controls.
void CSettingsDlg::activatePage() { preview_->update(); }

QImage CSettingsDlg::capturePage() { return preview_->capture(); }

bool CSettingsDlg::openDocument(const std::string& path) {
  return opener_.open(ArgumentText(path));
}

// The end of a run: the progress line says how it went, and images that
// could not be written are named in one message.
void CSettingsDlg::reportRunEnd(const RunOutcome& outcome) {
  lastRun_ = outcome;
  showProgress();
  const QString failures = FailedImagesMessage(outcome);
  if (!failures.isEmpty()) {
    QMessageBox::warning(this, QString::fromLatin1(kApplicationName), failures);
  }
}

void CSettingsDlg::pause(int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); }

}  // namespace hiyomi
