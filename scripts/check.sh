#!/usr/bin/env bash
# The scripts' answers to a user's mistakes, one path per case, as CTest runs them:
#   scripts/check.sh CASE BUILD_FOLDER
# Commands that would start, build or install something are replaced on PATH by stand-ins that
# record their calls, so a case sees what a script started; nothing here needs a real browser.
# The case format runs the format check on two sample files. The cases browser_ends and
# interrupted start a real Xvfb and the course server and need port 8888 free. Each case prints
# what it checked and ends with status 1 on the first mismatch.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
case_name=$1
build=$2

private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
# The scripts' work folders, logs and locks land here, away from a real run's.
export TMPDIR=$private/tmp
mkdir "$TMPDIR"
calls=$private/calls
: >"$calls"
stand_ins=$private/bin
mkdir "$stand_ins"

stand_in() {  # command, body run after the call is recorded
  printf '#!/bin/sh\necho "%s $*" >>%s\n%s\n' "$1" "$calls" "${2:-}" >"$stand_ins/$1"
  chmod +x "$stand_ins/$1"
}
# What a script may not start in the case at hand.
for command in cmake ninja chromium Xvfb apt-get npm sudo localedef; do stand_in "$command" 'exit 99'; done
export PATH=$stand_ins:$PATH
unset DISPLAY

failed=0
check() {  # what, then a command that is true when it holds
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else
    echo "FAILED: $what"
    failed=1
  fi
}
# Runs a script, keeping its status and its two outputs for the checks after it.
run() {
  set +e
  "$@" >"$private/out" 2>"$private/err"
  status=$?
  set -e
  out=$(cat "$private/out")
  err=$(cat "$private/err")
}
contains() { [[ $1 == *"$2"* ]]; }
nothing_started() { [ ! -s "$calls" ] || { echo "  started: $(cat "$calls")"; false; }; }
show() { printf '  status %s\n  out: %s\n  err: %s\n' "$status" "${out//$'\n'/$'\n'       }" "${err//$'\n'/$'\n'       }"; }

case $case_name in
help)
  for script in demo test soak setup; do
    for flag in --help -h; do
      run "$scripts/$script.sh" $flag
      check "$script.sh $flag prints its usage" eval '[ $status -eq 0 ] && contains "$out" "usage: scripts/$script.sh"'
      check "$script.sh $flag names its environment" contains "$out" "Environment:"
    done
  done
  check "--help starts nothing" nothing_started
  ;;
refused)
  for words in "demo --bogus" "demo profile=variants lessons=3" "demo profile" "test --sanitise" "soak 0" "soak 5 3 1"; do
    read -r script first second <<<"$words"
    run "$scripts/$script.sh" $first ${second:-}
    bad=${second:-$first}
    [ "$words" = "soak 5 3 1" ] && bad=1
    check "$script.sh refuses \"$first${second:+ $second}\"" eval '[ $status -eq 2 ] &&
      contains "$err" "I do not understand the argument \"$bad\"" && contains "$err" "usage: scripts/$script.sh"'
  done
  run "$scripts/setup.sh" --yes
  check "setup.sh refuses an argument" eval '[ $status -eq 2 ] && contains "$err" "usage: scripts/setup.sh"'
  check "a refused argument starts nothing" nothing_started
  ;;
dead_display)
  # The course with or without its "&" gets as far as the display, which is checked before the rest.
  for course in "" profile=variants "&profile=variants" "lessons=4&clip=2"; do
    run env DISPLAY=:9987 "$scripts/demo.sh" ${course:+"$course"}
    check "demo.sh ${course:-without a course} on a dead display says it cannot open it" eval \
      '[ $status -eq 1 ] && contains "$err" "cannot open the X display \":9987\""'
  done
  check "a dead display stops the demo before it starts anything" nothing_started
  ;;
lock)
  # A first run holds the lock; the second, started while it runs, is refused before anything.
  (
    name=first
    . "$scripts/common.sh"
    hold_port_lock 8888
    echo held >"$private/held"
    exec sleep 30
  ) >/dev/null &
  holder=$!
  for _ in $(seq 100); do [ -s "$private/held" ] && break; sleep 0.1; done
  for script in demo soak; do
    run "$scripts/$script.sh"
    check "$script.sh is refused while another run holds port 8888" eval \
      '[ $status -eq 1 ] && contains "$err" "another run uses port 8888" && contains "$err" "another run uses port 8888: first, pid"'
  done
  kill "$holder"
  check "a refused run starts nothing" nothing_started
  ;;
setup_without_sudo)
  # A user's machine: not root, no sudo on PATH, one package missing.
  stand_in id '[ "$1" = -u ] && echo 1000 || /usr/bin/id "$@"'
  stand_in dpkg-query '[ "$3" = libgtest-dev ] || printf "install ok installed"'
  rm "$stand_ins/sudo"
  # The system's commands but sudo.
  mkdir "$private/usr-bin"
  ln -s /usr/bin/* "$private/usr-bin"
  rm -f "$private/usr-bin/sudo"
  run env PATH="$stand_ins:$private/usr-bin" "$scripts/setup.sh"
  check "it says which package is missing and that there is no sudo" eval '[ $status -eq 1 ] &&
    contains "$err" "the packages libgtest-dev are missing, and there is no sudo here"'
  check "it prints the one apt-get line to run as root" \
    contains "$err" "apt-get update && apt-get install -y --no-install-recommends libgtest-dev"
  grep -v '^\(id\|dpkg-query\) ' "$calls" >"$private/started" || true
  check "it installs nothing" eval '[ ! -s "$private/started" ]'
  ;;
setup_apt_fails)
  # As root: apt-get's lines go to the log; the terminal gets the phase and the log's path.
  stand_in id '[ "$1" = -u ] && echo 0 || /usr/bin/id "$@"'
  stand_in dpkg-query '[ "$3" = libgtest-dev ] || printf "install ok installed"'
  stand_in apt-get 'seq -f "apt line %g" 50; exit 100'
  run "$scripts/setup.sh"
  log=$(sed -n 's/^setup: the tools. output is in //p' <<<"$err")
  check "it names the phase" contains "$out" "setup: installing with apt-get: libgtest-dev"
  check "it says what failed and where the log is" eval '[ $status -eq 1 ] && contains "$err" "apt-get update failed" &&
    [ -n "$log" ] && grep -q "apt line 50" "$log"'
  check "apt-get's lines stay off the terminal" eval '! contains "$out$err" "apt line"'
  ;;
browser_ends | interrupted)
  # A browser that refuses to start, and a Ctrl+C while the demo waits for one that never answers.
  if [ "$case_name" = browser_ends ]; then body='echo "fake: Missing X server or \$DISPLAY"; exit 1'; else
    body="echo \$\$ >$private/browser; exec sleep 60"
  fi
  printf '#!/bin/sh\n%s\n' "$body" >"$private/chromium"
  chmod +x "$private/chromium"
  rm "$stand_ins/cmake" "$stand_ins/ninja" "$stand_ins/Xvfb"
  export BROV_CHROMIUM=$private/chromium VORLANE_BUILD=$build
  if [ "$case_name" = browser_ends ]; then
    run "$scripts/demo.sh"
    check "it says the browser ended without answering" eval '[ $status -eq 1 ] &&
      contains "$err" "the browser ($private/chromium) ended without answering on port 8888"'
    check "it shows the last lines of the browser's log" contains "$err" "  fake: Missing X server"
    check "it stops what it started, the display last" contains "$out" "demo: stopped the course server, Xvfb"
  else
    set -m  # the demo in a process group of its own that takes Ctrl+C, as in a terminal
    "$scripts/demo.sh" >"$private/out" 2>"$private/err" &
    demo=$!
    set +m
    for _ in $(seq 600); do [ -s "$private/browser" ] && break; sleep 0.1; done
    kill -INT -- "-$demo"
    set +e
    wait $demo
    status=$?
    set -e
    out=$(cat "$private/out")
    err=$(cat "$private/err")
    check "Ctrl+C ends the demo with 130" eval '[ $status -eq 130 ]'
    check "it says what it stopped, the display last" contains "$out" "demo: stopped chromium, the course server, Xvfb"
    check "the browser is gone" eval '! kill -0 "$(cat "$private/browser")" 2>/dev/null'
  fi
  check "the work folder and the profile are gone" eval '[ -z "$(ls "$TMPDIR" | grep -v "\.lock$")" ]'
  ;;
format)
  # Inside the project, so that clang-format finds its .clang-format as for the tracked files.
  sample=$(mktemp -d "$build/format-check.XXXXXX")
  trap 'rm -rf "$private" "$sample"' EXIT
  printf 'int Sum(int a, int b) { return a + b; }\n' >"$sample/kept.cpp"
  printf 'int  Sum( int a,int b ) {return a+b;}\n' >"$sample/misformatted.cpp"
  run "$scripts/format.sh" --check "$sample/kept.cpp"
  check "a file in the project's layout passes" eval '[ $status -eq 0 ]'
  run "$scripts/format.sh" --check "$sample/kept.cpp" "$sample/misformatted.cpp"
  check "a misformatted file fails the check and is named" eval '[ $status -eq 1 ] &&
    contains "$out" "misformatted.cpp" && ! contains "$out" "kept.cpp"'
  check "the check changes nothing" grep -q 'int  Sum( int a,int b )' "$sample/misformatted.cpp"
  ;;
*)
  echo "check.sh: no case $case_name" >&2
  exit 2
  ;;
esac
[ $failed -eq 0 ] && [ -z "${CHECK_SHOW:-}" ] || show
exit $failed
