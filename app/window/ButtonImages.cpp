#include "app/window/ButtonImages.h"

#include <QColor>
#include <QPainter>
#include <QPen>

namespace Vorlane {
namespace {

// A lit button gets a filled background, so the two forms differ in more than the stroke.
QPixmap Background(QSize size, ButtonLook look, QColor lit) {
  QPixmap image(size);
  image.fill(look == ButtonLook::kLit ? lit : QColor(Qt::transparent));
  return image;
}

QPen Stroke(ButtonLook look) {
  QPen pen(look == ButtonLook::kLit ? QColor(Qt::white) : QColor(80, 80, 80));
  pen.setWidth(2);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

}  // namespace

QPixmap MinimiseImage(QSize size, ButtonLook look) {
  QPixmap image = Background(size, look, QColor(70, 130, 200));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Stroke(look));
  const int y = size.height() / 2 + 3;
  painter.drawLine(size.width() / 2 - 5, y, size.width() / 2 + 5, y);
  return image;
}

QPixmap CloseImage(QSize size, ButtonLook look) {
  QPixmap image = Background(size, look, QColor(220, 60, 50));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Stroke(look));
  const QPoint centre(size.width() / 2, size.height() / 2);
  painter.drawLine(centre + QPoint(-5, -5), centre + QPoint(5, 5));
  painter.drawLine(centre + QPoint(-5, 5), centre + QPoint(5, -5));
  return image;
}

}  // namespace Vorlane
