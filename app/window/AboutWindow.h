#pragma once
// The about window: a modal box without a title at 50, 50 that shows our QR-code picture and
// asks the user to scan it to support the program; "我已阅读" closes it. Made and run by
// MainWindow::OnAbout on the stack; window thread only. Controls are found by their names
// (外形框1, 图片框1, 标签1, 标签5, 按钮1).
#include <QDialog>

namespace Vorlane {

class AboutWindow : public QDialog {
 public:
  explicit AboutWindow(QWidget* owner);

  void OnAboutCreated();  // the window takes the size of its shape box, 368 x 202
  void OnAboutRead();     // closes the window
};

}  // namespace Vorlane
