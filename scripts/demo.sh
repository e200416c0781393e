#!/usr/bin/env bash
# Starts the program against the demo course: sets up what is missing, builds, serves site/ from
# loopback, starts Chromium with remote debugging on port 8888 at lesson 1 (a throwaway profile)
# and starts vorlane. On a desktop you press "start" and watch; the script ends with the program.
# Without a display everything runs under Xvfb: the script presses "start" itself, prints the
# walk's progress from the browser's tab list, saves a screenshot once the "all done" box shows,
# and ends. Either way it stops everything it started.
#
#   scripts/demo.sh [lesson.html parameters]     e.g. scripts/demo.sh '&profile=variants'
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
course_parameters=${1:-}
port=8888
limit_seconds=600

./scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j4 --target vorlane

work=$(mktemp -d /tmp/vorlane-demo-XXXXXX)
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  sleep 1
  for pid in "${pids[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
  rm -rf "$work/profile"
}
trap stop_all EXIT
# Each child in a process group of its own, so that stopping it stops what it started.
start() { setsid "$@" & pids+=($!); }

if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
  echo "demo: port $port is taken by something else; the program talks to the browser there" >&2
  exit 1
fi

# The program reads the course's texts in the locale's charset: ASCII would lose them.
if [ "$(locale charmap 2>/dev/null)" = "ANSI_X3.4-1968" ]; then export LC_ALL=C.UTF-8; fi

headless=0
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  start Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display"
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  echo "demo: no display, running under Xvfb on $DISPLAY"
fi

start site/serve.sh 0 >"$work/site.log"
for _ in $(seq 100); do [ -s "$work/site.log" ] && break; sleep 0.1; done
site_port=$(head -n 1 "$work/site.log")
lesson_url="http://127.0.0.1:$site_port/lesson.html?n=1$course_parameters"
echo "demo: course at $lesson_url"

chromium_args=(--remote-debugging-port=$port --user-data-dir="$work/profile" --no-first-run
  --no-default-browser-check --disable-background-networking --disable-sync)
# Chromium refuses to run as root inside its sandbox.
[ "$(id -u)" -eq 0 ] && chromium_args+=(--no-sandbox)
[ $headless -eq 1 ] && chromium_args+=(--disable-gpu --window-position=300,0 --window-size=960,780)
start chromium "${chromium_args[@]}" "$lesson_url" >"$work/chromium.log" 2>&1
# What the browser answers at one of its DevTools addresses; nothing while it does not answer.
devtools() { python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1], timeout=2).read().decode())' \
  "http://127.0.0.1:$port$1" 2>/dev/null || true; }
for _ in $(seq 300); do [ -n "$(devtools /json/version)" ] && break; sleep 0.1; done

start build/bin/vorlane >"$work/vorlane.log" 2>&1
vorlane_pid=${pids[-1]}

# Which lesson and tab the browser's first page target shows, from its URL.
progress() {
  devtools /json/list | python3 -c '
import json, sys, urllib.parse
pages = [t for t in json.load(sys.stdin) if t.get("type") == "page"]
if pages:
    query = urllib.parse.parse_qs(urllib.parse.urlparse(pages[0]["url"]).query)
    print("lesson", query.get("n", ["1"])[0] + ",", query.get("tab", ["video"])[0], "tab")' 2>/dev/null || true
}

if [ $headless -eq 0 ]; then
  echo "demo: press \"start\" in the Vorlane window; close the window to end the demo"
fi
window=$(xdotool search --sync --name '^Trelvo_Chrome_Extension$' | head -n 1)
if [ $headless -eq 1 ]; then
  # The start button 开始循环 sits at 168,52 (66 x 28) in the body, which starts 30 below the top.
  xdotool mousemove --window "$window" 201 96 click 1
  echo "demo: pressed start"
fi

shown=""
for ((waited = 0; headless == 0 || waited < limit_seconds; waited++)); do
  kill -0 "$vorlane_pid" 2>/dev/null || { echo "demo: vorlane has ended"; exit 0; }
  now=$(progress)
  if [ -n "$now" ] && [ "$now" != "$shown" ]; then echo "demo: $now"; shown=$now; fi
  if xdotool search --all --pid "$vorlane_pid" --name '^信息：$' >/dev/null 2>&1; then
    echo "demo: all done"
    if [ $headless -eq 1 ]; then
      sleep 0.5  # let the box paint
      import -window root "$work/all-done.png"
      echo "demo: screenshot at $work/all-done.png"
      exit 0
    fi
    shown="all done"
  fi
  sleep 1
done
echo "demo: no \"all done\" within $limit_seconds s; the program's output is in $work/vorlane.log" >&2
exit 1
