#pragma once
// The one place where commands build JSON members and read reply members. Free functions over
// cpprestsdk's value, callable from any thread; a read of a member that is missing, or of another
// JSON kind than the one it is read as, throws web::json::json_exception, so that the command
// around it fails as a whole.
#include <cpprest/json.h>

#include <cstdint>
#include <string>

namespace Orvane::Json {

using web::json::value;

// Objects keep their members in the order they were set.
inline value Object() { return value::object(true); }

// A missing text (null) goes out as the empty text, in every command alike.
inline value Text(const char16_t* text);
value Text(std::u16string_view text);
inline value Flag(int flag) { return value::boolean(flag != 0); }
inline value Integer(int32_t number) { return value::number(number); }
inline value Double(double number) { return value::number(number); }

// Required members: a missing member, or one of another kind, throws.
const value& Member(const value& object, const char* key);  // of any kind
const value& ObjectOf(const value& object, const char* key);
std::u16string TextOf(const value& object, const char* key);
bool FlagOf(const value& object, const char* key);
int32_t IntegerOf(const value& object, const char* key);  // a whole number within 32 bits

// An optional member of one kind: null when absent, the member when of that kind; another kind throws.
const value* OptionalOf(const value& object, const char* key, value::value_type kind);

// Guarded read: true and out set when the member is there with the right kind, else out unchanged.
bool TryTextOf(const value& object, const char* key, std::u16string& out);

// Lenient walk for list replies: a missing member, and every member of null, counts as null;
// a member of anything but null or an object throws.
const value& MemberOrNull(const value& object, const char* key);
// The elements of an array, none for null; another kind throws.
const web::json::array& ElementsOf(const value& list);

inline value Text(const char16_t* text) { return Text(std::u16string_view(text ? text : u"")); }

}  // namespace Orvane::Json
