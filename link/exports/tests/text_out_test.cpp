// Texts across the boundary in the charset of the caller's locale, against the real browser:
// a Chinese tab title under C.UTF-8 and under zh_CN.GBK, and a Chinese expression going in.
#include <string>

#include "link/exports/tests/ExportTestKit.h"
#include "link/tests/LinkTestKit.h"
#include "tests/support/HeadlessChromium.h"
#include "tests/support/ThreadLocale.h"

using namespace Orvane::Testing;

namespace {

// 中文标题 and an emoji, which GBK lacks.
constexpr char kTitleUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87\xE6\xA0\x87\xE9\xA2\x98 \xF0\x9F\x98\x80";
constexpr char kTitleGbk[] = "\xD6\xD0\xCE\xC4\xB1\xEA\xCC\xE2 ?";
constexpr char kZhongWenUtf8[] = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文
constexpr char kZhongWenGbk[] = "\xD6\xD0\xCE\xC4";

// The title of the tab with the given id as the exports hand it out; "<none>" until it shows.
std::string TabTitle(const std::string& id, int* out_len) {
  chrome_struct_tabs* tabs = chrome_get_tabs(HeadlessChromium::Shared().HostPort().c_str());
  std::string title = "<none>";
  for (int i = 0; i < chrome_struct_tabs_size(tabs); ++i) {
    int len = 0;
    if (TakeText(chrome_struct_tabs_id(tabs, i, &len)) == id)
      title = TakeText(chrome_struct_tabs_title(tabs, i, out_len));
  }
  chrome_struct_tabs_free(tabs);
  return title;
}

// The title once the page has its own, not its address.
std::string TitleOnceLoaded(const std::string& id, int* out_len) {
  std::string title;
  Eventually([&] {
    title = TabTitle(id, out_len);
    return title != "<none>" && title != "<null>" && title.find("127.0.0.1") == std::string::npos;
  });
  return title;
}

struct ChinesePage {
  ScriptedPeer site;
  HeadlessChromium::Target target;
  ChinesePage() {
    site.SetHttp("/zh.html", 200,
                 std::string("<!doctype html><meta charset=\"utf-8\"><title>") + kTitleUtf8 + "</title><p>zh</p>",
                 "text/html; charset=utf-8");
    target = HeadlessChromium::Shared().OpenPage("http://" + site.HostPort() + "/zh.html");
  }
  ~ChinesePage() { HeadlessChromium::Shared().ClosePage(target.id); }
};

// The id of the main frame's execution context, 0 when the link knows none.
int MainContext(chrome_page_link* link) {
  int len = 0;
  const std::string mainId = TakeText(chrome_struct_frame_id(chrome_accessor_get_main_frame(link), &len));
  for (int c = 0; c < chrome_accessor_get_execution_contextid_count(link); ++c) {
    chrome_struct_execution* context = chrome_accessor_get_execution_contextid(link, c);
    if (TakeText(chrome_struct_execution_frameid(context, &len)) == mainId)
      return chrome_struct_execution_contextid(context);
  }
  return 0;
}

// Evaluates expression in the page's main frame and returns the text value; "<failed>" when
// the evaluation failed.
std::string EvaluateText(chrome_page_link* link, const char* expression) {
  int contextId = 0;
  Eventually([&] { return (contextId = MainContext(link)) != 0; });
  chrome_struct_eval_result* result = nullptr;
  if (!chrome_accessor_evaluate(link, expression, "text", 0, 0, contextId, 1, 0, 0, 0, &result)) return "<failed>";
  int len = 0;
  const std::string text = TakeText(chrome_struct_eval_result_textvalue(result, &len));
  chrome_struct_eval_result_free(result);
  return text;
}

}  // namespace

TEST(TextOut, AChineseTitleUnderUtf8IsItsUtf8Bytes) {
  ThreadLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.Installed());
  ChinesePage page;
  int len = -1;
  EXPECT_EQ(TitleOnceLoaded(page.target.id, &len), kTitleUtf8);
  EXPECT_EQ(len, static_cast<int>(sizeof kTitleUtf8 - 1));
}

TEST(TextOut, AChineseTitleUnderGbkIsGbkWithQuestionMarksForWhatGbkLacks) {
  ThreadLocale locale("zh_CN.GBK");
  ASSERT_TRUE(locale.Installed()) << "the locale zh_CN.GBK is missing: scripts/setup.sh generates it";
  ChinesePage page;
  int len = -1;
  EXPECT_EQ(TitleOnceLoaded(page.target.id, &len), kTitleGbk);
  EXPECT_EQ(len, 10);  // bytes: four characters of two bytes, a space and one '?' for the emoji
}

TEST(TextIn, AChineseExpressionGoesInAndComesBackInTheCallersCharset) {
  ChinesePage page;
  struct Charset {
    const char* locale;
    const char* zhongwen;
  };
  for (const Charset& c : {Charset{"C.UTF-8", kZhongWenUtf8}, Charset{"zh_CN.GBK", kZhongWenGbk}}) {
    ThreadLocale locale(c.locale);
    ASSERT_TRUE(locale.Installed()) << c.locale;
    chrome_page_link* link = chrome_accessor_link_start2(page.target.webSocketDebuggerUrl.c_str());
    ASSERT_NE(link, nullptr) << c.locale;
    const std::string expression = std::string("'") + c.zhongwen + "' + '|' + '" + c.zhongwen + "'.length";
    EXPECT_EQ(EvaluateText(link, expression.c_str()), std::string(c.zhongwen) + "|2") << c.locale;
    chrome_accessor_close(link);
    chrome_class_acccessor_free(link);
  }
}
