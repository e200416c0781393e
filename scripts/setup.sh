#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on Debian 12. Safe to run again: each
# phase runs only when something is missing, and prints one line; the tools' own output goes to
# a log file whose path is printed when something fails.
set -euo pipefail
cd "$(dirname "$0")/.."
name=setup
usage="usage: scripts/setup.sh

Installs what the build, the tests and the demo need on Debian 12: Debian's packages (apt-get),
two locales the text tests use (zh_CN.GBK, de_DE.UTF-8) and the demo site's video player (npm ci).
Takes no argument. Each phase prints one line; apt-get's and npm's output goes to a log file,
whose path is printed when something fails. As root it installs directly, otherwise through sudo;
without either it prints the command to run as root and ends with status 1.

Environment: TMPDIR  where the log file is made (/tmp)."
. scripts/common.sh
for argument in "$@"; do help_or_refuse "$argument"; done

packages=(
  cmake ninja-build g++ pkg-config
  libcpprest-dev libssl-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libx11-dev
  liblnk-dev libbfio-dev libglib2.0-dev libqrencode-dev fonts-wqy-zenhei xvfb
  chromium locales valgrind
  xdotool imagemagick
  clang-format  # the layout check of scripts/format.sh
  # a headless Wayland compositor with Xwayland, for the Wayland window-wait tests
  weston xwayland
  # clang with its libFuzzer and sanitizer runtimes, for scripts/fuzz.sh
  clang libclang-rt-14-dev
)
# The machine may bring its own Node.js; Debian's is only the fallback.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
command -v python3 >/dev/null 2>&1 || packages+=(python3)

log=$(mktemp "${TMPDIR:-/tmp}/vorlane-setup-XXXXXX.log")
# The log stays only when a phase failed, and then its path is the last line.
keep_log_on_failure() {
  if [ $? -ne 0 ] && [ -s "$log" ]; then
    echo "setup: the tools' output is in $log" >&2
  else
    rm -f "$log"
  fi
}
trap keep_log_on_failure EXIT

# Runs a command as root: directly, or through sudo once root_or_tell has let it in.
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
# Goes on when the commands of a phase can run as root; otherwise ends, telling a user without
# sudo (or whom sudo refuses) the command to run as root. sudo asks on the terminal, here, and
# not somewhere among apt-get's lines.
root_or_tell() {  # what is missing, the command
  [ "$(id -u)" -eq 0 ] && return 0
  if command -v sudo >/dev/null 2>&1; then
    sudo -v && return 0
    fail "$1, and sudo did not let us in; run this as root, then this script again:
  $2"
  fi
  fail "$1, and there is no sudo here; run this as root, then this script again:
  $2"
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  install_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  root_or_tell "the packages ${missing[*]} are missing" "$install_line"
  say "installing with apt-get: ${missing[*]}"
  as_root apt-get update >>"$log" 2>&1 || fail "apt-get update failed"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" \
    >>"$log" 2>&1 || fail "apt-get install failed"
else
  say "the ${#packages[@]} packages are installed"
fi

# Locales for the text tests: GBK for the charset conversions, a decimal comma for numbers.
make_locale() {  # source charset name how-locale-a-lists-it
  locale -a 2>/dev/null | grep -qix "$4" && return 0
  root_or_tell "the locale $3 is missing" "localedef -i $1 -f $2 $3"
  say "generating the locale $3"
  as_root localedef -i "$1" -f "$2" "$3" >>"$log" 2>&1 || fail "could not generate the locale $3"
}
make_locale zh_CN GBK zh_CN.GBK 'zh_CN\.gbk'
make_locale de_DE UTF-8 de_DE.UTF-8 'de_DE\.utf8'

# The demo course site's player, pinned by its lock file.
if [ -f site/package-lock.json ] && [ ! -d site/node_modules/video.js ]; then
  say "installing the demo site's video player with npm ci"
  (cd site && npm ci --no-audit --no-fund) >>"$log" 2>&1 || fail "npm ci in site/ failed"
fi
