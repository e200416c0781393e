// Page state kept from events and frame-tree replies, on a link that never connected.
#include <gtest/gtest.h>

#include "link/BrovLink.h"
#include "link/WireText.h"
#include "link/tests/LinkTestKit.h"

using Orvane::BrovLink;
using Orvane::BrovLinkProbe;
using web::json::value;

namespace {

// A link and the two steps that feed its page state, reached through the probe.
struct LinkHolder {
  BrovLink* link = new BrovLink(u"ws://127.0.0.1:1/devtools/page/x");
  ~LinkHolder() { link->Release(); }
  void ParseFrameTree(const value& reply) { BrovLinkProbe::ParseFrameTree(*link, reply); }
  void DispatchEvent(const value& message) { BrovLinkProbe::DispatchEvent(*link, message); }
};

value Parse(const char* text) { return value::parse(text); }

std::string Utf8(const std::u16string& text) { return Orvane::ToWire(text); }

std::vector<std::string> ChildIds(BrovLink& link) {
  std::vector<std::string> ids;
  for (int i = 0; i < link.ChildFrameCount(); ++i) ids.push_back(Utf8(link.ChildFrame(i)->id));
  return ids;
}

std::vector<int> ContextIds(BrovLink& link) {
  std::vector<int> ids;
  for (int i = 0; i < link.ExecutionContextCount(); ++i) ids.push_back(link.ExecutionContext(i)->contextId);
  return ids;
}

std::string Frame(const char* id, const char* extra = R"("name":"n",)") {
  return std::string(R"({"frame":{"id":")") + id + R"(","loaderId":"L","mimeType":"text/html",)" + extra +
         R"("url":"http://x/)" + id + R"("})";
}

value Created(int id, const char* frame, const char* method = "Runtime.executionContextCreated") {
  return Parse((std::string(R"({"method":")") + method + R"(","params":{"context":{"id":)" + std::to_string(id) +
                R"(,"auxData":{"frameId":")" + frame + R"("}}}})")
                   .c_str());
}

value Destroyed(int id) {
  return Parse(
      (R"({"method":"Runtime.executionContextDestroyed","params":{"executionContextId":)" + std::to_string(id) + "}}")
          .c_str());
}

}  // namespace

TEST(FrameTree, ChildFramesComeInPostOrderAndTheMainFrameIsFilled) {
  LinkHolder h;
  const std::string a1 = Frame("A1") + "}";
  const std::string a = Frame("A") + R"(,"childFrames":[)" + a1 + "]}";
  const std::string b = Frame("B", "") + "}";  // no name: missing with later siblings
  const std::string c = Frame("C") + "}";
  const std::string reply =
      R"({"id":3,"result":{"frameTree":{"frame":{"id":"M","loaderId":"LM","mimeType":"text/html","url":"http://x/"},"childFrames":[)" +
      a + "," + b + "," + c + "]}}}";
  h.ParseFrameTree(Parse(reply.c_str()));

  EXPECT_EQ(ChildIds(*h.link), (std::vector<std::string>{"A1", "A"}));
  const chrome_struct_frame* main = h.link->MainFrame();
  EXPECT_EQ(Utf8(main->id), "M");
  EXPECT_EQ(Utf8(main->loaderId), "LM");
  EXPECT_EQ(Utf8(main->mimeType), "text/html");
  EXPECT_EQ(Utf8(main->url), "http://x/");
  EXPECT_TRUE(main->name.empty());
  EXPECT_TRUE(main->parentId.empty());
}

TEST(FrameTree, ParentIdIsOptionalAndRootWithoutChildrenStillFillsTheMainFrame) {
  LinkHolder h;
  h.ParseFrameTree(
      Parse(R"({"result":{"frameTree":{"frame":{"id":"M","loaderId":"L","mimeType":"m","url":"u"},"childFrames":[)"
            R"({"frame":{"id":"K","parentId":"M","loaderId":"L","mimeType":"m","name":"","url":"u"}},)"
            R"({"frame":{"id":"P","loaderId":"L","mimeType":"m","name":"","url":"u"}}]}}})"));
  ASSERT_EQ(h.link->ChildFrameCount(), 2);
  EXPECT_EQ(Utf8(h.link->ChildFrame(0)->parentId), "M");
  EXPECT_TRUE(h.link->ChildFrame(1)->parentId.empty());

  h.ParseFrameTree(Parse(R"({"result":{"frameTree":{"frame":{"id":"N","loaderId":"L","mimeType":"m","url":"u"}}}})"));
  EXPECT_EQ(h.link->ChildFrameCount(), 0);
  EXPECT_EQ(Utf8(h.link->MainFrame()->id), "N");
}

TEST(FrameTree, AMemberOfAnotherKindFailsItsFrameOrLevelAsAMissingOneWould) {
  struct Case {
    const char* name;
    std::string childFrames;  // the root's "childFrames" array
    std::vector<std::string> ids;
  };
  const std::string good = Frame("G") + "}";
  const Case cases[] = {
      {"parentId a number", "[" + good + "," + Frame("P", R"("name":"n","parentId":7,)") + "}," + good + "]", {"G"}},
      {"parentId null", "[" + good + "," + Frame("P", R"("name":"n","parentId":null,)") + "}]", {"G"}},
      {"frame not an object", R"([{"frame":"X"},)" + good + "]", {}},
      {"a child's childFrames an object", "[" + good + "," + Frame("A") + R"(,"childFrames":{}},)" + good + "]", {"G"}},
      {"an element not an object", "[" + good + R"(,7,)" + good + "]", {"G"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinkHolder h;
    const std::string reply = R"({"result":{"frameTree":{"frame":{"id":"M","loaderId":"L","mimeType":"m","url":"u"},)"
                              R"("childFrames":)" +
                              c.childFrames + "}}}";
    h.ParseFrameTree(Parse(reply.c_str()));
    EXPECT_EQ(ChildIds(*h.link), c.ids);
    EXPECT_EQ(Utf8(h.link->MainFrame()->id), "M");
  }
}

TEST(FrameTree, MissingTreeThrowsAndLeavesWhatTheParseWrote) {
  LinkHolder h;
  h.ParseFrameTree(Parse(R"({"result":{"frameTree":{"frame":{"id":"M","loaderId":"L","mimeType":"m","url":"u"}}}})"));
  EXPECT_THROW(h.ParseFrameTree(Parse(R"({"error":{"code":-1}})")), std::exception);
  EXPECT_TRUE(h.link->MainFrame()->id.empty());
}

TEST(FrameTree, AHeldRecordStaysReadableAfterTheNextParse) {
  LinkHolder h;
  const char* tree =
      R"({"result":{"frameTree":{"frame":{"id":"M","loaderId":"L","mimeType":"m","url":"u"},"childFrames":[{"frame":{"id":"K","loaderId":"L","mimeType":"m","name":"n","url":"u"}}]}}})";
  h.ParseFrameTree(Parse(tree));
  const chrome_struct_frame* heldMain = h.link->MainFrame();
  const chrome_struct_frame* heldChild = h.link->ChildFrame(0);
  h.ParseFrameTree(Parse(tree));
  h.DispatchEvent(Parse(R"({"method":"Page.frameStartedLoading","params":{"frameId":"K"}})"));
  EXPECT_EQ(Utf8(heldMain->id), "M");
  EXPECT_EQ(Utf8(heldChild->id), "K");
  EXPECT_EQ(h.link->ChildFrame(0), nullptr);
}

TEST(Events, ContextsAreAddedRemovedAndClearedWhateverTheLetterCase) {
  LinkHolder h;
  h.DispatchEvent(Created(1, "F1"));
  h.DispatchEvent(Created(2, "F2", "runtime.executioncontextcreated"));
  h.DispatchEvent(Created(1, "F3"));
  EXPECT_EQ(ContextIds(*h.link), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(Utf8(h.link->ExecutionContext(1)->frameId), "F2");

  h.DispatchEvent(Parse(R"({"method":"RUNTIME.EXECUTIONCONTEXTDESTROYED","params":{"executionContextId":1}})"));
  EXPECT_EQ(ContextIds(*h.link), (std::vector<int>{2, 1}));
  h.DispatchEvent(Parse(R"({"method":"Runtime.executionContextDestroyed","params":{"executionContextId":9}})"));
  EXPECT_EQ(ContextIds(*h.link), (std::vector<int>{2, 1}));

  h.DispatchEvent(Parse(R"({"method":"Runtime.executionContextsCleared","params":{}})"));
  EXPECT_EQ(h.link->ExecutionContextCount(), 0);
}

TEST(Events, StartedLoadingRaisesTheFlagAndEmptiesChildFramesOnly) {
  LinkHolder h;
  h.ParseFrameTree(Parse(
      R"({"result":{"frameTree":{"frame":{"id":"M","loaderId":"L","mimeType":"m","url":"u"},"childFrames":[{"frame":{"id":"K","loaderId":"L","mimeType":"m","name":"n","url":"u"}}]}}})"));
  h.DispatchEvent(Parse(R"({"method":"page.framestartedloading","params":{"frameId":"K"}})"));
  EXPECT_EQ(h.link->IsLoading(), 1);
  EXPECT_EQ(h.link->ChildFrameCount(), 0);
  EXPECT_EQ(Utf8(h.link->MainFrame()->id), "M");
  // An update parse refills the frames and leaves the flag.
  h.ParseFrameTree(Parse(R"({"result":{"frameTree":{"frame":{"id":"M","loaderId":"L","mimeType":"m","url":"u"}}}})"));
  EXPECT_EQ(h.link->IsLoading(), 1);
}

TEST(Events, MalformedEventsFailAndOthersChangeNothing) {
  LinkHolder h;
  const char* failing[] = {
      R"({"id":7,"result":{}})",
      R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":1}}})",
      R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":"1","auxData":{"frameId":"F"}}}})",
      R"({"method":"Runtime.executionContextDestroyed","params":{}})",
      R"([1,2])",
      R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":1.5,"auxData":{"frameId":"F"}}}})",
      R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":4294967297,"auxData":{"frameId":"F"}}}})",
      R"({"method":"Runtime.executionContextCreated","params":{"context":{"id":1,"auxData":"F"}}})",
      R"({"method":"Runtime.executionContextCreated","params":[{"context":{"id":1,"auxData":{"frameId":"F"}}}]})",
      R"({"method":"Runtime.executionContextDestroyed","params":{"executionContextId":true}})",
      R"({"method":"Runtime.executionContextDestroyed","params":{"executionContextId":2.5}})",
      R"({"method":7})",
  };
  for (const char* message : failing) EXPECT_THROW(h.DispatchEvent(Parse(message)), std::exception) << message;
  h.DispatchEvent(Parse(R"({"method":"Page.frameStoppedLoading","params":{"frameId":"K"}})"));
  EXPECT_EQ(h.link->IsLoading(), 0);
  EXPECT_EQ(h.link->ExecutionContextCount(), 0);
}

// A long-lived link keeps only the newest thousand records of each kind that it has dropped.
TEST(Archive, DroppedFramesAndContextsAreBoundedWhileAHeldOneOutlivesManyChanges) {
  LinkHolder h;
  const char* tree =
      R"({"result":{"frameTree":{"frame":{"id":"M","loaderId":"L","mimeType":"m","url":"u"},"childFrames":[)"
      R"({"frame":{"id":"K","loaderId":"L","mimeType":"m","name":"n","url":"u"}},)"
      R"({"frame":{"id":"J","loaderId":"L","mimeType":"m","name":"n","url":"u"}}]}}})";
  h.ParseFrameTree(Parse(tree));
  h.DispatchEvent(Created(1, "M"));
  const chrome_struct_frame* heldChild = h.link->ChildFrame(0);
  const chrome_struct_execution* heldContext = h.link->ExecutionContext(0);
  for (int load = 0; load < 100; ++load) {
    h.DispatchEvent(Parse(R"({"method":"Page.frameStartedLoading","params":{"frameId":"M"}})"));
    h.ParseFrameTree(Parse(tree));
  }
  for (int id = 2; id < 500; ++id) {
    h.DispatchEvent(Created(id, "M"));
    h.DispatchEvent(Destroyed(id - 1));
  }
  EXPECT_EQ(Utf8(heldChild->id), "K");  // 300 frames and 499 contexts dropped since
  EXPECT_EQ(heldContext->contextId, 1);

  for (int load = 0; load < 5000; ++load) h.ParseFrameTree(Parse(tree));
  for (int id = 500; id < 5000; ++id) {
    h.DispatchEvent(Created(id, "M"));
    h.DispatchEvent(Parse(R"({"method":"Runtime.executionContextsCleared","params":{}})"));
  }
  EXPECT_EQ(BrovLinkProbe::Frames(*h.link), std::make_pair(size_t{3}, size_t{1000}));  // main and two children
  EXPECT_EQ(BrovLinkProbe::Contexts(*h.link), std::make_pair(size_t{0}, size_t{1000}));
}
