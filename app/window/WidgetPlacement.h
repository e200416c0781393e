#pragma once
// Names and places a freshly made control as a window's layout table gives it: the object name
// is the control's name, the geometry is relative to its container. Window thread only.
#include <QRect>
#include <QString>

namespace Vorlane {

template <typename Widget>
Widget* Place(Widget* widget, const char* name, QRect geometry) {
  widget->setObjectName(QString::fromUtf8(name));
  widget->setGeometry(geometry);
  return widget;
}

}  // namespace Vorlane
