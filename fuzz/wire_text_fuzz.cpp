// The wire text: the rewrite of lone-surrogate escapes in a received message, and the conversions
// between the library's UTF-16 and the wire's UTF-8, each against what it promises.
#include <cpprest/json.h>

#include <cctype>

#include "fuzz/FuzzKit.h"
#include "link/WireText.h"

namespace {

using Orvane::FromWire;
using Orvane::ReplaceLoneSurrogateEscapes;
using Orvane::ToWire;

bool IsSurrogateEscape(std::string_view text, size_t at) {
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return false;
  const char third = text[at + 2], fourth = text[at + 3];
  return (third == 'd' || third == 'D') && std::string_view("89abcdefABCDEF").find(fourth) != std::string_view::npos &&
         std::isxdigit(static_cast<unsigned char>(text[at + 4])) &&
         std::isxdigit(static_cast<unsigned char>(text[at + 5]));
}

bool Parses(const std::string& text) {
  try {
    web::json::value::parse(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Any bytes: the rewrite only ever turns a surrogate escape into "\ufffd", so the text keeps its length
// and everything else; a second rewrite changes nothing; and what parsed before still parses.
void RewriteChangesOnlySurrogateEscapes(std::string_view bytes) {
  const std::string text(bytes);
  std::string rewritten = text;
  ReplaceLoneSurrogateEscapes(rewritten);
  FUZZ_CHECK(rewritten.size() == text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == rewritten[i]) continue;
    const size_t at = rewritten.rfind("\\ufffd", i);
    FUZZ_CHECK(at != std::string::npos && i < at + 6 && IsSurrogateEscape(text, at));
  }
  std::string again = rewritten;
  ReplaceLoneSurrogateEscapes(again);
  FUZZ_CHECK(again == rewritten);
  if (Parses(text)) FUZZ_CHECK(Parses(rewritten));
}

// One piece of a JSON string as a browser may write it, and the units it stands for.
struct Piece {
  std::string json;
  std::u16string units;
};

Piece NextPiece(Fuzz::Input& input) {
  static constexpr char kHex[] = "0123456789abcdef0123456789ABCDEF";
  const uint8_t kind = input.Byte();
  switch (kind % 5) {
    case 0: {  // any unit as an escape, in either letter case
      const char16_t unit = input.Unit();
      const char* hex = kHex + (kind & 0x80 ? 16 : 0);
      return {{'\\', 'u', hex[unit >> 12], hex[(unit >> 8) & 15], hex[(unit >> 4) & 15], hex[unit & 15]}, {unit}};
    }
    case 1: {  // a short escape
      static constexpr std::string_view kLetters = "\"\\/bfnrt";
      static constexpr char16_t kUnits[] = u"\"\\/\b\f\n\r\t";
      const size_t which = input.Byte() % kLetters.size();
      return {{'\\', kLetters[which]}, {kUnits[which]}};
    }
    case 2: {  // a plain ASCII character
      char c = static_cast<char>(0x20 + input.Byte() % 0x5F);
      if (c == '"' || c == '\\') c = 'x';
      return {{c}, {static_cast<char16_t>(c)}};
    }
    case 3: {  // a character written as UTF-8, up to the last plane
      const char32_t c = 0x80 + input.Word() % (0x110000 - 0x80);
      if (c >= 0xD800 && c <= 0xDFFF) return {"\xEF\xBF\xBD", u"\uFFFD"};
      std::u16string units = c < 0x10000 ? std::u16string{char16_t(c)}
                                         : std::u16string{char16_t(0xD800 | ((c - 0x10000) >> 10)),
                                                          char16_t(0xDC00 | ((c - 0x10000) & 0x3FF))};
      return {ToWire(units), units};
    }
    default:  // an escaped backslash before the letters of a surrogate escape: no escape at all
      return {"\\\\uD800", u"\\uD800"};
  }
}

// A message whose text is any units at all reads back as those units, lone surrogates as U+FFFD; a
// message without a lone surrogate passes the rewrite unchanged.
void UnitsReadBack(Fuzz::Input& input) {
  std::string quoted;
  std::u16string units;
  while (!input.Empty()) {
    const Piece piece = NextPiece(input);
    quoted += piece.json;
    units += piece.units;
  }
  const std::string message = "{\"method\":\"Page.x\",\"params\":{\"text\":\"" + quoted + "\"}}";
  std::string rewritten = message;
  ReplaceLoneSurrogateEscapes(rewritten);
  if (!Fuzz::HasLoneSurrogate(units)) FUZZ_CHECK(rewritten == message);
  web::json::value parsed;
  try {
    parsed = web::json::value::parse(rewritten);
  } catch (const std::exception&) {
    FUZZ_CHECK(!"the rewritten message parses");
  }
  FUZZ_CHECK(FromWire(parsed.at("params").at("text").as_string()) == Fuzz::WithLoneSurrogatesReplaced(units));
}

// UTF-8 bytes read as glibc reads them when they are valid, with U+FFFD somewhere when they are not;
// valid text goes back to the same bytes.
void BytesReadAsIconvReadsThem(std::string_view bytes) {
  const std::u16string read = FromWire(bytes);
  FUZZ_CHECK(!Fuzz::HasLoneSurrogate(read));
  const std::optional<std::string> reference = Fuzz::IconvWhole("UTF-8", "UTF-16LE", bytes);
  if (reference) {
    FUZZ_CHECK(read == Fuzz::AsUnits(*reference));
    FUZZ_CHECK(ToWire(read) == bytes);
  } else {
    FUZZ_CHECK(read.find(u'\uFFFD') != std::u16string::npos);
  }
}

// Any units go out as valid UTF-8 of the units with lone surrogates replaced, and read back as those.
void UnitsGoOutAsValidUtf8(const std::u16string& units) {
  const std::u16string expected = Fuzz::WithLoneSurrogatesReplaced(units);
  const std::string wire = ToWire(units);
  const std::optional<std::string> reference = Fuzz::IconvWhole("UTF-8", "UTF-16LE", wire);
  FUZZ_CHECK(reference && Fuzz::AsUnits(*reference) == expected);
  FUZZ_CHECK(FromWire(wire) == expected);
}

// ASCII letters alike in either case, every other byte only itself.
void CaseBlindComparison(Fuzz::Input& input) {
  const std::string_view a = input.Text();
  const std::string_view b = input.Rest();
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  bool same = a.size() == b.size();
  for (size_t i = 0; same && i < a.size(); ++i) same = lower(a[i]) == lower(b[i]);
  FUZZ_CHECK(Orvane::EqualsIgnoringCase(a, b) == same);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Input input(data, size);
  switch (input.Byte() % 5) {
    case 0:
      RewriteChangesOnlySurrogateEscapes(input.Rest());
      break;
    case 1:
      UnitsReadBack(input);
      break;
    case 2:
      BytesReadAsIconvReadsThem(input.Rest());
      break;
    case 3:
      UnitsGoOutAsValidUtf8(input.RestAsUnits());
      break;
    default:
      CaseBlindComparison(input);
      break;
  }
  return 0;
}
