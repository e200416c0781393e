#pragma once
// A step host for the walk's tests that records, in one list and in order, every line logged,
// every pause (without waiting it) and every change of the controls. The start button begins
// disabled with the caption "stop", as a run's first step finds it. Any thread.
#include <mutex>
#include <string>
#include <vector>

#include "app/walk/RunControls.h"
#include "app/walk/StepHost.h"

namespace Vorlane::Testing {

class RecordingHost : public StepHost, public RunControls {
 public:
  void Log(const std::string& text) override { Add("log " + text); }
  void Delay(int milliseconds) override { Add("delay " + std::to_string(milliseconds)); }
  RunControls& Controls() override { return *this; }

  std::string StartCaption() override {
    std::lock_guard lock(mutex_);
    return caption_;
  }
  void SetStartCaption(const std::string& caption) override {
    Add("caption " + caption);
    std::lock_guard lock(mutex_);
    caption_ = caption;
  }
  bool StartEnabled() override {
    std::lock_guard lock(mutex_);
    return enabled_;
  }
  void SetStartEnabled(bool enabled) override {
    Add(enabled ? "enabled" : "disabled");
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
  }
  void AppendToLog(const std::string&) override {}
  void SetStatus(const std::string&, TextColour) override {}
  void ShowMessage(const std::string& text) override { Add("message " + text); }

  std::vector<std::string> Events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  void Add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }

  std::mutex mutex_;
  std::vector<std::string> events_;  // guarded by mutex_
  std::string caption_ = "stop";     // guarded by mutex_
  bool enabled_ = false;             // guarded by mutex_
};

}  // namespace Vorlane::Testing
