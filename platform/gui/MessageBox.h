#pragma once
// A message box with an OK button, modal to the program's windows, shown on the program's window
// thread and owned by the window given, or else by the window that is active there. Safe to
// call from any thread: a worker thread hands the box to the window thread and waits until the
// user has closed it; an owner that is gone by then leaves the box unowned. Texts are UTF-8.
//
// Without a QApplication there is no window thread to show a box on and none is created: the
// caption and text go to standard error instead and the call returns at once.
#include <string_view>

class QWidget;

namespace Platform {

enum class MessageIcon { kNone, kInformation, kStop };

inline constexpr std::string_view kDefaultMessageTitle = "信息：";

void MessageBox(std::string_view text, std::string_view caption = kDefaultMessageTitle,
                MessageIcon icon = MessageIcon::kNone, QWidget* owner = nullptr);

}  // namespace Platform
