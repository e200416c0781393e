#include "browser/PositionScripts.h"

#include "browser/ScriptLiteral.h"
#include "platform/FormatText.h"
#include "platform/Text.h"
#include "platform/TextNumber.h"

namespace Vorlane::PositionScripts {
namespace {

using Platform::FormatText;

// Both position scripts differ only in whether the scroll offsets are added.
std::string PositionScript(std::string_view selector, const char* xLine, const char* yLine) {
  const std::string format = std::string("function taptap(){\r\n") +
                             "var n = document.querySelector(\"%s\").getBoundingClientRect();\r\n" + xLine + "\r\n" +
                             yLine + "\r\n" + "return x+\",\"+y;\r\n" + "}\r\n" + "taptap();";
  return FormatText(format, ScriptLiteralBody(selector));
}

}  // namespace

std::string PagePositionScript(std::string_view selector) {
  return PositionScript(selector, "var x = n.left + document.documentElement.scrollLeft;",
                        "var y = n.top + document.documentElement.scrollTop;");
}

std::string ViewPositionScript(std::string_view selector) {
  return PositionScript(selector, "var x = n.left;", "var y = n.top;");
}

const std::string& ScrollPositionScript() {
  static const std::string script =
      "function ScollPostion() {\r\n"
      "    var t;\r\n"
      "    t=document.documentElement.scrollTop;; \r\n"
      "    return \"\"+t;\r\n"
      "}\r\n"
      "ScollPostion();";
  return script;
}

PagePosition ReadPosition(std::string_view text) {
  const auto parts = Platform::SplitText(text, ",");
  if (parts.size() < 2) return {};
  return {Platform::ToNumber(parts[0]), Platform::ToNumber(parts[1])};
}

}  // namespace Vorlane::PositionScripts
