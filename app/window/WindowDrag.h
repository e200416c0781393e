#pragma once
// Lets the user move a borderless window by dragging a part of it (the title bar): a left press
// there hands the move to the window manager where it takes it, and otherwise the window follows
// the mouse until the button is released. One object serves one window; it is a Qt child of
// that window and ends with it. Window thread only.
#include <QObject>
#include <QPoint>

class QWidget;

namespace Vorlane {

class WindowDrag : public QObject {
 public:
  explicit WindowDrag(QWidget* window);

  // Presses on handle (and on the children it does not take mouse presses for) move the window.
  void AddHandle(QWidget* handle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  bool dragging_ = false;
  QPoint grabOffset_;  // the press's global position minus the window's position
};

}  // namespace Vorlane
