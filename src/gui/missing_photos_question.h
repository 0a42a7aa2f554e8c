#pragma once

#include <functional>
#include <vector>

#include "export/missing_pictures.h"

class QWidget;

namespace hiyomi {

// Asks, before a print, whether to print although some months' pictures
// cannot be read: "7月と9月の写真が読めません" with each file and why. True
// when the user goes on, and those months print without the picture; a
// box closed in any other way cancels. No question when nothing is missing.
bool ConfirmPrintWithMissingPictures(QWidget* owner, const std::vector<MissingPicture>& missing);

// Asks as ConfirmPrintWithMissingPictures does; tests hand in their own.
using MissingPicturesQuestion = std::function<bool(QWidget* owner, const std::vector<MissingPicture>& missing)>;

// The texts of the box's buttons.
constexpr const char* kPrintAnywayButtonText = "このまま印刷";
constexpr const char* kCancelPrintButtonText = "キャンセル";

}  // namespace hiyomi
