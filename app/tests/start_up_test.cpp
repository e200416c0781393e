// The start routine without a usable window system, and the program-wide values it makes and
// frees.
#include <iconv.h>

#include <string>

#include <gtest/gtest.h>

#include "app/ProgramValues.h"
#include "support/ChildRun.h"

namespace Vorlane {
namespace {

using Testing::EnvironmentChanges;
using Testing::RunChild;

constexpr char kMessageUtf8[] = "载入启动窗口失败";

std::string Gbk(const std::string& utf8) {
  iconv_t convert = iconv_open("GBK", "UTF-8");
  std::string in = utf8, out(64, '\0');
  char* inPointer = in.data();
  char* outPointer = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  iconv(convert, &inPointer, &inLeft, &outPointer, &outLeft);
  iconv_close(convert);
  out.resize(out.size() - outLeft);
  return out;
}

struct NoWindowCase {
  const char* what;
  EnvironmentChanges changes;
  std::string expectedMessage;
};

// Each case takes away the display or the plugin Qt would open, in a locale whose charset the
// message must come in.
TEST(StartUp, WithoutAUsableWindowSystemSaysSoInTheLocalesCharsetAndEndsWithStatus1) {
  const EnvironmentChanges noDisplay = {{"DISPLAY", std::nullopt},
                                        {"WAYLAND_DISPLAY", std::nullopt},
                                        {"QT_QPA_PLATFORM", std::nullopt},
                                        {"XDG_SESSION_TYPE", std::nullopt},
                                        {"LC_ALL", "C.UTF-8"}};
  auto with = [&](EnvironmentChanges changes, const char* name, std::optional<std::string> value) {
    changes[name] = std::move(value);
    return changes;
  };
  const NoWindowCase cases[] = {
      {"no display, default platform", noDisplay, kMessageUtf8},
      {"no display, xcb named", with(noDisplay, "QT_QPA_PLATFORM", "xcb"), kMessageUtf8},
      {"display that does not answer", with(noDisplay, "DISPLAY", ":97531"), kMessageUtf8},
      {"no such platform plugin", with(noDisplay, "QT_QPA_PLATFORM", "nosuchplatform"), kMessageUtf8},
      {"plugin list without a usable entry", with(noDisplay, "QT_QPA_PLATFORM", "nosuchplatform;xcb"), kMessageUtf8},
      {"GBK locale", with(noDisplay, "LC_ALL", "zh_CN.GBK"), Gbk(kMessageUtf8)},
  };
  for (const NoWindowCase& c : cases) {
    const auto outcome = RunChild({VORLANE_PROGRAM}, c.changes);
    EXPECT_EQ(outcome.status, 1) << c.what << ": " << outcome.standardError;
    EXPECT_NE(outcome.standardError.find(c.expectedMessage + "\n"), std::string::npos)
        << c.what << ": " << outcome.standardError;
  }
}

TEST(StartUp, APlatformOnTheCommandLineWinsOverTheEnvironment) {
  // offscreen would open; the named plugin does not exist.
  const auto outcome = RunChild({VORLANE_PROGRAM, "-platform", "nosuchplatform"},
                                {{"QT_QPA_PLATFORM", "offscreen"}, {"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.standardError.find(kMessageUtf8), std::string::npos);
}

TEST(ProgramValues, StartValuesInPlace) {
  CourseRunState state;
  state.frames.top.contextId = 7;
  state.browserPath = "old";
  state.sameTitleCount = 3;
  CreateInOrder(state);
  EXPECT_NE(state.tabList, nullptr);
  ASSERT_NE(state.pageList, nullptr);
  EXPECT_TRUE(state.pageList->empty());
  EXPECT_NE(state.coursePage, nullptr);
  ASSERT_NE(state.currentPage, nullptr);
  EXPECT_EQ(state.currentPage->GetId(), "");
  for (const FrameRecord* frame : {&state.frames.top, &state.frames.content, &state.frames.video}) {
    EXPECT_EQ(frame->contextId, 0);
    EXPECT_EQ(frame->id + frame->name + frame->url + frame->mimeType + frame->parentId, "");
  }
  EXPECT_EQ(state.browserPath + state.browserArgs + state.skipTitle + state.lessonTitle, "");
  EXPECT_EQ(state.testSkipped + state.rateSet + state.sameTitleCount, 0);
}

TEST(ProgramValues, FreeInOrderLeavesNothingAndMayRunTwice) {
  CourseRunState state;
  CreateInOrder(state);
  state.pageList->resize(3);
  state.browserPath = "/usr/bin/chromium";
  state.frames.video.url = "video.html";
  FreeInOrder(state);
  FreeInOrder(state);
  EXPECT_EQ(state.tabList, nullptr);
  EXPECT_EQ(state.pageList, nullptr);
  EXPECT_EQ(state.coursePage, nullptr);
  EXPECT_EQ(state.currentPage, nullptr);
  EXPECT_EQ(state.browserPath.capacity(), std::string().capacity());
  EXPECT_EQ(state.frames.video.url, "");
}

}  // namespace
}  // namespace Vorlane
