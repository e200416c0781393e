#!/usr/bin/env bash
# Sets up, builds and runs every test case, each case a CTest entry of its own. With --sanitize it
# builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
name=test
usage="usage: scripts/test.sh [--sanitize]

Installs what is missing (scripts/setup.sh), checks that every C and C++ file keeps the layout of
.clang-format (scripts/format.sh --check), builds into build/ and runs every test case with
CTest against a headless Chromium, several at a time, printing each case as it ends; the cases
that use port 8888 or an X display run one at a time. Ends with CTest's status; the failed cases'
output is printed.

  --sanitize  the same in build-asan/, built with AddressSanitizer and UndefinedBehaviorSanitizer

Environment:
  CTEST_PARALLEL_LEVEL        how many cases run at once (the number of cores)
  CMAKE_BUILD_PARALLEL_LEVEL  how many compilers run at once (Ninja's choice)
  BROV_CHROMIUM               the browser the tests start (/usr/bin/chromium)

Port 8888 must be free: the tests start a browser of their own there."
. scripts/common.sh

build=build
flags=()
for argument in "$@"; do
  case "$argument" in
  --sanitize)
    build=build-asan
    flags=(-DBROV_SANITIZE=ON)
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
    ;;
  *) help_or_refuse "$argument" ;;
  esac
done

./scripts/setup.sh
if (exec 3<>"/dev/tcp/127.0.0.1/8888") 2>/dev/null; then
  fail "port 8888 is taken by something else; the tests start a browser of their own there"
fi
scripts/format.sh --check >/dev/null || { scripts/format.sh --check; exit 1; }
say "building in $build/"
cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build"
say "running the tests in $build/"
ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
