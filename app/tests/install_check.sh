#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks what each user of it meets there:
#  - the program in a folder of its own with libBrovLink.so beside it, started through bin/;
#  - for C callers the library under its SONAME libBrovLink.so.1, brovlink/brovlink.h and brovlink.pc,
#    so that `pkg-config --cflags --libs brovlink` builds the C99 client (#include <brovlink.h>)
#    against the installed copy, and a caller linked with <brovlink/brovlink.h> and the include
#    folder runs on the library found by its SONAME.
#
#   install_check.sh BUILD_DIR SOURCE_DIR [extra C flags...]
set -euo pipefail
build=$1 source=$2
shift 2
prefix=$(mktemp -d /tmp/vorlane-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(sed -n 's/^libdir=\${prefix}\///p' "$(find "$prefix" -name brovlink.pc)")
fail() { echo "install_check: $*" >&2; exit 1; }

[ -x "$prefix/$libdir/vorlane/vorlane" ] || fail "no program in $libdir/vorlane"
[ -f "$prefix/$libdir/vorlane/libBrovLink.so" ] || fail "no library beside the program"
[ "$(readlink -f "$prefix/bin/vorlane")" = "$(readlink -f "$prefix/$libdir/vorlane/vorlane")" ] ||
  fail "bin/vorlane does not lead to the program"
[ -f "$prefix/$libdir/libBrovLink.so" ] || fail "no library for C callers in $libdir"
soname=$(objdump -p "$prefix/$libdir/libBrovLink.so" | awk '$1 == "SONAME" {print $2}')
[ "$soname" = libBrovLink.so.1 ] || fail "library's SONAME is '$soname'"
[ -f "$prefix/$libdir/$soname" ] || fail "no $soname in $libdir"
[ "$(readlink -f "$prefix/$libdir/vorlane/libBrovLink.so")" = "$(readlink -f "$prefix/$libdir/vorlane/$soname")" ] ||
  fail "the program's libBrovLink.so is not its $soname"
[ -f "$prefix/include/brovlink/brovlink.h" ] || fail "no header"

# Started through bin/ without a display, the program says so in its own words.
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE LC_ALL=C.UTF-8 \
  "$prefix/bin/vorlane" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 1 ] && [ "$message" = "载入启动窗口失败" ] || fail "installed program: status $status, '$message'"

export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
flags=$(pkg-config --cflags --libs brovlink)
# The file finds its prefix from its own place, so the prefix chosen at install time holds.
[ "$(readlink -f "$(pkg-config --variable=prefix brovlink)")" = "$(readlink -f "$prefix")" ] ||
  fail "brovlink.pc names another prefix: $flags"
cc -std=c99 -Wall -Werror "$@" "$source/link/exports/tests/brovlink_client.c" $flags -o "$prefix/client"

# A caller linked against the library (not binding it at run time) with the include folder as its
# flag: it needs the library by its SONAME, so it keeps running on a later 1.x.
cat >"$prefix/linked.c" <<'EOF'
#include <brovlink/brovlink.h>
#include <stdio.h>
int main(void) {
  printf("tabs=%d\n", chrome_get_tab_count("127.0.0.1:9"));
  return 0;
}
EOF
cc -std=c99 -Wall -Werror "$@" -I"$prefix/include" "$prefix/linked.c" $(pkg-config --libs brovlink) -o "$prefix/linked"
needed=$(objdump -p "$prefix/linked" | awk '$1 == "NEEDED" && $2 ~ /^libBrovLink/ {print $2}')
[ "$needed" = "$soname" ] || fail "a linked caller needs '$needed', not $soname"
output=$(LD_LIBRARY_PATH="$prefix/$libdir" "$prefix/linked" 2>&1) || fail "linked caller: $output"
[ "$output" = "tabs=0" ] || fail "linked caller: $output"

# The client binds every export it uses from the installed library before it first reaches the
# browser; with nothing on the far end it stops there.
set +e
# A prefix outside the loader's search is named to it, as its C callers would.
output=$(LD_LIBRARY_PATH="$prefix/$libdir" "$prefix/client" "$prefix/$libdir/libBrovLink.so" 127.0.0.1:9 http://127.0.0.1:9/ 2>&1)
set -e
case "$output" in *"missing export"*|*"error=lib"*) fail "client against the installed library: $output" ;; esac
case "$output" in *"done=0"*) ;; *) fail "client did not run: $output" ;; esac
echo "install_check: ok ($prefix)"
