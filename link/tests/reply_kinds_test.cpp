// Every command that reads its reply checks the kind of each member it reads: a member of
// another JSON kind fails the command (0) exactly as a missing one does, on the scripted peer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "link/tests/runtime_links.h"

namespace {

using namespace CommandTests;

struct Case {
  const char* method;
  const char* result;  // the reply's "result" member, as sent
  std::function<int(BrovLink&)> call;
};

int Evaluate(BrovLink& link) {
  chrome_struct_eval_result result;
  return link.Evaluate(u"1", u"", 0, 0, 0, 0, 0, 0, 0, &result);
}
int Content(BrovLink& link) {
  std::u16string content;
  int base64 = 0;
  return link.GetResourceContent(u"F", nullptr, content, base64);
}
int Screenshot(BrovLink& link) {
  std::u16string data;
  return link.CaptureScreenshot(u"png", 0, 0, data);
}
int AllCookies(BrovLink& link) {
  chrome_struct_cookies list;
  return link.GetAllCookies(list);
}
int Cookies(BrovLink& link) {
  chrome_struct_cookies list;
  return link.GetCookies(u"http://x/", list);
}
int Resources(BrovLink& link) {
  chrome_struct_resource_list list;
  return link.GetResourceList(list);
}
int UpdateFrame(BrovLink& link) { return link.UpdateFrame(); }
int CanEmulate(BrovLink& link) { return link.CanEmulate(); }
int CanClearCache(BrovLink& link) { return link.CanClearBrowserCache(); }

const char* const kFrame = R"("frame":{"id":"M","loaderId":"L","mimeType":"text/html","url":"http://x/"})";

std::string Tree(const std::string& members) { return R"({"frameTree":{)" + members + "}}"; }

// Each case's reply scripted in turn on one link, and the command's result; a bad reply fails
// its command, not the link.
template <size_t N>
void ExpectEachGives(const Case (&cases)[N], int expected) {
  PeerLink p;
  ASSERT_EQ(p.link->Connect(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.result);
    p.peer.Answer(c.method, value::parse(c.result));
    EXPECT_EQ(c.call(*p.link), expected);
  }
  EXPECT_EQ(p.link->IsConnected(), 1);
}

TEST(ReplyKinds, AMemberOfAnotherKindFailsAsAMissingOneWould) {
  const std::string treeChildrenObject = Tree(std::string(kFrame) + R"(,"childFrames":{})");
  const std::string treeChildrenText = Tree(std::string(kFrame) + R"(,"childFrames":"none")");
  const Case cases[] = {
      {"Runtime.evaluate", "7", Evaluate},
      {"Runtime.evaluate", R"({"result":7})", Evaluate},
      {"Runtime.evaluate", R"({"result":"text"})", Evaluate},
      {"Runtime.evaluate", R"({"result":[{"type":"number"}]})", Evaluate},
      {"Runtime.evaluate", R"({"result":null})", Evaluate},
      {"Runtime.evaluate", R"({"result":{"type":"number","value":1},"exceptionDetails":"thrown"})", Evaluate},
      {"Runtime.evaluate", R"({"result":{"type":"number","value":1},"exceptionDetails":true})", Evaluate},
      {"Runtime.evaluate", R"({"result":{"type":"number","value":1},"exceptionDetails":null})", Evaluate},
      {"Page.getResourceContent", R"([{"base64Encoded":false,"content":"x"}])", Content},
      {"Page.getResourceContent", R"("content")", Content},
      {"Page.captureScreenshot", R"(["iVBO"])", Screenshot},
      {"Page.captureScreenshot", R"({"data":[]})", Screenshot},
      {"Emulation.canEmulate", R"([true])", CanEmulate},
      {"Emulation.canEmulate", R"({"result":1})", CanEmulate},
      {"Network.canClearBrowserCache", R"(true)", CanClearCache},
      {"Network.getAllCookies", R"({"cookies":{}})", AllCookies},
      {"Network.getAllCookies", R"({"cookies":5})", AllCookies},
      {"Network.getAllCookies", R"([])", AllCookies},
      {"Network.getCookies", R"({"cookies":[7]})", Cookies},
      {"Network.getCookies", R"("cookies")", Cookies},
      {"Page.getResourceTree", R"({"frameTree":5})", Resources},
      {"Page.getResourceTree", R"({"frameTree":"tree"})", Resources},
      {"Page.getResourceTree", R"({"frameTree":{"resources":5}})", Resources},
      {"Page.getResourceTree", R"({"frameTree":{"resources":[[]]}})", Resources},
      {"Page.getResourceTree", R"({"frameTree":5})", UpdateFrame},
      {"Page.getResourceTree", R"({"frameTree":[{}]})", UpdateFrame},
      {"Page.getResourceTree", R"({"frameTree":{"frame":"M"}})", UpdateFrame},
      {"Page.getResourceTree", treeChildrenObject.c_str(), UpdateFrame},
      {"Page.getResourceTree", treeChildrenText.c_str(), UpdateFrame},
      {"Page.getResourceTree", R"([])", UpdateFrame},
  };
  ExpectEachGives(cases, 0);
}

// The same reads with every member of its own kind succeed, so the failures above are the kinds'.
TEST(ReplyKinds, TheSameRepliesWithMembersOfTheirKindSucceed) {
  const std::string tree = Tree(std::string(kFrame) + R"(,"childFrames":[],"resources":[])");
  const Case cases[] = {
      {"Runtime.evaluate", R"({"result":{"type":"number","value":1}})", Evaluate},
      {"Runtime.evaluate", R"({"result":{},"exceptionDetails":{"text":"Uncaught"}})", Evaluate},
      {"Page.getResourceContent", R"({"base64Encoded":false,"content":"x"})", Content},
      {"Page.captureScreenshot", R"({"data":"iVBO"})", Screenshot},
      {"Emulation.canEmulate", R"({"result":true})", CanEmulate},
      {"Network.canClearBrowserCache", R"({"result":true})", CanClearCache},
      {"Network.getAllCookies", R"({"cookies":[]})", AllCookies},
      {"Network.getCookies", R"({"cookies":null})", Cookies},
      {"Page.getResourceTree", tree.c_str(), Resources},
      {"Page.getResourceTree", tree.c_str(), UpdateFrame},
  };
  ExpectEachGives(cases, 1);
}

}  // namespace
