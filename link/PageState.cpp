#include <algorithm>

#include "link/BrovLink.h"
#include "link/Json.h"
#include "link/WireText.h"

namespace Orvane {

using web::json::value;

chrome_struct_frame* BrovLink::KeepFrame(chrome_struct_frame frame) { return frameArchive.Keep(std::move(frame)); }

void BrovLink::DispatchEvent(const value& message) {
  const std::string method = Json::Member(message, "method").as_string();
  if (EqualsIgnoringCase(method, "Runtime.executionContextCreated")) {
    const value& context = Json::ObjectOf(Json::ObjectOf(message, "params"), "context");
    chrome_struct_execution record;
    record.contextId = Json::IntegerOf(context, "id");
    record.frameId = Json::TextOf(Json::ObjectOf(context, "auxData"), "frameId");
    std::lock_guard<std::mutex> guard(stateMutex);
    executionContexts.push_back(contextArchive.Keep(std::move(record)));
    // Also retires what a clear elsewhere (the session opening's) dropped; nothing to do as a rule.
    contextArchive.Retire(executionContexts);
  } else if (EqualsIgnoringCase(method, "Runtime.executionContextDestroyed")) {
    const int32_t id = Json::IntegerOf(Json::ObjectOf(message, "params"), "executionContextId");
    std::lock_guard<std::mutex> guard(stateMutex);
    const auto found = std::find_if(executionContexts.begin(), executionContexts.end(),
                                    [id](const chrome_struct_execution* c) { return c->contextId == id; });
    if (found != executionContexts.end()) executionContexts.erase(found);
    contextArchive.Retire(executionContexts);
  } else if (EqualsIgnoringCase(method, "Runtime.executionContextsCleared")) {
    std::lock_guard<std::mutex> guard(stateMutex);
    executionContexts.clear();
    contextArchive.Retire(executionContexts);
  } else if (EqualsIgnoringCase(method, "Page.loadEventFired")) {
    {
      std::lock_guard<std::mutex> guard(stateMutex);
      childFrames.clear();
      frameArchive.Retire(childFrames, mainFrame);
    }
    RefreshFramesAfterLoad();
  } else if (EqualsIgnoringCase(method, "Page.frameStartedLoading")) {
    std::lock_guard<std::mutex> guard(stateMutex);
    loading = 1;
    childFrames.clear();
    frameArchive.Retire(childFrames, mainFrame);
  }
}

void BrovLink::RefreshFramesAfterLoad() {
  AddRef();  // the continuation may run after every other reference is gone
  GetResourceTreeAsync().then([this](pplx::task<value> reply) {
    try {
      ParseFrameTree(reply.get());
      loading = 0;
    } catch (const std::exception&) {
      // No waiter: the frames stay as far as the parse got and the flag keeps its value.
    }
    Release();
  });
}

void BrovLink::ParseFrameTree(const value& reply) {
  std::lock_guard<std::mutex> guard(stateMutex);
  childFrames.clear();
  // A fresh record: one a caller still holds is never rewritten under it.
  chrome_struct_frame* main = KeepFrame({});
  mainFrame = main;
  frameArchive.Retire(childFrames, mainFrame);
  const value& root = Json::ObjectOf(Json::ObjectOf(reply, "result"), "frameTree");
  ParseChildFrames(root);
  const value& frame = Json::ObjectOf(root, "frame");
  main->id = Json::TextOf(frame, "id");
  main->loaderId = Json::TextOf(frame, "loaderId");
  main->mimeType = Json::TextOf(frame, "mimeType");
  main->url = Json::TextOf(frame, "url");
}

// A "childFrames" of another kind than an array fails the node as a bad element would: the walk
// of the level above stops there, and a root node with it fails the whole parse.
void BrovLink::ParseChildFrames(const value& node) {
  const value* children = Json::OptionalOf(node, "childFrames", value::Array);
  if (!children) return;
  try {
    for (const value& element : children->as_array()) {
      ParseChildFrames(element);
      ParseFrame(Json::ObjectOf(element, "frame"));
    }
  } catch (const std::exception&) {
    // Stops this level only; the frames appended so far stay.
  }
}

void BrovLink::ParseFrame(const value& frame) {
  chrome_struct_frame record;
  record.id = Json::TextOf(frame, "id");
  record.loaderId = Json::TextOf(frame, "loaderId");
  record.mimeType = Json::TextOf(frame, "mimeType");
  record.name = Json::TextOf(frame, "name");
  if (Json::OptionalOf(frame, "parentId", value::String)) record.parentId = Json::TextOf(frame, "parentId");
  record.url = Json::TextOf(frame, "url");
  childFrames.push_back(KeepFrame(std::move(record)));
}

chrome_struct_frame* BrovLink::MainFrame() {
  std::lock_guard<std::mutex> guard(stateMutex);
  return mainFrame;
}

int BrovLink::ChildFrameCount() {
  std::lock_guard<std::mutex> guard(stateMutex);
  return static_cast<int>(childFrames.size());
}

chrome_struct_frame* BrovLink::ChildFrame(int index) {
  std::lock_guard<std::mutex> guard(stateMutex);
  if (index < 0 || static_cast<size_t>(index) >= childFrames.size()) return nullptr;
  return childFrames[index];
}

int BrovLink::ExecutionContextCount() {
  std::lock_guard<std::mutex> guard(stateMutex);
  return static_cast<int>(executionContexts.size());
}

chrome_struct_execution* BrovLink::ExecutionContext(int index) {
  std::lock_guard<std::mutex> guard(stateMutex);
  if (index < 0 || static_cast<size_t>(index) >= executionContexts.size()) return nullptr;
  return executionContexts[index];
}

}  // namespace Orvane
