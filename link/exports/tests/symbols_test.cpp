// The shared library's dynamic symbol table holds exactly the names of the C interface: the
// ones the header declares and the version script lets out; and the library has no entry point.
#include <elf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text without its /* */ comments.
std::string WithoutComments(const std::string& text) {
  std::string kept;
  for (size_t at = 0; at < text.size();) {
    const size_t open = text.find("/*", at);
    kept.append(text, at, open == std::string::npos ? std::string::npos : open - at);
    if (open == std::string::npos) break;
    const size_t close = text.find("*/", open + 2);
    at = close == std::string::npos ? text.size() : close + 2;
  }
  return kept;
}

// Every name that starts with "chrome_" and is followed directly by `after`.
std::set<std::string> NamesFollowedBy(const std::string& text, char after) {
  std::set<std::string> names;
  for (size_t at = text.find("chrome_"); at != std::string::npos; at = text.find("chrome_", at + 1)) {
    if (at > 0 && IsNameCharacter(text[at - 1])) continue;
    size_t end = at;
    while (end < text.size() && IsNameCharacter(text[end])) ++end;
    if (end < text.size() && text[end] == after) names.insert(text.substr(at, end - at));
  }
  return names;
}

// Every defined dynamic symbol, as `nm -D --defined-only` lists them: address, kind, name.
std::set<std::string> DynamicSymbols() {
  const std::string command = std::string("nm -D --defined-only '") + BROV_LIBRARY + "'";
  FILE* nm = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  size_t n = 0;
  while (nm && (n = std::fread(buffer, 1, sizeof buffer, nm)) > 0) output.append(buffer, n);
  if (nm) pclose(nm);
  std::set<std::string> names;
  std::istringstream lines(output);
  std::string address, kind, name;
  while (lines >> address >> kind >> name) names.insert(name);
  return names;
}

// Function names in the header: a name directly followed by its parameter list, outside comments.
std::set<std::string> HeaderPrototypes() { return NamesFollowedBy(WithoutComments(ReadFile(BROV_HEADER)), '('); }

std::set<std::string> VersionScriptNames() { return NamesFollowedBy(ReadFile(BROV_EXPORTS_MAP), ';'); }

}  // namespace

TEST(Symbols, TheLibraryExportsExactlyTheHeadersFunctions) {
  const std::set<std::string> exported = DynamicSymbols();
  const std::set<std::string> declared = HeaderPrototypes();
  EXPECT_EQ(declared.size(), 112u);
  EXPECT_EQ(exported, declared);
  EXPECT_EQ(VersionScriptNames(), declared);
  EXPECT_EQ(exported.count("chrome_class_acccessor_free"), 1u);
  EXPECT_EQ(exported.count("chrome_acceessor_set_cpu_throttling_rate"), 1u);
}

TEST(Symbols, TheLibraryHasNoEntryPoint) {
  const std::string image = ReadFile(BROV_LIBRARY);
  ASSERT_GE(image.size(), sizeof(Elf64_Ehdr));
  Elf64_Ehdr header;
  image.copy(reinterpret_cast<char*>(&header), sizeof header);
  EXPECT_EQ(header.e_type, ET_DYN);
  EXPECT_EQ(header.e_entry, 0u);
}
