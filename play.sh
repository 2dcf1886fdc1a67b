#!/usr/bin/env bash
# Zelvane's front door: installs what is missing, builds the game (release) when needed and
# starts it; options pass through. ./play.sh --demo runs the headless demo, and so does a
# machine without a display.
set -euo pipefail
source "$(dirname "$0")/scripts/lib.sh"

"$ZELVANE_ROOT/scripts/install-deps"
build_preset release zelvane

# The demo plays itself without a window and keeps its own data, so a player's progress stays.
demo() {
  local dir="${ZELVANE_DEMO_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/zelvane/demo-$(date +%Y%m%d-%H%M%S)}"
  mkdir -p "$dir"
  echo "Running the headless demo (about a minute of play: logo, menu, start, game)..."
  # A 576x324 frame is the design size itself: the same pictures, drawn faster.
  "$RELEASE_BIN" --headless --window 576x324 --autoplay --frames 3600 --seed 7 --screenshot-every 300 \
    --screenshot-dir "$dir" --report "$dir/report.json" --data-dir "$dir/data" "$@"
  echo "Demo report and screenshots: $dir"
}

if [ "${1:-}" = "--demo" ]; then
  shift
  demo "$@"
  exit 0
fi

headless_asked=0
for a in "$@"; do [ "$a" = "--headless" ] && headless_asked=1; done
if [ $headless_asked -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): running the headless demo instead."
  demo
  exit 0
fi

set +e
"$RELEASE_BIN" "$@"
status=$?
set -e
if [ $status -eq 3 ]; then
  echo "The game window could not open: running the headless demo instead."
  demo
  exit 0
fi
exit $status
