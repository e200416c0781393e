#pragma once
// A button drawn from two pictures: the resting one, and the lit one while it is pressed or
// the mouse is over it. Owned by its parent widget like any Qt child. Window thread only.
#include <QAbstractButton>
#include <QPixmap>

namespace Vorlane {

class ImageButton : public QAbstractButton {
 public:
  ImageButton(QPixmap resting, QPixmap lit, QWidget* parent);

  const QPixmap& Resting() const { return resting_; }
  const QPixmap& Lit() const { return lit_; }
  bool ShowsLit() const { return isDown() || underMouse(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPixmap resting_;
  QPixmap lit_;
};

}  // namespace Vorlane
