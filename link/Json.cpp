#include "link/Json.h"

#include "link/WireText.h"

namespace Orvane::Json {

namespace {

const value& OfKind(const value& member, value::value_type kind) {
  if (member.type() != kind) throw web::json::json_exception("a member of another kind");
  return member;
}

}  // namespace

value Text(std::u16string_view text) { return value::string(ToWire(text)); }

const value& Member(const value& object, const char* key) {
  if (!object.is_object()) throw web::json::json_exception("not an object");
  return object.at(key);
}

const value& ObjectOf(const value& object, const char* key) { return OfKind(Member(object, key), value::Object); }

std::u16string TextOf(const value& object, const char* key) { return FromWire(Member(object, key).as_string()); }

bool FlagOf(const value& object, const char* key) { return Member(object, key).as_bool(); }

int32_t IntegerOf(const value& object, const char* key) {
  const web::json::number& number = Member(object, key).as_number();
  // cpprestsdk would truncate a fraction and wrap a wider integer; both are another kind here.
  if (!number.is_int32()) throw web::json::json_exception("not a 32-bit integer");
  return number.to_int32();
}

const value* OptionalOf(const value& object, const char* key, value::value_type kind) {
  if (!object.is_object()) throw web::json::json_exception("not an object");
  if (!object.has_field(key)) return nullptr;
  return &OfKind(object.at(key), kind);
}

bool TryTextOf(const value& object, const char* key, std::u16string& out) {
  if (!object.is_object() || !object.has_field(key)) return false;
  const value& member = object.at(key);
  if (!member.is_string()) return false;
  out = FromWire(member.as_string());
  return true;
}

const value& MemberOrNull(const value& object, const char* key) {
  static const value null;
  if (object.is_null()) return null;
  if (!object.is_object()) throw web::json::json_exception("not an object");
  return object.has_field(key) ? object.at(key) : null;
}

const web::json::array& ElementsOf(const value& list) {
  static const value none = value::array();
  return list.is_null() ? none.as_array() : list.as_array();
}

}  // namespace Orvane::Json
