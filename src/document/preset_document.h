#pragma once

#include <QObject>
#include <QUndoStack>

#include <string>

#include "layout/file_replace.h"
#include "layout/layout_settings.h"
#include "layout/preset_file.h"

namespace hiyomi {

// The preset the window edits: the live layout, the layout as last loaded
// or saved, the preset's name in the calendar folder's config/, and the
// history of edits. Every change of the layout goes through an edit on the
// undo stack, so undo and redo change the document itself; views only show
// it. The year travels with the layout but is never part of a preset.
class PresetDocument : public QObject {
  Q_OBJECT

 public:
  // appDir: the calendar folder the presets lie under, with or without a
  // closing "/".
  explicit PresetDocument(std::string appDir, QObject* parent = nullptr);

  const LayoutSettings& layout() const { return layout_; }
  const LayoutSettings& saved() const { return saved_; }
  // The preset's file name in config/, as ListPresets names it; empty for
  // a layout that has never been loaded from or saved to a file.
  const std::string& presetName() const { return presetName_; }
  const std::string& appDir() const { return appDir_; }
  QUndoStack& undoStack() { return undoStack_; }

  // Whether the layout differs from the preset as last loaded or saved in
  // anything a preset stores.
  bool isModified() const;

  // Loads the named preset (an empty name gives the defaults) and makes it
  // the saved state, with an empty history. The year stays as it is.
  PresetLoadResult load(const std::string& name);
  // Writes the layout into the preset of that name in config/ (made when
  // missing); on success that preset is the document's and nothing is
  // unsaved. A failure changes nothing.
  FileWriteResult saveAs(const std::string& name);
  // Writes the layout to a file elsewhere; the document stays as it is.
  FileWriteResult writeCopy(const std::string& path) const;

  // Makes next the layout as one step of the history. Edits from the same
  // source that follow one another (the keystrokes in one field, one drag)
  // merge into one step; source 0 never merges. An edit that changes
  // nothing is not recorded.
  void edit(const LayoutSettings& next, int source = 0);

 signals:
  // The layout changed, from previous; source names the edit (0 for a load,
  // an undo or a redo of a step from no source).
  void layoutChanged(const LayoutSettings& previous, int source);
  // The preset's name or its saved state changed.
  void presetChanged();

 private:
  friend class LayoutEdit;
  void setLayout(const LayoutSettings& layout, int source);

  std::string appDir_;
  LayoutSettings layout_;
  LayoutSettings saved_;
  std::string presetName_;
  QUndoStack undoStack_;
};

}  // namespace hiyomi
