#pragma once

#include <QFont>
#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace hiyomi {

// Lets the user pick an existing file. The full path of the chosen file, or
// nothing when the user cancelled.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual std::optional<QString> chooseExistingFile(QWidget* owner) = 0;
  // The file a preset is saved to; it need not exist.
  virtual std::optional<QString> choosePresetFile(QWidget* owner) = 0;
};

// Asks for the name of a new preset.
class PresetNameChooser {
 public:
  virtual ~PresetNameChooser() = default;
  // The name typed, or nothing when the user cancelled. suggestion is the
  // text the field starts with.
  virtual std::optional<QString> choosePresetName(QWidget* owner, const QString& suggestion) = 0;
};

// Lets the user pick a font, starting from current. The chosen font, or
// nothing when cancelled.
class FontChooser {
 public:
  virtual ~FontChooser() = default;
  virtual std::optional<QFont> chooseFont(QWidget* owner, const QFont& current) = 0;
};

// QFileDialog in open mode with one filter entry labelled "(*.*)" that
// lists every file: for a picture, initial name "*.*" and existing files
// only; for a preset, initial name "*.cfg" and any file name. It never
// changes the working directory.
class QtFileChooser : public FileChooser {
 public:
  std::optional<QString> chooseExistingFile(QWidget* owner) override;
  std::optional<QString> choosePresetFile(QWidget* owner) override;
};

// A one-line text box titled "名前を付けて保存".
class QtPresetNameChooser : public PresetNameChooser {
 public:
  std::optional<QString> choosePresetName(QWidget* owner, const QString& suggestion) override;
};

// QFontDialog opened on the current face and size, without the effects
// (underline, strike-out) choices.
class QtFontChooser : public FontChooser {
 public:
  std::optional<QFont> chooseFont(QWidget* owner, const QFont& current) override;
};

// The font the chooser opens on for Day.Font and Day.FontSize: the face,
// and the size as the whole points the chooser stores (see WholePoints).
// An empty face or a size below 1 leaves the application's default.
QFont DayTextFont(const std::string& face, int size);

// A font size in whole points as the font chooser reports it: the size in
// tenths of a point, divided by 10 and rounded toward zero (10.5 gives 10).
int WholePoints(const QFont& font);

}  // namespace hiyomi
