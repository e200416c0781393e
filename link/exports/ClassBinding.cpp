// Binding a client class whose objects keep a page link: its copy routine is hooked once so
// that every copy runs through accessor_clone_stub, whose callback takes a reference.
#include "link/BrovLink.h"
#include "link/brovlink.h"
#include "link/exports/CodePatch.h"
#include "link/exports/Export.h"
#include "link/exports/Guard.h"

extern "C" void accessor_clone_stub();  // accessor_clone_stub.S

namespace {

constexpr int kCopyRoutineEntry = 1;
constexpr int kPatchOffset = 6;  // after push rdi (1 byte) and push imm32 (5 bytes)

void BindCopyRoutine(chrome_client_object& object) {
  if (!object.methods || !object.methods[kCopyRoutineEntry]) return;
  auto* site = reinterpret_cast<unsigned char*>(object.methods[kCopyRoutineEntry]) + kPatchOffset;
  // A class whose routine already jumps is bound already.
  Orvane::Exports::WriteJumpOnce(site, reinterpret_cast<const void*>(&accessor_clone_stub));
}

}  // namespace

using Orvane::Exports::Guarded;

BROV_EXPORT void chrome_class_accessor_new(chrome_client_object** objectVariable) {
  Guarded(objectVariable, [](chrome_client_object*& object) {
    if (object) BindCopyRoutine(*object);
  });
}

BROV_EXPORT chrome_page_link* chrome_class_accessor_copy(chrome_client_object* object) {
  return Guarded<chrome_page_link*>(object, [](chrome_client_object& source) {
    if (source.link) source.link->AddRef();
    return source.link;
  });
}
