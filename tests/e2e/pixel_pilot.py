#!/usr/bin/env python3
# A player made of screenshots, the mouse and the keyboard: it looks at the game window, holds the
# mouse button on the nearest enemy (aim and fire) and walks the ship with WASD, until the saved
# wave in the settings file reaches a goal (or, with --ram, flies into enemies to lose lives).
# It knows nothing of the game's insides on purpose.
import argparse
import math
import re
import subprocess
import sys
import time

GRID_W, GRID_H = 160, 90
LAST_WAVE_KEY = "53f7ed042b4a135d73e88f2cbeae18d9"


def saved_wave(settings):
    try:
        with open(settings, encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return -1
    m = re.search(r"<key>" + LAST_WAVE_KEY + r"</key>\s*<string>(-?\d+)</string>", text)
    return int(m.group(1)) if m else -1


def grab(window):
    raw = subprocess.run(["import", "-window", window, "-resize", f"{GRID_W}x{GRID_H}!", "-depth", "8", "rgb:-"],
                         capture_output=True, check=False).stdout
    return raw if len(raw) == GRID_W * GRID_H * 3 else None


def in_hud(x, y):
    fx, fy = x / GRID_W, y / GRID_H
    if fy < 0.13:
        return True  # HP bar, score, lives, pause button
    if fx < 0.25 and fy > 0.55:
        return True  # movement stick
    if fx > 0.66 and fy > 0.40:
        return True  # skill and switch buttons, aim stick
    return False


def enemy_cells(raw):
    cells = []
    for y in range(GRID_H):
        row = y * GRID_W * 3
        for x in range(GRID_W):
            r, g, b = raw[row + x * 3], raw[row + x * 3 + 1], raw[row + x * 3 + 2]
            red = r > 150 and g < 110 and b < 130 and r > g * 2
            orange = r > 190 and 90 <= g <= 190 and b < 90
            if (red or orange) and not in_hud(x, y):
                cells.append((x, y))
    return cells


class Keys:
    def __init__(self):
        self.down = set()

    def hold(self, wanted):
        for k in self.down - wanted:
            subprocess.run(["xdotool", "keyup", k], check=False)
        for k in wanted - self.down:
            subprocess.run(["xdotool", "keydown", k], check=False)
        self.down = set(wanted)


def keys_toward(dx, dy):
    # dy is in screen rows (down is positive); the game's up is the screen's up.
    wanted = set()
    n = math.hypot(dx, dy) or 1.0
    if dx / n > 0.38:
        wanted.add("d")
    if dx / n < -0.38:
        wanted.add("a")
    if dy / n > 0.38:
        wanted.add("s")
    if dy / n < -0.38:
        wanted.add("w")
    return wanted


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--window", required=True)
    ap.add_argument("--width", type=int, required=True)
    ap.add_argument("--height", type=int, required=True)
    ap.add_argument("--settings", required=True)
    ap.add_argument("--goal", type=int, required=True, help="stop once the saved wave is at least this")
    ap.add_argument("--timeout", type=float, default=180)
    ap.add_argument("--ram", action="store_true", help="no fire: fly into the nearest enemy (to lose lives)")
    a = ap.parse_args()

    keys = Keys()
    sx, sy = a.width / GRID_W, a.height / GRID_H
    cx, cy = GRID_W / 2, GRID_H / 2
    deadline = time.monotonic() + a.timeout
    wander = [(1, 0), (0, 1), (-1, 0), (0, -1)]
    wander_i, wander_since = 0, time.monotonic()
    pressed = False
    reached = False
    try:
        while time.monotonic() < deadline:
            if not a.ram and saved_wave(a.settings) >= a.goal:
                reached = True
                break
            raw = grab(a.window)
            if raw is None:
                time.sleep(0.2)
                continue
            cells = enemy_cells(raw)
            if cells:
                tx, ty = min(cells, key=lambda c: (c[0] - cx) ** 2 + (c[1] - cy) ** 2)
                if a.ram:
                    keys.hold(keys_toward(tx - cx, ty - cy))
                    continue
                subprocess.run(["xdotool", "mousemove", "--window", a.window, str(int(tx * sx)), str(int(ty * sy))],
                               check=False)
                if not pressed:
                    subprocess.run(["xdotool", "mousedown", "1"], check=False)
                    pressed = True
                dist = math.hypot((tx - cx) * sx, (ty - cy) * sy) / a.width
                if dist > 0.22:
                    keys.hold(keys_toward(tx - cx, ty - cy))
                elif dist < 0.08:
                    keys.hold(keys_toward(cx - tx, cy - ty))
                else:
                    # Circle the target sideways: harder to hit, still in range.
                    keys.hold(keys_toward(-(ty - cy), tx - cx))
            else:
                if time.monotonic() - wander_since > 2.0:
                    wander_i = (wander_i + 1) % len(wander)
                    wander_since = time.monotonic()
                keys.hold(keys_toward(*wander[wander_i]))
    finally:
        keys.hold(set())
        if pressed:
            subprocess.run(["xdotool", "mouseup", "1"], check=False)
    if a.ram:
        return 0
    print(f"pixel pilot: saved wave {saved_wave(a.settings)} (goal {a.goal})", flush=True)
    return 0 if reached else 1


if __name__ == "__main__":
    sys.exit(main())
