# Sourced by the scripts in this folder, never run. A script sets `name` (the prefix of its lines)
# and `usage` (its --help text) before sourcing it; everything here prints to the terminal and
# ends the script on failure.

say() { echo "$name: $*"; }
fail() {
  echo "$name: $*" >&2
  exit 1
}

# --help and -h print the usage and end the script; anything else it does not take is refused
# with the same text. Scripts call it for each argument they do not recognise themselves.
help_or_refuse() {
  case "$1" in
  -h | --help)
    echo "$usage"
    exit 0
    ;;
  esac
  echo "$name: I do not understand the argument \"$1\"" >&2
  echo "$usage" >&2
  exit 2
}

# The ports are per network namespace, so the lock is too: runs in separate namespaces do not
# stop each other. The lock holds until the script ends, whatever ends it.
hold_port_lock() {  # port
  local namespace lock
  namespace=$(readlink /proc/self/ns/net 2>/dev/null | tr -cd '0-9')
  lock="${TMPDIR:-/tmp}/vorlane-port$1-net${namespace:-0}.lock"
  # Shared by every user of the machine: anyone may take it.
  [ -e "$lock" ] || (umask 0 && : >>"$lock") 2>/dev/null || true
  exec 9<"$lock" || fail "cannot open the lock file $lock"
  if ! flock -n 9; then
    fail "another run uses port $1: $(cat "$lock" 2>/dev/null || echo "?") holds $lock; wait for it to end"
  fi
  # Who holds it, for the message above; a lock made by another user may not be writable.
  { echo "$name, pid $$, since $(date +%T)" >"$lock"; } 2>/dev/null || true
}
