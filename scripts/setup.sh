#!/usr/bin/env bash
# Installs what the build, the tests and the demo need on Debian 12. Safe to run again:
# apt-get runs only when a package is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config
  libcpprest-dev libssl-dev libboost-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libx11-dev
  liblnk-dev libbfio-dev libglib2.0-dev libqrencode-dev fonts-wqy-zenhei xvfb
  chromium locales valgrind
  xdotool imagemagick
  # a headless Wayland compositor with Xwayland, for the Wayland window-wait tests
  weston xwayland
  # clang with its libFuzzer and sanitizer runtimes, for scripts/fuzz.sh
  clang libclang-rt-14-dev
)
# The machine may bring its own Node.js; Debian's is only the fallback.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
command -v python3 >/dev/null 2>&1 || packages+=(python3)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Locales for the text tests: GBK for the charset conversions, a decimal comma for numbers.
make_locale() {  # source charset name how-locale-a-lists-it
  locale -a 2>/dev/null | grep -qix "$4" && return 0
  as_root localedef -i "$1" -f "$2" "$3" || echo "setup: could not generate $3" >&2
}
make_locale zh_CN GBK zh_CN.GBK 'zh_CN\.gbk'
make_locale de_DE UTF-8 de_DE.UTF-8 'de_DE\.utf8'

# The demo course site's player, pinned by its lock file.
if [ -f site/package-lock.json ] && [ ! -d site/node_modules/video.js ]; then
  (cd site && npm ci --no-audit --no-fund)
fi
