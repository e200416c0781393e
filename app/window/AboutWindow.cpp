#include "app/window/AboutWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/window/QrCodePicture.h"
#include "app/window/WidgetPlacement.h"

namespace Vorlane {
namespace {

QLabel* Text(QWidget* parent, const char* name, QRect geometry, const char* caption) {
  return Place(new QLabel(QString::fromUtf8(caption), parent), name, geometry);
}

}  // namespace

AboutWindow::AboutWindow(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setModal(true);
  setWindowTitle(QString());
  QFrame* box = box_ = Place(new QFrame(this), "外形框1", QRect(0, 0, 368, 202));
  QLabel* picture = Place(new QLabel(box), "图片框1", QRect(0, 0, 168, 202));
  picture->setPixmap(QrCodePicture(kSupportText, picture->size()));
  Text(box, "标签1", QRect(208, 100, 120, 16), "程序免费但制作不易");
  Text(box, "标签5", QRect(178, 124, 184, 16), "不妨扫一扫左边支持一下(°ω°)");
  QPushButton* read = Place(new QPushButton(QString::fromUtf8("我已阅读"), box), "按钮1", QRect(232, 156, 80, 30));
  connect(read, &QPushButton::clicked, this, [this] { OnAboutRead(); });
  OnAboutCreated();
  move(50, 50);
}

void AboutWindow::OnAboutCreated() { resize(box_->size()); }

void AboutWindow::OnAboutRead() { accept(); }

}  // namespace Vorlane
