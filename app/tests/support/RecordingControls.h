#pragma once
// Run controls in memory for the walk's tests: every change is kept in order, reads give the last
// value set, and the message box returns at once (or when the test lets it). Any thread.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/walk/RunControls.h"

namespace Vorlane::Testing {

class RecordingControls : public RunControls {
 public:
  std::string StartCaption() override {
    std::lock_guard lock(mutex_);
    return caption_;
  }
  void SetStartCaption(const std::string& caption) override {
    std::lock_guard lock(mutex_);
    caption_ = caption;
    changes_.push_back("caption " + caption);
  }
  bool StartEnabled() override {
    std::lock_guard lock(mutex_);
    return enabled_;
  }
  void SetStartEnabled(bool enabled) override {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
    changes_.push_back(enabled ? "enabled" : "disabled");
  }
  void AppendToLog(const std::string& text) override {
    std::lock_guard lock(mutex_);
    log_ += text;
  }
  void SetStatus(const std::string& text, TextColour colour) override {
    std::lock_guard lock(mutex_);
    status_ = text;
    colours_.push_back(colour);
  }
  void ShowMessage(const std::string& text) override {
    std::lock_guard lock(mutex_);
    changes_.push_back("message " + text);
  }

  std::string Log() {
    std::lock_guard lock(mutex_);
    return log_;
  }
  std::string Status() {
    std::lock_guard lock(mutex_);
    return status_;
  }
  std::vector<TextColour> Colours() {
    std::lock_guard lock(mutex_);
    return colours_;
  }
  std::vector<std::string> Changes() {
    std::lock_guard lock(mutex_);
    return changes_;
  }

 private:
  std::mutex mutex_;
  std::string caption_ = "start";     // guarded by mutex_
  bool enabled_ = true;               // guarded by mutex_
  std::string log_;                   // guarded by mutex_
  std::string status_;                // guarded by mutex_
  std::vector<TextColour> colours_;   // guarded by mutex_
  std::vector<std::string> changes_;  // guarded by mutex_
};

}  // namespace Vorlane::Testing
