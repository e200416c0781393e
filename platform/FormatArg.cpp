#include "platform/FormatArg.h"

#include <cmath>
#include <limits>

namespace Platform {
namespace {

int64_t Truncated(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

}  // namespace

int64_t FormatArg::Signed() const {
  if (kind_ == Kind::kReal) return Truncated(real_);
  if (bytes_ == sizeof(int32_t)) return static_cast<int32_t>(static_cast<uint32_t>(bits_));
  return static_cast<int64_t>(bits_);
}

uint64_t FormatArg::Unsigned() const {
  if (kind_ == Kind::kReal) return static_cast<uint64_t>(Truncated(real_));
  if (bytes_ == sizeof(uint32_t)) return static_cast<uint32_t>(bits_);
  return bits_;
}

double FormatArg::Real() const {
  if (kind_ == Kind::kReal) return real_;
  return signed_ ? static_cast<double>(Signed()) : static_cast<double>(Unsigned());
}

}  // namespace Platform
