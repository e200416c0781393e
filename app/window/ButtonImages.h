#pragma once
// The pictures of the title bar's two image buttons, drawn here with QPainter: a bar for minimise
// and a cross for close, each in a resting and a lit form (pressed or under the mouse). Window
// thread only; none fails.
#include <QPixmap>
#include <QSize>

namespace Vorlane {

enum class ButtonLook { kResting, kLit };

QPixmap MinimiseImage(QSize size, ButtonLook look);
QPixmap CloseImage(QSize size, ButtonLook look);

}  // namespace Vorlane
