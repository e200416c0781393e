// Runtime and page commands: evaluation, object groups, navigation, documents, screenshots.
#include <memory>
#include <string>

#include "link/BrovLink.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/Guard.h"
#include "link/exports/TextIn.h"
#include "platform/AnsiText.h"

using namespace Orvane::Exports;
using Orvane::BrovLink;

BROV_EXPORT int chrome_accessor_evaluate(chrome_page_link* link, const char* expression, const char* objectGroup,
                                         int includeCommandLineAPI, int silent, int contextId, int returnByValue,
                                         int generatePreview, int userGesture, int awaitPromise,
                                         chrome_struct_eval_result** out) {
  return Guarded<int>(link, [&](BrovLink& l) {
    if (!Given(expression, objectGroup, out)) return 0;
    *out = nullptr;
    const LongText script(expression);
    const ShortText group(objectGroup);
    // A record that a failed evaluation had partly filled is never seen.
    auto result = std::make_unique<chrome_struct_eval_result>();
    if (!l.Evaluate(script.Text(), group.Text(), includeCommandLineAPI, silent, contextId, returnByValue,
                    generatePreview, userGesture, awaitPromise, result.get())) {
      return 0;
    }
    *out = result.release();
    return 1;
  });
}

BROV_EXPORT int chrome_accessor_release_group_name(chrome_page_link* link, const char* objectGroup) {
  return Guarded<int>(
      link, [&](BrovLink& l) { return Given(objectGroup) ? l.ReleaseObjectGroup(ShortText(objectGroup).Text()) : 0; });
}

BROV_EXPORT int chrome_accessor_navigate(chrome_page_link* link, const char* url, const char* referrer) {
  return Guarded<int>(link, [&](BrovLink& l) {
    return Given(url) ? l.Navigate(ShortText(url).Text(), OptionalText(referrer).Text()) : 0;
  });
}

BROV_EXPORT int chrome_accessor_reload(chrome_page_link* link, int ignoreCache, const char* scriptToEvaluateOnLoad) {
  return Guarded<int>(link, [&](BrovLink& l) {
    const LongText script(scriptToEvaluateOnLoad);
    return l.Reload(ignoreCache, scriptToEvaluateOnLoad ? script.Text() : kEmptyText);
  });
}

BROV_EXPORT char* chrome_accessor_get_resource_content(chrome_page_link* link, const char* frameId, const char* url,
                                                       int* base64Encoded, int* out_len) {
  return Guarded<char*>(link, [&](BrovLink& l) -> char* {
    if (!Given(frameId, url, base64Encoded)) return nullptr;
    std::u16string content;
    if (!l.GetResourceContent(ShortText(frameId).Text(), ShortText(url).Text(), content, *base64Encoded)) {
      return nullptr;
    }
    return Platform::CopyTextOut(content, out_len);
  });
}

BROV_EXPORT int chrome_accessor_set_document_content(chrome_page_link* link, const char* frameId, const char* html) {
  return Guarded<int>(link, [&](BrovLink& l) {
    return Given(frameId, html) ? l.SetDocumentContent(ShortText(frameId).Text(), LongText(html).Text()) : 0;
  });
}

BROV_EXPORT char* chrome_accessor_capture_screenshot(chrome_page_link* link, const char* format, int quality,
                                                     int fromSurface, int* out_len) {
  return Guarded<char*>(link, [&](BrovLink& l) -> char* {
    if (!Given(out_len)) return nullptr;
    std::u16string data;
    if (!l.CaptureScreenshot(ShortText(format).Text(), quality, fromSurface, data)) return nullptr;
    return Platform::CopyTextOut(data, out_len);
  });
}
