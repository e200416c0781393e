#include "platform/MallocText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes text through the cursor, growing whenever the room runs out, as iconv's caller does.
void Write(Platform::MallocText& out, const std::string& text) {
  for (char c : text) {
    if (out.Room() == 0) {
      ASSERT_TRUE(out.Grow());
    }
    *out.Cursor()++ = c;
    --out.Room();
  }
}

TEST(MallocText, GrowingKeepsWhatWasWrittenAndReleaseTerminates) {
  for (size_t capacity : {0u, 1u, 2u, 7u}) {
    SCOPED_TRACE(capacity);
    Platform::MallocText out(capacity);
    const std::string text = "0123456789abcdefghij";
    Write(out, text.substr(0, 5));
    Write(out, text.substr(5));
    size_t length = 0;
    char* released = out.Release(&length);
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(length, text.size());
    EXPECT_STREQ(released, text.c_str());
    std::free(released);
  }
}

}  // namespace
