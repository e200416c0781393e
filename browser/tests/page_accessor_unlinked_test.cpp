// Without a link the accessor answers every method itself. Its table looks for the library
// where there is none: a single library call would end the test binary.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/DllCommandTable.h"
#include "browser/PageAccessor.h"
#include "platform/Loader.h"

namespace Vorlane {
namespace {

TEST(PageAccessorUnlinkedTest, EveryMethodGivesItsNoLinkResultWithoutALibraryCall) {
  Platform::Loader nowhere(BROV_EMPTY_LIBRARY_DIR);
  DllCommandTable table(nowhere);
  PageAccessor accessor(table);

  std::vector<ResourceRecord> resources(1, ResourceRecord{"kept", "", "", 1});
  std::vector<CookieRecord> cookies(1, CookieRecord{"kept", "", "", "", 0});
  EvalRecord eval;
  eval.textValue = "kept";
  int base64 = 5;
  const std::vector<TouchPoint> points(1);

  struct Case {
    const char* method;
    std::function<int()> call;
    int noLink;
  };
  const Case cases[] = {
      {"IsLinked", [&] { return accessor.IsLinked(); }, 0},
      {"Navigate", [&] { return accessor.Navigate("http://a.test/", ""); }, 0},
      {"Reload", [&] { return accessor.Reload(1); }, 0},
      {"GetResourceContent", [&] { return int(accessor.GetResourceContent("f", "u", base64).size()); }, 0},
      {"GetResourceList", [&] { return accessor.GetResourceList(resources); }, 0},
      {"IsLoading", [&] { return accessor.IsLoading(); }, 0},
      {"CaptureScreenshot", [&] { return int(accessor.CaptureScreenshot("png", 0, 1).size()); }, 0},
      {"UpdateFrame", [&] { return accessor.UpdateFrame(); }, 0},
      {"GetChildFrameCount", [&] { return accessor.GetChildFrameCount(); }, 0},
      {"GetExecutionContextId", [&] { return accessor.GetExecutionContextId("f"); }, -1},
      {"Evaluate", [&] { return accessor.Evaluate("1", 1, eval); }, 0},
      {"CanClearBrowserCache", [&] { return accessor.CanClearBrowserCache(); }, 0},
      {"ClearBrowserCache", [&] { return accessor.ClearBrowserCache(); }, 0},
      {"CanClearBrowserCookies", [&] { return accessor.CanClearBrowserCookies(); }, 0},
      {"ClearBrowserCookies", [&] { return accessor.ClearBrowserCookies(); }, 0},
      {"GetCookies", [&] { return accessor.GetCookies("", cookies); }, 0},
      {"SetCookie", [&] { return accessor.SetCookie("u", "n", "v", "d", "/", 0); }, 0},
      {"DeleteCookie", [&] { return accessor.DeleteCookie("u", "n"); }, 0},
      {"SetUserAgentOverride", [&] { return accessor.SetUserAgentOverride("ua"); }, 0},
      {"SetDeviceMetricsOverride",
       [&] { return accessor.SetDeviceMetricsOverride(1, 1, 1, 0, 1, 1, 1, 0, 0, 0, "", 0); }, 0},
      {"SetGeolocationOverride", [&] { return accessor.SetGeolocationOverride(1, 2, 3); }, 0},
      {"SetTouchEmulationEnabled", [&] { return accessor.SetTouchEmulationEnabled(1, ""); }, 0},
      {"SetCpuThrottlingRate", [&] { return accessor.SetCpuThrottlingRate(2); }, 0},
      {"DispatchKeyEvent", [&] { return accessor.DispatchKeyEvent("keyDown", 0, 65, 0, 0); }, 0},
      {"DispatchKeyText", [&] { return accessor.DispatchKeyText("char", 0, "a", 0, 0); }, 0},
      {"DispatchMouseEvent", [&] { return accessor.DispatchMouseEvent("mouseMoved", 1, 1, 0, "", 0, 0, 0); }, 0},
      {"DispatchTouchEvent", [&] { return accessor.DispatchTouchEvent("touchStart", points, 0); }, 0},
      {"DispatchMouseDeltaEvent",
       [&] { return accessor.DispatchMouseDeltaEvent("mouseWheel", 1, 1, "", 0.5, 0.5, 0, 0); }, 0},
      {"SynthesizePinchGesture", [&] { return accessor.SynthesizePinchGesture(1, 1, 2, 800, ""); }, 0},
      {"SynthesizeScrollGesture",
       [&] { return accessor.SynthesizeScrollGesture(1, 1, 0, 100, 0, 0, 1, 800, "", 1, 250); }, 0},
      {"SynthesizeTapGesture", [&] { return accessor.SynthesizeTapGesture(1, 1, 50, 1, ""); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.call(), c.noLink) << c.method;

  FrameRecord frame;
  frame.id = "stale";
  frame.contextId = 3;
  EXPECT_EQ(accessor.GetMainFrame(frame), 1);
  EXPECT_EQ(frame.id, "");
  EXPECT_EQ(frame.contextId, -1);
  frame.url = "stale";
  EXPECT_EQ(accessor.GetChildFrame(0, frame), 1);
  EXPECT_EQ(frame.url, "");
  accessor.Close();

  EXPECT_EQ(eval.textValue, "kept");
  EXPECT_EQ(resources[0].url, "kept");
  EXPECT_EQ(cookies[0].name, "kept");
  EXPECT_EQ(base64, 5);
  EXPECT_EQ(table.BoundRowCount(), 0) << "no row was ever called";
}

}  // namespace
}  // namespace Vorlane
