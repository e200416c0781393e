// Runtime and page commands: the real browser for what it answers, the scripted peer for
// the exact messages and for replies a browser will not send.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "link/tests/runtime_links.h"

namespace {

using namespace CommandTests;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Matcher;
using testing::StartsWith;

// The text of the last frame sent for a method, from its "params" on (the link writes
// "params" last); "" when there is none. Raw text keeps the order of the keys.
std::string RawParams(const ScriptedPeer& peer, const std::string& method) {
  std::string found;
  for (const std::string& text : peer.ReceivedText())
    if (text.find("\"method\":\"" + method + "\"") != std::string::npos) found = text;
  const size_t at = found.find("\"params\":");
  return at == std::string::npos ? "" : found.substr(at + 9, found.size() - at - 10);
}

const chrome_struct_frame* ChildNamed(BrovLink& link, const std::u16string& name) {
  for (int i = 0; i < link.ChildFrameCount(); ++i)
    if (const chrome_struct_frame* frame = link.ChildFrame(i); frame && frame->name == name) return frame;
  return nullptr;
}

// ---- against the real browser ----

TEST(RuntimeInBrowser, EvaluationFillsExactlyTheFieldsOfItsResult) {
  struct Case {
    const char* expression;
    const char* type;
    const char* subtype;
    const char* className;
    Matcher<std::string> description;
    const char* textValue;
    double numberValue;
    int exception;
  };
  const Case cases[] = {
      {"'some ' + 'text'", "string", "", "", IsEmpty(), "some text", 0, 0},
      {"''", "string", "", "", IsEmpty(), "", 0, 0},
      {"6 * 7.5", "number", "", "", "45", "", 45, 0},
      {"throw new TypeError('bad value')", "object", "error", "TypeError", StartsWith("TypeError: bad value"), "", 0,
       1},
      {"({a: 1})", "object", "", "Object", "Object", "", 0, 0},
      {"[1, 2]", "object", "array", "Array", "Array(2)", "", 0, 0},
      {"undefined", "undefined", "", "", IsEmpty(), "", 0, 0},
      {"true", "boolean", "", "", IsEmpty(), "", 0, 0},
  };
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    chrome_struct_eval_result result;
    ASSERT_EQ(page.Evaluate(c.expression, page.MainContext(), result), 1);
    EXPECT_EQ(Utf8(result.type), c.type);
    EXPECT_EQ(Utf8(result.subtype), c.subtype);
    EXPECT_EQ(Utf8(result.className), c.className);
    EXPECT_THAT(Utf8(result.description), c.description);
    EXPECT_EQ(Utf8(result.textValue), c.textValue);
    EXPECT_EQ(result.numberValue, c.numberValue);
    EXPECT_EQ(result.exception, c.exception);
  }
}

TEST(RuntimeInBrowser, AChildFramesContextEvaluatesInThatFrame) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  const chrome_struct_frame* child = ChildNamed(*page.link, u"child");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parentId, page.link->MainFrame()->id);
  const int childContext = page.ContextOf(child->id);
  ASSERT_NE(childContext, 0);

  chrome_struct_eval_result result;
  ASSERT_EQ(page.Evaluate("where + ' ' + location.pathname", childContext, result), 1);
  EXPECT_EQ(Utf8(result.textValue), "child /child.html");
  EXPECT_EQ(page.TextOf("typeof where"), "undefined");
}

TEST(RuntimeInBrowser, NavigationAndReloadChangeThePage) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  const std::string referrer = page.Url("/main.html");
  ASSERT_EQ(page.link->Navigate(Utf16(page.Url("/second.html")).c_str(), Utf16(referrer).c_str()), 1);
  EXPECT_TRUE(page.WaitForText("document.title + ' ' + document.readyState", "second complete"));
  EXPECT_EQ(page.TextOf("document.referrer"), referrer);

  // A value set in the page is gone after the reload; the script given to the reload ran.
  EXPECT_EQ(page.TextOf("window.marker = 'set'"), "set");
  ASSERT_EQ(page.link->Reload(1, u"window.fromReload = 'ran'"), 1);
  EXPECT_TRUE(page.WaitForText("String(window.marker) + ' ' + String(window.fromReload)", "undefined ran"));
}

TEST(RuntimeInBrowser, ResourceContentComesAsTextOrAsBase64) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  const std::u16string mainId = page.link->MainFrame()->id;
  std::u16string content;
  int base64 = -1;
  ASSERT_EQ(page.link->GetResourceContent(mainId.c_str(), Utf16(page.Url("/main.html")).c_str(), content, base64), 1);
  EXPECT_THAT(Utf8(content), HasSubstr("<p>main page</p>"));
  EXPECT_EQ(base64, 0);

  ASSERT_EQ(page.link->GetResourceContent(mainId.c_str(), Utf16(page.Url("/main_pixel.png")).c_str(), content, base64),
            1);
  EXPECT_EQ(Utf8(content), kPixelBase64);  // handed on undecoded
  EXPECT_EQ(base64, 1);
}

TEST(RuntimeInBrowser, DocumentContentIsReplacedInAFrame) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  const chrome_struct_frame* child = ChildNamed(*page.link, u"child");
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(page.link->SetDocumentContent(child->id.c_str(), u"<p>replaced</p>"), 1);
  EXPECT_TRUE(page.WaitForText("document.querySelector('iframe').contentDocument.body.textContent", "replaced"));
  EXPECT_EQ(page.TextOf("document.body.querySelector('p').textContent"), "main page");
}

TEST(RuntimeInBrowser, AScreenshotIsBase64OfAPng) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  std::u16string data;
  ASSERT_EQ(page.link->CaptureScreenshot(u"png", 0, 1, data), 1);
  const std::vector<unsigned char> bytes = utility::conversions::from_base64(Utf8(data));
  const std::vector<unsigned char> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GE(bytes.size(), signature.size());
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
}

TEST(RuntimeInBrowser, TheFrameRefreshRebuildsTheFramesAndLeavesTheLoadingFlag) {
  BrowserPage page;
  ASSERT_TRUE(page.ConnectLoaded());
  ASSERT_TRUE(Eventually([&] { return page.link->IsLoading() == 0; }));
  EXPECT_EQ(page.link->ChildFrameCount(), 1);

  // A frame that starts loading raises the flag and empties the list; no load event of the
  // page follows, so only the refresh brings the frames back.
  EXPECT_EQ(page.TextOf("var f = document.createElement('iframe'); f.name = 'added'; f.src = '/second.html';"
                        "document.body.appendChild(f); 'added'"),
            "added");
  ASSERT_TRUE(Eventually([&] { return page.link->IsLoading() == 1; }));
  EXPECT_TRUE(page.WaitForText("document.querySelector('iframe[name=added]').contentDocument.title", "second"));
  ASSERT_EQ(page.link->UpdateFrame(), 1);
  EXPECT_NE(ChildNamed(*page.link, u"child"), nullptr);
  EXPECT_NE(ChildNamed(*page.link, u"added"), nullptr);
  EXPECT_EQ(page.link->ChildFrameCount(), 2);
  EXPECT_EQ(page.link->IsLoading(), 1);
}

// ---- against the scripted peer ----

TEST(RuntimeMessages, EvaluationSendsEveryKeyInOrder) {
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  chrome_struct_eval_result result;
  p.link->Evaluate(u"", u"", 0, 0, 0, 0, 0, 0, 0, &result);
  EXPECT_EQ(RawParams(p.peer, "Runtime.evaluate"),
            R"({"expression":"","objectGroup":"","includeCommandLineAPI":false,"silent":false,"contextId":0,)"
            R"("returnByValue":false,"generatePreview":false,"userGesture":false,"awaitPromise":false})");
  p.link->Evaluate(u"1+1", u"g", 2, -1, -7, 1, 1, 1, 1, &result);
  EXPECT_EQ(RawParams(p.peer, "Runtime.evaluate"),
            R"({"expression":"1+1","objectGroup":"g","includeCommandLineAPI":true,"silent":true,"contextId":-7,)"
            R"("returnByValue":true,"generatePreview":true,"userGesture":true,"awaitPromise":true})");
}

TEST(RuntimeMessages, KeysAreLeftOutOnlyWhereTheCommandSaysSo) {
  struct Case {
    const char* name;
    std::function<int(BrovLink&)> call;
    const char* method;
    const char* params;
  };
  std::u16string content, data;
  int base64 = 0;
  const Case cases[] = {
      {"release", [](BrovLink& l) { return l.ReleaseObjectGroup(u""); }, "Runtime.releaseObjectGroup",
       R"({"objectGroup":""})"},
      {"navigate, empty referrer", [](BrovLink& l) { return l.Navigate(u"http://x/", u""); }, "Page.navigate",
       R"({"url":"http://x/"})"},
      {"navigate, no referrer", [](BrovLink& l) { return l.Navigate(u"http://x/", nullptr); }, "Page.navigate",
       R"({"url":"http://x/"})"},
      {"navigate, referrer", [](BrovLink& l) { return l.Navigate(u"http://x/", u"http://r/"); }, "Page.navigate",
       R"({"url":"http://x/","referrer":"http://r/"})"},
      {"reload, no script", [](BrovLink& l) { return l.Reload(2, nullptr); }, "Page.reload", R"({"ignoreCache":true})"},
      {"reload, empty script", [](BrovLink& l) { return l.Reload(0, u""); }, "Page.reload",
       R"({"ignoreCache":false,"scriptToEvaluateOnLoad":""})"},
      {"content, no url", [&](BrovLink& l) { return l.GetResourceContent(u"F", nullptr, content, base64); },
       "Page.getResourceContent", R"({"frameId":"F"})"},
      {"content, url", [&](BrovLink& l) { return l.GetResourceContent(u"F", u"", content, base64); },
       "Page.getResourceContent", R"({"frameId":"F","url":""})"},
      {"document", [](BrovLink& l) { return l.SetDocumentContent(u"F", u""); }, "Page.setDocumentContent",
       R"({"frameId":"F","html":""})"},
      {"screenshot", [&](BrovLink& l) { return l.CaptureScreenshot(u"jpeg", 0, 0, data); }, "Page.captureScreenshot",
       R"({"format":"jpeg","quality":0,"fromSurface":false})"},
      {"screenshot, flags", [&](BrovLink& l) { return l.CaptureScreenshot(u"", -5, 3, data); },
       "Page.captureScreenshot", R"({"format":"","quality":-5,"fromSurface":true})"},
  };
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call(*p.link);
    EXPECT_EQ(RawParams(p.peer, c.method), c.params);
  }
  p.link->UpdateFrame();
  EXPECT_FALSE(p.Last("Page.getResourceTree").has_field("params"));
}

TEST(RuntimeMessages, AnErrorReplyFailsOnlyTheCommandsThatReadIt) {
  struct Case {
    const char* method;
    std::function<int(BrovLink&)> call;
    int result;
  };
  std::u16string content = u"before", data = u"before";
  int base64 = 7;
  chrome_struct_eval_result evaluated;
  const Case cases[] = {
      {"Runtime.evaluate", [&](BrovLink& l) { return l.Evaluate(u"1", u"", 0, 0, 0, 0, 0, 0, 0, &evaluated); }, 0},
      {"Page.getResourceContent", [&](BrovLink& l) { return l.GetResourceContent(u"F", u"u", content, base64); }, 0},
      {"Page.captureScreenshot", [&](BrovLink& l) { return l.CaptureScreenshot(u"png", 0, 0, data); }, 0},
      {"Page.getResourceTree", [](BrovLink& l) { return l.UpdateFrame(); }, 0},
      {"Runtime.releaseObjectGroup", [](BrovLink& l) { return l.ReleaseObjectGroup(u"g"); }, 1},
      {"Page.navigate", [](BrovLink& l) { return l.Navigate(u"http://x/", u""); }, 1},
      {"Page.reload", [](BrovLink& l) { return l.Reload(0, nullptr); }, 1},
      {"Page.setDocumentContent", [](BrovLink& l) { return l.SetDocumentContent(u"F", u"<p>"); }, 1},
  };
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    p.peer.AnswerError(c.method);
    EXPECT_EQ(c.call(*p.link), c.result);
  }
  EXPECT_EQ(Utf8(content), "before");
  EXPECT_EQ(base64, 7);
  EXPECT_EQ(Utf8(data), "before");
  EXPECT_THAT(p.link->MainFrame()->id, IsEmpty());  // the failed refresh had emptied the frames
}

TEST(RuntimeReplies, EachFieldOfTheResultIsReadOnItsOwn) {
  struct Case {
    const char* reply;  // the "result" member of the reply
    int result;
    chrome_struct_eval_result expected;
  };
  auto record = [](const char* description, const char* type, const char* subtype, const char* className,
                   const char* textValue, double numberValue, int exception) {
    chrome_struct_eval_result r;
    r.description = Utf16(description);
    r.type = Utf16(type);
    r.subtype = Utf16(subtype);
    r.className = Utf16(className);
    r.textValue = Utf16(textValue);
    r.numberValue = numberValue;
    r.exception = exception;
    return r;
  };
  const Case cases[] = {
      {R"({"result":{"type":"number","value":1.5,"description":"1.5"}})", 1,
       record("1.5", "number", "", "", "", 1.5, 0)},
      {R"({"result":{"type":"number","unserializableValue":"NaN","description":"NaN"}})", 1,
       record("NaN", "number", "", "", "", 0, 0)},
      {R"({"result":{"type":"number","value":"3"}})", 1, record("", "number", "", "", "", 0, 0)},
      {R"({"result":{"type":"string","value":5,"description":"d"}})", 1, record("d", "string", "", "", "", 0, 0)},
      {R"({"result":{"type":"String","value":"case matters"}})", 1, record("", "String", "", "", "", 0, 0)},
      {R"({"result":{"type":7,"value":"x","className":"C","subtype":"s","description":"d"}})", 1,
       record("d", "", "s", "C", "", 0, 0)},
      {R"({"result":{"className":5,"subtype":true,"type":"boolean","value":true,"description":[]}})", 1,
       record("", "boolean", "", "", "", 0, 0)},
      {R"({"result":{"type":"string","value":"thrown"},"exceptionDetails":{"text":"Uncaught"}})", 1,
       record("", "string", "", "", "thrown", 0, 1)},
      {R"({"result":{},"exceptionDetails":{}})", 1, record("", "", "", "", "", 0, 1)},
      {R"({"exceptionDetails":{}})", 0, {}},
      {R"({"result":5})", 0, {}},  // a remote object must be an object, whatever it holds
      {R"(5)", 0, {}},
  };
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    p.peer.Answer("Runtime.evaluate", value::parse(c.reply));
    chrome_struct_eval_result r;
    ASSERT_EQ(p.link->Evaluate(u"x", u"", 0, 0, 1, 0, 0, 0, 0, &r), c.result);
    if (c.result == 0) continue;  // the export discards the record
    EXPECT_EQ(Utf8(r.description), Utf8(c.expected.description));
    EXPECT_EQ(Utf8(r.type), Utf8(c.expected.type));
    EXPECT_EQ(Utf8(r.subtype), Utf8(c.expected.subtype));
    EXPECT_EQ(Utf8(r.className), Utf8(c.expected.className));
    EXPECT_EQ(Utf8(r.textValue), Utf8(c.expected.textValue));
    EXPECT_EQ(r.numberValue, c.expected.numberValue);
    EXPECT_EQ(r.exception, c.expected.exception);
  }
}

TEST(RuntimeReplies, ContentAndScreenshotNeedTheirMembers) {
  struct Case {
    const char* reply;
    int result;
    const char* content;
    int base64;
  };
  const Case contentCases[] = {
      {R"({"base64Encoded":true,"content":"QUJD"})", 1, "QUJD", 1},
      {R"({"base64Encoded":false,"content":""})", 1, "", 0},
      {R"({"content":"x"})", 0, "before", 7},
      {R"({"base64Encoded":"true","content":"x"})", 0, "before", 7},
      {R"({"base64Encoded":true})", 0, "before", 1},
      {R"({"base64Encoded":false,"content":5})", 0, "before", 0},
  };
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const Case& c : contentCases) {
    SCOPED_TRACE(c.reply);
    p.peer.Answer("Page.getResourceContent", value::parse(c.reply));
    std::u16string content = u"before";
    int base64 = 7;
    EXPECT_EQ(p.link->GetResourceContent(u"F", nullptr, content, base64), c.result);
    EXPECT_EQ(Utf8(content), c.content);
    EXPECT_EQ(base64, c.base64);
  }
  const Case screenshotCases[] = {
      {R"({"data":"iVBO"})", 1, "iVBO", 0},
      {R"({})", 0, "before", 0},
      {R"({"data":null})", 0, "before", 0},
  };
  for (const Case& c : screenshotCases) {
    SCOPED_TRACE(c.reply);
    p.peer.Answer("Page.captureScreenshot", value::parse(c.reply));
    std::u16string data = u"before";
    EXPECT_EQ(p.link->CaptureScreenshot(u"png", 50, 0, data), c.result);
    EXPECT_EQ(Utf8(data), c.content);
  }
}

TEST(RuntimeRefusals, ARefusedCallSendsNothingAndTakesNoId) {
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  const int lastId = p.LastId();
  const size_t sent = p.peer.ReceivedText().size();
  std::u16string data = u"before";
  EXPECT_EQ(p.link->SetDocumentContent(nullptr, u"<p>"), 0);
  EXPECT_EQ(p.link->SetDocumentContent(u"F", nullptr), 0);
  EXPECT_EQ(p.link->CaptureScreenshot(nullptr, 0, 0, data), 0);
  EXPECT_EQ(Utf8(data), "before");
  EXPECT_EQ(p.peer.ReceivedText().size(), sent);

  ASSERT_EQ(p.link->ReleaseObjectGroup(u"g"), 1);
  EXPECT_EQ(p.LastId(), lastId + 1);
}

// Every operation on a link that is not connected: each returns 0 and touches no output.
void ExpectAllRefused(BrovLink& link) {
  chrome_struct_eval_result result;
  result.description = u"before";
  std::u16string content = u"before", data = u"before";
  int base64 = 7;
  const chrome_struct_frame* main = link.MainFrame();
  EXPECT_EQ(link.Evaluate(u"1", u"", 0, 0, 0, 0, 0, 0, 0, &result), 0);
  EXPECT_EQ(link.ReleaseObjectGroup(u"g"), 0);
  EXPECT_EQ(link.Navigate(u"http://x/", u""), 0);
  EXPECT_EQ(link.Reload(0, nullptr), 0);
  EXPECT_EQ(link.GetResourceContent(u"F", nullptr, content, base64), 0);
  EXPECT_EQ(link.UpdateFrame(), 0);
  EXPECT_EQ(link.SetDocumentContent(u"F", u""), 0);
  EXPECT_EQ(link.CaptureScreenshot(u"png", 0, 0, data), 0);
  EXPECT_EQ(Utf8(result.description), "before");
  EXPECT_EQ(Utf8(content), "before");
  EXPECT_EQ(base64, 7);
  EXPECT_EQ(Utf8(data), "before");
  EXPECT_EQ(link.MainFrame(), main);
}

TEST(RuntimeRefusals, NothingRunsOnALinkThatIsNotConnected) {
  PeerLink p;
  ExpectAllRefused(*p.link);
  ASSERT_EQ(p.link->Connect(), 1);
  EXPECT_EQ(p.peer.Received().front().at("id").as_integer(), 1);  // the refused calls took no id

  p.link->Disconnect();
  const size_t sent = p.peer.ReceivedText().size();
  ExpectAllRefused(*p.link);
  EXPECT_EQ(p.peer.ReceivedText().size(), sent);
}

}  // namespace
