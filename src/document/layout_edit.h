#pragma once

#include <QUndoCommand>

#include "layout/layout_settings.h"

namespace hiyomi {

class PresetDocument;

// One step of a document's history: the whole layout before and after an
// edit. Redo and undo set the document's layout; steps of one source that
// follow one another merge into one.
class LayoutEdit : public QUndoCommand {
 public:
  // source: the control number of a field, or any other key that names a
  // run of edits which merge; 0 never merges.
  LayoutEdit(PresetDocument& document, LayoutSettings before, LayoutSettings after, int source);

  void undo() override;
  void redo() override;
  int id() const override { return source_ == 0 ? -1 : kMergingEdit; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  static constexpr int kMergingEdit = 1;

  PresetDocument& document_;
  LayoutSettings before_;
  LayoutSettings after_;
  int source_;
};

}  // namespace hiyomi
