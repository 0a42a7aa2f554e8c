#pragma once

#include <QUndoCommand>

#include <functional>

#include "layout/layout_settings.h"

namespace hiyomi {

// One step of the settings window's undo history: the whole layout before
// and after a change. Steps from one source that follow one another (the
// keystrokes in one field, one drag) merge into one. Pushing a step does
// not apply it: the change has already happened in the window.
class LayoutChange : public QUndoCommand {
 public:
  using Apply = std::function<void(const LayoutSettings&)>;

  // source: the control number of a field, or any other key that names a
  // run of changes which merge; 0 never merges.
  LayoutChange(LayoutSettings before, LayoutSettings after, int source, Apply apply);

  void undo() override;
  void redo() override;
  int id() const override { return source_ == 0 ? -1 : 1; }
  bool mergeWith(const QUndoCommand* other) override;

 private:
  LayoutSettings before_;
  LayoutSettings after_;
  int source_;
  Apply apply_;
  bool pushed_ = false;
};

}  // namespace hiyomi
