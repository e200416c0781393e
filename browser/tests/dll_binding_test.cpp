// The program binds libBrovLink.so by name on first use: the real library sits beside this
// test binary, a stand-in with one export in a folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "browser/DllRows.h"
#include "browser/tests/CountingLoader.h"
#include "platform/Loader.h"

namespace Vorlane {
namespace {

using Testing::CountingLoader;

const std::string kOwnDirectory = Platform::ProgramDirectory();

TEST(DllBindingTest, EveryLibraryRowNamesAnExportOfTheRealLibrary) {
  Platform::Loader loader(kOwnDirectory);
  void* module = loader.Load("BrovLink.dll");
  ASSERT_NE(module, nullptr) << "libBrovLink.so beside the test binary";
  for (int index = 0; index < DllCommandTable::kRowCount; ++index) {
    const DllCommand& row = DllCommandTable::Row(index);
    EXPECT_EQ(row.index, index);
    if (row.linkedDirectly) continue;
    EXPECT_STREQ(row.library, "BrovLink.dll") << index;
    EXPECT_NE(loader.Find(module, row.function), nullptr) << index << " " << row.function;
  }
  loader.Release(module);
}

TEST(DllBindingTest, RowBindsOnItsFirstCallAndKeepsItsAddress) {
  CountingLoader loader(kOwnDirectory);
  {
    DllCommandTable table(loader);
    EXPECT_EQ(loader.loads, 0) << "nothing is loaded before a row is called";

    EXPECT_EQ(Dll::Call<Dll::chrome_struct_tabs_size>(table, static_cast<Dll::Tabs*>(nullptr)), 0);
    EXPECT_TRUE(table.IsBound(Dll::chrome_struct_tabs_size));
    EXPECT_EQ(loader.loads, 1);
    EXPECT_EQ(loader.finds, 1);

    void* bound = table.Address(Dll::chrome_struct_tabs_size, nullptr);
    EXPECT_EQ(Dll::Call<Dll::chrome_struct_tabs_size>(table, static_cast<Dll::Tabs*>(nullptr)), 0);
    EXPECT_EQ(table.Address(Dll::chrome_struct_tabs_size, nullptr), bound);
    EXPECT_EQ(loader.loads, 1) << "a bound row is not looked up again";
    EXPECT_EQ(loader.finds, 1);

    // Another row of the same library loads it once more and keeps a handle of its own.
    Dll::Call<Dll::chrome_buffer_free>(table, static_cast<char*>(nullptr));
    EXPECT_EQ(loader.loads, 2);
    EXPECT_EQ(table.BoundRowCount(), 2);
  }
  EXPECT_EQ(loader.releases, 2) << "each row's handle goes back once with the table";
}

// Rows 2 and 7 both declare CloseHandle; each binds on its own first call.
TEST(DllBindingTest, SameFunctionUnderTwoRowsBindsPerRow) {
  CountingLoader loader(kOwnDirectory);
  DllCommandTable table(loader);
  int standIn = 0;  // any address: the platform's function comes with the program
  void* closeHandle = &standIn;

  EXPECT_EQ(table.Address(Dll::CloseHandle, closeHandle), closeHandle);
  EXPECT_TRUE(table.IsBound(Dll::CloseHandle));
  EXPECT_FALSE(table.IsBound(Dll::CloseHandleAgain));
  EXPECT_EQ(table.Address(Dll::CloseHandleAgain, closeHandle), closeHandle);
  EXPECT_TRUE(table.IsBound(Dll::CloseHandleAgain));
  EXPECT_EQ(loader.loads, 0) << "rows of the system libraries are linked directly";
}

TEST(DllBindingTest, SystemRowsLinkToThePlatform) {
  CountingLoader loader(kOwnDirectory);
  DllCommandTable table(loader);
  char target[4] = {};
  EXPECT_EQ(Dll::Call<Dll::memcpy>(table, static_cast<void*>(target), static_cast<const void*>("abc"), size_t{4}),
            target);
  EXPECT_STREQ(target, "abc");
  Platform::GUID guid{};
  EXPECT_EQ(Dll::Call<Dll::CoCreateGuid>(table, &guid), Platform::kGuidOk);
  EXPECT_EQ(loader.loads, 0);
}

// Each case ends a child process: the box's text goes to standard error, answered at once.
struct MissingCase {
  const char* name;
  const char* directory;
  int row;
  const char* message;
};

void CallRowInChild(const MissingCase& missing) {
  setenv("VORLANE_ANSWER_MESSAGE_BOXES", "1", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  CountingLoader loader(missing.directory);
  DllCommandTable table(loader);
  if (missing.directory == std::string(BROV_STUB_LIBRARY_DIR) &&
      Dll::Call<Dll::chrome_struct_tabs_size>(table, static_cast<Dll::Tabs*>(nullptr)) != 7) {
    std::_Exit(3);  // not the stand-in library
  }
  table.Address(missing.row, nullptr);
  std::_Exit(0);  // the call should not have come back
}

TEST(DllBindingDeathTest, MissingLibraryOrExportEndsTheProgramWithMinusOne) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const MissingCase cases[] = {
      {"library absent", BROV_EMPTY_LIBRARY_DIR, Dll::chrome_get_tabs,
       "错误 运行时出错!\n\n错误信息：无法找到指定DLL库文件“BrovLink.dll”中的输出命令“chrome_get_tabs”\n"},
      {"export absent", BROV_STUB_LIBRARY_DIR, Dll::chrome_accessor_evaluate,
       "错误信息：无法找到指定DLL库文件“BrovLink.dll”中的输出命令“chrome_accessor_evaluate”\n"},
      {"doubled-letter export absent", BROV_STUB_LIBRARY_DIR, Dll::chrome_class_acccessor_free,
       "中的输出命令“chrome_class_acccessor_free”"},
      {"no platform function for an unnamed library", kOwnDirectory.c_str(), Dll::OpenProcess,
       "错误信息：无法找到指定DLL库文件中的输出命令“OpenProcess”\n"},
      {"no platform function for a named library", kOwnDirectory.c_str(), Dll::GetClassNameA,
       "无法找到指定DLL库文件“user32.dll”中的输出命令“GetClassNameA”"},
  };
  for (const MissingCase& missing : cases) {
    SCOPED_TRACE(missing.name);
    EXPECT_EXIT(CallRowInChild(missing), testing::ExitedWithCode(255), missing.message);
  }
}

}  // namespace
}  // namespace Vorlane
