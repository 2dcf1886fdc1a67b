# Shared by play.sh, test.sh and the scripts: where things are built, and building them.
# Sourced, not run.

ZELVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RELEASE_BIN="$ZELVANE_ROOT/build/release/desktop/zelvane"
ASAN_BIN="$ZELVANE_ROOT/build/asan/desktop/zelvane"

# ZELVANE_JOBS limits the parallel build (default: every core).
build_jobs() { echo "${ZELVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# Configures a preset when its build folder has no cache yet, then builds the given targets.
build_preset() {
  local preset="$1"; shift
  local dir
  case "$preset" in
    release) dir="$ZELVANE_ROOT/build/release" ;;
    debug-asan) dir="$ZELVANE_ROOT/build/asan" ;;
    ci) dir="$ZELVANE_ROOT/build/ci" ;;
    *) echo "unknown preset $preset" >&2; return 1 ;;
  esac
  (cd "$ZELVANE_ROOT" && {
    [ -f "$dir/CMakeCache.txt" ] || cmake --preset "$preset"
    if [ $# -gt 0 ]; then
      cmake --build --preset "$preset" -j "$(build_jobs)" --target "$@"
    else
      cmake --build --preset "$preset" -j "$(build_jobs)"
    fi
  })
}

# Sanitizer settings for runs of the sanitizer build: stop at the first report, ignore the
# leaks of system libraries we do not own.
sanitizer_env() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1:detect_leaks=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
  export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$ZELVANE_ROOT/scripts/lsan.supp:print_suppressions=0}"
}
