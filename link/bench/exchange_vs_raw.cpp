// Our library through its C interface, the floor (a minimal client on cpprestsdk alone, its best use)
// and a minimal raw Beast client, in rotated order, on one headless Chromium: per-command time, CPU and
// context switches at 1, 8 and 32 commands in flight on one link, and the time to open a link. Prints
// library/floor, floor/Beast and library/Beast. Run by hand:
//   build/link/bench/link_exchange_vs_raw [runs] [commands per caller] [ours|floor|raw]
// (the last one measures only one side, for a profiler).
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "link/bench/FloorDevToolsClient.h"
#include "link/bench/RawDevToolsClient.h"
#include "link/brovlink.h"
#include "tests/support/HeadlessChromium.h"

namespace {

using Orvane::Bench::FloorDevToolsClient;
using Orvane::Bench::RawDevToolsClient;
using Orvane::Testing::HeadlessChromium;
using Clock = std::chrono::steady_clock;

constexpr const char* kExpression = "1+1";
constexpr const char* kGroup = "bench";

struct Cost {
  double wallMicros = 0;  // per command
  double cpuMicros = 0;   // per command, every thread of this process (the browser is another)
  double switches = 0;    // voluntary context switches per command: the thread hand-offs
};

struct Usage {
  double cpuMicros;
  double switches;
};

Usage Now() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto micros = [](const timeval& t) { return t.tv_sec * 1e6 + t.tv_usec; };
  return {micros(usage.ru_utime) + micros(usage.ru_stime), double(usage.ru_nvcsw)};
}

// inFlight callers, each sending perCaller commands one after the other.
Cost Measure(int inFlight, int perCaller, const std::function<bool()>& command) {
  std::atomic<int> failures{0};
  const Usage before = Now();
  const auto start = Clock::now();
  std::vector<std::thread> callers;
  for (int c = 0; c < inFlight; ++c)
    callers.emplace_back([&] {
      for (int i = 0; i < perCaller; ++i)
        if (!command()) ++failures;
    });
  for (auto& caller : callers) caller.join();
  const double wall = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  const double commands = double(inFlight) * perCaller;
  if (failures) std::fprintf(stderr, "%d commands failed\n", failures.load());
  const Usage after = Now();
  return {wall / commands, (after.cpuMicros - before.cpuMicros) / commands,
          (after.switches - before.switches) / commands};
}

std::string EvaluateParams(int contextId) {
  return std::string(R"({"expression":")") + kExpression + R"(","objectGroup":")" + kGroup +
         R"(","includeCommandLineAPI":false,"silent":false,"contextId":)" + std::to_string(contextId) +
         R"(,"returnByValue":true,"generatePreview":false,"userGesture":false,"awaitPromise":false})";
}

int FirstContextId(chrome_page_link* link) {
  for (int i = 0; i < 500 && chrome_accessor_get_execution_contextid_count(link) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return chrome_struct_execution_contextid(chrome_accessor_get_execution_contextid(link, 0));
}

bool OurEvaluate(chrome_page_link* link, int contextId) {
  chrome_struct_eval_result* result = nullptr;
  const int ok = chrome_accessor_evaluate(link, kExpression, kGroup, 0, 0, contextId, 1, 0, 0, 0, &result);
  chrome_struct_eval_result_free(result);
  return ok == 1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Link open: our link start against raw connect plus the same four opening commands, alternating.
void MeasureOpen(const std::string& url, int times) {
  std::vector<double> ours, raw;
  for (int i = 0; i < times; ++i) {
    auto start = Clock::now();
    chrome_page_link* link = chrome_accessor_link_start2(url.c_str());
    ours.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    chrome_accessor_close(link);
    chrome_class_acccessor_free(link);

    start = Clock::now();
    {
      RawDevToolsClient client(url);
      client.Open();
      raw.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  }
  std::printf("  open           ours %8.1f us   raw %8.1f us   ratio %.2f\n", Median(ours), Median(raw),
              Median(ours) / Median(raw));
}

}  // namespace

struct Side {
  const char* name;
  std::function<bool()> command;
  Cost cost;
};

void PrintRatio(const char* label, const Cost& over, const Cost& under) {
  std::printf("    %-14s time %.2f  cpu %.2f  switches %4.1f / %4.1f\n", label, over.wallMicros / under.wallMicros,
              over.cpuMicros / under.cpuMicros, over.switches, under.switches);
}

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const int perCallerBase = argc > 2 ? std::atoi(argv[2]) : 2000;
  const std::string only = argc > 3 ? argv[3] : "";
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  auto& browser = HeadlessChromium::Shared();
  const std::string ourUrl = browser.OpenPage("about:blank").webSocketDebuggerUrl;
  const std::string floorUrl = browser.OpenPage("about:blank").webSocketDebuggerUrl;
  const std::string rawUrl = browser.OpenPage("about:blank").webSocketDebuggerUrl;
  const std::string openUrl = browser.OpenPage("about:blank").webSocketDebuggerUrl;

  chrome_page_link* link = chrome_accessor_link_start2(ourUrl.c_str());
  if (!link) {
    std::fprintf(stderr, "no link to the browser\n");
    return 1;
  }
  const int ourContext = FirstContextId(link);
  FloorDevToolsClient floor(floorUrl);
  RawDevToolsClient raw(rawUrl);
  if (!floor.Open() || !raw.Open()) return 1;
  for (int i = 0; i < 500 && (raw.ContextId() == 0 || floor.ContextId() == 0); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string floorParams = EvaluateParams(floor.ContextId());
  const std::string rawParams = EvaluateParams(raw.ContextId());

  Side sides[] = {{"ours", [&] { return OurEvaluate(link, ourContext); }, {}},
                  {"floor", [&] { return floor.Call("Runtime.evaluate", floorParams); }, {}},
                  {"raw", [&] { return raw.Call("Runtime.evaluate", rawParams); }, {}}};
  for (Side& side : sides)
    if (!only.empty() && only != side.name) side.command = nullptr;
  for (Side& side : sides)
    if (side.command) Measure(4, 200, side.command);  // warm up

  for (int run = 1; run <= runs; ++run) {
    std::printf("run %d\n", run);
    for (int inFlight : {1, 8, 32}) {
      const int perCaller = std::max(50, perCallerBase / inFlight * (inFlight == 1 ? 1 : 2));
      // Rotate which side goes first from run to run.
      for (int k = 0; k < 3; ++k) {
        Side& side = sides[(run + k) % 3];
        if (side.command) side.cost = Measure(inFlight, perCaller, side.command);
      }
      const Cost& o = sides[0].cost;
      const Cost& f = sides[1].cost;
      const Cost& r = sides[2].cost;
      std::printf(
          "  %2d in flight   us/command ours %6.1f floor %6.1f raw %6.1f   cpu us ours %6.1f floor %6.1f raw "
          "%6.1f\n",
          inFlight, o.wallMicros, f.wallMicros, r.wallMicros, o.cpuMicros, f.cpuMicros, r.cpuMicros);
      if (!only.empty()) continue;
      PrintRatio("library/floor", o, f);
      PrintRatio("floor/Beast", f, r);
      PrintRatio("library/Beast", o, r);
    }
    if (only.empty()) MeasureOpen(openUrl, 15);
  }
  chrome_accessor_close(link);
  chrome_class_acccessor_free(link);
  return 0;
}
