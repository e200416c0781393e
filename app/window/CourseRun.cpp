#include "app/window/CourseRun.h"

#include <QPushButton>

namespace Vorlane {

CourseRun::CourseRun(MainWindow& window, CourseRunState& state)
    : controls_(window), walk_(state), chain_(controls_, walk_) {
  QPushButton* start = window.Controls().start;
  click_ = QObject::connect(start, &QAbstractButton::clicked, start, [this] { chain_.OnStartStop(); });
}

CourseRun::~CourseRun() { QObject::disconnect(click_); }

}  // namespace Vorlane
