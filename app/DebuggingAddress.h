#pragma once
// Where the program meets the browser's DevTools endpoint: the fixed port 8888 on this machine.
// "run chrome" starts the browser with it, the walk and "刷新" list the tabs at it, and the tests
// start their browsers on it and read it from here. Constants only; the texts are checked at
// compile time to name kDebuggingPort.
#include <string>

namespace Vorlane {

inline constexpr int kDebuggingPort = 8888;
// The tab list's address, by the name the program has always given it.
inline constexpr char kDebuggingHost[] = "localhost:8888";
// The same endpoint by number, for callers that must not depend on how localhost resolves.
inline constexpr char kDebuggingLoopback[] = "127.0.0.1:8888";
// The browser's switch that opens the endpoint, and the command line "run chrome" gives it.
inline constexpr char kDebuggingPortSwitch[] = "--remote-debugging-port=8888";
inline constexpr char kBrowserCommandLine[] = "chrome.exe --remote-debugging-port=8888 about:blank";

namespace AddressCheck {

// Indexes rather than std::string_view::find or pointer tests, which the sanitizers' checks keep
// from constant evaluation.
constexpr bool StartsAt(const char* text, int at, const char* part) {
  for (int i = 0; part[i] != '\0'; ++i) {
    if (text[at + i] != part[i]) return false;
  }
  return true;
}

// Where part first starts in text; -1 when it does not occur.
constexpr int Find(const char* text, const char* part) {
  for (int at = 0; text[at] != '\0'; ++at) {
    if (StartsAt(text, at, part)) return at;
  }
  return -1;
}

// The decimal number right after the first marker in text; -1 when there is none.
constexpr int NumberAfter(const char* text, const char* marker) {
  const int at = Find(text, marker);
  if (at < 0) return -1;
  int number = -1;
  for (int i = at + static_cast<int>(std::char_traits<char>::length(marker)); text[i] >= '0' && text[i] <= '9'; ++i) {
    number = (number < 0 ? 0 : number * 10) + (text[i] - '0');
  }
  return number;
}

static_assert(NumberAfter(kDebuggingHost, ":") == kDebuggingPort);
static_assert(NumberAfter(kDebuggingLoopback, ":") == kDebuggingPort);
static_assert(NumberAfter(kDebuggingPortSwitch, "=") == kDebuggingPort);
static_assert(Find(kBrowserCommandLine, kDebuggingPortSwitch) >= 0);

}  // namespace AddressCheck
}  // namespace Vorlane
