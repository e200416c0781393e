#include "app/window/WindowDrag.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace Vorlane {

WindowDrag::WindowDrag(QWidget* window) : QObject(window), window_(window) {}

void WindowDrag::AddHandle(QWidget* handle) { handle->installEventFilter(this); }

bool WindowDrag::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      QWindow* handle = window_->windowHandle();
      // The window manager moves the window itself where it can (X11 with a manager, Wayland).
      if (handle != nullptr && handle->startSystemMove()) return true;
      dragging_ = true;
      grabOffset_ = mouse->globalPosition().toPoint() - window_->pos();
      return true;
    }
    case QEvent::MouseMove:
      if (!dragging_) break;
      window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grabOffset_);
      return true;
    case QEvent::MouseButtonRelease:
      if (!dragging_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      dragging_ = false;
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace Vorlane
