#pragma once
// The program's main window: a borderless 242 x 120 window titled "Trelvo_Chrome_Extension" at
// 50, 50 with its own title bar, the status label that takes the browser's shortcut by drag and
// drop, the buttons "run chrome", "about" and "start", minimise and close, the log box, and the
// "刷新" button, list box and second edit box that lie outside the visible area. Every control
// has its layout name as object name (开始循环, 编辑框1, 标签1, ...), by which other parts find it.
//
// The window borrows the run state, which must outlive it, and holds no walk logic: the start
// button is left for the worker chain to connect. The program's start routine owns the one
// window; it ends with the message loop, or the process ends under it (OnClose).
// Threads: window thread only. Failure: none is reported here; a bad browser path shows only as
// a browser that does not start.
#include <string>

#include <QWidget>

#include "app/walk/CourseRunState.h"

namespace Vorlane {

class DropReceiver;

class MainWindow : public QWidget {
 public:
  explicit MainWindow(CourseRunState& state);

  void OnMainWindowCreated();  // sizes the window from its two shape boxes, registers the drop
  void OnShortcutDropped(const std::string& path);  // the dropped file's path as the file system's bytes
  void OnAbout();     // shows the about window; returns when it has closed
  void OnMinimise();
  [[noreturn]] void OnClose();  // ends our process at once with status 0
  void OnRefreshTabs();  // lists the tabs of the browser at localhost:8888 into 列表框1
  void OnRunBrowser();   // starts browserPath and waits for its first window

 private:
  void BuildTitleBar();
  void BuildBody();
  void BuildOutsideControls();
  void ConnectHandlers();

  CourseRunState& state_;
  DropReceiver* dropReceiver_;
};

}  // namespace Vorlane
