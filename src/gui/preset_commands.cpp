/*
 * Carries out the commands on presets and keeps the combo box in step with the document. Each
 * entry holds the file name's raw bytes as its data, and those bytes, not the readable text,
 * identify a preset. Commands that replace the document's layout go through keepUnsavedChanges
 * first and stop when it returns false. Both save and saveAs end in write, which takes the entries
 * of the controls into the layout before the file is written.
 */
#include "gui/preset_commands.h"

#include <QComboBox>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <system_error>

#include "document/preset_document.h"
#include "folder/preset_from_sample.h"
#include "gui/control_binding.h"
#include "gui/plain_text.h"
#include "gui/unsaved_question.h"
#include "layout/preset_folder.h"
#include "layout/preset_list.h"
#include "layout/preset_name.h"
#include "platform/application_name.h"
#include "platform/argument_bytes.h"
#include "platform/readable_file_name.h"

namespace hiyomi {
namespace {

// The preset of a list entry: the bytes of its file name, kept beside the
// readable name the entry shows.
std::string PresetOfEntry(const QComboBox& list, int index) {
  // An index of -1 has no data and gives an empty string, so selectedPreset is empty while the
  // list is.
  return list.itemData(index).toByteArray().toStdString();
}

// A preset's name as the user sees it, without ".cfg".
QString NameWithoutSuffix(const std::string& preset) {
  QString name = ReadableFileName(preset);
  // Drops the four characters of the suffix in either case: "Summer.CFG" becomes "Summer".
  if (name.endsWith(QStringLiteral(".cfg"), Qt::CaseInsensitive)) name.chop(4);
  return name;
}

// The preset file of a typed name; nothing, after telling why, for a name
// that cannot be one.
std::optional<std::string> ValidPresetName(QWidget& owner, const QString& typed) {
  std::optional<std::string> name = PresetFileName(typed.toStdString());
  if (!name) {
    WarnPlainly(&owner, QStringLiteral("「%1」はプリセットの名前にできません。\n"
                                       "/ や \\ を含まない名前を入力してください。")
                            .arg(typed));
  }
  return name;
}

void ShowSaveFailure(QWidget& owner, const std::string& error) {
  QMessageBox::warning(&owner, QString::fromLatin1(kApplicationName),
                       QStringLiteral("プリセットを保存できませんでした。\n%1").arg(QString::fromStdString(error)));
}

}  // namespace

PresetCommands::PresetCommands(QWidget& window, PresetDocument& document, ControlBinding& binding,
                               QComboBox& presetList, FileChooser& fileChooser, PresetNameChooser& nameChooser)
    : QObject(&window),
      window_(window),
      document_(document),
      binding_(binding),
      presetList_(presetList),
      fileChooser_(fileChooser),
      nameChooser_(nameChooser) {
  // activated is emitted for a choice of the user's, not when fillPresetList sets the index, so
  // filling the list loads nothing.
  connect(&presetList_, &QComboBox::activated, this, &PresetCommands::onPresetChosen);
}

void PresetCommands::fillPresetList(const std::string& selected) {
  // Clearing and refilling moves the current index several times; no signal of the list goes out
  // until this method returns.
  const QSignalBlocker quiet(&presetList_);
  presetList_.clear();
  for (const std::string& name : ListPresets(document_.appDir())) {
    presetList_.addItem(ReadableFileName(name), QByteArray::fromStdString(name));
  }
  // Searches by bytes, since two file names may read alike. findData gives -1 for an unknown name;
  // then the first entry is taken, or none in an empty list.
  const int named = presetList_.findData(QByteArray::fromStdString(selected));
  presetList_.setCurrentIndex(named >= 0 ? named : (presetList_.count() > 0 ? 0 : -1));
}

std::string PresetCommands::selectedPreset() const { return PresetOfEntry(presetList_, presetList_.currentIndex()); }

void PresetCommands::onPresetChosen(int index) {
  // Copied before anything else, because saving under a new name or refilling the list makes the
  // index stale.
  const std::string chosen = PresetOfEntry(presetList_, index);
  if (!keepUnsavedChanges()) {
    // The combo box already shows the new choice, so a refusal has to put the document's preset
    // back.
    fillPresetList(document_.presetName());
    return;
  }
  // Saving in keepUnsavedChanges may have refilled the list with another preset selected, so the
  // choice is selected again before it is loaded.
  fillPresetList(chosen);
  document_.load(chosen);
}

bool PresetCommands::keepUnsavedChanges() {
  if (!document_.isModified()) return true;
  switch (AskAboutUnsavedChanges(&window_, ReadableFileName(document_.presetName()))) {
    // A save that fails or is cancelled gives false, so the caller stops and the changes stay in
    // the document.
    case UnsavedChoice::Save: return save();
    case UnsavedChoice::Discard: return true;
    case UnsavedChoice::Cancel: return false;
  }
  return false;
}

bool PresetCommands::save() {
  if (document_.presetName().empty()) return saveAs();
  return write(document_.presetName());
}

bool PresetCommands::saveAs() {
  const std::string& loaded = document_.presetName();
  const QString suggestion = NameWithoutSuffix(loaded);
  const std::optional<QString> typed = nameChooser_.choosePresetName(&window_, suggestion);
  if (!typed) return false;
  // The name shown unchanged is the loaded preset, whatever its bytes.
  const std::optional<std::string> name = !loaded.empty() && *typed == suggestion
                                              ? std::optional<std::string>(loaded)
                                              : ValidPresetName(window_, *typed);
  if (!name) return false;
  std::error_code error;
  // Asks only when the name is another preset's; writing over the loaded one is an ordinary save.
  // The error code keeps exists from throwing, and a failed check counts as no such file.
  if (*name != loaded && std::filesystem::exists(PresetFolder(document_.appDir()) + *name, error) &&
      !AskPlainly(&window_, QStringLiteral("プリセット「%1」はもうあります。上書きしますか？")
                                .arg(ReadableFileName(*name)))) {
    return false;
  }
  // The list is refilled only after the write, since a new preset appears in it once its file
  // exists.
  if (!write(*name)) return false;
  fillPresetList(*name);
  return true;
}

void PresetCommands::saveCopy() {
  const std::optional<QString> target = fileChooser_.choosePresetFile(&window_);
  if (!target) return;
  const FileWriteResult saved = document_.writeCopy(target->toStdString());
  if (!saved.ok) ShowSaveFailure(window_, saved.error);
}

bool PresetCommands::newFromSample(TemplateChooser& chooser, const QString& sampleFolder) {
  // Asked first, as the load at the end replaces the layout. Each cancel or bad name after it
  // returns before anything is made.
  if (!keepUnsavedChanges()) return false;
  const std::optional<std::string> sample = chooser.chooseTemplate(&window_, sampleFolder);
  if (!sample) return false;
  const std::optional<QString> typed = nameChooser_.choosePresetName(&window_, NameWithoutSuffix(*sample));
  if (!typed) return false;
  const std::optional<std::string> name = ValidPresetName(window_, *typed);
  if (!name) return false;
  const NewPresetResult made = MakePresetFromSample(ArgumentBytes(sampleFolder), *sample, document_.appDir(), *name);
  if (!made.ok) {
    QMessageBox::warning(&window_, QString::fromLatin1(kApplicationName),
                         QStringLiteral("プリセットを作れませんでした。\n%1").arg(QString::fromStdString(made.error)));
    return false;
  }
  // The new file exists by now, so the list can select it before the document loads it.
  fillPresetList(*name);
  document_.load(*name);
  return true;
}

// Checks the entries and writes the layout to the named preset of config/;
// on success that preset is the document's and nothing is unsaved.
bool PresetCommands::write(const std::string& name) {
  // Refused entries stop the save before the file is touched, and the false travels through save
  // to keepUnsavedChanges.
  if (!binding_.takeStrictly(document_.layout())) return false;
  const FileWriteResult saved = document_.saveAs(name);
  if (!saved.ok) ShowSaveFailure(window_, saved.error);
  return saved.ok;
}

}  // namespace hiyomi
