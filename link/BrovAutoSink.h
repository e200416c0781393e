#pragma once

namespace Orvane {

// Reference counting interface shared by the counter and the link.
class BrovAutoSink {
 public:
  virtual void AddRef() = 0;
  virtual bool Release() = 0;
  virtual bool IsUnique() = 0;

 protected:
  ~BrovAutoSink() = default;
};

}  // namespace Orvane
