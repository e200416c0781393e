// The command exchange's round trip on one link to a headless Chromium, from one caller and
// from several at once. Run by hand: build/link/bench/link_bench
#include <benchmark/benchmark.h>

#include "link/BrovLink.h"
#include "link/WireText.h"
#include "link/tests/LinkTestKit.h"
#include "tests/support/HeadlessChromium.h"

namespace {

using Orvane::BrovLink;
using Orvane::BrovLinkProbe;

BrovLink* SharedLink() {
  static BrovLink* link = [] {
    auto& browser = Orvane::Testing::HeadlessChromium::Shared();
    auto* made = new BrovLink(Orvane::FromWire(browser.OpenPage("about:blank").webSocketDebuggerUrl).c_str());
    made->Connect();
    return made;
  }();
  return link;
}

void EvaluateRoundTrip(benchmark::State& state) {
  BrovLink* link = SharedLink();
  if (!link->IsConnected()) {
    state.SkipWithError("no link to the browser");
    return;
  }
  web::json::value params = web::json::value::object();
  params["expression"] = web::json::value::string("1+1");
  for (auto _ : state) {
    if (BrovLinkProbe::RunCommand(*link, u"Runtime.evaluate", &params) != 1) state.SkipWithError("command failed");
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(EvaluateRoundTrip)->UseRealTime();
BENCHMARK(EvaluateRoundTrip)->Threads(8)->UseRealTime();

BENCHMARK_MAIN();
