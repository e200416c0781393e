#include "browser/ElementScripts.h"

#include <gtest/gtest.h>

#include <string>

namespace Vorlane {
namespace {

struct Case {
  const char* name;
  std::string script;
  std::string expected;
};

// The expressions as the page receives them: numbers in the template's order, texts escaped,
// the member expression of InvokeMember left as code.
TEST(ElementScripts, FillTheirTemplates) {
  using namespace ElementScripts;
  const Case cases[] = {
      {"checked non-zero", SetChecked("#agree", 2), "document.querySelector('#agree').checked=true"},
      {"checked zero", SetChecked("#agree", 0), "document.querySelector('#agree').checked=false"},
      {"row before cell", GetCellText("#grid", 2, 5), "document.querySelector('#grid').rows[2].cells[5].innerText"},
      {"negative index", SetSelectedIndex("#colour", -1), "document.querySelector('#colour').selectedIndex=-1"},
      {"selector and value escaped", SetValue("input[name='q']", "it's"),
       "document.querySelector('input[name=\\'q\\']').value='it\\'s'"},
      {"attribute name escaped", SetAttribute("#a", "data-x'", "v\n"),
       "document.querySelector('#a').setAttribute('data-x\\'','v\\n')"},
      {"member stays code", InvokeMember("#a", "scrollIntoView({block:'end'})"),
       "document.querySelector('#a').scrollIntoView({block:'end'})"},
      {"scroll x first", ScrollTo(3, -4), "window.scrollTo(3,-4)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.script, c.expected) << c.name;
}

}  // namespace
}  // namespace Vorlane
