#pragma once
// The about window: a modal box without a title at 50, 50 that shows our QR-code picture and
// asks the user to scan it to support the program; "我已阅读" closes it. Made and run by
// MainWindow::OnAbout on the stack; window thread only. The controls carry their layout names
// (外形框1, 图片框1, 标签1, 标签5, 按钮1) as object names.
#include <QDialog>

class QFrame;

namespace Vorlane {

class AboutWindow : public QDialog {
 public:
  explicit AboutWindow(QWidget* owner);

  void OnAboutCreated();  // the window takes the size of its shape box, 368 x 202
  void OnAboutRead();     // closes the window

 private:
  QFrame* box_ = nullptr;  // 外形框1, a child of the window
};

}  // namespace Vorlane
