#pragma once
// The timed wait of the program's steps: returns once the given time has passed on the monotonic
// clock. Called on the window thread it keeps Qt's events flowing meanwhile (a nested event loop
// that a precise timer ends), so the window stays responsive; on any other thread it simply
// sleeps, as such a thread has no events to process.
//
// Threads: any thread. A zero or negative time returns at once. Events that arrive during the
// wait never shorten it: the loop runs again until the deadline has passed. Nothing throws.
#include <cstdint>

namespace Platform {

void TimerWait(int64_t microseconds);

}  // namespace Platform
