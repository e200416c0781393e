#pragma once
// The shape of every export: a NULL handle gives the empty result (0, NULL or 0.0) without
// any other effect, and so does anything thrown on the way, since nothing may cross the C
// boundary (a failed allocation, or a text that cannot be converted, ends the call the same way).

namespace Orvane::Exports {

template <class Result, class Body>
Result Safely(Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return Result();
  }
}

template <class Result = void, class Handle, class Body>
Result Guarded(Handle* handle, Body&& body) noexcept {
  if (!handle) return Result();
  return Safely<Result>([&]() -> Result { return body(*handle); });
}

// Every required pointer is there.
template <class... Pointers>
bool Given(const Pointers*... pointers) {
  return ((pointers != nullptr) && ...);
}

}  // namespace Orvane::Exports
