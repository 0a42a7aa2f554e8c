#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <QUndoStack>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/choosers.h"
#include "app/folder_chooser.h"
#include "app/opener.h"
#include "app/print_dialog.h"
#include "app/window_state.h"
#include "export/export_window.h"
#include "export/year_export_run.h"
#include "layout/layout_settings.h"
#include "layout/settings_exchange.h"
#include "page/page_items.h"
#include "page/picture_cache.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QTreeWidget;

namespace hiyomi {

class PagePreview;
class WidgetExchangeControls;

// What the settings window uses from the desktop. Null members get the Qt
// implementations; tests hand in their own.
struct SettingsDlgServices {
  FileChooser* fileChooser = nullptr;
  FontChooser* fontChooser = nullptr;
  PresetNameChooser* presetNameChooser = nullptr;
  DocumentOpener* opener = nullptr;
  PrintChooser* printChooser = nullptr;
  FolderChooser* folderChooser = nullptr;
  int tickMilliseconds = 400;  // the period of the timer that drives the print run
  QString stateFile;           // where the window state lives; empty: the user's settings
};

// The settings window (dialog template 102): edits the layout settings,
// picks presets, pictures and fonts, runs the display test and the print
// run. Beside the template's controls, a preview pane shows the page as the
// controls describe it, follows every change at once and lets the pictures
// and the day grid be dragged. It owns the timer; closing it ends the tool.
class CSettingsDlg : public QDialog, private ExportWindow {
  Q_OBJECT

 public:
  explicit CSettingsDlg(SettingsDlgServices services = {}, QWidget* parent = nullptr);
  ~CSettingsDlg() override;

  // Refills the month list from Month.Pict_01 .. Month.Pict_12, then shows
  // the fields in the controls.
  void FillMonthList();
  // Lets the user pick an existing file; its full path goes into field.
  // False when the user cancelled, and the field is unchanged.
  bool BrowseForFile(std::string& field);
  // Takes the entries, lays out January 2007 and shows it in the preview.
  void RunDisplayTest();
  // Carries out a command of the window's system menu (see system_command.h).
  void OnSysCommand(unsigned value);
  // The settings exchange between the controls and the layout settings.
  bool Exchange(ExchangeDirection direction);

  LayoutSettings& settings() { return settings_; }
  const std::string& appDir() const { return appDir_; }
  PagePreview& preview() { return *preview_; }
  const YearExportRun& exportRun() const { return *run_; }
  // The entries of the window's menu, the system menu's stand-in.
  QMenu& systemMenu() { return *systemMenu_; }
  // The line under the preview that tells how a print run goes.
  QString progressText() const;
  // The layout as the controls show it now, fields that cannot be taken at
  // their last good value: what the preview shows.
  const LayoutSettings& liveLayout() const { return liveLayout_; }
  // Whether the layout differs from the preset as last loaded or saved.
  bool hasUnsavedChanges() const;
  // The folder the user chose with "フォルダを開く", which closed the window
  // so that it opens anew there; nothing when it closed otherwise.
  const std::optional<QString>& folderToOpen() const { return folderToOpen_; }
  QUndoStack& undoStack() { return undoStack_; }

  void done(int result) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  QWidget* buildControlPanel();
  QWidget* buildPreviewSide();
  void buildMenu();
  void connectCommands();
  void followControls();
  void startUp();
  void placeWindow(const WindowState& state);
  void listPresets(const std::string& selected);
  void selectAlignment();
  void loadPreset(const std::string& name);
  void onBrowse(int button, std::string& field);
  void onChooseFont();
  void onPrint();
  void onPrintToPrinter();
  void onPresetChosen(int index);
  void onSavePreset();
  bool savePreset();
  bool savePresetAs();
  bool writePreset(const std::string& name);
  bool keepUnsavedChanges();
  void onManual();
  void onOpenFolder();
  void onTick();
  void onOk();
  void showProgress();
  void showNotices(const std::vector<std::string>& notices);

  // Live preview: the controls' contents, leniently taken, drive the pane.
  void onControlChanged(int source);
  void followLayout(int source);
  void markRefused(const std::vector<int>& refused);
  void applyLayout(const LayoutSettings& layout);
  void composePreview();
  void labelPreviewMonths();
  void showPictureProblems();
  void onItemMoved(const PageItem& item, QPoint delta, bool first);
  void updateSaveCommands();
  WindowState currentState() const;

  // The print run's work on this window and its preview.
  void runDisplayTest() override;
  void takeSettings() override;
  int year() const override;
  void composePage(int year, int month) override;
  const LayoutSettings& layoutSettings() const override;
  void hidePage() override;
  void showPage() override;
  void activatePage() override;
  QImage capturePage() override;
  bool openDocument(const std::string& path) override;
  void reportRunEnd(const RunOutcome& outcome) override;
  void pause(int milliseconds) override;

  LayoutSettings settings_;
  std::string appDir_;

  QtFileChooser qtFileChooser_;
  QtFontChooser qtFontChooser_;
  QtPresetNameChooser qtPresetNameChooser_;
  DesktopOpener desktopOpener_;
  QtPrintChooser qtPrintChooser_;
  QtFolderChooser qtFolderChooser_;
  FileChooser& fileChooser_;
  FontChooser& fontChooser_;
  PresetNameChooser& presetNameChooser_;
  DocumentOpener& opener_;
  PrintChooser& printChooser_;
  FolderChooser& folderChooser_;
  std::optional<QString> folderToOpen_;
  WindowStateStore stateStore_;

  std::unique_ptr<WidgetExchangeControls> controls_;
  std::unique_ptr<YearExportRun> run_;
  // Decoded pictures kept from one composition to the next, so neither the
  // preview nor a print run decodes an unchanged picture again.
  PictureCache pictureCache_;
  QMenu* systemMenu_ = nullptr;
  QWidget* templateArea_ = nullptr;
  QScrollArea* controlPanel_ = nullptr;
  QComboBox* presetList_ = nullptr;
  QComboBox* alignmentList_ = nullptr;
  QComboBox* previewMonth_ = nullptr;
  QTreeWidget* monthList_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* saveAsButton_ = nullptr;
  QToolButton* menuButton_ = nullptr;
  PagePreview* preview_ = nullptr;
  QLabel* pictureProblems_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QString shownNotice_;  // the composition notice the progress line shows, if any
  QTimer timer_;
  int tickMilliseconds_;

  // The live layout, the preset as last loaded or saved, and its name.
  LayoutSettings liveLayout_;
  LayoutSettings savedLayout_;
  std::string loadedPreset_;
  QUndoStack undoStack_;
  // Set while the window itself fills its controls, so that their change
  // signals do not each redraw the preview.
  bool fillingControls_ = false;
  int dragSource_ = 0;
  int nextDragSource_ = -1;
  std::optional<RunOutcome> lastRun_;
};

}  // namespace hiyomi
