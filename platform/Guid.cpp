#include "platform/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace Platform {
namespace {

bool FillRandom(uint8_t* bytes, size_t count) {
  size_t filled = 0;
  while (filled < count) {
    const ssize_t got = getrandom(bytes + filled, count - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    filled += static_cast<size_t>(got);
  }
  return true;
}

}  // namespace

int32_t CoCreateGuid(GUID* guid) {
  if (guid == nullptr) return kGuidFailed;
  GUID made;
  if (!FillRandom(reinterpret_cast<uint8_t*>(&made), sizeof(made))) return kGuidFailed;
  made.Data3 = static_cast<uint16_t>((made.Data3 & 0x0FFF) | 0x4000);   // version 4: random
  made.Data4[0] = static_cast<uint8_t>((made.Data4[0] & 0x3F) | 0x80);  // variant 1 (RFC 4122)
  std::memcpy(guid, &made, sizeof(made));
  return kGuidOk;
}

}  // namespace Platform
