#pragma once
// The top-level client windows of an X display as the browser's window search sees them: the
// window manager's _NET_CLIENT_LIST where it keeps one, otherwise the root's children and the
// windows below them that carry WM_STATE. For each: the owning process (_NET_WM_PID), the title
// (_NET_WM_NAME, else WM_NAME), the class (WM_CLASS, instance and class name) and whether it is
// mapped and viewable.
//
// One object owns one connection to the display and closes it when it ends. One thread at a
// time. Failure: no display gives a search that finds no windows; a window that vanishes during
// a scan is skipped (its X errors are swallowed while a scan runs).
//
// This file and its source are the only ones under app/system/ (and app/walk/) that use Xlib.
#include <sys/types.h>

#include <string>
#include <vector>

struct _XDisplay;

namespace Vorlane {

struct ClientWindow {
  unsigned long id = 0;
  pid_t processId = 0;    // 0 when the window does not say
  std::string title;      // UTF-8 from _NET_WM_NAME, else WM_NAME's bytes
  std::string className;  // WM_CLASS's instance and class, joined by a NUL as stored
  bool viewable = false;
};

class WindowSearch {
 public:
  WindowSearch();  // opens the default display (DISPLAY)
  ~WindowSearch();
  WindowSearch(const WindowSearch&) = delete;
  WindowSearch& operator=(const WindowSearch&) = delete;

  bool HasDisplay() const { return display_ != nullptr; }
  std::vector<ClientWindow> Scan();  // in stacking or client-list order

 private:
  std::vector<unsigned long> ClientIds();
  ClientWindow Read(unsigned long window);

  _XDisplay* display_;
};

// Whether the X display named name (nullptr: DISPLAY) takes a connection; it is closed at once.
bool DisplayAnswers(const char* name);

}  // namespace Vorlane
