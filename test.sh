#!/usr/bin/env bash
# Builds everything with warnings as errors under AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, fuzzes each file format for a few seconds, then a short headless game played
# by the autopilot under the sanitizers, and the install check on that build.
# Exits non-zero on the first failure.
set -euo pipefail
source "$(dirname "$0")/scripts/lib.sh"

"$ZELVANE_ROOT/scripts/install-deps"
# Warnings are errors here, also in a build folder configured before that became an option.
if [ -f "$ZELVANE_ROOT/build/asan/CMakeCache.txt" ] &&
  ! grep -q '^ZELVANE_WERROR:[A-Z]*=ON$' "$ZELVANE_ROOT/build/asan/CMakeCache.txt"; then
  (cd "$ZELVANE_ROOT" && cmake --preset debug-asan >/dev/null)
fi
build_preset debug-asan
sanitizer_env

(cd "$ZELVANE_ROOT" && ctest --preset debug-asan -j2)

# A few seconds of fuzzing per file format (the long runs are scripts/fuzz 300).
if "$ZELVANE_ROOT/scripts/fuzz" --available; then
  echo "Fuzzing each file format for a few seconds..."
  ZELVANE_FUZZ_JOBS=2 "$ZELVANE_ROOT/scripts/fuzz" 6
else
  echo "Skipping the fuzz step: clang with libFuzzer is not available (scripts/install-deps installs it)."
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/zelvane-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# A game straight away, then the whole way in from the logo through the menus.
echo "Headless autoplay game under the sanitizers..."
"$ASAN_BIN" --headless --window 640x360 --new-game --autoplay --seed 7 --frames 1800 \
  --data-dir "$work/game" --report "$work/game.json"
# A weak bot from the logo: through the menus into a game, to game over, and into a new game.
echo "Headless autoplay from the logo through the menus, a game over and a new game..."
"$ASAN_BIN" --headless --window 640x360 --autoplay --autoplay-skill 0 --seed 7 --frames 6000 \
  --data-dir "$work/front" --report "$work/front.json"

for r in game front; do
  grep -q '"frames": ' "$work/$r.json" || { echo "the $r run wrote no report" >&2; exit 1; }
done
grep -q '"wave": ' "$work/game.json" || { echo "the game run reported no game" >&2; exit 1; }
grep -q '"game_over": true' "$work/front.json" || { echo "the weak bot's run never reached game over" >&2; exit 1; }
started="$(sed -n 's/^  "games_started": \([0-9]*\).*/\1/p' "$work/front.json")"
[ "${started:-0}" -ge 2 ] || { echo "the weak bot's run never started a new game after game over" >&2; exit 1; }
# The committed recordings still play the same (scripts/make-replays re-makes them on purpose).
for rec in "$ZELVANE_ROOT"/tests/replays/*.zrp; do
  name="$(basename "$rec" .zrp)"
  echo "Replaying $name..."
  "$ASAN_BIN" --headless --replay "$rec" --data-dir "$work/replay-$name" --report "$work/replay-$name.json" ||
    { echo "the recording $name no longer plays the same" >&2; exit 1; }
  grep -q '"replay_verified": true' "$work/replay-$name.json" || { echo "the recording $name was not verified" >&2; exit 1; }
done
# Installed into a moved prefix, the program still finds its assets and plays (a few seconds).
echo "Installing into a temporary prefix and playing from there..."
"$ZELVANE_ROOT/scripts/install-check" "$ZELVANE_ROOT/build/asan"
echo "All tests passed."
