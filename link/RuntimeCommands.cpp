// Runtime and page commands of the link: evaluation, navigation, resources, frames, screenshots.
#include "link/BrovLink.h"
#include "link/Json.h"
#include "link/ReplyRecords.h"

namespace Orvane {
using web::json::value;

int BrovLink::Evaluate(const char16_t* expression, const char16_t* objectGroup, int includeCommandLineAPI, int silent,
                       int contextId, int returnByValue, int generatePreview, int userGesture, int awaitPromise,
                       chrome_struct_eval_result* result) {
  if (!result) return 0;
  value params = Json::Object();
  params["expression"] = Json::Text(expression);
  params["objectGroup"] = Json::Text(objectGroup);
  params["includeCommandLineAPI"] = Json::Flag(includeCommandLineAPI);
  params["silent"] = Json::Flag(silent);
  params["contextId"] = Json::Integer(contextId);
  params["returnByValue"] = Json::Flag(returnByValue);
  params["generatePreview"] = Json::Flag(generatePreview);
  params["userGesture"] = Json::Flag(userGesture);
  params["awaitPromise"] = Json::Flag(awaitPromise);
  return RunCommand(u"Runtime.evaluate", &params,
                    [result](const value& reply) { return ReadEvaluation(reply, *result); });
}

int BrovLink::ReleaseObjectGroup(const char16_t* objectGroup) {
  value params = Json::Object();
  params["objectGroup"] = Json::Text(objectGroup);
  return RunCommand(u"Runtime.releaseObjectGroup", &params);
}

int BrovLink::Navigate(const char16_t* url, const char16_t* referrer) {
  value params = Json::Object();
  params["url"] = Json::Text(url);
  if (referrer && *referrer) params["referrer"] = Json::Text(referrer);
  return RunCommand(u"Page.navigate", &params);
}

int BrovLink::Reload(int ignoreCache, const char16_t* scriptToEvaluateOnLoad) {
  value params = Json::Object();
  params["ignoreCache"] = Json::Flag(ignoreCache);
  if (scriptToEvaluateOnLoad) params["scriptToEvaluateOnLoad"] = Json::Text(scriptToEvaluateOnLoad);
  return RunCommand(u"Page.reload", &params);
}

int BrovLink::GetResourceContent(const char16_t* frameId, const char16_t* url, std::u16string& content,
                                 int& base64Encoded) {
  value params = Json::Object();
  params["frameId"] = Json::Text(frameId);
  if (url) params["url"] = Json::Text(url);
  return RunCommand(u"Page.getResourceContent", &params, [&](const value& reply) {
    const value& outcome = Json::ObjectOf(reply, "result");
    base64Encoded = Json::FlagOf(outcome, "base64Encoded") ? 1 : 0;
    content = Json::TextOf(outcome, "content");
    return 1;
  });
}

int BrovLink::UpdateFrame() {
  if (!IsConnected()) return 0;
  try {
    // The parse takes the page-state lock, so it never overlaps the event-side rewrites.
    ParseFrameTree(GetResourceTreeAsync().get());
    return 1;
  } catch (const std::exception&) {
    return 0;
  }
}

int BrovLink::SetDocumentContent(const char16_t* frameId, const char16_t* html) {
  if (!IsConnected() || !frameId || !html) return 0;
  value params = Json::Object();
  params["frameId"] = Json::Text(frameId);
  params["html"] = Json::Text(html);
  return RunCommand(u"Page.setDocumentContent", &params);
}

int BrovLink::CaptureScreenshot(const char16_t* format, int quality, int fromSurface, std::u16string& data) {
  if (!IsConnected() || !format) return 0;
  value params = Json::Object();
  params["format"] = Json::Text(format);
  params["quality"] = Json::Integer(quality);
  params["fromSurface"] = Json::Flag(fromSurface);
  return RunCommand(u"Page.captureScreenshot", &params, [&](const value& reply) {
    data = Json::TextOf(Json::ObjectOf(reply, "result"), "data");
    return 1;
  });
}

}  // namespace Orvane
