#pragma once
// The expressions that PageDom evaluates to read and change one element of a frame. Every
// selector, attribute name and value goes in as an escaped string literal; only the member
// expression of InvokeMember goes in as code, because calling arbitrary code is its purpose.
#include <string>
#include <string_view>

namespace Vorlane::ElementScripts {

std::string GetValue(std::string_view selector);
std::string SetValue(std::string_view selector, std::string_view value);
std::string GetInnerText(std::string_view selector);
std::string SetInnerText(std::string_view selector, std::string_view text);
std::string GetInnerHtml(std::string_view selector);
std::string SetInnerHtml(std::string_view selector, std::string_view html);
std::string GetAttribute(std::string_view selector, std::string_view name);
std::string SetAttribute(std::string_view selector, std::string_view name, std::string_view value);
std::string InvokeMember(std::string_view selector, std::string_view member);
std::string Blur(std::string_view selector);
std::string Focus(std::string_view selector);
std::string Click(std::string_view selector);
std::string SetChecked(std::string_view selector, int checked);
std::string GetLength(std::string_view selector);
std::string GetSelectedIndex(std::string_view selector);
std::string SetSelectedIndex(std::string_view selector, int index);
std::string GetOptionText(std::string_view selector, int index);
std::string GetAction(std::string_view selector);
std::string SetAction(std::string_view selector, std::string_view action);
std::string Reset(std::string_view selector);
std::string Submit(std::string_view selector);
std::string GetRowCount(std::string_view selector);
std::string GetCellCount(std::string_view selector, int row);
std::string GetCellText(std::string_view selector, int row, int cell);
std::string GetCellHtml(std::string_view selector, int row, int cell);
std::string ScrollBy(int x, int y);
std::string ScrollTo(int x, int y);

}  // namespace Vorlane::ElementScripts
