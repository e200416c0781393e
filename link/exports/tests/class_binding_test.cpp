// The class binding with a client copy routine assembled here to the documented layout:
// push rdi; push imm32 size; call allocator (the patch site); ...
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "link/BrovLink.h"
#include "link/exports/tests/ExportTestKit.h"
#include "link/tests/LinkTestKit.h"

using namespace Orvane::Testing;

namespace {

// A client object: the two words the library knows, then the client's own fields.
struct ClientObject {
  chrome_client_object head;
  int64_t payload[6];
};

int callbackCalls = 0;

// The class's copy callback: takes the copy's own reference on the link.
void CopyCallback(chrome_client_object** copy, chrome_client_object* source) {
  ++callbackCalls;
  (*copy)->link = chrome_class_accessor_copy(source);
}

// A copy routine on an executable page of its own, readable and executable but not
// writable, as code is. Unbound, its allocator call goes to a stand-in that returns NULL,
// so the routine returns NULL; bound, the library's stub makes the copy.
class AssembledCopyRoutine {
 public:
  AssembledCopyRoutine() {
    pageSize_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* page = mmap(nullptr, pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return;
    code_ = static_cast<unsigned char*>(page);
    const uint32_t size = sizeof(ClientObject);
    const int32_t toAllocator = kAllocatorOffset - (6 + 5);
    unsigned char* at = code_;
    *at++ = 0x57;  // push rdi
    *at++ = 0x68;  // push imm32
    std::memcpy(at, &size, 4);
    at += 4;
    *at++ = 0xE8;  // call the allocator
    std::memcpy(at, &toAllocator, 4);
    at += 4;
    const unsigned char rest[] = {0x48, 0x83, 0xC4, 0x10, 0xC3};  // add rsp, 16; ret
    std::memcpy(at, rest, sizeof rest);
    const unsigned char allocator[] = {0x31, 0xC0, 0xC3};  // xor eax, eax; ret
    std::memcpy(code_ + kAllocatorOffset, allocator, sizeof allocator);
    mprotect(code_, pageSize_, PROT_READ | PROT_EXEC);
    methods_[0] = nullptr;
    methods_[1] = reinterpret_cast<chrome_code>(code_);
    methods_[2] = reinterpret_cast<chrome_code>(&CopyCallback);
  }
  ~AssembledCopyRoutine() {
    if (code_) munmap(code_, pageSize_);
  }

  bool Ready() const { return code_ != nullptr; }
  chrome_code const* Methods() const { return methods_; }
  const unsigned char* Code() const { return code_; }

  // Calls entry 1 as the client runtime would.
  ClientObject* Copy(ClientObject& source) const {
    using Routine = ClientObject* (*)(ClientObject*);
    return reinterpret_cast<Routine>(methods_[1])(&source);
  }

  // The page's protection as the kernel reports it, such as "r-xp".
  std::string Protection() const {
    FILE* maps = std::fopen("/proc/self/maps", "r");
    std::string found;
    char line[512];
    while (maps && found.empty() && std::fgets(line, sizeof line, maps)) {
      unsigned long start = 0, end = 0;
      char perms[5] = {};
      const auto address = reinterpret_cast<unsigned long>(code_);
      if (std::sscanf(line, "%lx-%lx %4s", &start, &end, perms) == 3 && address >= start && address < end) {
        found = perms;
      }
    }
    if (maps) std::fclose(maps);
    return found;
  }

 private:
  static constexpr int kAllocatorOffset = 64;
  size_t pageSize_ = 0;
  unsigned char* code_ = nullptr;
  chrome_code methods_[3] = {};
};

// Through the interface, so that the call goes through the library's own method table.
bool IsUnique(chrome_page_link* link) { return static_cast<Orvane::BrovAutoSink*>(link)->IsUnique(); }

}  // namespace

TEST(ClassBinding, TheHookedCopyRoutineCopiesTheObjectAndTakesAReference) {
  AssembledCopyRoutine routine;
  ASSERT_TRUE(routine.Ready());
  ScriptedPeer peer;
  ClientObject source{{routine.Methods(), nullptr}, {1, 2, 3, 4, 5, 6}};
  ASSERT_EQ(chrome_accessor_link_start(peer.PageUrl().c_str(), &source.head), 1);
  chrome_page_link* link = source.head.link;
  chrome_accessor_close(link);
  ASSERT_TRUE(Eventually([&] { return IsUnique(link); })) << "the receive thread keeps its reference";

  EXPECT_EQ(routine.Copy(source), nullptr) << "unbound, the assembled allocator answers";
  chrome_client_object* variable = &source.head;
  chrome_class_accessor_new(&variable);
  EXPECT_EQ(routine.Code()[6], 0xE9);
  EXPECT_EQ(routine.Protection(), "r-xp");

  ClientObject* copy = routine.Copy(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(callbackCalls, 1);
  EXPECT_EQ(std::memcmp(copy, &source, sizeof source), 0);
  EXPECT_EQ(copy->head.link, link);
  EXPECT_FALSE(IsUnique(link)) << "the copy holds a reference of its own";

  unsigned char before[16];
  std::memcpy(before, routine.Code(), sizeof before);
  chrome_class_accessor_new(&variable);
  EXPECT_EQ(std::memcmp(before, routine.Code(), sizeof before), 0) << "a second binding changes nothing";

  StdoutCapture out;
  chrome_class_acccessor_free(source.head.link);
  EXPECT_TRUE(IsUnique(link));
  chrome_class_acccessor_free(copy->head.link);
  EXPECT_TRUE(out.WaitFor(kDestroyedLine));
  std::free(copy);
}

TEST(ClassBinding, AnObjectWithoutAMethodTableIsLeftAlone) {
  chrome_client_object bare{nullptr, nullptr};
  chrome_client_object* variable = &bare;
  chrome_class_accessor_new(&variable);
  variable = nullptr;
  chrome_class_accessor_new(&variable);
  EXPECT_EQ(chrome_class_accessor_copy(&bare), nullptr);
}
