#include "platform/Guid.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Platform::CoCreateGuid;
using Platform::GUID;

TEST(CoCreateGuid, RandomVersionFourIdentifiers) {
  GUID previous{};
  for (int i = 0; i < 64; ++i) {
    GUID guid{};
    ASSERT_EQ(CoCreateGuid(&guid), Platform::kGuidOk);
    EXPECT_EQ(guid.Data3 >> 12, 4) << "version";
    EXPECT_EQ(guid.Data4[0] >> 6, 2) << "variant";
    EXPECT_NE(std::memcmp(&guid, &previous, sizeof(GUID)), 0);
    previous = guid;
  }
  EXPECT_EQ(CoCreateGuid(nullptr), Platform::kGuidFailed);
}

}  // namespace
