#pragma once
// Patching a five-byte relative jump into code that is already mapped.

namespace Orvane::Exports {

// Unless site already holds a relative jump (0xE9), writes one there: 0xE9 and a 32-bit
// displacement to a trampoline placed within reach of site, which jumps on to target. The pages
// of the five bytes are made writable for the write and get their previous protection back.
// Nothing is written when that cannot be done. Safe to call from any thread.
void WriteJumpOnce(unsigned char* site, const void* target);

}  // namespace Orvane::Exports
