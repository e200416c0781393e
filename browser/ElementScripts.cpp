#include "browser/ElementScripts.h"

#include "browser/ScriptLiteral.h"
#include "platform/FormatText.h"

namespace Vorlane::ElementScripts {
namespace {

using Platform::FormatText;

// Each "%s" of a template sits between quotes and takes a text through this.
std::string Literal(std::string_view text) { return ScriptLiteralBody(text); }

std::string Selected(const char* format, std::string_view selector) { return FormatText(format, Literal(selector)); }

std::string SelectedWithText(const char* format, std::string_view selector, std::string_view text) {
  return FormatText(format, Literal(selector), Literal(text));
}

}  // namespace

std::string GetValue(std::string_view selector) { return Selected("document.querySelector('%s').value", selector); }

std::string SetValue(std::string_view selector, std::string_view value) {
  return SelectedWithText("document.querySelector('%s').value='%s'", selector, value);
}

std::string GetInnerText(std::string_view selector) {
  return Selected("document.querySelector('%s').innerText", selector);
}

std::string SetInnerText(std::string_view selector, std::string_view text) {
  return SelectedWithText("document.querySelector('%s').innerText='%s'", selector, text);
}

std::string GetInnerHtml(std::string_view selector) {
  return Selected("document.querySelector('%s').innerHTML", selector);
}

std::string SetInnerHtml(std::string_view selector, std::string_view html) {
  return SelectedWithText("document.querySelector('%s').innerHTML='%s'", selector, html);
}

std::string GetAttribute(std::string_view selector, std::string_view name) {
  return SelectedWithText("document.querySelector('%s').getAttribute('%s')", selector, name);
}

std::string SetAttribute(std::string_view selector, std::string_view name, std::string_view value) {
  return FormatText("document.querySelector('%s').setAttribute('%s','%s')", Literal(selector), Literal(name),
                    Literal(value));
}

std::string InvokeMember(std::string_view selector, std::string_view member) {
  return FormatText("document.querySelector('%s').%s", Literal(selector), member);
}

std::string Blur(std::string_view selector) { return Selected("document.querySelector('%s').blur()", selector); }

std::string Focus(std::string_view selector) { return Selected("document.querySelector('%s').focus()", selector); }

std::string Click(std::string_view selector) { return Selected("document.querySelector('%s').click()", selector); }

std::string SetChecked(std::string_view selector, int checked) {
  return FormatText("document.querySelector('%s').checked=%s", Literal(selector), checked != 0 ? "true" : "false");
}

std::string GetLength(std::string_view selector) { return Selected("document.querySelector('%s').length", selector); }

std::string GetSelectedIndex(std::string_view selector) {
  return Selected("document.querySelector('%s').selectedIndex", selector);
}

std::string SetSelectedIndex(std::string_view selector, int index) {
  return FormatText("document.querySelector('%s').selectedIndex=%d", Literal(selector), index);
}

std::string GetOptionText(std::string_view selector, int index) {
  return FormatText("document.querySelector('%s').options[%d].text", Literal(selector), index);
}

std::string GetAction(std::string_view selector) { return Selected("document.querySelector('%s').action", selector); }

std::string SetAction(std::string_view selector, std::string_view action) {
  return SelectedWithText("document.querySelector('%s').action='%s'", selector, action);
}

std::string Reset(std::string_view selector) { return Selected("document.querySelector('%s').reset()", selector); }

std::string Submit(std::string_view selector) { return Selected("document.querySelector('%s').submit()", selector); }

std::string GetRowCount(std::string_view selector) {
  return Selected("document.querySelector('%s').rows.length", selector);
}

std::string GetCellCount(std::string_view selector, int row) {
  return FormatText("document.querySelector('%s').rows[%d].cells.length", Literal(selector), row);
}

std::string GetCellText(std::string_view selector, int row, int cell) {
  return FormatText("document.querySelector('%s').rows[%d].cells[%d].innerText", Literal(selector), row, cell);
}

std::string GetCellHtml(std::string_view selector, int row, int cell) {
  return FormatText("document.querySelector('%s').rows[%d].cells[%d].innerHTML", Literal(selector), row, cell);
}

std::string ScrollBy(int x, int y) { return FormatText("window.scrollBy(%d,%d)", x, y); }

std::string ScrollTo(int x, int y) { return FormatText("window.scrollTo(%d,%d)", x, y); }

}  // namespace Vorlane::ElementScripts
