#pragma once
// The main window's controls as a run sees them: the start button (caption and enabled state),
// the log box, the status label and the message box. The program's implementation works on the
// window's widgets (WidgetControls); tests bring their own, so the walk runs without a window.
//
// Threads: every operation may be called from any thread. A change made from another thread
// than the window thread is handed to the window thread and carried out there in call order; a
// read gives the value the window thread last set. Nothing throws and nothing reports failure.
#include <string>

namespace Vorlane {

struct TextColour {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const TextColour&, const TextColour&) = default;
};
inline constexpr TextColour kRedText{255, 0, 0};
inline constexpr TextColour kBlackText{0, 0, 0};

class RunControls {
 public:
  virtual ~RunControls() = default;

  virtual std::string StartCaption() = 0;
  virtual void SetStartCaption(const std::string& caption) = 0;
  virtual bool StartEnabled() = 0;
  virtual void SetStartEnabled(bool enabled) = 0;
  // Adds text at the end of the log box's text, caret moved there and scrolled into view.
  virtual void AppendToLog(const std::string& text) = 0;
  virtual void SetStatus(const std::string& text, TextColour colour) = 0;  // the status label
  // A modal box with an OK button and the default title; returns once the user has closed it.
  virtual void ShowMessage(const std::string& text) = 0;
};

}  // namespace Vorlane
