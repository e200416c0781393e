#pragma once
// Unique identifiers with the layout of a COM GUID, for names that must never repeat.
#include <cstdint>

namespace Platform {

struct GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16);

constexpr int32_t kGuidOk = 0;
constexpr int32_t kGuidFailed = static_cast<int32_t>(0x80004005);  // E_FAIL, as COM reports it

// Fills *guid with a random version-4 identifier from the kernel's generator; kGuidOk, or
// kGuidFailed (guid untouched) when guid is null or the kernel gives no random bytes.
int32_t CoCreateGuid(GUID* guid);

}  // namespace Platform
