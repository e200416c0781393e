#include "browser/ScriptLiteral.h"

#include <cstdio>
#include <cwchar>

namespace Vorlane {
namespace {

void AppendHexEscape(std::string& out, unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

// The escape for one ASCII byte, or nullptr when it goes in as it is.
const char* NamedEscape(char c) {
  switch (c) {
    case '\\':
      return "\\\\";
    case '\'':
      return "\\'";
    case '"':
      return "\\\"";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return nullptr;
  }
}

void AppendAsciiByte(std::string& out, char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (const char* named = NamedEscape(c)) {
    out += named;
  } else if (byte < 0x20 || byte == 0x7F || c == '<') {
    AppendHexEscape(out, byte);
  } else {
    out += c;
  }
}

}  // namespace

std::string ScriptLiteralBody(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8 + 2);
  // Walked character by character in the locale's charset: in GBK the trail byte of a
  // double-byte character may be 0x5C, which must not be taken for a backslash.
  std::mbstate_t state{};
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      AppendAsciiByte(out, text[i]);
      ++i;
      state = {};
      continue;
    }
    wchar_t wide = 0;
    const size_t length = std::mbrtowc(&wide, text.data() + i, text.size() - i, &state);
    if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2) || length == 0) {
      out += text[i];  // not a character of the charset: passed on for the library to judge
      ++i;
      state = {};
      continue;
    }
    if (wide == L'\u2028') {
      out += "\\u2028";
    } else if (wide == L'\u2029') {
      out += "\\u2029";
    } else {
      out.append(text.data() + i, length);
    }
    i += length;
  }
  return out;
}

}  // namespace Vorlane
