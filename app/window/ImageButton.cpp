#include "app/window/ImageButton.h"

#include <utility>

#include <QPainter>

namespace Vorlane {

ImageButton::ImageButton(QPixmap resting, QPixmap lit, QWidget* parent)
    : QAbstractButton(parent), resting_(std::move(resting)), lit_(std::move(lit)) {
  setCursor(Qt::PointingHandCursor);
}

void ImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(rect(), ShowsLit() ? lit_ : resting_);
}

// The look follows the mouse, which QAbstractButton does not repaint for on its own.
void ImageButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  update();
}

void ImageButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  update();
}

}  // namespace Vorlane
