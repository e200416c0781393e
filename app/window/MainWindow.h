#pragma once
// The program's main window: a borderless 242 x 120 window titled "Trelvo_Chrome_Extension" at
// 50, 50 with its own title bar, the status label that takes the browser's shortcut by drag and
// drop, the buttons "run chrome", "about" and "start", minimise and close, the log box, and the
// "刷新" button, list box and second edit box that lie outside the visible area. Every control
// has its layout name as object name (开始循环, 编辑框1, 标签1, ...) for tests and outside
// inspection; the code reaches the controls it uses through Controls(), never by name.
//
// The window borrows the run state, which must outlive it, and holds no walk logic: the start
// button is left for the worker chain to connect. The program's start routine owns the one
// window; it ends with the message loop, or the process ends under it (OnClose).
// Threads: window thread only. Failure: none is reported here; a bad browser path shows only as
// a browser that does not start.
#include <string>

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

#include "app/walk/CourseRunState.h"

namespace Vorlane {

class DropReceiver;
class ImageButton;

// The controls the window builds and the code uses, by their real types; each lives as long as
// the window, which owns it as a child.
struct MainWindowControls {
  QFrame* body = nullptr;             // 外形框1
  QFrame* titleBar = nullptr;         // 外形框2
  ImageButton* minimise = nullptr;    // 图形按钮2
  ImageButton* close = nullptr;       // 图形按钮1
  QLabel* status = nullptr;           // 标签1, the drop target
  QPushButton* runBrowser = nullptr;  // 启动浏览器
  QPushButton* about = nullptr;       // 关于
  QPushButton* start = nullptr;       // 开始循环, left for the worker chain to connect
  QPlainTextEdit* log = nullptr;      // 编辑框1
  QPushButton* refresh = nullptr;     // 绑定浏览器
  QListWidget* tabs = nullptr;        // 列表框1
};

class MainWindow : public QWidget {
 public:
  explicit MainWindow(CourseRunState& state);

  void OnMainWindowCreated();                       // sizes the window from its two shape boxes, registers the drop
  void OnShortcutDropped(const std::string& path);  // the dropped file's path as the file system's bytes
  void OnAbout();                                   // shows the about window; returns when it has closed
  void OnMinimise();
  [[noreturn]] void OnClose();  // ends our process at once with status 0
  void OnRefreshTabs();         // lists the tabs at the debugging address into 列表框1
  void OnRunBrowser();          // starts browserPath and waits for its first window

  const MainWindowControls& Controls() const { return controls_; }

 private:
  void BuildTitleBar();
  void BuildBody();
  void BuildOutsideControls();
  void ConnectHandlers();

  CourseRunState& state_;
  DropReceiver* dropReceiver_;
  MainWindowControls controls_;
};

}  // namespace Vorlane
