// The page's element operations: one script per operation, evaluated in a frame.
#include "browser/ElementScripts.h"
#include "browser/PageDom.h"

namespace Vorlane {

bool PageDom::CanRunOn(int contextId, std::string_view selector) { return contextId != -1 && !selector.empty(); }

std::string PageDom::EvaluatedText(const std::string& expression, int contextId) {
  EvalRecord result;
  Evaluate(expression, contextId, result);
  return result.textValue;  // also what the library reports when the script threw
}

int PageDom::EvaluatedNumber(const std::string& expression, int contextId) {
  EvalRecord result;
  Evaluate(expression, contextId, result);
  return result.numberValue;
}

int PageDom::EvaluatedFlag(const std::string& expression, int contextId) {
  EvalRecord result;
  return Evaluate(expression, contextId, result);
}

template <class... Values>
std::string PageDom::ElementText(int contextId, std::string_view selector, ElementScript<Values...> script,
                                 std::type_identity_t<Values>... values) {
  if (!CanRunOn(contextId, selector)) return {};
  return EvaluatedText(script(selector, values...), contextId);
}

template <class... Values>
int PageDom::ElementNumber(int contextId, std::string_view selector, ElementScript<Values...> script,
                           std::type_identity_t<Values>... values) {
  if (!CanRunOn(contextId, selector)) return 0;
  return EvaluatedNumber(script(selector, values...), contextId);
}

template <class... Values>
int PageDom::ElementFlag(int contextId, std::string_view selector, ElementScript<Values...> script,
                         std::type_identity_t<Values>... values) {
  if (!CanRunOn(contextId, selector)) return 0;
  return EvaluatedFlag(script(selector, values...), contextId);
}

std::string PageDom::GetValue(int contextId, std::string_view selector) {
  return ElementText(contextId, selector, &ElementScripts::GetValue);
}

int PageDom::SetValue(int contextId, std::string_view selector, std::string_view value) {
  return ElementFlag(contextId, selector, &ElementScripts::SetValue, value);
}

std::string PageDom::GetInnerText(int contextId, std::string_view selector) {
  return ElementText(contextId, selector, &ElementScripts::GetInnerText);
}

int PageDom::SetInnerText(int contextId, std::string_view selector, std::string_view text) {
  return ElementFlag(contextId, selector, &ElementScripts::SetInnerText, text);
}

std::string PageDom::GetInnerHtml(int contextId, std::string_view selector) {
  return ElementText(contextId, selector, &ElementScripts::GetInnerHtml);
}

int PageDom::SetInnerHtml(int contextId, std::string_view selector, std::string_view html) {
  return ElementFlag(contextId, selector, &ElementScripts::SetInnerHtml, html);
}

std::string PageDom::GetAttribute(int contextId, std::string_view selector, std::string_view name) {
  return ElementText(contextId, selector, &ElementScripts::GetAttribute, name);
}

int PageDom::SetAttribute(int contextId, std::string_view selector, std::string_view name, std::string_view value) {
  return ElementFlag(contextId, selector, &ElementScripts::SetAttribute, name, value);
}

int PageDom::InvokeMember(int contextId, std::string_view selector, std::string_view member) {
  return ElementFlag(contextId, selector, &ElementScripts::InvokeMember, member);
}

int PageDom::Blur(int contextId, std::string_view selector) {
  return ElementFlag(contextId, selector, &ElementScripts::Blur);
}

int PageDom::Focus(int contextId, std::string_view selector) {
  return ElementFlag(contextId, selector, &ElementScripts::Focus);
}

int PageDom::Click(int contextId, std::string_view selector) {
  return ElementFlag(contextId, selector, &ElementScripts::Click);
}

int PageDom::SetChecked(int contextId, std::string_view selector, int checked) {
  return ElementFlag(contextId, selector, &ElementScripts::SetChecked, checked);
}

int PageDom::GetLength(int contextId, std::string_view selector) {
  return ElementNumber(contextId, selector, &ElementScripts::GetLength);
}

int PageDom::GetSelectedIndex(int contextId, std::string_view selector) {
  return ElementNumber(contextId, selector, &ElementScripts::GetSelectedIndex);
}

int PageDom::SetSelectedIndex(int contextId, std::string_view selector, int index) {
  return ElementFlag(contextId, selector, &ElementScripts::SetSelectedIndex, index);
}

std::string PageDom::GetOptionText(int contextId, std::string_view selector, int index) {
  return ElementText(contextId, selector, &ElementScripts::GetOptionText, index);
}

std::string PageDom::GetAction(int contextId, std::string_view selector) {
  return ElementText(contextId, selector, &ElementScripts::GetAction);
}

std::string PageDom::SetAction(int contextId, std::string_view selector, std::string_view action) {
  return ElementText(contextId, selector, &ElementScripts::SetAction, action);
}

int PageDom::Reset(int contextId, std::string_view selector) {
  return ElementFlag(contextId, selector, &ElementScripts::Reset);
}

int PageDom::Submit(int contextId, std::string_view selector) {
  return ElementFlag(contextId, selector, &ElementScripts::Submit);
}

int PageDom::GetRowCount(int contextId, std::string_view selector) {
  return ElementNumber(contextId, selector, &ElementScripts::GetRowCount);
}

int PageDom::GetCellCount(int contextId, std::string_view selector, int row) {
  return ElementNumber(contextId, selector, &ElementScripts::GetCellCount, row);
}

std::string PageDom::GetCellText(int contextId, std::string_view selector, int row, int cell) {
  return ElementText(contextId, selector, &ElementScripts::GetCellText, row, cell);
}

std::string PageDom::GetCellHtml(int contextId, std::string_view selector, int row, int cell) {
  return ElementText(contextId, selector, &ElementScripts::GetCellHtml, row, cell);
}

int PageDom::ScrollBy(int contextId, int x, int y) {
  if (contextId == -1) return 0;
  return EvaluatedFlag(ElementScripts::ScrollBy(x, y), contextId);
}

int PageDom::ScrollTo(int contextId, int x, int y) {
  if (contextId == -1) return 0;
  return EvaluatedFlag(ElementScripts::ScrollTo(x, y), contextId);
}

}  // namespace Vorlane
