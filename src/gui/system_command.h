#pragma once

namespace hiyomi {

// Commands of the settings window's system menu, which Linux window
// managers do not let a program extend; the window offers the same entries
// in its context menu and dispatches them by these values.
inline constexpr unsigned kAboutCommand = 0x0010;
inline constexpr unsigned kCloseCommand = 0xF060;

// The text of the about entry, with A as its access key.
inline constexpr const char* kAboutMenuText = "Hiyomi のバージョン情報(&A)...";
inline constexpr const char* kCloseMenuText = "閉じる(&C)";

enum class SystemCommandAction { About, Close, Default };

// What a system command value asks for: the four lowest bits do not count,
// so 0x0010 to 0x001F open the about box.
SystemCommandAction ClassifySystemCommand(unsigned value);

}  // namespace hiyomi
