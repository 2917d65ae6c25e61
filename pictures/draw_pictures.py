#!/usr/bin/env python3
"""Draws the pictures of the icon catalogue and the state-picture sets as
PNG files (png/<resource name>.png) and writes their resource list.

The names come from the configuration program's text resources: every
entry of ICONSRESLIST and every picture a STATEINFOLIST set names (a stem
ending in "#" gives stem + "a" and stem + "e", "#" + n + "+" gives stem + 1
.. stem + n). Each picture is a plain symbol of its family; the states
differ by colour (off grey, on coloured) or by position (levels 1..n).

Run: python3 pictures/draw_pictures.py   (rewrites pictures/png/)
"""
import math
import os
import re
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "configurator", "model", "resources")
SS = 3  # samples per pixel and axis

GREY, DARK, WHITE = (154, 160, 166), (70, 74, 80), (250, 250, 250)
YELLOW, ORANGE, RED = (250, 204, 21), (245, 140, 30), (220, 50, 47)
GREEN, BLUE, CYAN = (40, 170, 80), (40, 110, 220), (60, 180, 220)
BROWN, GLASS = (150, 100, 60), (190, 220, 240)


def names():
    out = []
    with open(os.path.join(RES, "ICONSRESLIST.txt"), "rb") as f:
        for line in f.read().decode("cp1252").splitlines():
            if line.strip():
                out.append(line.split(";")[0].strip())
    for fn in ("STATEINFOLIST.txt", "STATEINFOLIST_ADDHM.txt", "STATEINFOLIST_ADDFHZ.txt"):
        with open(os.path.join(RES, fn), "rb") as f:
            for line in f.read().decode("cp1252").splitlines():
                fields = line.split("|")
                if len(fields) < 6:
                    continue
                res = fields[5].strip()
                if res.endswith("#"):
                    out += [res[:-1] + "a", res[:-1] + "e"]
                elif res.endswith("+") and "#" in res:
                    stem, count = res[: res.index("#")], int(res[res.index("#") + 1 : -1])
                    out += [stem + str(i) for i in range(1, count + 1)]
    seen, unique = set(), []
    for n in out:
        if n not in seen:
            seen.add(n)
            unique.append(n)
    return unique


class Canvas:
    def __init__(self, size):
        self.n = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def fill(self, inside, box, colour, alpha=1.0):
        n = self.n
        x0, y0 = max(0, int(box[0] * n) - 1), max(0, int(box[1] * n) - 1)
        x1, y1 = min(n, int(box[2] * n) + 2), min(n, int(box[3] * n) + 2)
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for j in range(SS):
                    v = (py + (j + 0.5) / SS) / n
                    for i in range(SS):
                        if inside((px + (i + 0.5) / SS) / n, v):
                            hits += 1
                if hits:
                    a = alpha * hits / (SS * SS)
                    p = self.px[py * n + px]
                    out_a = a + p[3] * (1 - a)
                    for k in range(3):
                        p[k] = (colour[k] * a + p[k] * p[3] * (1 - a)) / out_a
                    p[3] = out_a

    def png(self):
        n = self.n
        raw = b"".join(
            b"\0" + bytes(int(round(c)) for p in self.px[y * n : (y + 1) * n] for c in (p[0], p[1], p[2], p[3] * 255))
            for y in range(n))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    # Shapes in unit coordinates (0..1 across the picture).
    def circle(self, cx, cy, r, colour, alpha=1.0):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r), colour, alpha)

    def disc(self, cx, cy, r, colour, edge=DARK, w=0.05):
        self.circle(cx, cy, r, edge)
        self.circle(cx, cy, r - w, colour)

    def ring(self, cx, cy, r0, r1, colour, a0=0.0, a1=360.0):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if not r0 * r0 <= d <= r1 * r1:
                return False
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return a0 <= a <= a1 if a0 <= a1 else a >= a0 or a <= a1
        self.fill(inside, (cx - r1, cy - r1, cx + r1, cy + r1), colour)

    def rect(self, x0, y0, x1, y1, colour, r=0.0, alpha=1.0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            dx = max(x0 + r - x, 0, x - (x1 - r))
            dy = max(y0 + r - y, 0, y - (y1 - r))
            return dx * dx + dy * dy <= r * r
        self.fill(inside, (x0, y0, x1, y1), colour, alpha)

    def box(self, x0, y0, x1, y1, colour, edge=DARK, w=0.05, r=0.0):
        self.rect(x0, y0, x1, y1, edge, r)
        self.rect(x0 + w, y0 + w, x1 - w, y1 - w, colour, max(0.0, r - w))

    def poly(self, pts, colour, alpha=1.0):
        def inside(x, y):
            c = False
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    c = not c
            return c
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), colour, alpha)

    def line(self, ax, ay, bx, by, w, colour):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
            return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= w * w / 4
        self.fill(inside, (min(ax, bx) - w, min(ay, by) - w, max(ax, bx) + w, max(ay, by) + w), colour)

    def outline(self, pts, w, colour):
        for a, b in zip(pts, pts[1:] + pts[:1]):
            self.line(a[0], a[1], b[0], b[1], w, colour)


# Families: each draws one state. on: False/True for two-state sets; level:
# 1..count for numbered sets.
def bulb(c, on, **_):
    if on:
        for k in range(8):
            a = math.radians(k * 45)
            c.line(0.5 + 0.34 * math.cos(a), 0.4 - 0.34 * math.sin(a), 0.5 + 0.44 * math.cos(a),
                   0.4 - 0.44 * math.sin(a), 0.05, ORANGE)
    c.disc(0.5, 0.4, 0.26, YELLOW if on else GREY)
    c.box(0.38, 0.62, 0.62, 0.86, (120, 120, 120), w=0.04, r=0.03)
    c.line(0.4, 0.72, 0.6, 0.72, 0.03, DARK)


def standlamp(c, on, **_):
    if on:
        c.poly([(0.32, 0.42), (0.68, 0.42), (0.86, 0.8), (0.14, 0.8)], YELLOW, 0.35)
    c.poly([(0.3, 0.12), (0.7, 0.12), (0.8, 0.42), (0.2, 0.42)], DARK)
    c.poly([(0.33, 0.16), (0.67, 0.16), (0.75, 0.38), (0.25, 0.38)], YELLOW if on else GREY)
    c.line(0.5, 0.42, 0.5, 0.86, 0.06, DARK)
    c.rect(0.3, 0.84, 0.7, 0.92, DARK, 0.03)


def lantern(c, on, **_):
    c.rect(0.46, 0.05, 0.54, 0.16, DARK)
    c.poly([(0.3, 0.16), (0.7, 0.16), (0.6, 0.26), (0.4, 0.26)], DARK)
    c.box(0.32, 0.26, 0.68, 0.8, YELLOW if on else GLASS, w=0.05)
    c.line(0.5, 0.26, 0.5, 0.8, 0.04, DARK)
    c.rect(0.28, 0.8, 0.72, 0.9, DARK, 0.02)


def device(c, on, **_):
    c.box(0.14, 0.2, 0.86, 0.8, GREEN if on else GREY, r=0.08)
    c.ring(0.5, 0.5, 0.13, 0.19, WHITE, 120, 60)
    c.line(0.5, 0.28, 0.5, 0.5, 0.06, WHITE)


def coffee(c, on, **_):
    c.box(0.2, 0.1, 0.8, 0.3, GREY if not on else BROWN, r=0.04)
    c.rect(0.22, 0.3, 0.34, 0.9, DARK)
    c.rect(0.2, 0.86, 0.8, 0.94, DARK)
    c.box(0.44, 0.5, 0.72, 0.84, WHITE, w=0.04, r=0.03)
    if on:
        c.rect(0.5, 0.58, 0.66, 0.8, BROWN)
        c.line(0.58, 0.3, 0.58, 0.5, 0.04, BROWN)


def fan(c, on, **_):
    col = BLUE if on else GREY
    c.disc(0.5, 0.5, 0.44, WHITE)
    for k in range(3):
        a = math.radians(90 + k * 120 + (20 if on else 0))
        b = a + math.radians(40)
        c.poly([(0.5, 0.5), (0.5 + 0.36 * math.cos(a), 0.5 - 0.36 * math.sin(a)),
                (0.5 + 0.36 * math.cos(b), 0.5 - 0.36 * math.sin(b))], col)
    c.disc(0.5, 0.5, 0.08, DARK, w=0.0)


def bell(c, on, **_):
    col = YELLOW if on else GREY
    c.poly([(0.5, 0.14), (0.66, 0.24), (0.7, 0.62), (0.8, 0.74), (0.2, 0.74), (0.3, 0.62), (0.34, 0.24)], DARK)
    c.poly([(0.5, 0.19), (0.62, 0.27), (0.66, 0.63), (0.72, 0.7), (0.28, 0.7), (0.34, 0.63), (0.38, 0.27)], col)
    c.circle(0.5, 0.8, 0.07, DARK)
    if on:
        c.ring(0.5, 0.45, 0.36, 0.41, ORANGE, 20, 60)
        c.ring(0.5, 0.45, 0.36, 0.41, ORANGE, 120, 160)


def shutter(c, level, count, **_):
    c.box(0.14, 0.1, 0.86, 0.9, GLASS, w=0.06)
    c.line(0.5, 0.14, 0.5, 0.86, 0.04, DARK)
    c.line(0.18, 0.5, 0.82, 0.5, 0.04, DARK)
    closed = (level - 1) / max(1, count - 1)
    bottom = 0.16 + 0.7 * closed
    if closed > 0:
        c.rect(0.18, 0.16, 0.82, bottom, (120, 120, 120))
        y = 0.22
        while y < bottom:
            c.line(0.18, y, 0.82, y, 0.02, DARK)
            y += 0.08
    c.rect(0.12, 0.06, 0.88, 0.16, DARK)


def awning(c, level, count, **_):
    c.rect(0.1, 0.1, 0.9, 0.9, (230, 230, 230))
    c.rect(0.08, 0.08, 0.92, 0.16, DARK)
    out = 0.2 + 0.6 * (level - 1) / max(1, count - 1)
    stripes = 6
    for k in range(stripes):
        x0, x1 = 0.12 + k * 0.76 / stripes, 0.12 + (k + 1) * 0.76 / stripes
        c.poly([(x0, 0.16), (x1, 0.16), (x1, 0.16 + out), (x0, 0.16 + out)], ORANGE if k % 2 == 0 else WHITE)
    c.line(0.12, 0.16 + out, 0.88, 0.16 + out, 0.04, DARK)


def heater(c, on, **_):
    col = RED if on else GREY
    for k in range(5):
        x = 0.18 + k * 0.16
        c.box(x - 0.06, 0.2, x + 0.06, 0.82, col, w=0.03, r=0.04)
    c.line(0.1, 0.3, 0.9, 0.3, 0.04, DARK)
    c.line(0.1, 0.72, 0.9, 0.72, 0.04, DARK)


def winhandle(c, level, count, **_):
    c.box(0.3, 0.3, 0.7, 0.7, WHITE, r=0.06)
    c.circle(0.5, 0.5, 0.08, DARK)
    a = math.radians([270, 0, 90][min(level, 3) - 1])
    col = [GREEN, ORANGE, RED][min(level, 3) - 1]
    c.line(0.5, 0.5, 0.5 + 0.38 * math.cos(a), 0.5 - 0.38 * math.sin(a), 0.12, DARK)
    c.line(0.5, 0.5, 0.5 + 0.36 * math.cos(a), 0.5 - 0.36 * math.sin(a), 0.07, col)


def door(c, level, count, **_):
    c.box(0.2, 0.08, 0.8, 0.94, (210, 210, 210), w=0.05)
    open_ = (level - 1) / max(1, count - 1)
    w = 0.52 * (1 - 0.75 * open_)
    c.poly([(0.24, 0.12), (0.24 + w, 0.12 + 0.08 * open_), (0.24 + w, 0.9 - 0.08 * open_), (0.24, 0.9)],
           BROWN if open_ < 1 else (180, 130, 90))
    c.circle(0.24 + w - 0.06, 0.52, 0.03, YELLOW)


def button(c, on, **_):
    c.disc(0.5, 0.5, 0.4, (220, 220, 220))
    c.disc(0.5, 0.5, 0.26, ORANGE if on else GREY)


def push3(c, level, **_):
    c.disc(0.5, 0.5, 0.4, (220, 220, 220))
    c.disc(0.5, 0.5, 0.26, [GREY, ORANGE, RED][min(level, 3) - 1])


def switch(c, on, **_):
    c.box(0.2, 0.1, 0.8, 0.9, WHITE, r=0.06)
    c.box(0.34, 0.24, 0.66, 0.76, (225, 225, 225), w=0.03, r=0.04)
    if on:
        c.rect(0.37, 0.27, 0.63, 0.5, GREEN, 0.03)
    else:
        c.rect(0.37, 0.5, 0.63, 0.73, GREY, 0.03)


def motion(c, on, **_):
    c.poly([(0.2, 0.2), (0.5, 0.2), (0.5, 0.8), (0.2, 0.8)], DARK)
    c.ring(0.5, 0.5, 0.0, 0.3, RED if on else GREY, 270, 90)
    if on:
        for r in (0.38, 0.46):
            c.ring(0.5, 0.5, r, r + 0.04, RED, 300, 60)


def rain(c, on, **_):
    col = BLUE if on else GREY
    for cx, cy, r in ((0.36, 0.4, 0.16), (0.56, 0.34, 0.2), (0.7, 0.44, 0.13)):
        c.circle(cx, cy, r + 0.03, DARK)
    for cx, cy, r in ((0.36, 0.4, 0.16), (0.56, 0.34, 0.2), (0.7, 0.44, 0.13)):
        c.circle(cx, cy, r, (235, 235, 235))
    c.rect(0.22, 0.44, 0.8, 0.56, (235, 235, 235))
    if on:
        for x in (0.34, 0.5, 0.66):
            c.line(x, 0.66, x - 0.05, 0.86, 0.05, col)


def smoke(c, on, **_):
    c.disc(0.5, 0.5, 0.42, WHITE)
    c.disc(0.5, 0.5, 0.14, RED if on else GREY)
    for r in (0.24, 0.32):
        c.ring(0.5, 0.5, r, r + 0.03, (190, 190, 190))


def alarm(c, on, **_):
    col = RED if on else GREY
    c.poly([(0.5, 0.1), (0.92, 0.86), (0.08, 0.86)], DARK)
    c.poly([(0.5, 0.2), (0.83, 0.8), (0.17, 0.8)], col)
    c.line(0.5, 0.38, 0.5, 0.6, 0.08, WHITE)
    c.circle(0.5, 0.7, 0.045, WHITE)


def water(c, level, count, **_):
    col = [GREEN, CYAN, BLUE][min(level, 3) - 1] if count >= 3 else (BLUE if level == 2 else GREY)
    c.poly([(0.5, 0.08), (0.74, 0.5), (0.26, 0.5)], DARK)
    c.circle(0.5, 0.62, 0.26, DARK)
    c.poly([(0.5, 0.15), (0.69, 0.5), (0.31, 0.5)], col)
    c.circle(0.5, 0.62, 0.21, col)
    if count >= 3:
        c.rect(0.3, 0.9 - 0.06 * level, 0.7, 0.94, BLUE)


def led(c, level, count, **_):
    colours = [GREY, RED, GREEN, ORANGE]
    c.disc(0.5, 0.5, 0.34, colours[(level - 1) % 4])
    if level > 1:
        c.circle(0.4, 0.4, 0.08, WHITE, 0.7)


def led2(c, on, **_):
    c.disc(0.5, 0.5, 0.34, RED if on else GREY)
    if on:
        c.circle(0.4, 0.4, 0.08, WHITE, 0.7)


def bright(c, on, **_):
    if on:
        for k in range(8):
            a = math.radians(k * 45)
            c.line(0.5 + 0.3 * math.cos(a), 0.5 - 0.3 * math.sin(a), 0.5 + 0.44 * math.cos(a),
                   0.5 - 0.44 * math.sin(a), 0.06, ORANGE)
        c.disc(0.5, 0.5, 0.22, YELLOW)
    else:
        c.circle(0.5, 0.5, 0.32, (80, 90, 130))
        c.circle(0.62, 0.4, 0.28, WHITE)


def power(c, **_):
    c.disc(0.5, 0.5, 0.44, (225, 225, 225))
    c.ring(0.5, 0.5, 0.2, 0.27, RED, 120, 60)
    c.line(0.5, 0.2, 0.5, 0.5, 0.07, RED)


def speaker(c, up, **_):
    c.disc(0.5, 0.5, 0.44, (225, 225, 225))
    c.poly([(0.2, 0.42), (0.32, 0.42), (0.46, 0.28), (0.46, 0.72), (0.32, 0.58), (0.2, 0.58)], DARK)
    c.line(0.56, 0.5, 0.8, 0.5, 0.07, DARK)
    if up:
        c.line(0.68, 0.38, 0.68, 0.62, 0.07, DARK)


def media(c, kind, **_):
    c.disc(0.5, 0.5, 0.44, (225, 225, 225))
    if kind == "Play":
        c.poly([(0.38, 0.28), (0.74, 0.5), (0.38, 0.72)], GREEN)
    elif kind == "Stop":
        c.rect(0.32, 0.32, 0.68, 0.68, DARK)
    elif kind == "Pause":
        c.rect(0.32, 0.3, 0.44, 0.7, DARK)
        c.rect(0.56, 0.3, 0.68, 0.7, DARK)
    elif kind == "StartRec":
        c.circle(0.5, 0.5, 0.2, RED)
    elif kind == "Forw":
        c.poly([(0.26, 0.3), (0.5, 0.5), (0.26, 0.7)], DARK)
        c.poly([(0.5, 0.3), (0.74, 0.5), (0.5, 0.7)], DARK)
    else:
        c.poly([(0.74, 0.3), (0.5, 0.5), (0.74, 0.7)], DARK)
        c.poly([(0.5, 0.3), (0.26, 0.5), (0.5, 0.7)], DARK)


SEGMENTS = {  # a b c d e f g
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
    "7": "abc", "8": "abcdefg", "9": "abcdfg"}


def digit_key(c, digit, **_):
    c.box(0.14, 0.14, 0.86, 0.86, (235, 235, 235), r=0.1)
    x0, x1, y0, y1, y2, w = 0.38, 0.62, 0.28, 0.5, 0.72, 0.07
    seg = {"a": (x0, y0, x1, y0), "b": (x1, y0, x1, y1), "c": (x1, y1, x1, y2), "d": (x0, y2, x1, y2),
           "e": (x0, y1, x0, y2), "f": (x0, y0, x0, y1), "g": (x0, y1, x1, y1)}
    for s in SEGMENTS[digit]:
        c.line(*seg[s], w, DARK)


def remote_key(c, level, **_):
    c.box(0.14, 0.14, 0.86, 0.86, (235, 235, 235), r=0.1)
    c.disc(0.5, 0.5, 0.22, [GREY, GREEN, RED, BLUE, ORANGE, YELLOW][(level - 1) % 6])
    for k in range(level):
        c.circle(0.26 + 0.09 * k, 0.8, 0.03, DARK)


def sensor3(c, level, **_):
    c.box(0.2, 0.1, 0.8, 0.9, WHITE, r=0.08)
    for k in range(3):
        c.rect(0.3, 0.7 - k * 0.2, 0.7, 0.82 - k * 0.2, [GREEN, ORANGE, RED][k] if k < level else (220, 220, 220), 0.03)


def bed(c, on, **_):
    c.rect(0.1, 0.3, 0.16, 0.82, BROWN)
    c.rect(0.84, 0.5, 0.9, 0.82, BROWN)
    c.box(0.14, 0.56, 0.86, 0.72, WHITE, w=0.03)
    c.rect(0.18, 0.46, 0.36, 0.56, (220, 220, 240), 0.04)
    if on:
        c.circle(0.28, 0.42, 0.08, ORANGE)
        c.rect(0.38, 0.48, 0.82, 0.58, BLUE, 0.04)


def contact(c, on, **_):
    c.box(0.1, 0.3, 0.46, 0.7, WHITE, w=0.04)
    x = 0.54 if not on else 0.66
    c.box(x, 0.36, x + 0.3, 0.64, WHITE, w=0.04)
    c.circle(0.5 if not on else 0.56, 0.5, 0.04, GREEN if not on else RED)


def window(c, level, count, **_):
    c.box(0.14, 0.1, 0.86, 0.9, (225, 225, 225), w=0.06)
    open_ = (level - 1) / max(1, count - 1)
    c.rect(0.2, 0.16, 0.8, 0.84, GLASS)
    if open_ > 0:
        w = 0.6 * (1 - 0.8 * open_)
        c.poly([(0.2, 0.16), (0.2 + w, 0.16 + 0.1 * open_), (0.2 + w, 0.84 - 0.1 * open_), (0.2, 0.84)], (150, 190, 220))
        c.outline([(0.2, 0.16), (0.2 + w, 0.16 + 0.1 * open_), (0.2 + w, 0.84 - 0.1 * open_), (0.2, 0.84)], 0.03, DARK)
    else:
        c.line(0.5, 0.16, 0.5, 0.84, 0.04, DARK)


def eye(c, level, **_):
    c.poly([(0.08, 0.5), (0.3, 0.3), (0.7, 0.3), (0.92, 0.5), (0.7, 0.7), (0.3, 0.7)], DARK)
    if level == 1:
        c.poly([(0.14, 0.5), (0.32, 0.35), (0.68, 0.35), (0.86, 0.5), (0.68, 0.65), (0.32, 0.65)], WHITE)
        c.circle(0.5, 0.5, 0.13, BLUE)
        c.circle(0.5, 0.5, 0.06, DARK)
    else:
        c.poly([(0.14, 0.5), (0.32, 0.42), (0.68, 0.42), (0.86, 0.5), (0.68, 0.58), (0.32, 0.58)], (230, 200, 170))


def garage(c, level, count, **_):
    c.poly([(0.06, 0.4), (0.5, 0.08), (0.94, 0.4)], DARK)
    c.rect(0.12, 0.38, 0.88, 0.92, (220, 220, 220))
    c.rect(0.22, 0.5, 0.78, 0.92, (90, 90, 90))
    down = [1.0, 0.0, 0.5, 0.2][min(level, 4) - 1]
    if down > 0:
        c.rect(0.22, 0.5, 0.78, 0.5 + 0.42 * down, [GREY, GREY, ORANGE, CYAN][min(level, 4) - 1])
        y = 0.56
        while y < 0.5 + 0.42 * down:
            c.line(0.22, y, 0.78, y, 0.02, DARK)
            y += 0.08


def dimsensor(c, on, **_):
    bright(c, on)


def family(name):
    """(drawing, size, state) for a resource name."""
    m = re.match(r"^(.*?)(\d+)$", name)
    # Large variants ("L", "g" for "gross") are drawn at 48 pixels.
    size = 48 if re.search(r"(L[ae]|L_\d|L\d|_g[ae]|_g\d)$", name) else 32
    rules = [
        (r"^UP_Bulb(S|L)[ae]$", bulb), (r"^UB_Z_GlBirne_1[ae]$", bulb), (r"^UB_Z_LichtK_1[ae]$", bulb),
        (r"^UB_Z_Licht[12]_g[ae]$", bulb), (r"^UP_BulbStand", standlamp), (r"^UP_FloorLamp", standlamp),
        (r"^UB_Z_Stela", standlamp), (r"^UP_Lantern", lantern), (r"^UP_Device", device),
        (r"^UB_Z_SchaGe", device), (r"^UB_Z_Kaffma", coffee), (r"^UP_Vent", fan), (r"^UB_Z_Venti", fan),
        (r"^UP_Bell", bell), (r"^UB_Z_Glocke", bell), (r"^UP_Heater", heater), (r"^UB_Z_Heizk", heater),
        (r"^UP_Button[SL][ae]$", button), (r"^UP_Switch", switch), (r"^UB_Z_LiSch", switch), (r"^UB_Z_SchaEA", switch),
        (r"^UB_Z_KiSch", switch), (r"^UP_MotionDetector", motion), (r"^UB_Z_Bewm", motion),
        (r"^UP_RainDetector", rain), (r"^UP_SmokeDetector", smoke), (r"^UP_Alarm", alarm),
        (r"^UB_Z_LED_1", led2), (r"^UP_Bright", bright), (r"^UB_Z_DAEMSEN", dimsensor), (r"^UP_Bed", bed),
        (r"^UB_Z_SKontakt", contact), (r"^UB_Z_WSWater", water), (r"^UP_WaterDet[ae]$", water),
    ]
    for pattern, draw in rules:
        if re.search(pattern, name):
            if draw is water and name.endswith(("a", "e")):
                return draw, size, dict(level=2 if name.endswith("e") else 1, count=2)
            if draw is water:
                return draw, size, dict(level=1, count=3)
            return draw, size, dict(on=name.endswith("e"))
    numbered = [
        (r"^UP_Shutter1?[SL]_", shutter, 5), (r"^UP_Marq_", awning, 3), (r"^UP_WinHandleL?", winhandle, 3),
        (r"^UP_Door_", door, 3), (r"^UP_WaterDet", water, 3), (r"^UP_LED", led, 4), (r"^UB_Z_X3SENSOR", sensor3, 3),
        (r"^UB_Z_Window_[gk]", window, 5), (r"^UB_Z_Eye_", eye, 2), (r"^UP_HTorCom_", garage, 4),
        (r"^UB_FBTaste", remote_key, 6), (r"^UP_ButtonS3$|^UP_ButtonL3$", push3, 3),
    ]
    if m:
        for pattern, draw, count in numbered:
            if re.search(pattern, name):
                if name.startswith("UP_Shutter1"):
                    count = 3
                return draw, size, dict(level=int(m.group(2)), count=count)
    if name == "UB_Z_Power":
        return power, 32, {}
    if name in ("UB_Z_VolUp", "UB_Z_VolDown"):
        return speaker, 32, dict(up=name.endswith("Up"))
    if name[5:] in ("Play", "Stop", "Pause", "StartRec", "Forw", "Backw"):
        return media, 32, dict(kind=name[5:])
    if re.match(r"^UB_Z_Taste\d$", name):
        return digit_key, 32, dict(digit=name[-1])
    raise SystemExit("no drawing for " + name)


def hue_band(width=330, height=22):
    """R_Colors: the dimmer's colour bar, a hue band from red through yellow,
    green, cyan, blue and magenta back to red."""
    def channel(h):
        h %= 6.0
        if h < 1:
            return 1.0
        if h < 3:
            return max(0.0, 2 - h) if h < 2 else 0.0
        if h < 4:
            return 0.0
        return min(1.0, h - 4)
    raw = b""
    for _ in range(height):
        row = b"\0"
        for x in range(width):
            h = 6.0 * x / (width - 1)
            r, g, b = channel(h), channel(h - 2), channel(h - 4)
            row += bytes((int(round(r * 255)), int(round(g * 255)), int(round(b * 255)), 255))
        raw += row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def cross_cursor():
    """CSCH1: the designer's cross-hair cursor, black with a white edge."""
    c = Canvas(32)
    for colour, w in ((WHITE, 0.09), ((0, 0, 0), 0.04)):
        c.line(0.5, 0.06, 0.5, 0.94, w, colour)
        c.line(0.06, 0.5, 0.94, 0.5, w, colour)
    c.ring(0.5, 0.5, 0.14, 0.19, (0, 0, 0))
    return c.png()


def four_arrows():
    """C4ARROW: the designer's cursor with arrows in the four directions."""
    c = Canvas(32)
    for colour, grow in ((WHITE, 0.04), ((0, 0, 0), 0.0)):
        c.line(0.5, 0.18, 0.5, 0.82, 0.06 + 2 * grow, colour)
        c.line(0.18, 0.5, 0.82, 0.5, 0.06 + 2 * grow, colour)
        g = grow
        c.poly([(0.5, 0.02 - g), (0.34 - g, 0.2 + g), (0.66 + g, 0.2 + g)], colour)
        c.poly([(0.5, 0.98 + g), (0.34 - g, 0.8 - g), (0.66 + g, 0.8 - g)], colour)
        c.poly([(0.02 - g, 0.5), (0.2 + g, 0.34 - g), (0.2 + g, 0.66 + g)], colour)
        c.poly([(0.98 + g, 0.5), (0.8 - g, 0.34 - g), (0.8 - g, 0.66 + g)], colour)
    return c.png()


def cyan_rect():
    """UB_CYANRECT: what a marked picture element shows, a cyan square with
    a darker frame."""
    c = Canvas(32)
    c.box(0.0, 0.0, 1.0, 1.0, CYAN, edge=(0, 120, 160), w=0.08)
    return c.png()


# Pictures of the element controls and the designer, beside the catalogue.
EXTRA = {"R_Colors": hue_band, "CSCH1": cross_cursor, "C4ARROW": four_arrows, "UB_CYANRECT": cyan_rect}


def main():
    out = os.path.join(HERE, "png")
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        os.remove(os.path.join(out, old))
    all_names = names()
    for name in all_names:
        draw, size, state = family(name)
        canvas = Canvas(size)
        draw(canvas, **state)
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(canvas.png())
    for name, draw in EXTRA.items():
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(draw())
        all_names.append(name)
    with open(os.path.join(HERE, "pictures.txt"), "w") as f:
        f.write("".join(n + "\n" for n in all_names))
    print(len(all_names), "pictures", file=sys.stderr)


if __name__ == "__main__":
    main()
