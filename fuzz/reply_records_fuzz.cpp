// The typed JSON readers and the record builders of the DevTools replies (evaluation results, cookies,
// resources), fed with whatever a received message parses to.
#include <cpprest/json.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "fuzz/FuzzKit.h"
#include "link/Json.h"
#include "link/ReplyRecords.h"
#include "link/WireText.h"

namespace {

namespace Json = Orvane::Json;
using web::json::value;

// Runs read and tells whether it threw; a throw of anything but a JSON error is itself a finding.
template <class Read>
bool Succeeds(Read&& read) {
  try {
    read();
    return true;
  } catch (const web::json::json_exception&) {
    return false;
  }
}

const value* Find(const value& object, const char* key) {
  return object.is_object() && object.has_field(key) ? &object.at(key) : nullptr;
}

bool IsKind(const value* member, value::value_type kind) { return member && member->type() == kind; }

std::u16string TextOrNothing(const value& object, const char* key) {
  const value* member = Find(object, key);
  return IsKind(member, value::String) ? Orvane::FromWire(member->as_string()) : u"";
}

// Each typed read of one key succeeds exactly when the member is there with its kind, and gives it.
void TypedReadsOfOneKey(const value& object, const char* key) {
  const value* member = Find(object, key);
  std::u16string text;
  FUZZ_CHECK(Succeeds([&] { Json::Member(object, key); }) == (member != nullptr));
  FUZZ_CHECK(Succeeds([&] { text = Json::TextOf(object, key); }) == IsKind(member, value::String));
  if (IsKind(member, value::String)) FUZZ_CHECK(text == Orvane::FromWire(member->as_string()));
  std::u16string tried = u"before";
  FUZZ_CHECK(Json::TryTextOf(object, key, tried) == IsKind(member, value::String));
  FUZZ_CHECK(tried == (IsKind(member, value::String) ? text : u"before"));
  FUZZ_CHECK(Succeeds([&] { Json::FlagOf(object, key); }) == IsKind(member, value::Boolean));
  FUZZ_CHECK(Succeeds([&] { Json::ObjectOf(object, key); }) == IsKind(member, value::Object));
  int32_t integer = 0;
  const bool whole = IsKind(member, value::Number) && member->as_number().is_int32();
  FUZZ_CHECK(Succeeds([&] { integer = Json::IntegerOf(object, key); }) == whole);
  if (whole) FUZZ_CHECK(static_cast<double>(integer) == member->as_double());
  for (const value::value_type kind : {value::String, value::Object, value::Array, value::Number}) {
    const value* optional = nullptr;
    const bool read = Succeeds([&] { optional = Json::OptionalOf(object, key, kind); });
    FUZZ_CHECK(read == (object.is_object() && (!member || member->type() == kind)));
    if (read) FUZZ_CHECK(optional == member);
  }
  const value* lenient = nullptr;
  const bool walked = Succeeds([&] { lenient = &Json::MemberOrNull(object, key); });
  FUZZ_CHECK(walked == (object.is_null() || object.is_object()));
  if (!walked) return;
  FUZZ_CHECK(member ? lenient == member : lenient->is_null());
  size_t count = 0;
  const bool listed = Succeeds([&] { count = Json::ElementsOf(*lenient).size(); });
  FUZZ_CHECK(listed == (lenient->is_null() || lenient->is_array()));
  if (listed) FUZZ_CHECK(count == (lenient->is_null() ? 0 : lenient->size()));
}

// The readers on the keys the builders ask for and on the object's own keys, down a few levels.
void TypedReads(const value& node, int depth) {
  for (const char* key : {"result", "id", "value", "cookies", "frameTree", "resources", "contentSize"}) {
    TypedReadsOfOneKey(node, key);
  }
  if (depth == 0) return;
  if (node.is_object()) {
    for (const auto& field : node.as_object()) {
      TypedReadsOfOneKey(node, field.first.c_str());
      TypedReads(field.second, depth - 1);
    }
  } else if (node.is_array()) {
    for (const value& element : node.as_array()) TypedReads(element, depth - 1);
  }
}

// The remote object's texts each stand alone; the value is read only for its own type.
void Evaluation(const value& reply) {
  chrome_struct_eval_result result;
  const bool read = Succeeds([&] { Orvane::ReadEvaluation(reply, result); });
  const value* outcome = Find(reply, "result");
  const value* details = outcome ? Find(*outcome, "exceptionDetails") : nullptr;
  const value* object = IsKind(outcome, value::Object) ? Find(*outcome, "result") : nullptr;
  FUZZ_CHECK(read == (IsKind(object, value::Object) && (!details || details->is_object())));
  if (!read) return;
  FUZZ_CHECK(result.exception == (details ? 1 : 0));
  FUZZ_CHECK(result.type == TextOrNothing(*object, "type"));
  FUZZ_CHECK(result.subtype == TextOrNothing(*object, "subtype"));
  FUZZ_CHECK(result.className == TextOrNothing(*object, "className"));
  FUZZ_CHECK(result.description == TextOrNothing(*object, "description"));
  FUZZ_CHECK(result.textValue == (result.type == u"string" ? TextOrNothing(*object, "value") : u""));
  const value* number = result.type == u"number" ? Find(*object, "value") : nullptr;
  const double expected = IsKind(number, value::Number) ? number->as_double() : 0.0;
  FUZZ_CHECK(result.numberValue == expected || (std::isnan(result.numberValue) && std::isnan(expected)));
}

// The elements at the end of path as the lenient list walk finds them: an absent member or a null
// level gives none; nullptr when the walk fails (a level of another kind than an object or null).
const web::json::array* ListedElements(const value& reply, std::initializer_list<const char*> path) {
  static const value none = value::array();
  const value* node = &reply;
  for (const char* key : path) {
    if (node->is_null()) return &none.as_array();
    if (!node->is_object()) return nullptr;
    node = Find(*node, key);
    if (!node) return &none.as_array();
  }
  if (node->is_null()) return &none.as_array();
  return node->is_array() ? &node->as_array() : nullptr;
}

// An integer's low 32 bits; a real number truncated, then its low 32 bits as two's complement would
// hold them, worked out from its binary parts rather than by the division the library does.
uint32_t LowBits(const web::json::number& n) {
  if (n.is_integral()) return static_cast<uint32_t>(n.is_uint64() ? n.to_uint64() : n.to_int64());
  const double t = std::trunc(n.to_double());
  if (!std::isfinite(t)) return 0;
  if (std::fabs(t) < 9007199254740992.0) {  // 2^53: the whole number fits a 64-bit integer exactly
    return static_cast<uint32_t>(static_cast<int64_t>(t));
  }
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(t), &exponent);
  const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int shift = exponent - 53;  // at least 1 here
  const uint32_t magnitude = shift >= 32 ? 0 : static_cast<uint32_t>(mantissa << shift);
  return t < 0 ? 0u - magnitude : magnitude;
}

// A list holds exactly the reply's elements in order when read, the ones before the bad one when not.
template <class List, class Matches>
void ListRead(const value& reply, std::initializer_list<const char*> path, int (*read)(const value&, List&),
              Matches&& matches) {
  const web::json::array* elements = ListedElements(reply, path);
  List list;
  const bool whole = Succeeds([&] { read(reply, list); });
  if (!elements) {
    FUZZ_CHECK(!whole && list.items.empty());
    return;
  }
  FUZZ_CHECK(whole ? list.items.size() == elements->size() : list.items.size() < elements->size());
  for (size_t i = 0; i < list.items.size(); ++i) FUZZ_CHECK(matches(list.items[i], elements->at(i)));
}

bool CookieMatches(const chrome_struct_cookie& cookie, const value& element) {
  return cookie.name == TextOrNothing(element, "name") && cookie.value == TextOrNothing(element, "value") &&
         cookie.domain == TextOrNothing(element, "domain") && cookie.path == TextOrNothing(element, "path") &&
         cookie.httpOnly == (element.at("httpOnly").as_bool() ? 1 : 0) &&
         cookie.secure == (element.at("secure").as_bool() ? 1 : 0);
}

bool ResourceMatches(const chrome_struct_resource& resource, const value& element) {
  return resource.url == TextOrNothing(element, "url") && resource.type == TextOrNothing(element, "type") &&
         resource.mimeType == TextOrNothing(element, "mimeType") &&
         resource.contentSize == LowBits(element.at("contentSize").as_number());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As the link takes a message: the rewrite, then cpprestsdk's parse.
  std::string text(reinterpret_cast<const char*>(data), size);
  Orvane::ReplaceLoneSurrogateEscapes(text);
  value reply;
  try {
    reply = value::parse(text);
  } catch (const std::exception&) {
    return 0;
  }
  TypedReads(reply, 3);
  Evaluation(reply);
  ListRead(reply, {"result", "cookies"}, Orvane::ReadCookies, CookieMatches);
  ListRead(reply, {"result", "frameTree", "resources"}, Orvane::ReadResources, ResourceMatches);
  return 0;
}
