#!/usr/bin/env bash
# The soak run by hand: builds vorlane_soak and walks a generated course of short lessons with the
# program's walk (headless Chromium on port 8888, offscreen window), printing memory and threads
# after each lesson and the steps' time beyond their pauses.
set -euo pipefail
cd "$(dirname "$0")/.."
name=soak
usage="usage: scripts/soak.sh [LESSONS [CLIP]]

Installs what is missing (scripts/setup.sh), builds vorlane_soak in build/ and walks a generated
course of LESSONS short lessons (20) of CLIP seconds of video each (3) with the program's walk, on
a headless Chromium on port 8888 and an offscreen window. After each lesson it prints the
program's memory, heap and threads, and at the end how long the steps took beyond their pauses.

  LESSONS  1 to 200
  CLIP     1 to 12 seconds

Environment:
  GLIBC_TUNABLES  glibc's malloc settings (glibc.malloc.tcache_count=0: no per-thread caches,
                  which would read as held memory)
  BROV_CHROMIUM   the browser to start (/usr/bin/chromium)

One run at a time may use port 8888 (per network namespace); a second one is refused."
. scripts/common.sh

numbers=()
for argument in "$@"; do
  if [[ $argument =~ ^[0-9]+$ ]] && [ ${#numbers[@]} -lt 2 ]; then
    numbers+=("$((10#$argument))")
  else
    help_or_refuse "$argument"
  fi
done
lessons=${numbers[0]:-20}
clip=${numbers[1]:-3}
((lessons >= 1 && lessons <= 200)) || help_or_refuse "$lessons"
((clip >= 1 && clip <= 12)) || help_or_refuse "$clip"

hold_port_lock 8888
if (exec 3<>"/dev/tcp/127.0.0.1/8888") 2>/dev/null; then
  fail "port 8888 is taken by something else; the soak starts its browser there"
fi
./scripts/setup.sh
say "building vorlane_soak in build/"
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target vorlane_soak
# The course's texts are read in the locale's charset: ASCII would lose them.
if [ "$(locale charmap 2>/dev/null)" = "ANSI_X3.4-1968" ]; then export LC_ALL=C.UTF-8; fi
# glibc's per-thread malloc caches would read as held memory in the heap column (see the bench).
export GLIBC_TUNABLES="${GLIBC_TUNABLES:-glibc.malloc.tcache_count=0}"
exec build/app/bench/vorlane_soak "$lessons" "$clip"
