#include "gui/settings_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "folder/sample_folder.h"
#include "folder/window_preset.h"
#include "gui/about_dlg.h"
#include "gui/app_icon.h"
#include "gui/control_binding.h"
#include "gui/dialog_font.h"
#include "gui/month_photos.h"
#include "gui/page_preview.h"
#include "gui/page_size_choice.h"
#include "gui/photo_framing.h"
#include "gui/photo_strip.h"
#include "gui/plain_text.h"
#include "gui/preset_commands.h"
#include "gui/preview_pane.h"
#include "gui/printer_printing.h"
#include "gui/settings_template.h"
#include "gui/system_command.h"
#include "gui/template_arrangement.h"
#include "gui/template_controls.h"
#include "gui/template_pane.h"
#include "gui/wheel_guarded_combo.h"
#include "gui/window_print_run.h"
#include "layout/control_ids.h"
#include "page/cover_page.h"
#include "page/page_fonts.h"
#include "platform/application_name.h"
#include "platform/argument_bytes.h"
#include "platform/readable_file_name.h"
#include "platform/working_folder.h"

namespace hiyomi {
namespace {

// Buttons of the window that carry commands.
constexpr int kChooseFont = 1024;
constexpr int kDisplayTest = 1059;
constexpr int kPrint = 1063;
constexpr int kPrintToPrinter = 1070;
constexpr int kBlinkTest = 1066;
constexpr int kManual = 1068;
constexpr int kOpenFolder = 1071;
constexpr int kNewFromSample = 1430;

constexpr int kFirstYear = 2006;
constexpr int kLastYear = 2036;
constexpr const char* kManualFile = "manual.html";

// Room left on the screen for the window's frame and title bar.
constexpr int kFrameAllowance = 48;
constexpr int kPanelMargin = 6;

const std::array<const char*, 3> kAlignmentNames = {"左寄り", "中央", "右寄り"};

// The preview's month selector lists the twelve months, then "表紙" when
// the layout has a cover.
constexpr int kCoverEntry = 12;

int PageOfEntry(int entry) { return entry == kCoverEntry ? kCoverPage : std::max(entry, 0) + 1; }
int EntryOfPage(int page) { return page == kCoverPage ? kCoverEntry : page - 1; }

// A browse button "参照" and the settings field it fills.
struct BrowseButton {
  int number;
  std::string& (*field)(LayoutSettings&);
};

const std::array<BrowseButton, 13> kBrowseButtons = {{
    {1035, [](LayoutSettings& s) -> std::string& { return s.add.pict[0]; }},
    {1037, [](LayoutSettings& s) -> std::string& { return s.add.pict[1]; }},
    {1039, [](LayoutSettings& s) -> std::string& { return s.add.pict[2]; }},
    {1047, [](LayoutSettings& s) -> std::string& { return s.add.pict[3]; }},
    {1055, [](LayoutSettings& s) -> std::string& { return s.add.pict[4]; }},
    {1017, [](LayoutSettings& s) -> std::string& { return s.day.pictBlack; }},
    {1019, [](LayoutSettings& s) -> std::string& { return s.day.pictRed; }},
    {1021, [](LayoutSettings& s) -> std::string& { return s.day.pictBlue; }},
    {1026, [](LayoutSettings& s) -> std::string& { return s.month.pict; }},
    {1088, [](LayoutSettings& s) -> std::string& { return s.day.anniversaries; }},
    {1449, [](LayoutSettings& s) -> std::string& { return s.day.ics[0]; }},
    {1451, [](LayoutSettings& s) -> std::string& { return s.day.ics[1]; }},
    {1401, [](LayoutSettings& s) -> std::string& { return s.cover.pict; }},
}};

// The working directory's bytes with a closing "/".
std::string AppFolder() {
  std::string folder = ArgumentBytes(WorkingFolder());
  if (!folder.ends_with('/')) folder += '/';
  return folder;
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
      document_(AppFolder()),
      fileChooser_(services.fileChooser != nullptr ? *services.fileChooser : qtFileChooser_),
      fontChooser_(services.fontChooser != nullptr ? *services.fontChooser : qtFontChooser_),
      presetNameChooser_(services.presetNameChooser != nullptr ? *services.presetNameChooser
                                                               : qtPresetNameChooser_),
      opener_(services.opener != nullptr ? *services.opener : desktopOpener_),
      printChooser_(services.printChooser != nullptr ? *services.printChooser : qtPrintChooser_),
      folderChooser_(services.folderChooser != nullptr ? *services.folderChooser
                                                       : qtFolderChooser_),
      photoChooser_(services.photoChooser != nullptr ? *services.photoChooser : qtPhotoChooser_),
      templateChooser_(services.templateChooser != nullptr ? *services.templateChooser : qtTemplateChooser_),
      sampleFolder_(!services.sampleFolder.isEmpty() ? services.sampleFolder
                                                     : FindSampleFolder(QCoreApplication::applicationDirPath())),
      stateStore_(services.stateFile),
      tickMilliseconds_(services.tickMilliseconds),
      missingPicturesQuestion_(services.missingPicturesQuestion ? services.missingPicturesQuestion
                                                                : ConfirmPrintWithMissingPictures) {
  buildWindow();
  connectCommands();
  startUp();
}

CSettingsDlg::~CSettingsDlg() = default;

PagePreview& CSettingsDlg::preview() { return pane_->page(); }

void CSettingsDlg::buildWindow() {
  setObjectName(QStringLiteral("settingsWindow"));
  setWindowTitle(QString::fromUtf8(kSettingsCaption));
  setFont(DialogFont());
  setSizeGripEnabled(true);
  setWindowIcon(AppIcon());

  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, kPanelMargin, kPanelMargin);
  columns->addWidget(buildControlPanel());
  columns->addWidget(buildPreviewSide(), 1);
  buildMenu();
  chainTabStops();

  auto* presetList = findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control::kPresetList));
  auto* alignmentList =
      findChild<QComboBox*>(ControlObjectName(ControlKind::DropDownList, control::kDayTextAlign));
  for (const char* name : kAlignmentNames) alignmentList->addItem(QString::fromUtf8(name));
  auto* monthList = findChild<QTreeWidget*>(ControlObjectName(ControlKind::ListView, control::kMonthList));
  monthList->setColumnCount(2);
  monthList->setHeaderLabels({QStringLiteral("月"), QStringLiteral("ファイル名")});
  monthList->setColumnWidth(0, 30);
  monthList->setColumnWidth(1, 500);
  for (QLineEdit* edit : templateArea_->findChildren<QLineEdit*>()) edit->installEventFilter(this);

  binding_ = new ControlBinding(*this);
  new PageSizeChoice(*this);
  printRun_ = new WindowPrintRun(*this, document_, *binding_, *pane_, opener_, tickMilliseconds_,
                                 missingPicturesQuestion_);
  monthPhotos_ = new MonthPhotos(*this, document_, *photoStrip_, photoChooser_);
  new PhotoFraming(document_, pane_->page(), this);
  presets_ = new PresetCommands(*this, document_, *binding_, *presetList, fileChooser_, presetNameChooser_);
}

// The template's controls on their tabs, in an area that scrolls only when
// the window is lower than they need. The area itself takes no focus.
QWidget* CSettingsDlg::buildControlPanel() {
  templateArea_ = new QWidget;
  templateArea_->setObjectName(QStringLiteral("templateArea"));
  templateArea_->setFont(font());
  templateStops_ = CreateTemplatePane(*templateArea_, ArrangeTemplate(SettingsTemplate(), SettingsSheets()));

  controlPanel_ = new QScrollArea;
  controlPanel_->setObjectName(QStringLiteral("controlPanel"));
  controlPanel_->setFrameShape(QFrame::NoFrame);
  controlPanel_->setFocusPolicy(Qt::NoFocus);
  controlPanel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  controlPanel_->setWidgetResizable(true);
  controlPanel_->setWidget(templateArea_);
  controlPanel_->setFixedWidth(templateArea_->minimumSizeHint().width() +
                               controlPanel_->verticalScrollBar()->sizeHint().width());
  controlPanel_->setMinimumHeight(templateArea_->minimumSizeHint().height() / 3);
  return controlPanel_;
}

// The preview with its month selector and the preset commands above it,
// the months' photos beside it and the progress line below.
QWidget* CSettingsDlg::buildPreviewSide() {
  auto* side = new QWidget;
  auto* rows = new QVBoxLayout(side);
  rows->setContentsMargins(0, kPanelMargin, 0, 0);

  auto* commands = new QHBoxLayout;
  auto* monthLabel = new QLabel(QStringLiteral("表示する月："));
  previewMonth_ = new WheelGuardedComboBox;
  previewMonth_->setObjectName(QStringLiteral("previewMonth"));
  for (int month = 1; month <= 12; ++month) previewMonth_->addItem(QString());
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

  auto* pageAndPhotos = new QHBoxLayout;
  pane_ = new PreviewPane;
  pageAndPhotos->addWidget(pane_, 1);
  photoStrip_ = new PhotoStrip;
  pageAndPhotos->addWidget(photoStrip_);
  rows->addLayout(pageAndPhotos, 1);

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

  QAction* undo = document_.undoStack().createUndoAction(this, QStringLiteral("元に戻す"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = document_.undoStack().createRedoAction(this, QStringLiteral("やり直し"));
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

// Tab goes through the template's controls as the eye reads them, then
// through the preview's commands and the months' photos.
void CSettingsDlg::chainTabStops() {
  QList<QWidget*> stops = templateStops_;
  stops << previewMonth_ << saveButton_ << saveAsButton_ << menuButton_ << photoStrip_->tabStops();
  for (qsizetype i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
}

void CSettingsDlg::connectCommands() {
  const auto button = [this](int number) {
    return findChild<QPushButton*>(ControlObjectName(ControlKind::PushButton, number));
  };
  for (const BrowseButton& browse : kBrowseButtons) {
    connect(button(browse.number), &QPushButton::clicked, this, [this, browse] { onBrowse(browse.field); });
  }
  connect(button(kDisplayTest), &QPushButton::clicked, this, &CSettingsDlg::RunDisplayTest);
  connect(button(kChooseFont), &QPushButton::clicked, this, &CSettingsDlg::onChooseFont);
  connect(button(kPrint), &QPushButton::clicked, printRun_, &WindowPrintRun::start);
  connect(button(kPrintToPrinter), &QPushButton::clicked, this, &CSettingsDlg::onPrintToPrinter);
  connect(button(kBlinkTest), &QPushButton::clicked, printRun_, &WindowPrintRun::blinkTest);
  connect(button(control::kSavePreset), &QPushButton::clicked, presets_, &PresetCommands::saveCopy);
  connect(button(kManual), &QPushButton::clicked, this, [this] { opener_.open(QString::fromLatin1(kManualFile)); });
  connect(button(kOpenFolder), &QPushButton::clicked, this, &CSettingsDlg::onOpenFolder);
  connect(button(kNewFromSample), &QPushButton::clicked, this,
          [this] { presets_->newFromSample(templateChooser_, sampleFolder_); });
  connect(saveButton_, &QPushButton::clicked, presets_, &PresetCommands::save);
  connect(saveAsButton_, &QPushButton::clicked, presets_, &PresetCommands::saveAs);
  connect(previewMonth_, &QComboBox::currentIndexChanged, this, &CSettingsDlg::composePreview);
  connect(&pane_->page(), &PagePreview::itemMoved, this, &CSettingsDlg::onItemMoved);
  connect(binding_, &ControlBinding::edited, this, &CSettingsDlg::onControlEdited);
  connect(&document_, &PresetDocument::layoutChanged, this, &CSettingsDlg::onLayoutChanged);
  connect(&document_, &PresetDocument::presetChanged, this, &CSettingsDlg::updateTitle);
  connect(&document_, &PresetDocument::presetChanged, this, [this] {
    if (!document_.presetName().empty()) RememberWindowPreset(ArgumentText(document_.appDir()), document_.presetName());
  });
  connect(printRun_, &WindowPrintRun::displayTestWanted, this, &CSettingsDlg::RunDisplayTest);
  connect(printRun_, &WindowPrintRun::monthComposed, this, &CSettingsDlg::showMonthOfRun);
  connect(printRun_, &WindowPrintRun::progressChanged, this, &CSettingsDlg::showProgress);
}

// The remembered preset, year and month, or the first preset, 2007 and the
// coming month; the keyboard starts in the first field, Month.Left.
void CSettingsDlg::startUp() {
  const WindowState state = stateStore_.load();
  const QString folder = ArgumentText(document_.appDir());
  presets_->fillPresetList(LastWindowPreset(folder).value_or(ArgumentBytes(state.preset)));

  // The year is set ahead of the load, which starts the history afresh.
  LayoutSettings start = document_.layout();
  const int comingYear = std::clamp(QDate::currentDate().year() + 1, kFirstYear, kLastYear);
  const int year = state.year.value_or(comingYear);
  start.year = year >= kFirstYear && year <= kLastYear ? year : comingYear;
  document_.edit(start);
  {
    const QSignalBlocker quiet(previewMonth_);
    const int comingMonth = QDate::currentDate().addMonths(1).month();
    const int month = state.previewMonth.value_or(comingMonth - 1);
    previewMonth_->setCurrentIndex(month >= 0 && month < 12 ? month : comingMonth - 1);
  }
  document_.load(presets_->selectedPreset());
  binding_->show(document_.layout());
  placeWindow(state);

  if (auto* first = findChild<QLineEdit*>(ControlObjectName(ControlKind::Edit, control::kMonthLeft))) {
    first->setFocus(Qt::OtherFocusReason);
  }
}

// The remembered place, or as high as the screen allows and as wide as the
// controls, the photos and a page of that height need, and never more than
// the screen holds.
void CSettingsDlg::placeWindow(const WindowState& state) {
  if (!state.geometry.isEmpty() && restoreGeometry(state.geometry)) return;
  const QRect screenArea = screen()->availableGeometry();
  const int height = screenArea.height() - kFrameAllowance;
  const int width = controlPanel_->width() + photoStrip_->sizeHint().width() + height;
  const QSize fitting =
      QSize(std::min(width, screenArea.width() - kFrameAllowance / 2), height).expandedTo(minimumSizeHint());
  resize(fitting);
  move(screenArea.topLeft() + QPoint(std::max(0, (screenArea.width() - fitting.width()) / 2), 0));
}

bool CSettingsDlg::BrowseForFile(std::string& field) {
  const std::optional<QString> chosen = fileChooser_.chooseExistingFile(this);
  if (!chosen) return false;
  field = chosen->toStdString();
  return true;
}

void CSettingsDlg::RunDisplayTest() {
  binding_->takeStrictly(document_.layout());
  pane_->compose(document_.layout(), document_.layout().year, PageOfEntry(previewMonth_->currentIndex()));
  showNotices(pane_->notices());
}

// The month selector names the month the preview shows, also while a print
// run lays its months out.
void CSettingsDlg::showMonthOfRun(int year, int month) {
  labelPreviewMonths(year);
  const QSignalBlocker quiet(previewMonth_);
  previewMonth_->setCurrentIndex(EntryOfPage(month));
  showNotices(pane_->notices());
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

// The controls' contents, leniently taken, become the document's layout.
// A field whose text cannot be taken keeps its last good value and is
// marked.
void CSettingsDlg::onControlEdited(int control) {
  const QScopedValueRollback fromControls(editingFromControls_, true);
  document_.edit(binding_->takeLeniently(document_.layout()), control);
}

// A browse button "参照": the entries are checked first (a bad one is told
// and shows its field again afterwards), then the chosen file's path goes
// into the button's field.
void CSettingsDlg::onBrowse(std::string& (*field)(LayoutSettings&)) {
  binding_->takeStrictly(document_.layout());
  LayoutSettings next = document_.layout();
  if (BrowseForFile(field(next))) document_.edit(next);
  binding_->show(document_.layout());
}

// The font chooser opens on the current face and size; what else the user
// has typed stays as typed.
void CSettingsDlg::onChooseFont() {
  const LayoutSettings& layout = document_.layout();
  const std::optional<QFont> font = fontChooser_.chooseFont(this, DayTextFont(layout.day.font, layout.day.fontSize));
  if (!font) return;
  LayoutSettings next = layout;
  next.day.font = font->family().toStdString();
  next.day.fontSize = WholePoints(*font);
  document_.edit(next);
}

void CSettingsDlg::onPrintToPrinter() {
  binding_->takeStrictly(document_.layout());
  if (const std::optional<QString> sent = PrintYearFromWindow(*this, printChooser_, missingPicturesQuestion_, document_.layout())) {
    progressLabel_->setText(*sent);
  }
}

// Closes the window so that it opens anew on the chosen folder, unless the
// user keeps it for unsaved changes.
void CSettingsDlg::onOpenFolder() {
  folderToOpen_ = folderChooser_.chooseFolder(this, QString::fromStdString(document_.appDir()));
  if (!folderToOpen_) return;
  reject();
  if (isVisible()) folderToOpen_.reset();
}

// Closing in any way asks first when there are unsaved changes, then
// remembers the window's state.
void CSettingsDlg::done(int result) {
  if (!presets_->keepUnsavedChanges()) return;
  stateStore_.store(currentState());
  QDialog::done(result);
}

WindowState CSettingsDlg::currentState() const {
  WindowState state;
  state.geometry = saveGeometry();
  state.preset = ArgumentText(document_.presetName());
  state.year = document_.layout().year;
  state.previewMonth = previewMonth_->currentIndex();
  return state;
}

// A drag or an arrow key on the preview moves the item: one gesture is one
// edit, and its position fields follow.
void CSettingsDlg::onItemMoved(const PageItem& item, QPoint delta, bool first) {
  if (first) dragSource_ = nextDragSource_--;
  LayoutSettings moved = document_.layout();
  MovePageItem(moved, item, delta);
  document_.edit(moved, dragSource_);
}

// The document changed: the controls show what they do not show yet, and
// the preview follows.
void CSettingsDlg::onLayoutChanged(const LayoutSettings& previous) {
  if (!editingFromControls_) binding_->showChanges(previous, document_.layout());
  photoStrip_->showLayout(document_.layout());
  labelPreviewMonths(document_.layout().year);
  composePreview();
  updateTitle();
}

// Lays the chosen month out with the layout. While a print run is under
// way the pane shows the run's pages instead.
void CSettingsDlg::composePreview() {
  if (printRun_->running()) return;
  pane_->compose(document_.layout(), document_.layout().year, PageOfEntry(previewMonth_->currentIndex()));
  showNotices(pane_->notices());
}

void CSettingsDlg::labelPreviewMonths(int year) {
  for (int month = 1; month <= 12; ++month) {
    previewMonth_->setItemText(month - 1, QStringLiteral("%1年 %2月").arg(year).arg(month));
  }
  const bool listed = previewMonth_->count() > kCoverEntry;
  if (HasCover(document_.layout()) && !listed) previewMonth_->addItem(QStringLiteral("表紙"));
  if (!HasCover(document_.layout()) && listed) previewMonth_->removeItem(kCoverEntry);
}

void CSettingsDlg::updateTitle() {
  const bool unsaved = document_.isModified();
  const std::string& preset = document_.presetName();
  saveButton_->setText(unsaved ? QStringLiteral("保存 *") : QStringLiteral("保存"));
  setWindowTitle(QString::fromUtf8(kSettingsCaption) +
                 (preset.empty() ? QString() : QStringLiteral(" - ") + ReadableFileName(preset)) +
                 (unsaved ? QStringLiteral(" *") : QString()) + QStringLiteral(" (") +
                 QDir::cleanPath(ReadableFileName(document_.appDir())) + QStringLiteral(")"));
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
  progressLabel_->setToolTip(PlainToolTip(text));
  shownNotice_ = text;
}

void CSettingsDlg::showProgress(const QString& text) { progressLabel_->setText(text); }

bool CSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsUndoKey(*key)) {
      document_.undoStack().undo();
      return true;
    }
    if (IsRedoKey(*key)) {
      document_.undoStack().redo();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Enter presses a focused button; in a field it confirms the entry and goes
// on to the next, as in any form. Closing is the close button's, Esc's or
// the menu's.
void CSettingsDlg::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool plain = event->modifiers() == Qt::NoModifier ||
                     (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
  if (enter && plain) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
    } else {
      focusNextChild();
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

}  // namespace hiyomi
