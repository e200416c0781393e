#!/usr/bin/env bash
# Records fresh seed corpora for the fuzz harnesses from a real headless Chromium and the demo course,
# into fuzz/corpus/ (run by hand; review and commit what changed). The browser takes a free port of
# its own, so port 8888 is left alone. Needs Node.js 20 or later (its experimental WebSocket).
#
#   scripts/record-fuzz-seeds.sh [--help]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--help" ]; then sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0; fi

work=$(mktemp -d /tmp/fuzz-seeds-XXXXXX)
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill -TERM -- "-$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap stop_all EXIT
start() { setsid "$@" & pids+=($!); }

start site/serve.sh 0 >"$work/site.log"
for _ in $(seq 100); do [ -s "$work/site.log" ] && break; sleep 0.1; done
site_port=$(head -n 1 "$work/site.log")

chromium_args=(--headless=new --remote-debugging-port=0 --user-data-dir="$work/profile" --no-first-run
  --no-default-browser-check --disable-background-networking --disable-sync --disable-gpu)
[ "$(id -u)" -eq 0 ] && chromium_args+=(--no-sandbox)
start chromium "${chromium_args[@]}" about:blank >"$work/chromium.log" 2>&1
# Chromium writes the port it took, then the browser's path, into the profile.
for _ in $(seq 200); do [ -s "$work/profile/DevToolsActivePort" ] && break; sleep 0.1; done
devtools_port=$(head -n 1 "$work/profile/DevToolsActivePort")

rm -rf fuzz/corpus
node --experimental-websocket --no-warnings fuzz/record_seeds.mjs "$devtools_port" "$site_port" fuzz/corpus
du -sh fuzz/corpus
