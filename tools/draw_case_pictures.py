#!/usr/bin/env python3
"""Draws the shipped cartridge pictures (data/pictures/*.png): a side view of
case and bullet from public nominal dimensions, in inches, scaled alike so
that the pictures compare. Plain Python: a scanline filler on a 4x grid,
averaged down, written as PNG.

    tools/draw_case_pictures.py data/pictures
"""
import math
import struct
import sys
import zlib

PX_PER_INCH = 260
SUPER = 4
MARGIN = 24
BACKGROUND = (255, 255, 255)
BRASS = (214, 176, 84)
COPPER = (190, 104, 62)
LINE = (40, 36, 30)
AXIS = (150, 150, 150)

# rim diameter, rim thickness, extractor groove diameter and width, base
# diameter, shoulder diameter and its distance from the head (None: a straight
# case), neck diameter, neck start, case length, bullet diameter, overall
# length, nose length and nose form ("spitzer" or "round").
CARTRIDGES = {
    "308win.png": (0.473, 0.054, 0.390, 0.050, 0.470, 0.454, 1.560, 0.343, 1.712, 2.015, 0.308, 2.800, 0.62, "spitzer"),
    "223rem.png": (0.378, 0.045, 0.330, 0.042, 0.376, 0.354, 1.438, 0.253, 1.557, 1.760, 0.224, 2.260, 0.45, "spitzer"),
    "3006spr.png": (0.473, 0.049, 0.390, 0.050, 0.470, 0.441, 1.948, 0.340, 2.108, 2.494, 0.308, 3.340, 0.66, "spitzer"),
    "65creed.png": (0.473, 0.054, 0.390, 0.050, 0.470, 0.462, 1.553, 0.295, 1.697, 1.920, 0.264, 2.825, 0.62, "spitzer"),
    "9mmluger.png": (0.394, 0.050, 0.350, 0.040, 0.391, None, None, 0.380, 0.754, 0.754, 0.355, 1.169, 0.32, "round"),
    "45acp.png": (0.480, 0.049, 0.396, 0.045, 0.476, None, None, 0.473, 0.898, 0.898, 0.452, 1.275, 0.30, "round"),
}


def case_profile(c):
    rim_d, rim_t, groove_d, groove_w, base_d, shoulder_d, shoulder_x, neck_d, neck_x, length = c[:10]
    upper = [(0.0, rim_d / 2), (rim_t, rim_d / 2), (rim_t, groove_d / 2), (rim_t + groove_w, groove_d / 2),
             (rim_t + groove_w + 0.03, base_d / 2)]
    if shoulder_d is not None:
        upper += [(shoulder_x, shoulder_d / 2), (neck_x, neck_d / 2)]
    upper += [(length, neck_d / 2)]
    return upper


def bullet_profile(c):
    length, bullet_d, oal, nose, form = c[9], c[10], c[11], c[12], c[13]
    r = bullet_d / 2
    start = oal - nose
    upper = [(length, r), (start, r)]
    meplat = r * (0.08 if form == "spitzer" else 0.35)
    for i in range(1, 33):
        t = i / 32
        y = r * (1 - t ** 1.8) if form == "spitzer" else r * math.sqrt(max(0.0, 1 - t * t))
        upper.append((start + t * nose, max(y, meplat)))
    upper.append((oal, 0.0))
    return upper


def mirrored(upper):
    return upper + [(x, -y) for x, y in reversed(upper)]


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width * SUPER, height * SUPER
        self.rows = [bytearray(bytes(BACKGROUND) * self.w) for _ in range(self.h)]

    def fill(self, points, color):
        """Even-odd scanline fill of a closed polygon given in canvas pixels."""
        edges = list(zip(points, points[1:] + points[:1]))
        ys = [p[1] for p in points]
        colour = bytes(color)
        for row in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            y = row + 0.5
            xs = sorted(x1 + (y - y1) * (x2 - x1) / (y2 - y1)
                        for (x1, y1), (x2, y2) in edges if (y1 <= y < y2) or (y2 <= y < y1))
            for a, b in zip(xs[::2], xs[1::2]):
                a, b = max(0, int(round(a))), min(self.w, int(round(b)))
                if b > a:
                    self.rows[row][a * 3:b * 3] = colour * (b - a)

    def line(self, p, q, width, color):
        (x1, y1), (x2, y2) = p, q
        dx, dy = x2 - x1, y2 - y1
        n = math.hypot(dx, dy) or 1.0
        ox, oy = -dy / n * width / 2, dx / n * width / 2
        ex, ey = dx / n * width / 2, dy / n * width / 2
        self.fill([(x1 - ex + ox, y1 - ey + oy), (x2 + ex + ox, y2 + ey + oy),
                   (x2 + ex - ox, y2 + ey - oy), (x1 - ex - ox, y1 - ey - oy)], color)

    def outline(self, points, width, color):
        for p, q in zip(points, points[1:] + points[:1]):
            self.line(p, q, width, color)

    def png(self):
        out = bytearray()
        s2 = SUPER * SUPER
        for row in range(0, self.h, SUPER):
            out.append(0)
            block = self.rows[row:row + SUPER]
            for x in range(0, self.w * 3, SUPER * 3):
                for ch in range(3):
                    total = 0
                    for r in block:
                        total += sum(r[x + ch:x + SUPER * 3:3])
                    out.append(total // s2)
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.w // SUPER, self.h // SUPER, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(out), 9)) +
                chunk(b"IEND", b""))


def draw(c):
    oal, rim_d = c[11], c[0]
    width = int(oal * PX_PER_INCH) + 2 * MARGIN
    height = int(rim_d * PX_PER_INCH) + 2 * MARGIN
    canvas = Canvas(width, height)
    mid = height / 2

    def place(points):
        return [((MARGIN + x * PX_PER_INCH) * SUPER, (mid - y * PX_PER_INCH) * SUPER) for x, y in points]

    bullet = place(mirrored(bullet_profile(c)))
    case = place(mirrored(case_profile(c)))
    canvas.fill(bullet, COPPER)
    canvas.fill(case, BRASS)
    canvas.outline(bullet, 1.6 * SUPER, LINE)
    canvas.outline(case, 1.6 * SUPER, LINE)
    canvas.line(((MARGIN / 2) * SUPER, mid * SUPER), ((width - MARGIN / 2) * SUPER, mid * SUPER), 0.6 * SUPER, AXIS)
    return canvas.png()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/pictures"
    for name, c in CARTRIDGES.items():
        with open(f"{folder}/{name}", "wb") as f:
            f.write(draw(c))


if __name__ == "__main__":
    main()
