#!/usr/bin/env bash
# Starts the program against the demo course: sets up what is missing, builds, serves site/ from
# loopback, starts Chromium with remote debugging on port 8888 at lesson 1 (a throwaway profile)
# and starts vorlane. On a desktop you press "start" and watch; the script ends with the program.
# Without a display everything runs under Xvfb: the script presses "start" itself, prints the
# walk's progress from the browser's tab list, saves a screenshot once the "all done" box shows,
# and ends. Either way it stops everything it started, the program before its display, and
# removes its work folder with the browser's profile.
set -euo pipefail
cd "$(dirname "$0")/.."
name=demo
usage="usage: scripts/demo.sh [COURSE]

Starts the program against the demo course: installs what is missing (scripts/setup.sh), builds
vorlane, serves site/ from loopback, starts Chromium with remote debugging on port 8888 at lesson 1
with a throwaway profile, and starts vorlane.
On an X display you press \"start\" in the small Vorlane window and watch; closing the window ends
the demo. Without one (DISPLAY unset) it all runs under Xvfb: the script presses \"start\", prints
each lesson and tab as the walk reaches it, saves a screenshot once the \"all done\" box shows,
prints its path and ends. Either way it stops what it started (Ctrl+C too, saying what it stopped)
and removes its work folder and the browser's profile; only the screenshot stays.

  COURSE  parameters for lesson 1's address that pick another course of the demo site, with or
          without the leading \"&\": profile=variants, 'lessons=4&clip=2' (see site/README.md)

Environment:
  DISPLAY        the X display for the window; unset, a private Xvfb
  BROV_CHROMIUM  the browser to start (chromium)
  VORLANE_BUILD  the build folder (build)
  TMPDIR         where the work folder, the screenshot and the run's lock go (/tmp)

One run at a time may use port 8888 (per network namespace); a second one is refused."
. scripts/common.sh

# Parameters of the form name=value joined by "&", as lesson.html takes them after ?n=1.
course_form='^[a-z][a-z0-9_]*=[^&=[:space:]]*(&[a-z][a-z0-9_]*=[^&=[:space:]]*)*$'
course=""
for argument in "$@"; do
  parameters=${argument#&}
  if [[ -n $course || ! $parameters =~ $course_form ]]; then
    help_or_refuse "$argument"
  fi
  course="&$parameters"
done
port=8888
limit_seconds=600
build=${VORLANE_BUILD:-build}
chromium=${BROV_CHROMIUM:-chromium}

# A display that cannot be opened is said at once, not after the build and the browser.
display_checked=0
check_display() {
  [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null 2>&1 || return 0
  timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1 ||
    fail "cannot open the X display \"$DISPLAY\"; name one that is running, or unset DISPLAY to run under Xvfb"
  display_checked=1
}
check_display

hold_port_lock $port
if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  fail "port $port is taken by something else; the program talks to the browser there"
fi

./scripts/setup.sh
[ $display_checked -eq 1 ] || check_display  # xdotool may have come with the setup
say "building vorlane in $build/"
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target vorlane

work=$(mktemp -d "${TMPDIR:-/tmp}/vorlane-demo-XXXXXX")
names=()
pids=()
# Each child in a process group of its own, so that stopping it stops what it started.
start() {  # what to call it when it is stopped, command...
  names+=("$1")
  shift
  setsid "$@" &
  pids+=($!)
}
stop_group() {  # true when the group was still running
  kill -TERM -- "-$1" 2>/dev/null || return 1
  for _ in $(seq 50); do
    kill -0 -- "-$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL -- "-$1" 2>/dev/null || true
}
# In the reverse order of their start: the program goes before the browser, the display last.
stop_all() {
  local status=$? i stopped=""
  trap - EXIT INT TERM
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    if stop_group "${pids[i]}"; then stopped+="${stopped:+, }${names[i]}"; fi
  done
  [ -z "$stopped" ] || say "stopped $stopped"
  rm -rf "$work"
  exit $status
}
trap stop_all EXIT
trap 'echo; say "interrupted"; exit 130' INT
trap 'exit 143' TERM

tail_of() {  # log, what it is
  echo "$name: the last lines of $2:" >&2
  tail -n 15 "$1" | sed 's/^/  /' >&2
}

# The program reads the course's texts in the locale's charset: ASCII would lose them.
if [ "$(locale charmap 2>/dev/null)" = "ANSI_X3.4-1968" ]; then export LC_ALL=C.UTF-8; fi

headless=0
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  start Xvfb Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log"
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { tail_of "$work/xvfb.log" "Xvfb's output"; fail "Xvfb gave no display within 10 s"; }
  export DISPLAY=":$(cat "$work/display")"
  say "no display, running under Xvfb on $DISPLAY"
fi

start "the course server" site/serve.sh 0 >"$work/site.log"
for _ in $(seq 100); do [ -s "$work/site.log" ] && break; sleep 0.1; done
site_port=$(head -n 1 "$work/site.log")
[ -n "$site_port" ] || fail "the course server gave no port within 10 s"
lesson_url="http://127.0.0.1:$site_port/lesson.html?n=1$course"
say "course at $lesson_url"

chromium_args=(--remote-debugging-port=$port --user-data-dir="$work/profile" --no-first-run
  --no-default-browser-check --disable-background-networking --disable-sync)
# Chromium refuses to run as root inside its sandbox.
[ "$(id -u)" -eq 0 ] && chromium_args+=(--no-sandbox)
[ $headless -eq 1 ] && chromium_args+=(--disable-gpu --window-position=300,0 --window-size=960,780)
start chromium "$chromium" "${chromium_args[@]}" "$lesson_url" >"$work/chromium.log" 2>&1
chromium_pid=${pids[-1]}
# What the browser answers at one of its DevTools addresses; nothing while it does not answer.
devtools() { python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=2).read().decode())' \
  "http://127.0.0.1:$port$1" 2>/dev/null || true; }
# Ours says in its log that it listens on the port; an answer there alone could be another's.
browser_limit=20
for ((tenths = 0; ; tenths++)); do
  if grep -q "DevTools listening on ws://127.0.0.1:$port/" "$work/chromium.log" && [ -n "$(devtools /json/version)" ]; then
    break
  fi
  failure=""
  kill -0 "$chromium_pid" 2>/dev/null || failure="ended without answering on port $port"
  ((tenths < browser_limit * 10)) || failure="did not answer on port $port within $browser_limit s"
  if [ -n "$failure" ]; then
    tail_of "$work/chromium.log" "the browser's log"
    fail "the browser ($chromium) $failure"
  fi
  sleep 0.1
done

start vorlane "$build/bin/vorlane" >"$work/vorlane.log" 2>&1
vorlane_pid=${pids[-1]}
program_failed() {
  tail_of "$work/vorlane.log" "the program's output"
  fail "vorlane $1"
}

# Which lesson and tab the browser's first page target shows, from its URL.
progress() {
  devtools /json/list | python3 -c '
import json, sys, urllib.parse
pages = [t for t in json.load(sys.stdin) if t.get("type") == "page"]
if pages:
    query = urllib.parse.parse_qs(urllib.parse.urlparse(pages[0]["url"]).query)
    print("lesson", query.get("n", ["1"])[0] + ",", query.get("tab", ["video"])[0], "tab")' 2>/dev/null || true
}

# The window of this run's program, not of another one on the same display.
window=""
for _ in $(seq 300); do
  window=$(xdotool search --pid "$vorlane_pid" --name '^Trelvo_Chrome_Extension$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$vorlane_pid" 2>/dev/null || program_failed "ended before its window showed"
  sleep 0.1
done
[ -n "$window" ] || program_failed "showed no window within 30 s"
shown=$(progress)
[ -n "$shown" ] && say "$shown"
if [ $headless -eq 1 ]; then
  # The start button 开始循环 sits at 168,52 (66 x 28) in the body, which starts 30 below the top.
  xdotool mousemove --window "$window" 201 96 click 1
  say "pressed start"
else
  say "press \"start\" in the Vorlane window; close the window to end the demo"
fi
at_start=$shown

all_done=0
for ((waited = 0; headless == 0 || waited < limit_seconds; waited++)); do
  if ! kill -0 "$vorlane_pid" 2>/dev/null; then
    [ $headless -eq 0 ] || program_failed "ended before \"all done\""
    say "vorlane has ended"
    exit 0
  fi
  now=$(progress)
  if [ -n "$now" ] && [ "$now" != "$shown" ]; then
    say "$now"
    shown=$now
  fi
  if [ $all_done -eq 0 ] && xdotool search --all --pid "$vorlane_pid" --name '^信息：$' >/dev/null 2>&1; then
    # A box without a walk behind it is no success: the browser must have left where it started.
    [ "$shown" != "$at_start" ] || program_failed "says \"all done\" but the browser still shows $at_start"
    all_done=1
    say "all done"
    if [ $headless -eq 1 ]; then
      sleep 0.5  # let the box paint
      shots=$(mktemp -d "${TMPDIR:-/tmp}/vorlane-screenshot-XXXXXX")
      import -window root "$shots/all-done.png"
      say "screenshot at $shots/all-done.png"
      exit 0
    fi
  fi
  sleep 1
done
program_failed "gave no \"all done\" within $limit_seconds s"
