// Evaluation results, cookies and resources, read in place.
#include "link/Records.h"
#include "link/brovlink.h"
#include "link/exports/Export.h"
#include "link/exports/RecordAccess.h"

using namespace Orvane::Exports;

using Result = chrome_struct_eval_result;
using Cookie = chrome_struct_cookie;
using Resource = chrome_struct_resource;

BROV_EXPORT char* chrome_struct_eval_result_desc(Result* r, int* out_len) {
  return FieldOut(r, &Result::description, out_len);
}
BROV_EXPORT char* chrome_struct_eval_result_type(Result* r, int* out_len) {
  return FieldOut(r, &Result::type, out_len);
}
BROV_EXPORT char* chrome_struct_eval_result_subtype(Result* r, int* out_len) {
  return FieldOut(r, &Result::subtype, out_len);
}
BROV_EXPORT char* chrome_struct_eval_result_classname(Result* r, int* out_len) {
  return FieldOut(r, &Result::className, out_len);
}
BROV_EXPORT char* chrome_struct_eval_result_textvalue(Result* r, int* out_len) {
  return FieldOut(r, &Result::textValue, out_len);
}
BROV_EXPORT double chrome_struct_eval_result_numbervalue(Result* r) { return FieldOf(r, &Result::numberValue); }
BROV_EXPORT int chrome_struct_eval_result_exception(Result* r) { return FieldOf(r, &Result::exception); }
BROV_EXPORT void chrome_struct_eval_result_free(Result* r) { delete r; }

BROV_EXPORT int chrome_struct_cookies_size(chrome_struct_cookies* list) { return SizeOf(list); }
BROV_EXPORT Cookie* chrome_struct_cookies_index(chrome_struct_cookies* list, unsigned int index) {
  return ItemAt(list, index);
}
BROV_EXPORT void chrome_struct_cookies_free(chrome_struct_cookies* list) { delete list; }
BROV_EXPORT char* chrome_struct_cookie_name(Cookie* c, int* out_len) { return FieldOut(c, &Cookie::name, out_len); }
BROV_EXPORT char* chrome_struct_cookie_value(Cookie* c, int* out_len) { return FieldOut(c, &Cookie::value, out_len); }
BROV_EXPORT char* chrome_struct_cookie_domain(Cookie* c, int* out_len) { return FieldOut(c, &Cookie::domain, out_len); }
BROV_EXPORT char* chrome_struct_cookie_path(Cookie* c, int* out_len) { return FieldOut(c, &Cookie::path, out_len); }
BROV_EXPORT int chrome_struct_cookie_httponly(Cookie* c) { return FieldOf(c, &Cookie::httpOnly); }
BROV_EXPORT int chrome_struct_cookie_secure(Cookie* c) { return FieldOf(c, &Cookie::secure); }

BROV_EXPORT int chrome_struct_resource_size(chrome_struct_resource_list* list) { return SizeOf(list); }
BROV_EXPORT Resource* chrome_struct_resource_index(chrome_struct_resource_list* list, unsigned int index) {
  return ItemAt(list, index);
}
BROV_EXPORT void chrome_struct_resource_free(chrome_struct_resource_list* list) { delete list; }
BROV_EXPORT char* chrome_struct_resource_url(Resource* r, int* out_len) { return FieldOut(r, &Resource::url, out_len); }
BROV_EXPORT char* chrome_struct_resource_type(Resource* r, int* out_len) {
  return FieldOut(r, &Resource::type, out_len);
}
BROV_EXPORT char* chrome_struct_resource_mimetype(Resource* r, int* out_len) {
  return FieldOut(r, &Resource::mimeType, out_len);
}
BROV_EXPORT int chrome_struct_resource_content_size(Resource* r) {
  return static_cast<int>(FieldOf(r, &Resource::contentSize));
}
