#!/usr/bin/env bash
# The soak run by hand: builds vorlane_soak and walks a generated course of short lessons with the
# program's walk (headless Chromium on port 8888, offscreen window), printing memory and threads
# after each lesson and the steps' time beyond their pauses. Arguments: [lessons] [clip seconds].
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j4 --target vorlane_soak
# The course's texts are read in the locale's charset: ASCII would lose them.
if [ "$(locale charmap 2>/dev/null)" = "ANSI_X3.4-1968" ]; then export LC_ALL=C.UTF-8; fi
# glibc's per-thread malloc caches would read as held memory in the heap column (see the bench).
export GLIBC_TUNABLES="${GLIBC_TUNABLES:-glibc.malloc.tcache_count=0}"
exec build/app/bench/vorlane_soak "${1:-20}" "${2:-3}"
