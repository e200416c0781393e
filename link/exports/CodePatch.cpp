#include "link/exports/CodePatch.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace Orvane::Exports {

namespace {

constexpr size_t kJumpSize = 5;
constexpr unsigned char kRelativeJump = 0xE9;
// jmp *0(%rip), then the absolute target: reaches any address.
constexpr unsigned char kFarJump[] = {0xFF, 0x25, 0x00, 0x00, 0x00, 0x00};
constexpr size_t kTrampolineSize = sizeof kFarJump + sizeof(uint64_t);
constexpr intptr_t kSearchStep = 1 << 20;

// Process-wide, guarded by patchMutex on whichever thread patches. Trampolines are never
// unmapped: the jumps into them stay for the rest of the process.
struct Trampoline {
  unsigned char* code;
  const void* target;
};
std::mutex patchMutex;
std::vector<Trampoline> trampolines;

uintptr_t PageSize() { return static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)); }

bool WithinReach(const unsigned char* jumpEnd, const unsigned char* destination) {
  const intptr_t distance = reinterpret_cast<intptr_t>(destination) - reinterpret_cast<intptr_t>(jumpEnd);
  return distance >= INT32_MIN && distance <= INT32_MAX;
}

// The protection of the mapping that holds page, as /proc/self/maps tells it.
std::optional<int> ProtectionOf(uintptr_t page) {
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return std::nullopt;
  std::optional<int> protection;
  char line[512];
  while (!protection && std::fgets(line, sizeof line, maps)) {
    unsigned long start = 0, end = 0;
    char perms[5] = {};
    if (std::sscanf(line, "%lx-%lx %4s", &start, &end, perms) != 3) continue;
    if (page < start || page >= end) continue;
    protection =
        (perms[0] == 'r' ? PROT_READ : 0) | (perms[1] == 'w' ? PROT_WRITE : 0) | (perms[2] == 'x' ? PROT_EXEC : 0);
  }
  std::fclose(maps);
  return protection;
}

// An anonymous page within reach of jumpEnd, searched outwards from it.
unsigned char* MapPageNear(const unsigned char* jumpEnd) {
  const uintptr_t pageSize = PageSize();
  const uintptr_t origin = reinterpret_cast<uintptr_t>(jumpEnd) & ~(pageSize - 1);
  for (intptr_t distance = kSearchStep; distance < INT32_MAX - kSearchStep; distance += kSearchStep) {
    for (const intptr_t offset : {-distance, distance}) {
      const uintptr_t hint = origin + offset;
      if (offset < 0 && hint > origin) continue;  // would wrap below address 0
      void* page = mmap(reinterpret_cast<void*>(hint), pageSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
      if (page == MAP_FAILED) continue;
      auto* code = static_cast<unsigned char*>(page);
      if (WithinReach(jumpEnd, code) && WithinReach(jumpEnd, code + kTrampolineSize)) return code;
      munmap(page, pageSize);  // a kernel that took the address as a mere hint put it elsewhere
    }
  }
  return nullptr;
}

unsigned char* TrampolineNear(const unsigned char* jumpEnd, const void* target) {
  for (const Trampoline& t : trampolines) {
    if (t.target == target && WithinReach(jumpEnd, t.code)) return t.code;
  }
  unsigned char* code = MapPageNear(jumpEnd);
  if (!code) return nullptr;
  const auto address = reinterpret_cast<uint64_t>(target);
  std::memcpy(code, kFarJump, sizeof kFarJump);
  std::memcpy(code + sizeof kFarJump, &address, sizeof address);
  if (mprotect(code, PageSize(), PROT_READ | PROT_EXEC) != 0) {
    munmap(code, PageSize());
    return nullptr;
  }
  trampolines.push_back({code, target});
  return code;
}

// The pages that hold [site, site + kJumpSize), each with the protection it has now.
struct PageProtection {
  uintptr_t page;
  int protection;
};

std::optional<std::vector<PageProtection>> ProtectionsOf(const unsigned char* site) {
  const uintptr_t pageSize = PageSize();
  const uintptr_t first = reinterpret_cast<uintptr_t>(site) & ~(pageSize - 1);
  const uintptr_t last = (reinterpret_cast<uintptr_t>(site) + kJumpSize - 1) & ~(pageSize - 1);
  std::vector<PageProtection> pages;
  for (uintptr_t page = first; page <= last; page += pageSize) {
    const std::optional<int> protection = ProtectionOf(page);
    if (!protection) return std::nullopt;
    pages.push_back({page, *protection});
  }
  return pages;
}

}  // namespace

void WriteJumpOnce(unsigned char* site, const void* target) {
  std::lock_guard<std::mutex> guard(patchMutex);
  if (site[0] == kRelativeJump) return;
  const auto pages = ProtectionsOf(site);
  if (!pages) return;
  unsigned char* jumpEnd = site + kJumpSize;
  unsigned char* trampoline = TrampolineNear(jumpEnd, target);
  if (!trampoline) return;

  const uintptr_t begin = pages->front().page;
  const size_t length = pages->back().page + PageSize() - begin;
  if (mprotect(reinterpret_cast<void*>(begin), length, PROT_READ | PROT_WRITE | PROT_EXEC) != 0) return;
  const auto displacement = static_cast<int32_t>(trampoline - jumpEnd);
  site[0] = kRelativeJump;
  std::memcpy(site + 1, &displacement, sizeof displacement);
  for (const PageProtection& p : *pages) mprotect(reinterpret_cast<void*>(p.page), PageSize(), p.protection);
}

}  // namespace Orvane::Exports
