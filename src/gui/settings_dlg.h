#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "document/preset_document.h"
#include "gui/choosers.h"
#include "gui/folder_chooser.h"
#include "gui/missing_photos_question.h"
#include "gui/photo_chooser.h"
#include "gui/print_dialog.h"
#include "gui/template_gallery.h"
#include "gui/window_state.h"
#include "page/page_items.h"
#include "platform/desktop_opener.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace hiyomi {

class ControlBinding;
class MonthPhotos;
class PagePreview;
class PhotoStrip;
class PresetCommands;
class PreviewPane;
class WindowPrintRun;

// What the settings window uses from the desktop. Null members get the Qt
// implementations; tests hand in their own.
struct SettingsDlgServices {
  FileChooser* fileChooser = nullptr;
  FontChooser* fontChooser = nullptr;
  PresetNameChooser* presetNameChooser = nullptr;
  DocumentOpener* opener = nullptr;
  PrintChooser* printChooser = nullptr;
  FolderChooser* folderChooser = nullptr;
  PhotoChooser* photoChooser = nullptr;
  TemplateChooser* templateChooser = nullptr;
  // The sample whose presets "新規作成" offers; empty: the one beside the
  // program (see FindSampleFolder).
  QString sampleFolder;
  // Asked before a print when months' pictures cannot be read; empty: the
  // message box of missing_photos_question.h.
  MissingPicturesQuestion missingPicturesQuestion;
  int tickMilliseconds = 400;  // the period of the timer that drives the print run
  QString stateFile;           // where the window state lives; empty: the user's settings
};

// The settings window (dialog template 102): the template's controls on
// tabs on the left, the preview of the page in the middle and the months'
// photos on the right. It shows the preset document
// and turns what the user does into edits of it: typing, the choosers, the
// preset commands and dragging on the preview. Closing it ends the tool.
class CSettingsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CSettingsDlg(SettingsDlgServices services = {}, QWidget* parent = nullptr);
  ~CSettingsDlg() override;

  // Lets the user pick an existing file; its full path goes into field.
  // False when the user cancelled, and the field is unchanged.
  bool BrowseForFile(std::string& field);
  // Takes the entries, lays out the month the preview's selector names and
  // shows it.
  void RunDisplayTest();
  // Carries out a command of the window's system menu (see system_command.h).
  void OnSysCommand(unsigned value);

  PresetDocument& document() { return document_; }
  const std::string& appDir() const { return document_.appDir(); }
  PagePreview& preview();
  PhotoStrip& photoStrip() { return *photoStrip_; }
  MonthPhotos& monthPhotos() { return *monthPhotos_; }
  const WindowPrintRun& printRun() const { return *printRun_; }
  // The entries of the window's menu, the system menu's stand-in.
  QMenu& systemMenu() { return *systemMenu_; }
  // The folder the user chose with "フォルダを開く", which closed the window
  // so that it opens anew there; nothing when it closed otherwise.
  const std::optional<QString>& folderToOpen() const { return folderToOpen_; }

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
  void chainTabStops();
  void connectCommands();
  void startUp();
  void placeWindow(const WindowState& state);

  // What the user does.
  void onControlEdited(int control);
  void onBrowse(std::string& (*field)(LayoutSettings&));
  void onChooseFont();
  void onPrintToPrinter();
  void onOpenFolder();
  void onItemMoved(const PageItem& item, QPoint delta, bool first);

  // What the window shows of the document.
  void onLayoutChanged(const LayoutSettings& previous);
  void composePreview();
  void labelPreviewMonths(int year);
  void showMonthOfRun(int year, int month);
  void updateTitle();
  void showNotices(const std::vector<std::string>& notices);
  void showProgress(const QString& text);
  WindowState currentState() const;

  PresetDocument document_;

  QtFileChooser qtFileChooser_;
  QtFontChooser qtFontChooser_;
  QtPresetNameChooser qtPresetNameChooser_;
  DesktopOpener desktopOpener_;
  QtPrintChooser qtPrintChooser_;
  QtFolderChooser qtFolderChooser_;
  QtPhotoChooser qtPhotoChooser_;
  QtTemplateChooser qtTemplateChooser_;
  FileChooser& fileChooser_;
  FontChooser& fontChooser_;
  PresetNameChooser& presetNameChooser_;
  DocumentOpener& opener_;
  PrintChooser& printChooser_;
  FolderChooser& folderChooser_;
  PhotoChooser& photoChooser_;
  TemplateChooser& templateChooser_;
  QString sampleFolder_;
  std::optional<QString> folderToOpen_;
  WindowStateStore stateStore_;
  int tickMilliseconds_;
  MissingPicturesQuestion missingPicturesQuestion_;

  ControlBinding* binding_ = nullptr;
  WindowPrintRun* printRun_ = nullptr;
  PresetCommands* presets_ = nullptr;
  MonthPhotos* monthPhotos_ = nullptr;
  QMenu* systemMenu_ = nullptr;
  QWidget* templateArea_ = nullptr;
  QList<QWidget*> templateStops_;
  QScrollArea* controlPanel_ = nullptr;
  QComboBox* previewMonth_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* saveAsButton_ = nullptr;
  QToolButton* menuButton_ = nullptr;
  PreviewPane* pane_ = nullptr;
  PhotoStrip* photoStrip_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QString shownNotice_;  // the composition notice the progress line shows, if any

  // Set while an edit from the controls changes the document, which the
  // controls then already show.
  bool editingFromControls_ = false;
  int dragSource_ = 0;
  int nextDragSource_ = -1;
};

}  // namespace hiyomi
