#!/usr/bin/env python3
# Small measurements on a screenshot for the desktop playthrough: where a stick's bright thumb
# sits, how bright a region is, how much of it is white (bullets) and
# where the keys' gold focus ring is drawn. Regions are fractions of the picture, so any window size works.
import subprocess
import sys


def region(png, fx, fy, fw, fh):
    size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True, check=True).stdout
    w, h = (int(v) for v in size.split())
    x, y, rw, rh = int(fx * w), int(fy * h), max(1, int(fw * w)), max(1, int(fh * h))
    raw = subprocess.run(["convert", png, "-crop", f"{rw}x{rh}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return raw, rw, rh, w, h, x, y


# A stick's thumb is a large white disc: at least this share (per 10000) of the region is near
# white. Bullets (the enemy's have white cores too) and sparks are a few pixels.
THUMB_MIN_PER_10000 = 20


def thumb(png, fx, fy, fw, fh):
    """Centre of the near-white pixels in the region, as fractions of the whole picture, when
    there are enough of them for a thumb."""
    raw, rw, rh, w, h, x0, y0 = region(png, fx, fy, fw, fh)
    sx = sy = n = 0
    for i in range(0, min(len(raw), rw * rh * 3), 3):
        if raw[i] > 225 and raw[i + 1] > 225 and raw[i + 2] > 225:
            p = i // 3
            sx += p % rw
            sy += p // rw
            n += 1
    if n * 10000 < THUMB_MIN_PER_10000 * rw * rh:
        return "none"
    return f"{(x0 + sx / n) / w:.4f} {(y0 + sy / n) / h:.4f}"


def white(png, fx, fy, fw, fh):
    """Near-white pixels of the region (the player's bullets have white cores), per 10000."""
    raw, rw, rh, *_ = region(png, fx, fy, fw, fh)
    n = sum(1 for i in range(0, len(raw) - 2, 3) if raw[i] > 235 and raw[i + 1] > 235 and raw[i + 2] > 235)
    return str(n * 10000 // max(1, rw * rh))


def mean(png, fx, fy, fw, fh):
    raw, *_ = region(png, fx, fy, fw, fh)
    return f"{sum(raw) / max(1, len(raw)) / 255:.4f}"


def ring(png, fx, fy, fw, fh):
    """Pixels of the keys' focus ring (bright gold) in the region, per 10000."""
    raw, rw, rh, *_ = region(png, fx, fy, fw, fh)
    n = sum(1 for i in range(0, len(raw) - 2, 3) if raw[i] > 230 and 195 < raw[i + 1] < 245 and raw[i + 2] < 130)
    return str(n * 10000 // max(1, rw * rh))


def main():
    modes = {"thumb": thumb, "mean": mean, "white": white, "ring": ring}
    if len(sys.argv) != 7 or sys.argv[1] not in modes:
        print("usage: screen_probe.py thumb|mean|white|ring PNG FX FY FW FH", file=sys.stderr)
        return 2
    print(modes[sys.argv[1]](sys.argv[2], *(float(v) for v in sys.argv[3:])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
