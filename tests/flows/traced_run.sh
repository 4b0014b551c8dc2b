# Sourced by the checks that kill the real program at chosen system calls. Needs `name` (the
# check's name for its messages) and `work` (its folder, made anew) set first.

fail() {
  echo "$name: $*" >&2
  exit 1
}

command -v strace >/dev/null || fail "strace is not installed (scripts/setup.sh installs it)"
if ! strace -qq -o /dev/null true 2>/dev/null; then
  echo "$name: cannot trace here: skipped"
  exit 0
fi
# A leak check cannot run in a traced program; every other test makes it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
rm -rf "$work"
mkdir -p "$work"
