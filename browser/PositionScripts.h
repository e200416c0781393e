#pragma once
// The small functions that PageDom evaluates to find where an element lies and how far the
// document is scrolled, and the reading of what they give back.
#include <string>
#include <string_view>

namespace Vorlane {

// CSS pixels as the page reports them; -1, -1 when no position could be read.
struct PagePosition {
  double x = -1;
  double y = -1;
};

namespace PositionScripts {

// The element's top left corner in the document: viewport position plus scroll offsets.
std::string PagePositionScript(std::string_view selector);
// The element's top left corner in the viewport.
std::string ViewPositionScript(std::string_view selector);
// The document's vertical scroll offset as a text.
const std::string& ScrollPositionScript();

// "x,y" as the position scripts return it; anything with fewer than two parts gives -1, -1.
PagePosition ReadPosition(std::string_view text);

}  // namespace PositionScripts
}  // namespace Vorlane
