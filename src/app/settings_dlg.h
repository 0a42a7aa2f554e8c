#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "app/choosers.h"
#include "app/opener.h"
#include "app/print_dialog.h"
#include "export/export_window.h"
#include "export/year_export_run.h"
#include "layout/layout_settings.h"
#include "layout/settings_exchange.h"
#include "page/picture_cache.h"

class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;

namespace hiyomi {

class CPageDlg;
class WidgetExchangeControls;

// What the settings window uses from the desktop. Null members get the Qt
// implementations; tests hand in their own.
struct SettingsDlgServices {
  FileChooser* fileChooser = nullptr;
  FontChooser* fontChooser = nullptr;
  DocumentOpener* opener = nullptr;
  PrintChooser* printChooser = nullptr;
  int tickMilliseconds = 400;  // the period of the timer that drives the print run
};

// The settings window (dialog template 102): edits the layout settings,
// picks presets, pictures and fonts, runs the display test and the print
// run. It owns the page window and the timer; closing it ends the tool.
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
  // Takes the entries, lays out January 2007 and shows the page window.
  void RunDisplayTest();
  // Carries out a command of the window's system menu (see system_command.h).
  void OnSysCommand(unsigned value);
  // The settings exchange between the controls and the layout settings.
  bool Exchange(ExchangeDirection direction);

  LayoutSettings& settings() { return settings_; }
  const std::string& appDir() const { return appDir_; }
  CPageDlg& pageWindow() { return *page_; }
  const YearExportRun& exportRun() const { return *run_; }
  // The entries of the window's menu, the system menu's stand-in.
  QMenu& systemMenu() { return *systemMenu_; }
  // The line at the bottom that tells how a print run goes.
  QString progressText() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void buildWindow();
  void connectCommands();
  void startUp();
  void listPresets();
  void selectAlignment();
  void onBrowse(int button, std::string& field);
  void onChooseFont();
  void onPrint();
  void onPrintToPrinter();
  void onPresetChosen(int index);
  void onSavePreset();
  void onManual();
  void onTick();
  void onOk();
  void showProgress();
  void showNotices(const std::vector<std::string>& notices);

  // The print run's work on this window and its page window.
  void runDisplayTest() override;
  void takeSettings() override;
  int year() const override;
  void composePage(int year, int month) override;
  const LayoutSettings& layoutSettings() const override;
  void hidePage() override;
  void showPage() override;
  void activatePage() override;
  QImage capturePage() override;
  void openDocument(const std::string& path) override;
  void pause(int milliseconds) override;

  LayoutSettings settings_;
  std::string appDir_;

  QtFileChooser qtFileChooser_;
  QtFontChooser qtFontChooser_;
  DesktopOpener desktopOpener_;
  QtPrintChooser qtPrintChooser_;
  FileChooser& fileChooser_;
  FontChooser& fontChooser_;
  DocumentOpener& opener_;
  PrintChooser& printChooser_;

  std::unique_ptr<WidgetExchangeControls> controls_;
  std::unique_ptr<YearExportRun> run_;
  CPageDlg* page_ = nullptr;
  // Decoded pictures kept from one composition to the next, so a print run
  // decodes each unchanged background once; a changed file is read again.
  PictureCache pictureCache_;
  QMenu* systemMenu_ = nullptr;
  QComboBox* presetList_ = nullptr;
  QComboBox* alignmentList_ = nullptr;
  QTreeWidget* monthList_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QTimer timer_;
  int tickMilliseconds_;
  // How the last print run ended: whether its print page could be opened.
  bool printPageOpened_ = false;
  bool runFinished_ = false;
};

}  // namespace hiyomi
