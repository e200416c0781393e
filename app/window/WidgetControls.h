#pragma once
// The run's controls on the main window's widgets: the start button "开始循环", the log box
// "编辑框1" and the status label "标签1", handed over by their real types. A control given as null
// is left out: its changes do nothing and its reads give the last value set.
//
// Ownership: made and destroyed on the window thread; it borrows the window and its widgets, which
// must outlive it (a widget that goes first is seen as null). Threads: every operation from any
// thread. Changes from another thread are queued to the window thread (in call order, after
// whatever it has queued before); the caption and enabled state a step thread reads are copies
// that the window thread updates when it sets them. The message box blocks the calling thread
// until the user has closed it.
#include <QPointer>
#include <mutex>
#include <string>

#include "app/walk/RunControls.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace Vorlane {

class MainWindow;

class WidgetControls : public RunControls {
 public:
  // window is the widgets' window, whose thread is the window thread.
  WidgetControls(QWidget& window, QAbstractButton* startButton, QPlainTextEdit* logBox, QLabel* statusLabel);
  explicit WidgetControls(MainWindow& window);  // the main window's three

  std::string StartCaption() override;
  void SetStartCaption(const std::string& caption) override;
  bool StartEnabled() override;
  void SetStartEnabled(bool enabled) override;
  void AppendToLog(const std::string& text) override;
  void SetStatus(const std::string& text, TextColour colour) override;
  void ShowMessage(const std::string& text) override;

 private:
  template <class Change>
  void OnWindowThread(Change change);

  QWidget* window_;  // outlives this object; its thread is the window thread
  // The window thread's; they go null with their widgets.
  QPointer<QAbstractButton> startButton_;
  QPointer<QPlainTextEdit> logBox_;
  QPointer<QLabel> statusLabel_;

  std::mutex copyMutex_;
  std::string caption_;  // guarded by copyMutex_
  bool enabled_ = true;  // guarded by copyMutex_
};

}  // namespace Vorlane
