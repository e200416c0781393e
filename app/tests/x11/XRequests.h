#pragma once
// What a window manager or a user does to a window on the default X display, for the tests that
// run the program under Xvfb; kept apart since Xlib's macros clash with Qt and GoogleTest.
#include <vector>

namespace Vorlane::Testing {

// WM_DELETE_WINDOW to the window, as a window manager's close button sends it.
bool AskToClose(unsigned long window);
// A press and release of the first mouse button at x, y inside the window.
bool ClickAt(unsigned long window, int x, int y);
// Stands in for a window manager's client list on the root window: sets _NET_CLIENT_LIST to
// windows, or removes it when windows is empty.
void SetClientList(const std::vector<unsigned long>& windows);
// The window's inner size; false when it cannot be read.
bool WindowSize(unsigned long window, int& width, int& height);

}  // namespace Vorlane::Testing
