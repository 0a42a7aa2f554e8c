#pragma once

#include <QString>

class QWidget;

namespace hiyomi {

enum class UnsavedChoice { Save, Discard, Cancel };

// Asks whether the unsaved changes of the layout are to be saved before
// they would be lost: 保存 / 保存しない / キャンセル. A box closed in any
// other way counts as キャンセル. presetName may be empty.
UnsavedChoice AskAboutUnsavedChanges(QWidget* owner, const QString& presetName);

// The texts of the box's buttons.
constexpr const char* kSaveButtonText = "保存";
constexpr const char* kDiscardButtonText = "保存しない";
constexpr const char* kCancelButtonText = "キャンセル";

}  // namespace hiyomi
