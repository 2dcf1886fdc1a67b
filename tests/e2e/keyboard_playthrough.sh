#!/usr/bin/env bash
# The loop with the keyboard alone in a real X window (Xvfb): the focus ring in the main menu, the
# options screen (F1, a setting changed and stored, the controls page), New Start, Start, pause,
# Quit to the menu, and the quit popup's YES. The pointer never moves.
# Usage: tests/e2e/keyboard_playthrough.sh path/to/zelvane   (E2E_OUT=dir keeps the run there,
# E2E_DISPLAY=NN picks the X display)
set -u

BIN=${1:-}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "$BIN" ] || [ ! -x "$BIN" ]; then
    echo "usage: $0 path/to/zelvane" >&2
    exit 2
fi
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
for tool in Xvfb xdotool import identify convert python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "keyboard playthrough skipped: '$tool' is not installed (apt-get install xvfb xdotool imagemagick python3)"
        exit 0
    fi
done

OUT=${E2E_OUT:-$(mktemp -d /tmp/zelvane-keys.XXXXXX)}
SHOTS=$OUT/screens
DATA=$OUT/data
rm -rf "$SHOTS" "$DATA"
mkdir -p "$SHOTS" "$DATA"
SETTINGS=$DATA/settings.plist
STARTED=$SECONDS
FAILURES=0
XVFB_PID=
GAME_PID=
WIN=

log() { printf '[%3ds] %s\n' $((SECONDS - STARTED)) "$*"; }
pass() { log "ok   $*"; }
fail() { log "FAIL $*"; FAILURES=$((FAILURES + 1)); }
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
}
trap cleanup EXIT

# E2E_DISPLAY=NN uses that X display (a server already running there is used as it is).
if [ -n "${E2E_DISPLAY:-}" ]; then
    DISPLAY_NUM=${E2E_DISPLAY#:}
else
    for n in $(seq 141 180); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { DISPLAY_NUM=$n; break; }
    done
fi
export DISPLAY=:${DISPLAY_NUM:?no free X display number}
if ! xdotool getmouselocation >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1600x900x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
fi
export SDL_AUDIODRIVER=dummy
# The pointer rests in a corner, away from the window: only keys reach the game.
xdotool mousemove 1599 899 2>/dev/null
log "display $DISPLAY, binary $BIN, output $OUT"

alive() { [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; }
grab() { import -window "$WIN" "$1" 2>/dev/null; }
shot() { grab "$SHOTS/$1.png" && log "     screenshot $SHOTS/$1.png"; }
key() { xdotool key --window "$WIN" "$@"; sleep 0.35; }
probe() { python3 "$HERE/screen_probe.py" "$@"; }
ring_at() {  # ring_at PNG FX FY FW FH: the gold focus ring shows in the region
    [ "$(probe ring "$@")" -ge 20 ]
}
stored() {  # stored KEY: the value the settings file holds for it
    sed -n "/<key>$1<\/key>/{n;s/.*<string>\(.*\)<\/string>.*/\1/p}" "$SETTINGS" 2>/dev/null
}
wait_for() {  # wait_for SECONDS command...: polls until the command succeeds
    local limit=$(($1 * 5))
    shift
    for _ in $(seq "$limit"); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
running() {
    grab "$OUT/r1.png" && sleep 0.4 && grab "$OUT/r2.png" && ! cmp -s "$OUT/r1.png" "$OUT/r2.png"
}
frozen() {
    grab "$OUT/f1.png" && sleep 0.4 && grab "$OUT/f2.png" && cmp -s "$OUT/f1.png" "$OUT/f2.png"
}
# In play the picture may stand still: holding D moves the ship, and the arena scrolls.
game_running() {
    grab "$OUT/g1.png"
    xdotool keydown --window "$WIN" d
    sleep 0.4
    grab "$OUT/g2.png"
    xdotool keyup --window "$WIN" d
    ! cmp -s "$OUT/g1.png" "$OUT/g2.png"
}
shows_ring() {  # shows_ring FX FY FW FH: a fresh picture has the ring there
    grab "$OUT/now.png" && ring_at "$OUT/now.png" "$@"
}
paused_with_ring() { frozen && ring_at "$OUT/f2.png" "$@"; }
exited_ok() {
    for _ in $(seq 100); do alive || break; sleep 0.1; done
    alive && return 1
    wait "$GAME_PID"
    local status=$?
    GAME_PID=
    [ "$status" -eq 0 ]
}

"$BIN" --data-dir "$DATA" --window 1280x720 >"$OUT/game.log" 2>&1 &
GAME_PID=$!
for _ in $(seq 100); do
    WIN=$(xdotool search --onlyvisible --name '^Zelvane' 2>/dev/null | head -1)
    [ -n "$WIN" ] && break
    sleep 0.1
done
[ -n "$WIN" ] || { log "no window: see $OUT/game.log"; exit 1; }
xdotool windowfocus "$WIN" 2>/dev/null

# Regions, as fractions of the window: the main menu's buttons, the pause popup's, the options'.
RESUME="0.38 0.52 0.24 0.12"
NEW_START="0.38 0.68 0.24 0.12"
SETTINGS_TAB="0.22 0.02 0.30 0.14"
PAUSE_RESUME="0.33 0.36 0.34 0.14"
START="0.3 0.75 0.4 0.22"
QUIT_NO="0.5 0.5 0.2 0.16"

# The logo's gold ship would count as ring pixels: wait until it has gone.
no_ring() { grab "$OUT/menu-plain.png" && [ "$(probe ring "$OUT/menu-plain.png" $RESUME)" -lt 20 ]; }
sleep 3.0
wait_for 30 no_ring
sleep 1.5
check "no focus ring before a key is used" no_ring
key Down
shot k01-menu-focus
check "the first arrow shows the ring on Resume" ring_at "$SHOTS/k01-menu-focus.png" $RESUME
key Down
shot k02-menu-focus-new-start
check "Down moves it to New Start" ring_at "$SHOTS/k02-menu-focus-new-start.png" $NEW_START

key F1
check "F1 opens the options with the focus on the Settings tab" wait_for 10 shows_ring $SETTINGS_TAB
shot k03-options
# Down to the music volume's minus, then down the toggles to Screen shake, and press it.
key Down
key Return
check "Enter on the music minus stores 90 % ($(stored options_music_volume))" test "$(stored options_music_volume)" = 90
key Down Down Down Down
key Return
shot k04-options-changed
check "Enter on Screen shake stores it off ($(stored options_screen_shake))" test "$(stored options_screen_shake)" = 0
key Up Up Up Up Up Up
key Right
key Return
shot k05-options-controls
check "the Controls tab shows the bindings" test "$(probe ring "$SHOTS/k05-options-controls.png" 0.5 0.02 0.3 0.14)" -ge 20
key Escape
grab "$OUT/after-options.png"
check "Escape closes the options: the ring is back on the menu" ring_at "$OUT/after-options.png" $NEW_START

key Return
check "Enter on New Start opens the ship choice, focus on Start" wait_for 10 shows_ring $START
shot k06-ship-choice
key Return
check "Enter on Start begins a game that runs" wait_for 15 game_running
key p
check "P pauses with the focus on Resume" wait_for 5 paused_with_ring $PAUSE_RESUME
shot k07-pause-focus
key Down
key Return
check "Down and Enter on Quit return to the main menu, ring on Resume" wait_for 10 shows_ring $RESUME
shot k08-menu-after-quit
key Escape
check "Escape opens the quit popup, focus on NO" wait_for 5 shows_ring $QUIT_NO
shot k09-quit-popup
key Left
key Return
check "Escape, Left to YES and Enter end the program with status 0" exited_ok
check "the options survived the exit (music $(stored options_music_volume), shake $(stored options_screen_shake))" \
    test "$(stored options_music_volume)" = 90 -a "$(stored options_screen_shake)" = 0

log "screenshots in $SHOTS"
log "took $((SECONDS - STARTED)) s, $FAILURES failed check(s)"
[ "$FAILURES" -eq 0 ]
