#include "document/layout_edit.h"

#include <utility>

#include "document/preset_document.h"

namespace hiyomi {

LayoutEdit::LayoutEdit(PresetDocument& document, LayoutSettings before, LayoutSettings after, int source)
    : document_(document), before_(std::move(before)), after_(std::move(after)), source_(source) {}

void LayoutEdit::undo() { document_.setLayout(before_, source_); }

void LayoutEdit::redo() { document_.setLayout(after_, source_); }

// A merged step that ends where it began is dropped from the history.
bool LayoutEdit::mergeWith(const QUndoCommand* other) {
  const auto* next = static_cast<const LayoutEdit*>(other);
  if (next->source_ != source_) return false;
  after_ = next->after_;
  setObsolete(after_ == before_);
  return true;
}

}  // namespace hiyomi
