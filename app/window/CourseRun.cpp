#include "app/window/CourseRun.h"

#include <QAbstractButton>
#include <QWidget>

namespace Vorlane {

CourseRun::CourseRun(QWidget& window, CourseRunState& state)
    : controls_(window), walk_(state), chain_(controls_, walk_) {
  if (auto* start = window.findChild<QAbstractButton*>(QStringLiteral("开始循环"))) {
    click_ = QObject::connect(start, &QAbstractButton::clicked, start, [this] { chain_.OnStartStop(); });
  }
}

CourseRun::~CourseRun() { QObject::disconnect(click_); }

}  // namespace Vorlane
