#pragma once

#include <QObject>

#include <string>

#include "gui/choosers.h"
#include "gui/template_gallery.h"

class QComboBox;
class QWidget;

namespace hiyomi {

class ControlBinding;
class PresetDocument;

// The window's commands on presets: the preset list, "保存", "名前を付けて
// 保存", "新規作成", the hidden save button, and the question about unsaved changes
// before they would be lost.
class PresetCommands : public QObject {
  Q_OBJECT

 public:
  PresetCommands(QWidget& window, PresetDocument& document, ControlBinding& binding, QComboBox& presetList,
                 FileChooser& fileChooser, PresetNameChooser& nameChooser);

  // Fills the preset list and selects the named entry, or the first one
  // when there is no such entry.
  void fillPresetList(const std::string& selected);
  // The preset of the list's selected entry.
  std::string selectedPreset() const;
  // Before unsaved changes would be lost: asks, and saves when told to.
  // True when the caller may go on.
  bool keepUnsavedChanges();
  // "保存": the layout into the document's preset, or under a new name
  // when it has none.
  bool save();
  // "名前を付けて保存": the layout into a preset of a new name in config/.
  bool saveAs();
  // The hidden "Button1": the layout into a file the user names, wherever
  // it is; the document keeps its own preset.
  void saveCopy();
  // "新規作成": a new preset of the user's from a sample preset the user
  // picks and names, with the files it uses, which the window then shows.
  // False when nothing was made.
  bool newFromSample(TemplateChooser& chooser, const QString& sampleFolder);

 private:
  void onPresetChosen(int index);
  bool write(const std::string& name);

  QWidget& window_;
  PresetDocument& document_;
  ControlBinding& binding_;
  QComboBox& presetList_;
  FileChooser& fileChooser_;
  PresetNameChooser& nameChooser_;
};

}  // namespace hiyomi
