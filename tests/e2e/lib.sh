# What both window play-throughs share: the binary and tool checks, the output folders, the check
# log, the X display, and the window helpers. Sourced by the scripts in this folder.
# Before sourcing, a script sets E2E_NAME (for messages), E2E_TOOLS (the commands it needs) and
# E2E_DISPLAYS (the display numbers it may take when E2E_DISPLAY is not given).

HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
BIN=${1:-}
if [ -z "$BIN" ] || [ ! -x "$BIN" ]; then
    echo "usage: $0 path/to/zelvane" >&2
    exit 2
fi
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")
for tool in $E2E_TOOLS; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$E2E_NAME skipped: '$tool' is not installed (apt-get install xvfb xdotool imagemagick python3)"
        exit 0
    fi
done

OUT=${E2E_OUT:-$(mktemp -d "/tmp/zelvane-$E2E_NAME.XXXXXX")}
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
check() {  # check "what" command...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {  # the last lines of a run; its status is the verdict
    log "screenshots in $SHOTS"
    log "took $((SECONDS - STARTED)) s, $FAILURES failed check(s)"
    [ "$FAILURES" -eq 0 ]
}

# E2E_DISPLAY=NN uses that X display; otherwise the first free number of E2E_DISPLAYS.
if [ -n "${E2E_DISPLAY:-}" ]; then
    DISPLAY_NUM=${E2E_DISPLAY#:}
else
    for n in $E2E_DISPLAYS; do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { DISPLAY_NUM=$n; break; }
    done
fi
export DISPLAY=:${DISPLAY_NUM:?no free X display number}
export SDL_AUDIODRIVER=dummy

start_xvfb() {  # start_xvfb WIDTH HEIGHT: a server of that size unless one already answers there
    xdotool getmouselocation >/dev/null 2>&1 && return 0
    Xvfb "$DISPLAY" -screen 0 "$1x$2x24" -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do xdotool getmouselocation >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "Xvfb did not start (see $OUT/xvfb.log)"
    exit 1
}

alive() { [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; }
find_window() {  # sets WIN to the game's window once it shows; false if it never does
    WIN=
    for _ in $(seq 300); do
        WIN=$(xdotool search --onlyvisible --name '^Zelvane' 2>/dev/null | head -1)
        [ -n "$WIN" ] && break
        alive || break
        sleep 0.1
    done
    [ -n "$WIN" ] && xdotool windowfocus "$WIN" 2>/dev/null
    [ -n "$WIN" ]
}
grab() { import -window "$WIN" "$1" 2>/dev/null; }
shot() { grab "$SHOTS/$1.png" && log "     screenshot $SHOTS/$1.png"; }
probe() { python3 "$HERE/screen_probe.py" "$@"; }
stored() {  # stored KEY: the value the settings file holds for it
    sed -n "/<key>$1<\/key>/{n;s/.*<string>\(.*\)<\/string>.*/\1/p}" "$SETTINGS" 2>/dev/null
}
wait_for() {  # wait_for SECONDS command...: polls until the command succeeds (or time is up)
    local until=$((SECONDS + $1))
    shift
    while :; do
        "$@" && return 0
        [ $SECONDS -lt $until ] || return 1
        sleep 0.1
    done
}
exited_ok() {  # waits for the game to end; true when its status is 0 (kept in EXIT_STATUS)
    for _ in $(seq 300); do alive || break; sleep 0.1; done
    alive && return 1
    wait "$GAME_PID"
    EXIT_STATUS=$?
    GAME_PID=
    [ "$EXIT_STATUS" -eq 0 ]
}
