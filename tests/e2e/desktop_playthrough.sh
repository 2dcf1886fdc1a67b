#!/usr/bin/env bash
# The whole game played through the desktop host in a real X window (Xvfb), with the mouse and the
# keyboard only: menus, ship choice, the controls, pause, quit, resume, game over and the quit popup.
# Usage: tests/e2e/desktop_playthrough.sh path/to/zelvane   (E2E_OUT=dir keeps the run there,
# E2E_DISPLAY=NN uses that X display number). On a busy machine the game answers late: every
# check polls for what it waits for (up to a limit) instead of sleeping a fixed time.
set -u

E2E_NAME=e2e
E2E_TOOLS="Xvfb xdotool import compare convert identify python3"
E2E_DISPLAYS=$(seq 99 140)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
rm -f "$OUT/panel-ref.png"
LAST_WAVE_KEY=53f7ed042b4a135d73e88f2cbeae18d9
SCREEN_W=1600
SCREEN_H=900
WM=
WM_PID=
WW=0
WH=0
RUN=0

cleanup() {
    xdotool keyup w a s d 2>/dev/null
    xdotool mouseup 1 2>/dev/null
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
    [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
}
trap cleanup EXIT

# --- the X server -------------------------------------------------------------------------------
start_xvfb "$SCREEN_W" "$SCREEN_H"
# Fullscreen needs a window manager to grant it; a plain X server has none.
for wm in openbox matchbox-window-manager; do
    if command -v "$wm" >/dev/null 2>&1; then
        WM=$wm
        "$wm" >"$OUT/wm.log" 2>&1 &
        WM_PID=$!
        sleep 1
        break
    fi
done
log "display $DISPLAY, window manager ${WM:-none}, binary $BIN, output $OUT"

# --- helpers ------------------------------------------------------------------------------------

geometry() {  # sets WX WY WW WH from the game window
    local g
    g=$(xdotool getwindowgeometry --shell "$WIN" 2>/dev/null) || return 1
    eval "$(echo "$g" | sed -n 's/^X=/WX=/p; s/^Y=/WY=/p; s/^WIDTH=/WW=/p; s/^HEIGHT=/WH=/p')"
}

launch() {  # launch [args...]: starts the game on the data dir and waits for its window
    RUN=$((RUN + 1))
    "$BIN" --data-dir "$DATA" "$@" >"$OUT/game-$RUN.log" 2>&1 &
    GAME_PID=$!
    find_window && geometry
}

# Share of pixels (per mille) that differ between two pictures, small colour noise ignored.
diff_permille() {
    local ae total
    ae=$(compare -metric AE -fuzz 6% "$1" "$2" null: 2>&1 | sed 's/[^0-9.e+].*//')
    total=$(identify -format '%[fx:w*h]' "$1")
    python3 -c "print(int(float('${ae:-0}') * 1000 / $total))"
}
differ() { [ "$(diff_permille "$1" "$2")" -ge "${3:-50}" ]; }   # default: 5 % of the picture
same() { [ "$(diff_permille "$1" "$2")" -le "${3:-2}" ]; }

# The director paused (a popup holds the game): two pictures a moment apart are the same.
frozen() {
    grab "$OUT/f1.png" && sleep 0.4 && grab "$OUT/f2.png" && same "$OUT/f1.png" "$OUT/f2.png" 0
}
running() {
    grab "$OUT/r1.png" && sleep 0.4 && grab "$OUT/r2.png" && ! same "$OUT/r1.png" "$OUT/r2.png" 0
}
# In play the picture can stand still (ship at rest, no enemy in sight): nudge the ship to tell.
# On a popup the same keys walk the focus ring, which changes the picture too: a popup's panel on
# screen (pause or game over; see PANEL_TOP) is no running game.
game_running() {
    local k
    [ -f "$OUT/panel-ref.png" ] && panel_open && return 1
    for k in a d; do
        grab "$OUT/g1.png"
        xdotool keydown --window "$WIN" $k
        sleep 0.3
        grab "$OUT/g2.png"
        xdotool keyup --window "$WIN" $k
        same "$OUT/g1.png" "$OUT/g2.png" 0 || return 0
    done
    return 1
}
# The pause and game-over popups share one panel: its top edge matches the pause popup's.
PANEL_TOP="0.28 0.10 0.44 0.05"
crop() {  # crop PNG OUT FX FY FW FH
    local w h
    read -r w h <<<"$(identify -format '%w %h' "$1")"
    convert "$1" -crop "$(python3 -c "print(f'{int($5*$w)}x{int($6*$h)}+{int($3*$w)}+{int($4*$h)}')")" +repage "$2"
}
panel_open() {
    grab "$OUT/p.png" && crop "$OUT/p.png" "$OUT/p-top.png" $PANEL_TOP && same "$OUT/panel-ref.png" "$OUT/p-top.png" 20
}
# How long a check waits for the game to show what it should: generous, as it is only reached
# when something is slow or wrong.
SLOW=15

# Clicks at a point given as fractions of the window, like a finger on a phone.
click() {
    local x y
    x=$(python3 -c "print(int($1 * $WW))")
    y=$(python3 -c "print(int($2 * $WH))")
    xdotool mousemove --window "$WIN" "$x" "$y" click 1
}
key() { xdotool key --window "$WIN" "$@"; }

# Clicks and waits until the picture has changed from what it was, then lets the transition end.
click_to() {  # click_to FX FY SETTLE_SECONDS
    grab "$OUT/before.png"
    click "$1" "$2"
    wait_for $SLOW changed_from "$OUT/before.png"
    sleep "${3:-1.0}"
}
changed_from() { grab "$OUT/now.png" && differ "$1" "$OUT/now.png" 30; }

saved_wave() {
    sed -n "/<key>$LAST_WAVE_KEY<\/key>/{n;s/.*<string>\([-0-9]*\)<\/string>.*/\1/p}" "$SETTINGS" 2>/dev/null
}

# Button places, as fractions of the window (the layouts scale with it).
MENU_RESUME="0.5 0.631"
MENU_NEW="0.5 0.786"
SHIP2="0.5 0.622"
LOCK_RETURN="0.5 0.574"
START="0.5 0.856"
BACK="0.084 0.856"
PAUSE_BTN="0.965 0.061"
PAUSE_RESUME="0.5 0.424"
PAUSE_QUIT="0.5 0.628"
OVER_RETURN="0.5 0.581"
QUIT_YES="0.409 0.575"
QUIT_NO="0.591 0.575"
MOVE_STICK="0 0.55 0.25 0.45"
AIM_STICK="0.72 0.55 0.28 0.45"
SKILL_BTN="0.875 0.42 0.09 0.16"

# --- 1. first launch: logo, menu, start scene ---------------------------------------------------
check "the game opens a window on a fresh data directory" launch
[ -n "$WIN" ] || { log "no window: see $OUT/game-$RUN.log"; exit 1; }
log "     window $WIN at $WX,$WY size ${WW}x$WH"
# The logo lasts a quarter of a second, then the menu slides in: the menu's buttons are lit.
check "the main menu is on screen and moving" wait_for $SLOW running
sleep 1.0
shot 01-main-menu

click_to $MENU_NEW 1.0
shot 02-start-scene
check "New Start opens the ship choice" differ "$SHOTS/01-main-menu.png" "$SHOTS/02-start-scene.png"

click_to $SHIP2 0.5
shot 03-ship2-locked-popup
check "ship 2 on a fresh start opens the unlock popup" differ "$SHOTS/02-start-scene.png" "$SHOTS/03-ship2-locked-popup.png"
click_to $LOCK_RETURN 0.5
grab "$OUT/start-again.png"
check "the popup's Return closes it and ship 1 stays chosen" same "$SHOTS/02-start-scene.png" "$OUT/start-again.png" 5

# --- 2. a new game with ship 1 and the controls -------------------------------------------------
click_to $START 2.0
check "Start begins a game that runs" wait_for $SLOW game_running
shot 04-game-wave1
check "the game's first wave is saved as started (last completed wave 0)" test "$(saved_wave)" = 0

# Without a finger on the screen the two sticks are not drawn (their bright thumbs are absent);
# the keys still move the ship, so the arena scrolls under it.
grab "$OUT/keys-rest.png"
check "no movement stick is drawn while touch is not in use ($(probe thumb "$OUT/keys-rest.png" $MOVE_STICK))" \
    test "$(probe thumb "$OUT/keys-rest.png" $MOVE_STICK)" = none
check "no aim stick is drawn while touch is not in use ($(probe thumb "$OUT/keys-rest.png" $AIM_STICK))" \
    test "$(probe thumb "$OUT/keys-rest.png" $AIM_STICK)" = none
# Held briefly: the ship must stay near the middle of the arena, where the camera follows it.
xdotool keydown --window "$WIN" d
sleep 0.5
xdotool keyup --window "$WIN" d
moved_by_d() { grab "$OUT/keys-d.png" && differ "$OUT/keys-rest.png" "$OUT/keys-d.png" 20; }
check "D moves the ship (the arena scrolls)" wait_for $SLOW moved_by_d

# A press where the aim stick would be aims and fires instead of grabbing an invisible stick.
xdotool mousemove --window "$WIN" $((WW * 86 / 100)) $((WH * 77 / 100)) mousedown 1
sleep 0.6
shot 05-mouse-aim-firing
xdotool mouseup 1
# The pointer itself and a bullet are a few white pixels; a stick's thumb is a large white disc.
stick_white=$(probe white "$SHOTS/05-mouse-aim-firing.png" $AIM_STICK)
check "a press over the hidden aim stick draws no stick (white pixels per 10000: $stick_white)" \
    test "$stick_white" -lt 40

# Straight up, the cursor in the ship's own column (the camera keeps the ship in the middle), and
# a little to the side: both should send bullets up through the band above the ship (the wave
# banner has gone by now). A ship just shot down does not fire while it comes back, so the side
# aim retries.
ABOVE_SHIP="0.44 0.08 0.18 0.36"
aim_up_bullets() {  # aim_up_bullets FX NAME: white (bullet) pixels above the ship while firing
    xdotool mousemove --window "$WIN" "$(python3 -c "print(int($1 * $WW))")" $((WH * 12 / 100)) mousedown 1
    local i n best=0
    for i in 1 2 3 4; do   # volleys leave at intervals: look a few times
        sleep 0.3
        grab "$OUT/$2-$i.png"
    done
    xdotool mouseup 1
    # The pictures are measured with the game held: on a busy machine that takes long, and the
    # idle ship would be left to the enemies meanwhile.
    key p
    for i in 1 2 3 4; do
        n=$(probe white "$OUT/$2-$i.png" $ABOVE_SHIP)
        if [ "$n" -ge "$best" ]; then best=$n; cp "$OUT/$2-$i.png" "$OUT/$2.png"; fi
    done
    key p
    sleep 1.0   # the volleys fly out of the band
    echo "$best"
}
# An attempt counts when the side aim fired in it (the ship was not coming back from a hit).
aside=0
straight=0
for _ in 1 2 3 4; do
    aside=$(aim_up_bullets 0.56 aim-up-aside)
    [ "$aside" -gt 0 ] || continue
    # Point the ship down-left first, so a stale heading cannot send bullets through the band.
    xdotool mousemove --window "$WIN" $((WW * 3 / 10)) $((WH * 3 / 4)) mousedown 1
    sleep 0.5
    xdotool mouseup 1
    sleep 1.0
    straight=$(aim_up_bullets 0.5 aim-straight-up)
    [ "$straight" -gt 0 ] && break
    aside=$(aim_up_bullets 0.56 aim-up-aside)   # still firing afterwards: the attempt holds
    [ "$aside" -gt 0 ] && break
done
check "the mouse aims and fires a little off vertical (bullet pixels above the ship: $aside)" test "$aside" -gt 0
check "the mouse aims and fires straight up, cursor in the ship's column (bullet pixels: $straight)" \
    test "$straight" -gt 0
cp "$OUT/aim-straight-up.png" "$SHOTS/05b-mouse-aim-straight-up.png"

grab "$OUT/skill-0.png"
before=$(probe mean "$OUT/skill-0.png" $SKILL_BTN)
# Without touch the button is a half-transparent indicator, so its dimming shows less.
skill_dimmed() {
    grab "$SHOTS/06-special-skill.png" && after=$(probe mean "$SHOTS/06-special-skill.png" $SKILL_BTN) &&
        python3 -c "import sys; sys.exit(0 if $after < $before * 0.93 else 1)"
}
# A ship shot down a moment before has no skill until it is back: press again while it returns.
after=$before
for _ in 1 2 3 4; do
    key space
    wait_for 2 skill_dimmed && break
done
log "     screenshot $SHOTS/06-special-skill.png"
check "Space fires the special skill (its button dims for the cool-down: $before -> $after)" \
    python3 -c "import sys; sys.exit(0 if $after < $before * 0.93 else 1)"

key q
sleep 0.3
key Tab
sleep 0.3
check "Q and Tab (weapon switch) leave the game running" wait_for $SLOW game_running

# --- 3. pause, the back key, resume -------------------------------------------------------------
grab "$OUT/pre-p.png"
key p
popup_over() { grab "$SHOTS/$2.png" && differ "$1" "$SHOTS/$2.png" 100; }
check "P opens the pause popup" wait_for $SLOW popup_over "$OUT/pre-p.png" 07-pause-popup
log "     screenshot $SHOTS/07-pause-popup.png"
check "the pause popup holds the game" wait_for $SLOW frozen
grab "$SHOTS/07-pause-popup.png"
crop "$SHOTS/07-pause-popup.png" "$OUT/panel-ref.png" $PANEL_TOP
key Escape
sleep 0.5
grab "$OUT/pause-esc.png"
check "Esc during the pause popup changes nothing" same "$SHOTS/07-pause-popup.png" "$OUT/pause-esc.png" 0
key p
check "P again on the pause popup lets the game run again" wait_for $SLOW game_running
key p
check "P opens the pause popup once more" wait_for $SLOW panel_open
click $PAUSE_RESUME
check "the pause popup's Resume lets the game run again" wait_for $SLOW game_running

grab "$OUT/pre-esc.png"
key Escape
check "Esc in play opens the quit popup" wait_for $SLOW popup_over "$OUT/pre-esc.png" 08-quit-popup-in-game
log "     screenshot $SHOTS/08-quit-popup-in-game.png"
check "the in-game quit popup holds the game" wait_for $SLOW frozen
click $QUIT_NO
check "the quit popup's NO lets the game run again" wait_for $SLOW game_running
key Escape
check "Esc opens the quit popup again" wait_for $SLOW frozen
key Escape
check "Esc on the quit popup is its NO: the game runs again" wait_for $SLOW game_running

click $PAUSE_BTN
check "the on-screen pause button (a click) opens the pause popup too" wait_for $SLOW panel_open
click $PAUSE_RESUME
wait_for $SLOW game_running

# --- 4. play until a wave is cleared ------------------------------------------------------------
log "     playing (mouse aim and fire, WASD) until wave 2 starts..."
python3 "$HERE/pixel_pilot.py" --window "$WIN" --width "$WW" --height "$WH" --settings "$SETTINGS" \
    --goal 1 --timeout 180 | sed 's/^/       /'
WAVE_SAVED=$(saved_wave)
check "clearing wave 1 saves it as the last completed wave (saved: ${WAVE_SAVED:-none})" test "${WAVE_SAVED:-0}" -ge 1
sleep 1.5
shot 09-game-wave2

# --- 5. quit to the menu, resume at the saved wave ----------------------------------------------
key p
wait_for $SLOW panel_open && wait_for $SLOW frozen
shot 10-pause-popup-wave2
click_to $PAUSE_QUIT 1.0
check "the pause popup's Quit returns to a running main menu" wait_for $SLOW running
shot 11-menu-after-quit
check "the menu after Quit is not the game" differ "$SHOTS/10-pause-popup-wave2.png" "$SHOTS/11-menu-after-quit.png"

click_to $MENU_RESUME 1.0
shot 12-resume-scene
check "Resume opens the resume scene (not the start scene)" differ "$SHOTS/02-start-scene.png" "$SHOTS/12-resume-scene.png" 5
saved_before=$(saved_wave)
click_to $START 3.0
check "the resumed game runs" wait_for $SLOW game_running
shot 13-resumed-game
check "the resumed game starts at the saved wave (saved stays ${saved_before:-none}, now $(saved_wave))" \
    test "$(saved_wave)" -ge "${saved_before:-1}"

# --- 6. game over and return --------------------------------------------------------------------
log "     flying into the enemies until the last life is lost..."
over=no
deadline=$((SECONDS + 420))
while [ $SECONDS -lt $deadline ]; do
    if panel_open && frozen; then over=yes; break; fi
    python3 "$HERE/pixel_pilot.py" --window "$WIN" --width "$WW" --height "$WH" --settings "$SETTINGS" \
        --goal 0 --ram --timeout 4
done
if [ $over = yes ]; then
    cp "$OUT/f2.png" "$SHOTS/14-game-over.png"
    log "     screenshot $SHOTS/14-game-over.png"
    pass "the ship's last life ends in the game-over popup, game held"
else
    fail "no game over within 420 s"
    shot 14-no-game-over
fi
check "progress is kept after the game over (saved wave $(saved_wave))" test "$(saved_wave)" -ge "${saved_before:-1}"
if [ -n "$WM" ]; then
    # Away and back: the director runs again behind the popup, which must still take the click.
    xdotool windowminimize "$WIN" 2>/dev/null
    sleep 1.0
    xdotool windowactivate "$WIN" 2>/dev/null || xdotool windowmap "$WIN" 2>/dev/null
    focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WIN" ]; }
    wait_for $SLOW focused
    sleep 1.0
    # A click beside the popup's buttons neither aims nor closes it.
    click 0.2 0.5
    sleep 0.5
    check "after the window came back, a click beside the game-over buttons keeps the popup" panel_open
fi
click_to $OVER_RETURN 1.0
check "the game-over Return goes back to a running main menu" wait_for $SLOW running
shot 15-menu-after-game-over
check "the menu after the game over is not the popup" differ "$SHOTS/14-game-over.png" "$SHOTS/15-menu-after-game-over.png"

# --- 7. fullscreen toggles and the remembered window --------------------------------------------
geometry
log "     window ${WW}x$WH at $WX,$WY"
if [ -z "$WM" ]; then
    log "skip fullscreen checks: no window manager (apt-get install openbox) to grant fullscreen"
else
fills_screen() { geometry && [ "$WW" -eq "$SCREEN_W" ] && [ "$WH" -eq "$SCREEN_H" ]; }
windowed() { geometry && [ "$WW" -lt "$SCREEN_W" ] && [ "$WH" -lt "$SCREEN_H" ]; }
key F11
wait_for $SLOW fills_screen
check "F11 makes the window fill the screen (${WW}x$WH)" fills_screen
# The menu has pictures in every corner: a black corner means the picture did not follow the window.
corner_lit() {
    grab "$SHOTS/16-fullscreen.png" && corner=$(probe mean "$SHOTS/16-fullscreen.png" 0.86 0.86 0.14 0.14) &&
        python3 -c "import sys; sys.exit(0 if $corner > 0.03 else 1)"
}
corner=0
wait_for $SLOW corner_lit
log "     screenshot $SHOTS/16-fullscreen.png"
check "the fullscreen picture fills the screen (bottom-right corner brightness $corner)" \
    python3 -c "import sys; sys.exit(0 if $corner > 0.03 else 1)"
key F11
wait_for $SLOW windowed
check "F11 again gives the window back (${WW}x$WH)" windowed
key alt+Return
wait_for $SLOW fills_screen
check "Alt+Enter makes the window fill the screen (${WW}x$WH)" fills_screen
key alt+Return
wait_for $SLOW windowed
check "Alt+Enter again gives the window back (${WW}x$WH)" windowed
fi

xdotool windowsize "$WIN" 1024 576
xdotool windowmove "$WIN" 150 100
resized() { geometry && [ "$WW" -eq 1024 ] && [ "$WH" -eq 576 ]; }
wait_for $SLOW resized
sleep 0.5
geometry
SAVED_X=$WX
SAVED_Y=$WY
log "     window moved and resized to ${WW}x$WH at $WX,$WY"
check "the menu still runs in the resized window" wait_for $SLOW running
shot 17-menu-resized

# --- 8. the quit popup's YES ends the program with progress kept --------------------------------
key Escape
check "Esc in the main menu opens the quit popup" wait_for $SLOW popup_over "$SHOTS/17-menu-resized.png" 18-quit-popup-menu
sleep 0.5
shot 18-quit-popup-menu
click $QUIT_YES
EXIT_STATUS=none
check "YES ends the program with exit status 0" exited_ok
log "     exit status $EXIT_STATUS"
check "the saved wave survives the exit ($(saved_wave))" test "$(saved_wave)" -ge "${saved_before:-1}"
check "the window's size is saved in the data directory ($(tr '\n' ' ' <"$DATA/window.cfg" 2>/dev/null))" \
    grep -qx "width=1024" "$DATA/window.cfg"

# --- 9. the next launch: same window, same progress ---------------------------------------------
check "the game starts again on the same data directory" launch
wait_for $SLOW running
sleep 1.0
geometry
check "the window opens at its saved size (${WW}x$WH)" test "$WW" -eq 1024 -a "$WH" -eq 576
check "the window opens at its saved place ($WX,$WY; it was left at $SAVED_X,$SAVED_Y)" \
    test $((WX - SAVED_X)) -le 2 -a $((SAVED_X - WX)) -le 2 -a $((WY - SAVED_Y)) -le 2 -a $((SAVED_Y - WY)) -le 2
shot 19-menu-relaunched
click_to $MENU_RESUME 1.0
shot 20-resume-scene-relaunched
check "the resume scene after a relaunch shows the same progress" \
    differ "$SHOTS/19-menu-relaunched.png" "$SHOTS/20-resume-scene-relaunched.png"
click_to $BACK 1.0
grab "$OUT/menu-again.png"
key Escape
wait_for $SLOW popup_over "$OUT/menu-again.png" 21-quit-popup-relaunched
sleep 0.5
click $QUIT_YES
check "YES ends the second run with exit status 0" exited_ok

finish
