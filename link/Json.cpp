#include "link/Json.h"

#include "link/WireText.h"

namespace Orvane::Json {

value Text(std::u16string_view text) { return value::string(ToWire(text)); }

const value& Member(const value& object, const char* key) {
  if (!object.is_object()) throw web::json::json_exception("not an object");
  return object.at(key);
}

std::u16string TextOf(const value& object, const char* key) { return FromWire(Member(object, key).as_string()); }

bool FlagOf(const value& object, const char* key) { return Member(object, key).as_bool(); }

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
