#pragma once
// Texts that the page scripts carry as data (selectors, attribute names, values) go into
// JavaScript string literals; escaping them here keeps a quote or a line break in the text
// from ending the literal and turning the rest into code.
#include <string>
#include <string_view>

namespace Vorlane {

// The text escaped so that it reads back unchanged between single or double quotes:
// backslash and both quotes, control characters, U+2028/U+2029 and every '<' (so that
// "</script>" or "<!--" never close or open an HTML script block). The text is in the
// process locale's charset; other characters keep their bytes.
std::string ScriptLiteralBody(std::string_view text);

}  // namespace Vorlane
