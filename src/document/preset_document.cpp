/*
 * Keeps a live layout beside its last saved state and reports changes by signal. An edit travels
 * through the undo stack and returns through setLayout, while a load replaces the layout directly
 * and drops the history.
 */
#include "document/preset_document.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "document/layout_edit.h"
#include "layout/preset_folder.h"

namespace hiyomi {
namespace {

// Whether two layouts agree in everything a preset stores.
bool SamePreset(LayoutSettings a, LayoutSettings b) {
  // Both layouts are copies, so clearing the year here leaves the callers' layouts alone.
  a.year = 0;
  b.year = 0;
  return a == b;
}

}  // namespace

PresetDocument::PresetDocument(std::string appDir, QObject* parent)
    : QObject(parent), appDir_(std::move(appDir)) {
  if (!appDir_.empty() && appDir_.back() != '/') appDir_ += '/';
}

bool PresetDocument::isModified() const { return !SamePreset(layout_, saved_); }

PresetLoadResult PresetDocument::load(const std::string& name) {
  const LayoutSettings previous = layout_;
  const PresetLoadResult loaded = LoadPreset(layout_, appDir_, name);
  // Taken whatever LoadPreset reports, so a document is never modified right after a load.
  saved_ = layout_;
  presetName_ = name;
  undoStack_.clear();
  emit layoutChanged(previous, 0);
  emit presetChanged();
  return loaded;
}

FileWriteResult PresetDocument::saveAs(const std::string& name) {
  std::error_code ignored;
  std::filesystem::create_directories(PresetFolder(appDir_), ignored);
  const FileWriteResult saved = SavePreset(layout_, PresetFolder(appDir_) + name);
  if (!saved.ok) return saved;
  saved_ = layout_;
  presetName_ = name;
  undoStack_.setClean();
  emit presetChanged();
  return saved;
}

FileWriteResult PresetDocument::writeCopy(const std::string& path) const { return SavePreset(layout_, path); }

void PresetDocument::edit(const LayoutSettings& next, int source) {
  if (next == layout_) return;
  // The stack owns the step and calls its redo() at once, which sets the layout through setLayout;
  // assigning layout_ here would make that call return without a signal.
  undoStack_.push(new LayoutEdit(*this, layout_, next, source));
}

void PresetDocument::setLayout(const LayoutSettings& layout, int source) {
  if (layout == layout_) return;
  const LayoutSettings previous = std::exchange(layout_, layout);
  emit layoutChanged(previous, source);
}

}  // namespace hiyomi
