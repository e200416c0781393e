#!/usr/bin/env bash
# Formats the project's C and C++ files with clang-format and the checked-in .clang-format, or with
# --check only says which files differ from it.
set -euo pipefail
cd "$(dirname "$0")/.."
name=format
usage="usage: scripts/format.sh [--check] [FILE...]

Formats every C and C++ file that git tracks (or only the FILEs named) with clang-format and the
project's .clang-format, in place.

  --check  changes nothing; lists the files whose layout differs and ends with status 1 if any do

Environment:
  CLANG_FORMAT  the formatter to run (clang-format, version 14 as Debian 12 has it)"
. scripts/common.sh

check=0
files=()
for argument in "$@"; do
  case "$argument" in
  --check) check=1 ;;
  -*) help_or_refuse "$argument" ;;
  *) files+=("$argument") ;;
  esac
done
formatter=${CLANG_FORMAT:-clang-format}
command -v "$formatter" >/dev/null || fail "$formatter is not installed (scripts/setup.sh installs it)"
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
fi

if [ $check -eq 0 ]; then
  "$formatter" -i --style=file:.clang-format "${files[@]}"
  exit 0
fi
differing=()
for file in "${files[@]}"; do
  "$formatter" --dry-run -Werror --style=file:.clang-format "$file" 2>/dev/null || differing+=("$file")
done
if [ ${#differing[@]} -gt 0 ]; then
  say "${#differing[@]} file(s) differ from .clang-format (scripts/format.sh formats them):"
  printf '  %s\n' "${differing[@]}"
  exit 1
fi
say "every file matches .clang-format"
