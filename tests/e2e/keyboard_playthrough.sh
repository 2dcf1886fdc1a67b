#!/usr/bin/env bash
# The loop with the keyboard alone in a real X window (Xvfb): the focus ring in the main menu, the
# options screen (F1, a setting changed and stored, the controls page), New Start, Start, pause,
# Quit to the menu, and the quit popup's YES. The pointer never moves.
# Usage: tests/e2e/keyboard_playthrough.sh path/to/zelvane   (E2E_OUT=dir keeps the run there,
# E2E_DISPLAY=NN picks the X display)
set -u

E2E_NAME=keys
E2E_TOOLS="Xvfb xdotool import identify convert python3"
E2E_DISPLAYS=$(seq 141 180)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
}
trap cleanup EXIT
start_xvfb 1600 900
# The pointer rests in a corner, away from the window: only keys reach the game.
xdotool mousemove 1599 899 2>/dev/null
log "display $DISPLAY, binary $BIN, output $OUT"

key() { xdotool key --window "$WIN" "$@"; sleep 0.35; }
ring_at() {  # ring_at PNG FX FY FW FH: the gold focus ring shows in the region
    [ "$(probe ring "$@")" -ge 20 ]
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

# On GL, even where its driver draws in software (as under Xvfb): the mouse pass plays on the
# software renderer such a machine gets, this one keeps the GL renderer covered.
"$BIN" --data-dir "$DATA" --window 1280x720 --gpu >"$OUT/game.log" 2>&1 &
GAME_PID=$!
find_window || { log "no window: see $OUT/game.log"; exit 1; }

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

finish
