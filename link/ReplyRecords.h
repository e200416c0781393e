#pragma once
// The records built from what the browser sends back: evaluation results, cookies and resources from
// DevTools replies, tabs from the /json/list and /json/new bodies. Internal to the library; the
// commands and the target discovery call these, and so do the fuzz harnesses, so both run one copy.
//
// Free functions over a parsed value; the caller owns the records and lists it passes in. Any thread.
// Failure: a missing member, or one of another kind, throws web::json::json_exception (from Json.h)
// where a function says it is required; what was appended before the throw stays appended.
#include <cpprest/json.h>

#include <cstdint>

#include "link/Records.h"

namespace Orvane {

// The reply to "Runtime.evaluate": "result" and its "result" (the remote object) are required; each
// field of the remote object stands alone, so one that is missing or of another kind keeps its value.
int ReadEvaluation(const web::json::value& reply, chrome_struct_eval_result& result);

// "result" -> "cookies", each element with its six members required. A reply without "result" (the
// browser's error reply) gives no elements. Appends to list; 1 after the last element.
int ReadCookies(const web::json::value& reply, chrome_struct_cookies& list);

// "result" -> "frameTree" -> "resources" of the top frame only, each element's four members required.
// Absent levels count as null, which gives no elements. Appends to list; 1 after the last element.
int ReadResources(const web::json::value& reply, chrome_struct_resource_list& list);

// A resource's "contentSize": an integer keeps its low 32 bits; a number with a fraction or an
// exponent is truncated toward zero and then wrapped the same way; infinity gives 0.
uint32_t ContentSizeOf(const web::json::value& element);

// The /json/list body, an array; each element's five texts required. A target without
// "webSocketDebuggerUrl" (one that has a DevTools client already) gets the URL built from hostPort
// and its id. devtoolsFrontendUrl stays empty. Appends to list; 1 after the last element.
int ReadTabList(const web::json::value& body, const char16_t* hostPort, chrome_struct_tabs& list);

// The /json/new body, one object whose seven texts are all required, written into tab in record order.
int ReadNewTab(const web::json::value& body, chrome_struct_tab& tab);

}  // namespace Orvane
