#pragma once
// The per-thread preparation pair that every step thread makes first and last. On Linux there is
// nothing to prepare: the pair only keeps count, so that a thread that ends with its count above
// zero (a missing release) or a release without its init can be seen.
//
// Threads: any thread; each call touches only the calling thread's count and the process-wide
// number of prepared threads. Nothing throws.
namespace Platform {

void EEComInit();     // raises the calling thread's count
void EEComRelease();  // lowers it again; a release without an init is ignored

int EEComBalance();          // the calling thread's count
int EEComPreparedThreads();  // threads whose count is above zero now

}  // namespace Platform
