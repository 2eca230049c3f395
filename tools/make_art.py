#!/usr/bin/env python3
"""Draws the game's pictures as SVG files under assets/art/<atlas>/<sprite>.svg.

One hand for every picture: flat shapes, a dark-brown outline, one highlight and one shadow tone
per colour. The SVG loader of the game is small, so only plain shapes and paths with fill, stroke
and opacity are written, and a few linear or radial gradients; no text, filters, masks or CSS.
Sizes are reference pixels of the 720x1280 layout. The root element carries data-pivot
("x y" from the bottom-left, fractions) and, for nine-slice pictures, data-border
("left bottom right top" in pixels). The outputs are committed; run this again to change art.
"""
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art")

OL = "#4e342e"      # outline
SW = 3.5            # outline width
GREEN, GREEN_D, GREEN_L = "#7cb342", "#558b2f", "#aed581"
GOLD, GOLD_D, GOLD_L = "#fbc02d", "#f9a825", "#fff176"
SOIL, SOIL_D, SOIL_L = "#8d6e63", "#6d4c41", "#a1887f"
WATER = "#4fc3f7"
SKY = "#b3e5fc"
CREAM, CREAM_D = "#fff8e1", "#ffecb3"
RED, RED_D = "#e53935", "#b71c1c"
OKGREEN, OKGREEN_D = "#43a047", "#2e7d32"
COIN, COIN_RIM = "#ffca28", "#ff8f00"
WHITE = "#ffffff"
SKIN, SKIN_D = "#ffd7b5", "#f0b48a"
HAIR = "#3e2723"

written = []


# ---------------------------------------------------------------- primitives

def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def style(fill=None, stroke=OL, sw=SW, opacity=None, fop=None, cap=None):
    s = ' fill="%s"' % (fill if fill else "none")
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(sw))
        s += ' stroke-linecap="%s"' % (cap or "round")
    if opacity is not None:
        s += ' opacity="%s"' % f(opacity)
    if fop is not None:
        s += ' fill-opacity="%s"' % f(fop)
    return s


def rect(x, y, w, h, rx=0, fill=None, **k):
    r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (f(x), f(y), f(w), f(h), r, style(fill, **k))


def circle(cx, cy, r, fill=None, **k):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), style(fill, **k))


def ellipse(cx, cy, rx, ry, fill=None, **k):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (f(cx), f(cy), f(rx), f(ry), style(fill, **k))


def path(d, fill=None, **k):
    return '<path d="%s"%s/>' % (d, style(fill, **k))


def poly(pts, fill=None, **k):
    return '<polygon points="%s"%s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in pts), style(fill, **k))


def line(x1, y1, x2, y2, stroke=OL, sw=SW, opacity=None):
    o = ' opacity="%s"' % f(opacity) if opacity is not None else ""
    return ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"%s/>'
            % (f(x1), f(y1), f(x2), f(y2), stroke, f(sw), o))


def g(content, tx=0, ty=0, s=1, rot=0, sx=None, opacity=None):
    t = []
    if tx or ty:
        t.append("translate(%s %s)" % (f(tx), f(ty)))
    if rot:
        t.append("rotate(%s)" % f(rot))
    if sx is not None:
        t.append("scale(%s %s)" % (f(sx), f(s)))
    elif s != 1:
        t.append("scale(%s)" % f(s))
    attr = ' transform="%s"' % " ".join(t) if t else ""
    if opacity is not None:
        attr += ' opacity="%s"' % f(opacity)
    return "<g%s>%s</g>" % (attr, "".join(content) if isinstance(content, list) else content)


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
    return ('<defs><linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient></defs>'
            % (gid, f(x1), f(y1), f(x2), f(y2), s))


def rad_grad(gid, stops):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a)) for o, c, a in stops)
    return '<defs><radialGradient id="%s" cx="50%%" cy="50%%" r="50%%">%s</radialGradient></defs>' % (gid, s)


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def save(atlas, name, w, h, body, pivot=(0.5, 0.5), border=None):
    folder = os.path.join(ROOT, atlas)
    os.makedirs(folder, exist_ok=True)
    extra = ' data-pivot="%s %s"' % (f(pivot[0]), f(pivot[1]))
    if border:
        extra += ' data-border="%s"' % " ".join(f(b) for b in border)
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"%s>\n%s\n</svg>\n'
            % (f(w), f(h), f(w), f(h), extra, "\n".join(body) if isinstance(body, list) else body))
    with open(os.path.join(folder, name + ".svg"), "w") as out:
        out.write(text)
    written.append((atlas, name, w, h, pivot, border))


def shine(x, y, w, h, rx=None):
    """A soft white highlight streak."""
    return rect(x, y, w, h, rx if rx is not None else h / 2, WHITE, stroke=None, opacity=0.45)


# ---------------------------------------------------------------- land plots

LAND_LEVELS = 20  # rows of CSVLandLvUp
PLOT_W, PLOT_H = 300, 210
SOIL_BOX = (24, 20, 252, 138)  # top face of the soil: x, y, w, h (rice and water sit on it)


def tuft_grass(x, y, s=1.0, col=GREEN):
    return g([path("M-9,0 Q-8,-12 -12,-20 Q-3,-12 -2,0 Z M-3,0 Q0,-16 2,-24 Q4,-12 4,0 Z M3,0 Q8,-10 12,-16 Q10,-6 9,0 Z",
                   col, sw=2.5)], x, y, s)


def flower(x, y, petal, s=1.0):
    c = [circle(math.cos(math.radians(a)) * 5, math.sin(math.radians(a)) * 5, 4.2, petal, sw=2)
         for a in range(0, 360, 72)]
    c.append(circle(0, 0, 3.5, GOLD, sw=2))
    return g(c, x, y, s)


def land(level):
    t = level / (LAND_LEVELS - 1)
    tier = min(level // 4, 4)
    step = level % 4
    soil = mix("#cfb393", "#6d4c41", t)
    soil_d = mix("#b0906e", "#4e342e", t)
    soil_hi = mix("#e0c9ab", "#8d6e63", t)
    x, y, w, h = SOIL_BOX
    b = []
    # Rim (the bank around the soil), shown from the front with some depth.
    rims = {
        1: (GREEN, GREEN_D),
        2: ("#a1887f", "#795548"),
        3: ("#b0bec5", "#78909c"),
        4: (GOLD, GOLD_D),
    }
    if tier == 0:
        b.append(rect(x, y + 22, w, h, 30, soil_d))
    else:
        rc, rd = rims[tier]
        b.append(rect(6, 8, 288, 184, 40, rd))
        b.append(rect(6, 4, 288, 172, 40, rc))
        b.append(shine(40, 10, 120, 6))
    b.append(rect(x, y, w, h, 28, soil))
    # Furrows (level 0 is cracked waste land).
    if level == 0:
        for cx, cy in ((80, 60), (170, 95), (215, 50), (120, 125)):
            b.append(path("M%s,%s l10,8 l-6,9 l12,7" % (f(cx), f(cy)), None, stroke=soil_d, sw=3))
    else:
        rows = 4
        for i in range(rows):
            yy = y + 26 + i * (h - 44) / (rows - 1)
            b.append(path("M%s,%s Q%s,%s %s,%s" % (f(x + 22), f(yy), f(x + w / 2), f(yy + 7), f(x + w - 22), f(yy)),
                          None, stroke=soil_d, sw=5, opacity=0.55))
            b.append(path("M%s,%s Q%s,%s %s,%s" % (f(x + 30), f(yy - 6), f(x + w / 2), f(yy + 1), f(x + w - 30), f(yy - 6)),
                          None, stroke=soil_hi, sw=3, opacity=0.6))
    # Tier details.
    if tier == 0:
        weeds = 4 - step
        spots = [(46, 40), (250, 140), (238, 38), (60, 150)]
        for i in range(weeds):
            b.append(tuft_grass(spots[i][0], spots[i][1], 0.9, mix("#9e9d24", GREEN, step / 3)))
        for px, py in [(150, 150), (96, 34), (205, 148)][:3 - step if step < 3 else 1]:
            b.append(ellipse(px, py, 7, 5, "#bdbdbd", sw=2.5))
    elif tier == 1:
        for i in range(step + 1):
            b.append(flower(40 + i * 70, 186, ["#f48fb1", "#fff59d", "#ce93d8", "#ffffff"][i], 0.9))
        b.append(tuft_grass(16, 60, 0.9, GREEN_D))
        b.append(tuft_grass(286, 120, 0.9, GREEN_D))
    elif tier == 2:
        for px in (8, 292):
            b.append(rect(px - 9, 130, 18, 62, 5, "#8d6e63"))
            b.append(rect(px - 11, 124, 22, 10, 4, "#6d4c41"))
        for i in range(step + 1):
            b.append(circle(70 + i * 53, 185, 5, "#ffd54f", sw=2))
    elif tier == 3:
        for i, px in enumerate(range(30, 290, 44)):
            b.append(ellipse(px, 184, 18, 9, "#cfd8dc" if i % 2 else "#b0bec5", sw=2.5))
        for i in range(step + 1):
            b.append(ellipse(60 + i * 60, 178, 10, 4, GREEN, stroke=None, opacity=0.9))
    else:
        for i, px in enumerate(range(30, 290, 40)):
            b.append(rect(px - 16, 176, 32, 16, 5, GOLD_L if i % 2 else GOLD, sw=2.5))
        gems = ["#e53935", "#1e88e5", "#43a047", "#8e24aa"]
        for i in range(step + 1):
            b.append(poly([(0, -8), (7, 0), (0, 8), (-7, 0)], gems[i], sw=2)
                     .replace("<polygon", '<polygon transform="translate(%s 184)"' % f(75 + i * 50)))
        b.append(poly(star_pts(24, 16, 11, 4.5, 4), WHITE, sw=2))
        b.append(poly(star_pts(276, 22, 9, 3.5, 4), WHITE, sw=2))
    save("farm", "land_%d" % level, PLOT_W, PLOT_H, b)


def land_water():
    x, y, w, h = SOIL_BOX
    b = [rect(x + 4, y + 4, w - 8, h - 8, 24, WATER, stroke="#81d4fa", sw=3, fop=0.6)]
    for wx, wy, ww in ((60, 50, 50), (150, 80, 70), (90, 118, 44), (200, 44, 36)):
        b.append(path("M%s,%s q%s,-6 %s,0" % (f(wx), f(wy), f(ww / 2), f(ww)), None, stroke=WHITE, sw=3, opacity=0.7))
    b.append(shine(52, 30, 60, 6))
    save("farm", "land_water", PLOT_W, PLOT_H, b)


# ---------------------------------------------------------------- rice tufts

SEEDS = [
    # grain, grain shade, grain shape (length, width)
    ("#fbc02d", "#f9a825", (7, 4.2)),    # 早稻: gold
    ("#ffe082", "#ffca28", (6, 4.8)),    # 晚粳稻: pale gold, round
    ("#f9a825", "#ef6c00", (9, 3.4)),    # 籼米稻: amber, slender
    ("#fffde7", "#ffe0b2", (6.5, 4.6)),  # 糯米稻: milky white
    ("#e6ee9c", "#c0ca33", (9, 3.2)),    # 丝苗香稻: fine, pale green-gold
    ("#4a3b5c", "#2e2438", (7, 4.4)),    # 黑珍珠稻: black pearl
    ("#e57373", "#c62828", (7, 4.2)),    # 胭脂红稻: rouge red
    ("#ffd54f", "#ff8f00", (7.5, 4.6)),  # 御品贡稻: imperial gold
]


def blade(bx, by, tx, ty, width, fill, sw=2.5):
    cx1 = bx + (tx - bx) * 0.2 - width
    cy1 = by + (ty - by) * 0.55
    cx2 = bx + (tx - bx) * 0.2 + width
    return path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(bx - width / 2), f(by), f(cx1), f(cy1), f(tx), f(ty),
                                                    f(cx2), f(cy1), f(bx + width / 2), f(by)), fill, sw=sw)


def panicle(sx, sy, cx, cy, ex, ey, grain, shade, size, n=7, stem="#9e9d24"):
    out = [path("M%s,%s Q%s,%s %s,%s" % (f(sx), f(sy), f(cx), f(cy), f(ex), f(ey)), None, stroke=stem, sw=3)]
    gl, gw = size
    for i in range(n):
        tt = 0.35 + 0.65 * i / (n - 1)
        px = (1 - tt) ** 2 * sx + 2 * (1 - tt) * tt * cx + tt * tt * ex
        py = (1 - tt) ** 2 * sy + 2 * (1 - tt) * tt * cy + tt * tt * ey
        dx = 2 * (1 - tt) * (cx - sx) + 2 * tt * (ex - cx)
        dy = 2 * (1 - tt) * (cy - sy) + 2 * tt * (ey - cy)
        ang = math.degrees(math.atan2(dy, dx))
        side = -1 if i % 2 else 1
        nx, ny = -dy, dx
        ln = math.hypot(nx, ny) or 1
        out.append(g([ellipse(0, 0, gl, gw, grain if side < 0 else shade, sw=1.8)],
                     px + side * nx / ln * gw * 1.1, py + side * ny / ln * gw * 1.1, rot=ang + side * 30))
    return out


def rice_frame(seed, stage):
    """(name, width, height, body) of one tuft picture."""
    if stage == 0:
        w, h = 60, 70
        bx, by = w / 2, h - 8
        b = [ellipse(bx, by + 2, 20, 5, SOIL_D, stroke=None, opacity=0.45)]
        for tx, ty, wd, col in ((bx - 18, 26, 6, GREEN), (bx - 5, 8, 7, GREEN_L), (bx + 8, 14, 7, GREEN),
                                (bx + 19, 30, 6, GREEN_L)):
            b.append(blade(bx, by, tx, ty, wd, col, sw=2.5))
        return "rice_0_0", w, h, b
    grain, shade, size = SEEDS[seed]
    if stage == 1:
        w, h = 80, 112
        bx, by = w / 2, h - 8
        head = mix(GREEN_L, grain, 0.35)
        b = [ellipse(bx, by + 2, 24, 6, SOIL_D, stroke=None, opacity=0.45)]
        for tx, ty, wd, col in ((bx - 30, 34, 7, GREEN_D), (bx + 30, 30, 7, GREEN_D), (bx - 16, 12, 8, GREEN),
                                (bx + 16, 16, 8, GREEN), (bx - 3, 6, 8, GREEN_L)):
            b.append(blade(bx, by, tx, ty, wd, col))
        b += panicle(bx - 4, by - 30, bx - 6, 26, bx - 20, 20, head, mix(GREEN, grain, 0.3), (5, 3), n=5,
                     stem=GREEN_D)
        b += panicle(bx + 4, by - 30, bx + 8, 24, bx + 22, 22, head, mix(GREEN, grain, 0.3), (5, 3), n=5,
                     stem=GREEN_D)
        return "rice_%d_1" % seed, w, h, b
    w, h = 108, 132
    bx, by = w / 2, h - 8
    leaf, leaf_d = "#c0ca33", "#9e9d24"
    b = [ellipse(bx, by + 2, 28, 6, SOIL_D, stroke=None, opacity=0.45)]
    for tx, ty, wd, col in ((bx - 36, 50, 7, leaf_d), (bx + 36, 46, 7, leaf_d), (bx - 18, 28, 8, leaf),
                            (bx + 20, 32, 8, leaf), (bx + 2, 22, 8, mix(leaf, GREEN, 0.3))):
        b.append(blade(bx, by, tx, ty, wd, col))
    b += panicle(bx - 2, by - 40, bx - 12, 0, bx - 38, 56, grain, shade, size, n=9)
    b += panicle(bx + 2, by - 40, bx + 14, 0, bx + 38, 52, grain, shade, size, n=9)
    b += panicle(bx, by - 44, bx + 2, 4, bx - 10, 36, grain, shade, size, n=6)
    if seed == 7:
        b.append(poly(star_pts(16, 16, 10, 4, 4), WHITE, sw=2))
        b.append(poly(star_pts(w - 14, 26, 7, 3, 4), WHITE, sw=2))
    if seed == 5:
        b.append(circle(bx - 22, 28, 2.5, WHITE, stroke=None, opacity=0.8))
        b.append(circle(bx + 24, 26, 2.5, WHITE, stroke=None, opacity=0.8))
    return "rice_%d_2" % seed, w, h, b


def rice(seed, stage):
    name, w, h, b = rice_frame(seed, stage)
    save("farm", name, w, h, b, pivot=(0.5, 6 / h))


def rice_body(seed):
    return rice_frame(seed, 2)[3]


def rice_shadow():
    save("farm", "rice_shadow", 60, 20, [ellipse(30, 10, 28, 8, SOIL_D, stroke=None, opacity=0.5)])


def main_farm_part1():
    for lv in range(LAND_LEVELS):
        land(lv)
    land_water()
    rice(0, 0)
    for s in range(8):
        rice(s, 1)
        rice(s, 2)
    rice_shadow()



# ---------------------------------------------------------------- house and car by level

def window(x, y, w, h, frame=WHITE, glass="#81d4fa", cross=True):
    b = [rect(x, y, w, h, 4, glass, sw=3)]
    if cross:
        b.append(line(x + w / 2, y + 2, x + w / 2, y + h - 2, frame, 3))
        b.append(line(x + 2, y + h / 2, x + w - 2, y + h / 2, frame, 3))
    b.append(path("M%s,%s l%s,%s" % (f(x + 5), f(y + h * 0.45), f(w * 0.3), f(-h * 0.3)), None, stroke=WHITE, sw=3,
                  opacity=0.7))
    return b


def door(x, y, w, h, col="#8d6e63", round_top=True):
    d = ("M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z" % (f(x), f(y + h), f(y + w / 2), f(w / 2), f(w / 2), f(x + w),
                                                 f(y + w / 2), f(y + h))) if round_top else None
    b = [path(d, col) if d else rect(x, y, w, h, 3, col)]
    b.append(circle(x + w * 0.75, y + h * 0.6, 3, GOLD, sw=2))
    return b


def lantern(x, y, s=1.0):
    return g([line(0, -14, 0, -6, OL, 2.5), ellipse(0, 6, 11, 13, RED, sw=3), rect(-7, -8, 14, 5, 2, GOLD, sw=2),
              rect(-7, 17, 14, 5, 2, GOLD, sw=2), line(0, 22, 0, 32, GOLD_D, 2.5),
              ellipse(-3, 2, 3, 6, WHITE, stroke=None, opacity=0.4)], x, y, s)


def house(level):
    sizes = [(200, 170), (230, 190), (260, 220), (276, 270), (316, 292), (360, 330)]
    w, h = sizes[level]
    gy = h - 8  # ground line
    b = [ellipse(w / 2, gy + 2, w * 0.46, 7, SOIL_D, stroke=None, opacity=0.35)]
    if level == 0:  # thatched hut
        b.append(rect(30, 80, 140, gy - 80, 6, "#bcaaa4"))
        for yy in range(96, gy - 6, 16):
            b.append(line(36, yy, 164, yy, "#a1887f", 3))
        b += door(86, gy - 62, 34, 62, "#a1887f")
        b += window(132, 104, 26, 24, "#a1887f", "#ffe0b2")
        b.append(path("M8,96 Q100,-8 192,96 Q100,84 8,96 Z", "#e6c36a"))
        for i in range(7):
            xx = 32 + i * 23
            b.append(path("M%s,88 Q%s,50 100,22" % (f(xx), f((xx + 100) / 2)), None, stroke="#c9a74a", sw=3))
        b.append(path("M8,96 Q100,84 192,96", None, stroke="#c9a74a", sw=5))
    elif level == 1:  # adobe house
        b.append(rect(30, 84, 170, gy - 84, 4, "#d7a86e"))
        b.append(rect(30, gy - 26, 170, 26, 4, "#b9885a"))
        b.append(rect(160, 30, 22, 44, 3, "#b9885a"))
        b.append(poly([(14, 92), (60, 40), (172, 40), (216, 92)], "#8d6e63"))
        for xx in range(40, 200, 22):
            b.append(line(xx, 48, xx - 6, 88, SOIL_D, 3))
        b += door(100, gy - 66, 36, 66, "#6d4c41")
        b += window(46, 108, 36, 32)
        b += window(150, 108, 36, 32)
    elif level == 2:  # brick and tile house
        b.append(rect(28, 96, 204, gy - 96, 4, "#c96a4a"))
        for r, yy in enumerate(range(108, gy - 4, 14)):
            b.append(line(32, yy, 228, yy, "#a4523a", 2.5))
            for xx in range(40 + (r % 2) * 14, 228, 28):
                b.append(line(xx, yy, xx, yy + 14 if yy + 14 < gy else gy - 2, "#a4523a", 2.5))
        b.append(path("M4,104 Q14,100 24,92 L70,40 L190,40 L236,92 Q246,100 256,104 Z", "#607d8b"))
        for xx in range(56, 210, 18):
            b.append(line(xx, 46, xx - 8, 98, "#455a64", 3))
        b.append(path("M62,40 L198,40", None, stroke="#37474f", sw=8))
        b.append(path("M60,40 q-8,-12 -2,-16 M200,40 q8,-12 2,-16", None, stroke="#37474f", sw=5))
        b += door(112, gy - 72, 38, 72, "#5d4037")
        b += window(46, 120, 44, 38)
        b += window(172, 120, 44, 38)
    elif level == 3:  # two-storey house
        b.append(rect(34, 80, 208, gy - 80, 4, "#fafafa"))
        b.append(rect(34, 80, 208, 10, 2, "#e0e0e0"))
        b.append(rect(26, 150, 224, 14, 4, "#bdbdbd"))
        b.append(poly([(14, 88), (70, 22), (206, 22), (262, 88)], "#e57373"))
        for xx in range(78, 206, 20):
            b.append(line(xx, 28, xx - 10, 84, "#c62828", 3))
        for xx in (52, 114, 176):
            b += window(xx, 96, 46, 40)
        b += window(52, 182, 46, 40)
        b += window(178, 182, 46, 40)
        b += door(116, gy - 80, 44, 80, "#8d6e63")
        for xx in range(30, 250, 14):
            b.append(line(xx, 138, xx, 150, "#9e9e9e", 3))
        b.append(line(26, 138, 250, 138, "#9e9e9e", 4))
        b.append(rect(188, 30, 22, 30, 3, "#bdbdbd"))
    elif level == 4:  # villa
        b.append(rect(28, 110, 242, gy - 110, 4, "#fff3e0"))
        b.append(rect(150, 70, 120, gy - 70, 4, "#ffe0b2"))
        b.append(poly([(10, 118), (90, 50), (170, 118)], "#ff7043"))
        b.append(poly([(134, 80), (210, 14), (286, 80)], "#ff7043"))
        for xx in range(160, 270, 16):
            b.append(line(xx, 30 + abs(xx - 210) * 0.6, xx - 2, 76, "#e64a19", 3))
        for xx in range(36, 160, 16):
            b.append(line(xx, 70 + abs(xx - 90) * 0.6, xx - 2, 114, "#e64a19", 3))
        b += window(60, 128, 56, 50)
        b += window(180, 96, 70, 56)
        b += window(180, 184, 70, 50)
        b += door(116, gy - 76, 42, 76, "#6d4c41")
        for xx in (104, 170):
            b.append(rect(xx, gy - 86, 10, 86, 3, WHITE))
        b.append(rect(96, gy - 92, 82, 10, 3, WHITE))
        b.append(rect(90, gy - 10, 94, 10, 3, "#bdbdbd"))
        for xx in (24, 292):
            b.append(ellipse(xx, gy - 18, 20, 20, GREEN))
            b.append(ellipse(xx - 5, gy - 24, 7, 6, GREEN_L, stroke=None))
    else:  # manor with a courtyard wall and golden roofs
        b.append(rect(8, gy - 70, 344, 70, 4, "#fafafa"))
        b.append(rect(4, gy - 80, 352, 14, 4, "#37474f"))
        b.append(rect(70, 110, 220, gy - 150, 4, "#fff8e1"))
        for xx in (84, 136, 224, 276):
            b.append(rect(xx - 7, 118, 14, gy - 160, 3, "#c62828"))
        b.append(path("M30,122 Q52,118 66,104 L106,66 L254,66 L294,104 Q308,118 330,122 Z", GOLD))
        b.append(path("M70,70 Q90,66 100,56 L130,26 L230,26 L260,56 Q270,66 290,70 Z", GOLD))
        for xx in range(110, 252, 14):
            b.append(line(xx, 72, xx - 6, 116, GOLD_D, 3))
            if 136 < xx < 226:
                b.append(line(xx, 32, xx - 4, 64, GOLD_D, 3))
        b.append(path("M126,26 L234,26", None, stroke="#c62828", sw=8))
        b.append(path("M122,28 q-10,-14 -2,-20 M238,28 q10,-14 2,-20", None, stroke="#c62828", sw=5))
        b.append(rect(94, 76, 172, 20, 4, "#c62828"))
        b.append(rect(150, 80, 60, 12, 3, GOLD, sw=2.5))
        b += door(152, gy - 100, 56, 100, "#c62828", round_top=False)
        b.append(line(180, gy - 98, 180, gy - 2, OL, 3))
        b += window(96, 136, 30, 44, GOLD, "#ffe082")
        b += window(234, 136, 30, 44, GOLD, "#ffe082")
        b.append(lantern(128, 120, 0.9))
        b.append(lantern(232, 120, 0.9))
        b.append(rect(130, gy - 12, 100, 12, 3, "#bdbdbd"))
        for xx in (30, 330):
            b.append(ellipse(xx, gy - 88, 26, 24, GREEN))
            b.append(ellipse(xx - 6, gy - 96, 8, 6, GREEN_L, stroke=None))
    save("farm", "house_%d" % level, w, h, b, pivot=(0.5, 8 / h))


def wheel(cx, cy, r, tyre="#37474f", hub="#cfd8dc"):
    return [circle(cx, cy, r, tyre), circle(cx, cy, r * 0.5, hub, sw=3), circle(cx, cy, r * 0.15, "#78909c", sw=2)]


def car(level):
    sizes = [(150, 100), (176, 112), (180, 112), (232, 140), (256, 152), (290, 134)]
    w, h = sizes[level]
    gy = h - 6
    b = [ellipse(w / 2, gy, w * 0.44, 6, SOIL_D, stroke=None, opacity=0.35)]
    if level == 0:  # bicycle
        b += [circle(36, gy - 28, 26, None, stroke="#37474f", sw=6), circle(114, gy - 28, 26, None, stroke="#37474f", sw=6)]
        b.append(path("M36,%s L66,%s L104,%s L114,%s M66,%s L58,%s M104,%s L98,%s" % (
            f(gy - 28), f(gy - 28), f(gy - 62), f(gy - 28), f(gy - 28), f(gy - 68), f(gy - 62), f(gy - 76)),
            None, stroke=RED, sw=7))
        b.append(path("M36,%s L58,%s L104,%s" % (f(gy - 28), f(gy - 64), f(gy - 62)), None, stroke=RED, sw=7))
        b.append(rect(44, gy - 76, 28, 9, 4, "#5d4037", sw=3))
        b.append(path("M90,%s h22" % f(gy - 80), None, stroke="#37474f", sw=6))
        b.append(rect(18, gy - 66, 36, 14, 3, "#a1887f", sw=3))
        b.append(circle(66, gy - 28, 6, "#b0bec5", sw=2.5))
    elif level == 1:  # tricycle with a cargo box
        b += wheel(36, gy - 22, 20) + wheel(92, gy - 22, 20) + wheel(150, gy - 22, 20)
        b.append(rect(14, gy - 78, 104, 46, 6, "#4caf50"))
        b.append(rect(14, gy - 78, 104, 10, 4, "#388e3c"))
        for xx in (40, 66, 92):
            b.append(line(xx, gy - 64, xx, gy - 38, "#388e3c", 3))
        b.append(path("M118,%s L150,%s L150,%s" % (f(gy - 40), f(gy - 40), f(gy - 22)), None, stroke="#37474f", sw=6))
        b.append(path("M150,%s L144,%s h18" % (f(gy - 40), f(gy - 84)), None, stroke="#37474f", sw=6))
        b.append(rect(124, gy - 62, 26, 9, 4, "#5d4037", sw=3))
    elif level == 2:  # motorbike
        b += wheel(38, gy - 26, 24) + wheel(142, gy - 26, 24)
        b.append(path("M40,%s Q60,%s 96,%s L132,%s L150,%s Q120,%s 90,%s Q60,%s 40,%s Z" % (
            f(gy - 48), f(gy - 76), f(gy - 72), f(gy - 70), f(gy - 52), f(gy - 40), f(gy - 36), f(gy - 38),
            f(gy - 48)), RED))
        b.append(rect(52, gy - 84, 52, 14, 6, "#37474f"))
        b.append(path("M132,%s L142,%s M134,%s l16,-6" % (f(gy - 70), f(gy - 26), f(gy - 88)), None, stroke="#37474f", sw=6))
        b.append(circle(156, gy - 64, 8, GOLD_L, sw=3))
        b.append(rect(70, gy - 46, 40, 16, 5, "#90a4ae"))
        b.append(shine(66, gy - 70, 40, 5))
    elif level == 3:  # small pickup truck
        b.append(rect(10, gy - 82, 140, 52, 8, "#1e88e5"))
        b.append(path("M150,%s L150,%s Q150,%s 160,%s L196,%s L222,%s Q226,%s 226,%s L226,%s Z" % (
            f(gy - 30), f(gy - 102), f(gy - 112), f(gy - 112), f(gy - 112), f(gy - 76), f(gy - 72), f(gy - 66),
            f(gy - 30)), "#1e88e5"))
        b.append(path("M160,%s L192,%s L212,%s L160,%s Z" % (f(gy - 104), f(gy - 104), f(gy - 76), f(gy - 76)), "#b3e5fc"))
        b.append(rect(4, gy - 40, 226, 14, 6, "#1565c0"))
        b.append(rect(16, gy - 96, 30, 16, 4, "#ffcc80", sw=3))
        b.append(rect(50, gy - 100, 30, 20, 4, "#a5d6a7", sw=3))
        b.append(rect(218, gy - 68, 10, 10, 3, GOLD_L, sw=2.5))
        b += wheel(52, gy - 22, 22) + wheel(184, gy - 22, 22)
        b.append(shine(20, gy - 78, 80, 6))
    elif level == 4:  # off-road car
        b.append(path("M14,%s L14,%s Q14,%s 26,%s L60,%s L78,%s L188,%s Q200,%s 206,%s L240,%s Q248,%s 248,%s L248,%s Z" % (
            f(gy - 34), f(gy - 80), f(gy - 90), f(gy - 90), f(gy - 90), f(gy - 126), f(gy - 126), f(gy - 126),
            f(gy - 116), f(gy - 86), f(gy - 82), f(gy - 72), f(gy - 34)), "#689f38"))
        b.append(path("M82,%s L186,%s L200,%s L74,%s Z" % (f(gy - 118), f(gy - 118), f(gy - 90), f(gy - 90)), "#b3e5fc"))
        b.append(line(134, gy - 118, 134, gy - 90, "#689f38", 5))
        b.append(rect(4, gy - 86, 18, 40, 6, "#37474f"))
        b.append(rect(8, gy - 42, 244, 14, 6, "#33691e"))
        b.append(rect(74, gy - 140, 120, 10, 4, "#37474f"))
        b.append(rect(236, gy - 76, 12, 12, 3, GOLD_L, sw=2.5))
        b += wheel(62, gy - 24, 26) + wheel(198, gy - 24, 26)
        b.append(shine(90, gy - 84, 80, 6))
    else:  # luxury sedan
        b.append(path("M10,%s L10,%s Q12,%s 36,%s L84,%s Q104,%s 150,%s Q196,%s 214,%s L266,%s Q282,%s 282,%s L282,%s Z" % (
            f(gy - 30), f(gy - 60), f(gy - 72), f(gy - 76), f(gy - 80), f(gy - 112), f(gy - 112), f(gy - 112),
            f(gy - 80), f(gy - 72), f(gy - 68), f(gy - 56), f(gy - 30)), "#263238"))
        b.append(path("M96,%s Q112,%s 150,%s Q188,%s 202,%s Z" % (f(gy - 80), f(gy - 104), f(gy - 104), f(gy - 104),
                                                               f(gy - 80)), "#90caf9"))
        b.append(line(150, gy - 104, 150, gy - 80, "#263238", 5))
        b.append(path("M14,%s H278" % f(gy - 58), None, stroke=GOLD, sw=5))
        b.append(rect(6, gy - 40, 280, 12, 6, "#111111"))
        b.append(rect(268, gy - 68, 14, 10, 3, GOLD_L, sw=2.5))
        b.append(rect(8, gy - 66, 10, 10, 3, RED, sw=2.5))
        b.append(path("M270,%s l8,-10 l4,10 Z" % f(gy - 72), GOLD, sw=2.5))
        b += wheel(66, gy - 22, 24, hub="#ffd54f") + wheel(226, gy - 22, 24, hub="#ffd54f")
        b.append(shine(40, gy - 72, 60, 6))
        b.append(shine(214, gy - 72, 44, 6))
    save("farm", "car_%d" % level, w, h, b, pivot=(0.5, 6 / h))


def main_farm_part2():
    for lv in range(6):
        house(lv)
        car(lv)


# ---------------------------------------------------------------- animals and the speed-up sprite

def dog():
    w, h = 124, 124
    fur, fur_d, cream = "#e0a060", "#c07a3a", "#fff3e0"
    b = [ellipse(62, 118, 44, 6, SOIL_D, stroke=None, opacity=0.35),
         path("M92,98 Q122,92 112,66 Q108,80 94,84 Z", fur_d),  # tail
         ellipse(62, 92, 34, 28, fur),
         ellipse(62, 100, 18, 18, cream, stroke=None),
         ellipse(44, 112, 12, 8, cream), ellipse(80, 112, 12, 8, cream),
         poly([(30, 30), (36, 4), (54, 24)], fur_d), poly([(94, 30), (88, 4), (70, 24)], fur_d),
         poly([(36, 26), (38, 12), (48, 24)], "#ffccbc", stroke=None),
         poly([(88, 26), (86, 12), (76, 24)], "#ffccbc", stroke=None),
         ellipse(62, 46, 36, 30, fur),
         ellipse(62, 58, 20, 15, cream),
         ellipse(62, 51, 7, 5, OL, stroke=None),
         path("M62,56 v6 M56,64 q6,5 12,0", None, sw=2.5),
         circle(48, 40, 5, OL, stroke=None), circle(76, 40, 5, OL, stroke=None),
         circle(49.5, 38.5, 1.6, WHITE, stroke=None), circle(77.5, 38.5, 1.6, WHITE, stroke=None),
         ellipse(38, 54, 6, 4, "#ff8a80", stroke=None, opacity=0.6),
         ellipse(86, 54, 6, 4, "#ff8a80", stroke=None, opacity=0.6),
         rect(40, 72, 44, 9, 4, RED, sw=3), circle(62, 82, 5, GOLD, sw=2.5)]
    save("farm", "dog", w, h, b, pivot=(0.5, 6 / h))


def cat():
    w, h = 108, 118
    fur, fur_d = "#ffb74d", "#f57c00"
    b = [ellipse(54, 112, 38, 6, SOIL_D, stroke=None, opacity=0.35),
         path("M80,104 Q112,100 100,64 Q96,58 92,66 Q100,90 78,94 Z", fur),
         ellipse(52, 86, 30, 28, fur),
         path("M34,74 q6,4 4,12 M70,74 q-6,4 -4,12 M52,64 v10", None, stroke=fur_d, sw=4),
         ellipse(52, 96, 14, 14, "#fff3e0", stroke=None),
         ellipse(38, 108, 10, 7, "#fff3e0"), ellipse(66, 108, 10, 7, "#fff3e0"),
         poly([(24, 36), (26, 6), (46, 22)], fur), poly([(80, 36), (78, 6), (58, 22)], fur),
         poly([(29, 28), (30, 14), (40, 22)], "#ffccbc", stroke=None),
         poly([(75, 28), (74, 14), (64, 22)], "#ffccbc", stroke=None),
         ellipse(52, 40, 32, 26, fur),
         path("M42,20 l3,9 M52,17 v10 M62,20 l-3,9", None, stroke=fur_d, sw=3.5),
         ellipse(40, 40, 4.5, 6, OL, stroke=None), ellipse(64, 40, 4.5, 6, OL, stroke=None),
         circle(41.5, 38, 1.5, WHITE, stroke=None), circle(65.5, 38, 1.5, WHITE, stroke=None),
         poly([(49, 48), (55, 48), (52, 52)], "#f06292", sw=2),
         path("M52,52 q-4,5 -8,2 M52,52 q4,5 8,2", None, sw=2.5),
         path("M30,48 h-14 M30,52 l-13,4 M74,48 h14 M74,52 l13,4", None, sw=2)]
    save("farm", "cat", w, h, b, pivot=(0.5, 6 / h))


def speedup():
    save("farm", "speedup", 132, 164, [ellipse(66, 158, 46, 6, SOIL_D, stroke=None, opacity=0.35)] + speedup_body(),
         pivot=(0.5, 6 / 164))


def speedup_body():
    return [rect(50, 10, 32, 20, 6, "#a1887f"),
         rect(54, 26, 24, 34, 4, "#e1f5fe", fop=0.9),
         circle(66, 106, 50, "#e1f5fe"),
         path("M20,106 A46,46 0 0 0 112,106 Q96,96 80,104 Q62,112 46,100 Q32,94 20,106 Z", "#66bb6a", sw=3),
         circle(48, 122, 6, WHITE, stroke=None, opacity=0.6), circle(78, 132, 4, WHITE, stroke=None, opacity=0.6),
         circle(88, 114, 3, WHITE, stroke=None, opacity=0.6),
         poly([(72, 70), (50, 108), (64, 108), (58, 138), (84, 96), (70, 96), (78, 70)], GOLD, sw=3),
         path("M34,82 Q40,66 56,62", None, stroke=WHITE, sw=5, opacity=0.7),
         poly(star_pts(110, 44, 12, 5, 4), GOLD_L, sw=2.5), poly(star_pts(20, 60, 8, 3.5, 4), WHITE, sw=2)]


# Bird and pest: parts for the skeletal figures, each drawn in its own box; the joint is the pivot.
BIRD_BROWN, BIRD_DARK, BIRD_BELLY = "#a1887f", "#6d4c41", "#ffe0b2"


def bird_parts():
    return {
        "bird_body": (80, 56, [ellipse(40, 28, 36, 24, BIRD_BROWN), ellipse(46, 37, 22, 11, BIRD_BELLY, stroke=None),
                               shine(26, 10, 26, 6)], (0.5, 0.5)),
        "bird_head": (50, 46, [circle(22, 24, 19, BIRD_DARK), poly([(38, 18), (50, 25), (38, 30)], "#ffa726", sw=3),
                               circle(28, 19, 5, WHITE, sw=2), circle(29.5, 19, 2.6, OL, stroke=None),
                               ellipse(20, 32, 6, 4, "#ff8a80", stroke=None, opacity=0.6)], (0.3, 0.3)),
        "bird_wing": (62, 38, [path("M6,12 Q30,0 58,8 Q50,16 56,22 Q40,24 46,32 Q24,38 6,12 Z", "#bcaaa4"),
                               path("M24,14 Q40,10 52,12 M24,21 Q36,20 46,23", None, stroke="#8d6e63", sw=2.5)],
                      (0.1, 0.68)),
        "bird_wing_back": (62, 38, [path("M6,12 Q30,0 58,8 Q50,16 56,22 Q40,24 46,32 Q24,38 6,12 Z", BIRD_DARK)],
                           (0.1, 0.68)),
        "bird_tail": (40, 26, [path("M38,13 L4,2 Q10,13 4,24 Z", BIRD_DARK)], (0.92, 0.5)),
        "bird_leg": (16, 18, [path("M8,0 V14 M8,14 l-6,3 M8,14 l6,3", None, stroke="#ffa726", sw=3)], (0.5, 1)),
    }


def pest_parts():
    return {
        "pest_body": (64, 38, [ellipse(30, 19, 28, 15, "#7cb342"),
                               path("M16,8 Q12,19 16,30 M28,5 Q24,19 28,33 M40,6 Q36,19 40,32", None, stroke=GREEN_D,
                                    sw=3),
                               shine(14, 8, 24, 5)], (0.5, 0.5)),
        "pest_head": (40, 40, [circle(16, 22, 13, "#9ccc65"), circle(21, 19, 6, WHITE, sw=2),
                               circle(22.5, 19, 3, OL, stroke=None),
                               path("M16,10 Q20,0 32,2 M12,10 Q12,-2 4,2", None, stroke=OL, sw=2.5),
                               path("M22,30 q4,2 8,-2", None, sw=2.5)], (0.3, 0.4)),
        "pest_wing": (56, 26, [ellipse(28, 13, 26, 10, "#e1f5fe", fop=0.75, sw=3),
                               path("M6,13 H50 M18,13 l10,-6 M30,13 l10,6", None, stroke="#90a4ae", sw=2)],
                      (0.08, 0.5)),
        "pest_leg": (34, 22, [path("M2,4 L18,16 L32,8", None, stroke=GREEN_D, sw=4)], (0.06, 0.82)),
    }


def compose(parts, placements):
    """Whole picture from parts: placements are (part name, x, y of its box, rotation, scale)."""
    out = []
    for name, x, y, rot, s in placements:
        w, h, body, _ = parts[name]
        out.append(g(body, x, y, s=s, rot=rot))
    return out


LAYOUTS = {}  # whole picture -> its parts: (part, joint x, joint y from the picture's pivot, y up, rotation)


def record_layout(whole, parts, placements, size, pivot, prefix=""):
    """Where each part's joint lands in the whole picture, for whoever builds the skeleton."""
    ox, oy = pivot[0] * size[0], (1 - pivot[1]) * size[1]
    rows = []
    for name, x, y, rot, s in placements:
        w, h, _, pv = parts[name]
        px, py = pv[0] * w * s, (1 - pv[1]) * h * s
        a = math.radians(rot)
        jx, jy = x + px * math.cos(a) - py * math.sin(a), y + px * math.sin(a) + py * math.cos(a)
        rows.append((prefix + name, jx - ox, oy - jy, rot))
    LAYOUTS[whole] = rows


def birds_and_pests():
    bp = bird_parts()
    for name, (w, h, body, pivot) in bp.items():
        save("farm", name, w, h, body, pivot=pivot)
    bird = [("bird_wing_back", 26, 16, -22, 1), ("bird_tail", 2, 38, 0, 1), ("bird_leg", 44, 62, 0, 1),
            ("bird_leg", 54, 62, 0, 1), ("bird_body", 14, 22, 0, 1), ("bird_head", 66, 4, 0, 1),
            ("bird_wing", 24, 30, -4, 1)]
    save("farm", "bird", 116, 84, compose(bp, bird), pivot=(0.5, 0.5))
    record_layout("bird", bp, bird, (116, 84), (0.5, 0.5))
    pp = pest_parts()
    for name, (w, h, body, pivot) in pp.items():
        save("farm", name, w, h, body, pivot=pivot)
    pest = [("pest_leg", 18, 38, 20, 1), ("pest_leg", 38, 40, 10, 1), ("pest_body", 4, 22, 0, 1),
            ("pest_head", 58, 12, 0, 1), ("pest_wing", 16, 6, -14, 1)]
    save("farm", "pest", 96, 70, compose(pp, pest), pivot=(0.5, 0.5))
    record_layout("pest", pp, pest, (96, 70), (0.5, 0.5))


def main_farm_part3():
    dog()
    cat()
    speedup()
    birds_and_pests()


# ---------------------------------------------------------------- the farmer in eight outfits

OUTFITS = [
    # shirt, shirt shade, trousers, shoes, hat kind, hat colour, hat band, detail
    ("#bcaaa4", "#a1887f", "#6d4c41", "#5d4037", "straw", "#ffe082", "#a1887f", "patch"),      # 粗布短褂
    ("#64b5f6", "#1e88e5", "#5d4037", "#4e342e", "straw", "#ffe082", "#1e88e5", "buttons"),    # 蓝布衫
    ("#e53935", "#b71c1c", "#455a64", "#4e342e", "cap", "#43a047", "#2e7d32", "plaid"),        # 格子衬衫
    ("#fafafa", "#e0e0e0", "#1e88e5", "#6d4c41", "cap", "#e53935", "#b71c1c", "overalls"),     # 牛仔背带装
    ("#43a047", "#2e7d32", "#2e7d32", "#fafafa", "band", "#fafafa", "#e53935", "stripes"),     # 运动套装
    ("#37474f", "#263238", "#d7ccc8", "#6d4c41", "flatcap", "#8d6e63", "#6d4c41", "suit"),      # 休闲西装
    ("#c62828", "#8e0000", "#212121", "#212121", "melon", "#212121", "#c62828", "tang"),        # 对襟唐装
    ("#fbc02d", "#f9a825", "#212121", "#212121", "tophat", "#263238", "#fbc02d", "gold"),      # 金丝礼服
]


def farmer_parts(o):
    shirt, shirt_d, trousers, shoes, hat, hat_c, band, detail = OUTFITS[o]
    parts = {}
    # Head: the neck point is the bottom centre.
    parts["head"] = (88, 84, [
        ellipse(12, 48, 8, 10, SKIN), ellipse(76, 48, 8, 10, SKIN),
        circle(44, 44, 32, SKIN),
        path("M13,40 Q12,10 44,10 Q76,10 75,40 Q66,26 56,30 Q46,20 34,28 Q22,24 13,40 Z", HAIR),
        ellipse(32, 48, 4, 5, OL, stroke=None), ellipse(56, 48, 4, 5, OL, stroke=None),
        circle(33.5, 46.5, 1.5, WHITE, stroke=None), circle(57.5, 46.5, 1.5, WHITE, stroke=None),
        ellipse(24, 58, 6, 4, "#ff8a80", stroke=None, opacity=0.6),
        ellipse(64, 58, 6, 4, "#ff8a80", stroke=None, opacity=0.6),
        path("M36,62 Q44,70 52,62", None, sw=3)], (0.5, 0.06))
    # Hat: the pivot is the crown point that sits on top of the head.
    if hat == "straw":
        hb = [ellipse(60, 44, 56, 14, hat_c), path("M32,44 Q34,10 60,8 Q86,10 88,44 Z", hat_c),
              path("M33,36 Q60,44 87,36 L88,44 Q60,52 32,44 Z", band, sw=3),
              path("M20,46 Q60,56 100,46", None, stroke="#d4b05a", sw=2.5)]
    elif hat == "cap":
        hb = [path("M30,46 Q30,12 60,12 Q90,12 90,46 Z", hat_c), path("M84,44 Q108,42 114,50 Q100,56 84,52 Z", band),
              circle(60, 12, 5, band, sw=2.5), path("M60,14 V44", None, stroke=band, sw=2.5)]
    elif hat == "band":
        hb = [rect(28, 30, 64, 16, 7, hat_c), rect(28, 35, 64, 6, 3, band, stroke=None),
              path("M88,40 q14,2 18,14 M88,42 q10,8 8,18", None, stroke=hat_c, sw=5)]
    elif hat == "flatcap":
        hb = [path("M28,46 Q26,16 60,14 Q96,16 96,40 Q100,46 112,48 Q98,56 28,46 Z", hat_c),
              path("M40,24 Q60,18 84,26", None, stroke=band, sw=3)]
    elif hat == "melon":
        hb = [path("M30,46 Q30,14 60,14 Q90,14 90,46 Z", hat_c), rect(30, 40, 60, 8, 3, band),
              path("M45,17 V44 M75,17 V44 M60,14 V40", None, stroke="#424242", sw=2.5),
              circle(60, 12, 6, band, sw=2.5)]
    else:  # top hat
        hb = [ellipse(60, 46, 40, 9, hat_c), rect(38, 4, 44, 42, 5, hat_c), rect(38, 32, 44, 9, 2, band),
              shine(44, 8, 8, 22, 3)]
    parts["hat"] = (120, 64, hb, (0.5, 0.25))
    # Torso: the pivot is the hip centre; neck at the top centre, shoulders 10 px in from the sides.
    tb = [path("M14,18 Q14,6 30,6 L50,6 Q66,6 66,18 L70,86 Q40,94 10,86 Z", shirt)]
    if detail == "patch":
        tb += [rect(18, 54, 16, 14, 3, "#a1887f", sw=2.5), path("M40,8 L40,86", None, stroke=shirt_d, sw=3),
               rect(8, 78, 64, 12, 5, "#8d6e63", sw=3)]
    elif detail == "buttons":
        tb += [path("M40,10 V86", None, stroke=shirt_d, sw=3)] + [circle(44, yy, 3, WHITE, sw=2) for yy in (30, 50, 70)]
    elif detail == "plaid":
        tb += [line(xx, 10, xx, 86, shirt_d, 3) for xx in (24, 40, 56)]
        tb += [line(14, yy, 66, yy, "#ffcdd2", 2.5) for yy in (28, 48, 68)]
    elif detail == "overalls":
        tb += [path("M22,40 H58 L62,86 Q40,92 18,86 Z", trousers), rect(30, 48, 20, 14, 3, "#1565c0", sw=2.5),
               line(22, 40, 28, 8, trousers, 6), line(58, 40, 52, 8, trousers, 6),
               circle(24, 42, 3, GOLD, sw=2), circle(56, 42, 3, GOLD, sw=2)]
    elif detail == "stripes":
        tb += [path("M18,12 L14,86 M62,12 L66,86", None, stroke=WHITE, sw=4), path("M40,8 V86", None, stroke=WHITE, sw=2.5),
               path("M30,6 L40,18 L50,6", WHITE, sw=3)]
    elif detail == "suit":
        tb += [path("M30,6 L40,50 L50,6 Z", WHITE, sw=3), path("M38,14 L40,40 L42,14 Z", RED, sw=2),
               path("M30,6 L26,34 L38,46 M50,6 L54,34 L42,46", None, stroke=shirt_d, sw=3),
               circle(40, 62, 3, "#90a4ae", sw=2), circle(40, 76, 3, "#90a4ae", sw=2)]
    elif detail == "tang":
        tb += [path("M40,8 V86", None, stroke=GOLD, sw=3), rect(30, 4, 20, 8, 3, shirt_d, sw=2.5)]
        tb += [rect(33, yy, 14, 5, 2, GOLD, sw=2) for yy in (24, 40, 56, 72)]
    else:  # gold formal wear
        tb += [path("M30,6 L40,44 L50,6 Z", WHITE, sw=3), path("M30,14 L40,18 L30,22 Z M50,14 L40,18 L50,22 Z", RED, sw=2.5),
               path("M30,6 L24,40 L40,54 L56,40 L50,6", None, stroke="#ff8f00", sw=3.5),
               poly(star_pts(56, 62, 6, 2.5), WHITE, sw=1.5)]
    tb.append(shine(20, 12, 6, 30, 3))
    parts["torso"] = (80, 92, tb, (0.5, 0.08))
    sleeve = shirt if detail not in ("overalls",) else "#fafafa"
    if detail in ("suit", "gold"):
        sleeve = shirt
    cuff = {"stripes": WHITE, "tang": GOLD, "gold": "#ff8f00"}.get(detail, shirt_d)
    # Arm: the pivot is the shoulder at the top.
    parts["arm_l"] = (28, 76, [rect(4, 2, 20, 52, 9, sleeve), rect(4, 46, 20, 8, 3, cuff, sw=3),
                               circle(14, 62, 10, SKIN)], (0.5, 0.92))
    parts["arm_r"] = parts["arm_l"]
    # Leg: the pivot is the hip at the top; the shoe points outwards.
    def leg(side):
        foot = "M4,66 Q4,58 16,58 Q30,58 30,68 Q30,74 20,74 L8,74 Q4,74 4,66 Z" if side > 0 else \
            "M28,66 Q28,58 16,58 Q2,58 2,68 Q2,74 12,74 L24,74 Q28,74 28,66 Z"
        lb = [rect(6, 2, 20, 60, 6, trousers)]
        if detail == "stripes":
            lb.append(line(16, 6, 16, 56, WHITE, 3))
        if detail == "patch":
            lb.append(rect(6, 44, 20, 8, 3, SKIN, sw=3))
        lb.append(path(foot, shoes))
        return (32, 78, lb, (0.5, 0.96))
    parts["leg_l"] = leg(-1)
    parts["leg_r"] = leg(1)
    return parts


def farmer():
    for o in range(8):
        skin = "boy%d" % (o + 1)
        parts = farmer_parts(o)
        for name, (w, h, body, pivot) in parts.items():
            if name == "arm_r":
                body = [g(body, w, 0, sx=-1)]
            save(skin, "%s_%s" % (skin, name), w, h, body, pivot=pivot)
        lay = [("leg_l", 43, 170, 0), ("leg_r", 75, 170, 0), ("arm_l", 18, 98, 10), ("arm_r", 104, 98, -10),
               ("torso", 35, 90, 0), ("head", 31, 14, 0), ("hat", 15, -2, 0)]
        body = []
        for name, x, y, rot in lay:
            w, h, b, pivot = parts[name]
            if name == "arm_r":
                b = [g(b, w, 0, sx=-1)]
            px, py = pivot[0] * w, (1 - pivot[1]) * h
            body.append(g([g(b, -px, -py)], x + px, y + py, rot=rot))
        save("items", "clothes_%d" % o, 150, 250, body, pivot=(0.5, 0.02))
        if o == 0:
            # The farmer's joints, the same for every outfit (parts rotate about their own joint here).
            rows = []
            for name, x, y, rot in lay:
                w, h, _, pivot = parts[name]
                rows.append(("boyN_" + name, x + pivot[0] * w - 75, 245 - (y + (1 - pivot[1]) * h), rot))
            LAYOUTS["boyN (clothes_N)"] = rows


def main_farmer():
    farmer()


# ---------------------------------------------------------------- items: coin, seeds, titles, sign-in, events

def coin_body(cx, cy, r):
    return [circle(cx, cy, r, COIN_RIM), circle(cx, cy, r * 0.8, COIN, stroke=COIN_RIM, sw=2.5),
            rect(cx - r * 0.24, cy - r * 0.24, r * 0.48, r * 0.48, 2, COIN_RIM, sw=2.5),
            path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(cx - r * 0.55), f(cy - r * 0.15), f(r * 0.6), f(r * 0.6),
                                              f(cx - r * 0.1), f(cy - r * 0.58)), None, stroke=WHITE, sw=3, opacity=0.8)]


def coin():
    save("ui", "coin", 60, 60, coin_body(30, 30, 26))


def sack(grain, shade, with_ear=True):
    b = [path("M22,52 Q16,110 34,112 L86,112 Q104,110 98,52 Z", "#d7b98e"),
         path("M30,70 Q60,78 90,70 M28,92 Q60,100 92,92", None, stroke="#bc9a6a", sw=3),
         ellipse(60, 50, 40, 13, shade)]
    for i, (gx, gy) in enumerate(((42, 46), (54, 42), (66, 45), (78, 48), (48, 52), (62, 51), (74, 54), (36, 52),
                                  (84, 54))):
        b.append(g([ellipse(0, 0, 6, 3.8, grain, sw=1.8)], gx, gy, rot=(i * 47) % 180))
    b.append(path("M22,54 Q60,66 98,54", None, stroke="#bc9a6a", sw=6))
    if with_ear:
        b.append(path("M84,46 Q92,20 108,10", None, stroke="#9e9d24", sw=3.5))
        for i in range(5):
            px, py = 88 + i * 4.5, 36 - i * 6
            b.append(g([ellipse(0, 0, 5.5, 3.2, grain, sw=1.6)], px - 5, py, rot=-50))
            b.append(g([ellipse(0, 0, 5.5, 3.2, shade, sw=1.6)], px + 5, py + 2, rot=30))
    return b


def seeds():
    for s in range(8):
        grain, shade, _ = SEEDS[s]
        b = sack(grain, shade)
        if s == 7:
            b.append(poly(star_pts(20, 24, 11, 4.5, 4), WHITE, sw=2))
        save("items", "seed_%d" % s, 120, 120, b)


def medal(face, rim, inner):
    return [circle(55, 58, 38, rim), circle(55, 58, 30, face, stroke=rim, sw=2.5), inner]


def ribbon_tails(c1, c2):
    return [poly([(36, 84), (26, 108), (38, 104), (44, 114), (52, 90)], c1),
            poly([(74, 84), (84, 108), (72, 104), (66, 114), (58, 90)], c2)]


def sprout(cx, cy, s=1.0):
    return g([path("M0,10 V-8", None, stroke=GREEN_D, sw=4), path("M0,-4 Q-14,-6 -16,-18 Q-2,-16 0,-4 Z", GREEN, sw=2.5),
              path("M0,-8 Q12,-10 16,-22 Q2,-22 0,-8 Z", GREEN_L, sw=2.5)], cx, cy, s)


def ear(cx, cy, s=1.0, grain=GOLD, shade=GOLD_D, flip=False):
    b = [path("M0,20 Q2,0 10,-16", None, stroke="#9e9d24", sw=3)]
    for i in range(4):
        b.append(g([ellipse(0, 0, 5, 3, grain, sw=1.6)], 1 + i * 2.5 - 4, 8 - i * 7, rot=-60))
        b.append(g([ellipse(0, 0, 5, 3, shade, sw=1.6)], 1 + i * 2.5 + 4, 10 - i * 7, rot=20))
    return g(b, cx, cy, s, sx=-s if flip else None)


def wreath(cx, cy, r, col=GREEN):
    b = []
    for side in (-1, 1):
        for i in range(6):
            a = math.radians(100 + i * 22)
            x, y = cx + side * r * math.cos(a) * -1, cy + r * math.sin(a)
            b.append(g([ellipse(0, 0, 8, 4, col, sw=2)], x, y, rot=side * (i * 22 + 10)))
    return b


def titles():
    t = []
    # 0 apprentice: a wooden badge with a sprout
    t.append([circle(55, 58, 38, "#a1887f"), circle(55, 58, 29, "#d7b98e", stroke="#8d6e63", sw=2.5), sprout(55, 62, 1.3)])
    # 1 hard-working: bronze medal with a rice ear
    t.append(ribbon_tails("#43a047", "#2e7d32") + medal("#e0a060", "#a0522d", ear(55, 56, 1.2)))
    # 2 good hand: silver medal with two ears
    t.append(ribbon_tails("#1e88e5", "#1565c0") + medal("#eceff1", "#90a4ae", g([ear(47, 58, 1.1), ear(63, 58, 1.1, flip=True)])))
    # 3 big grower: gold medal, red ribbons, a star
    t.append(ribbon_tails(RED, RED_D) + medal(COIN, COIN_RIM, g([poly(star_pts(55, 58, 20, 9), "#fff59d", sw=3)])))
    # 4 farm owner: a green shield with a wreath and a star
    t.append(wreath(55, 60, 44) + [path("M55,18 L88,30 Q88,78 55,100 Q22,78 22,30 Z", "#26a69a"),
                                   path("M55,28 L78,37 Q78,72 55,89 Q32,72 32,37 Z", "#80cbc4", stroke="#00897b", sw=2.5),
                                   poly(star_pts(55, 58, 16, 7), GOLD, sw=3)])
    # 5 rice king: a golden crown with gems over a wreath
    t.append(wreath(55, 64, 44, GOLD_D) + [
        path("M20,86 L16,36 L36,56 L55,26 L74,56 L94,36 L90,86 Z", GOLD),
        rect(18, 80, 74, 14, 5, GOLD_D), circle(55, 66, 7, RED, sw=2.5), circle(34, 72, 5, "#1e88e5", sw=2.5),
        circle(76, 72, 5, "#43a047", sw=2.5), circle(16, 36, 5, GOLD_L, sw=2.5), circle(55, 26, 5, GOLD_L, sw=2.5),
        circle(94, 36, 5, GOLD_L, sw=2.5), shine(28, 82, 30, 4)])
    for i, b in enumerate(t):
        save("items", "title_%d" % i, 110, 120, b)


def coin_stack(cx, base, n, r=16):
    b = []
    for i in range(n):
        y = base - i * 8
        b += [ellipse(cx, y, r, r * 0.45, COIN_RIM), ellipse(cx, y - 3, r, r * 0.45, COIN, stroke=COIN_RIM, sw=2.5)]
    return b


def sign_days():
    days = []
    days.append(coin_body(60, 62, 24))
    days.append(coin_body(48, 66, 22) + coin_body(74, 56, 22))
    days.append(coin_stack(60, 92, 4, 20) + coin_body(84, 52, 16))
    days.append(coin_stack(44, 96, 4, 18) + coin_stack(78, 96, 6, 18))
    days.append([path("M30,62 Q20,110 40,110 L80,110 Q100,110 90,62 Z", "#8d6e63"),
                 path("M40,62 Q34,44 46,40 L74,40 Q86,44 80,62 Z", "#a1887f"), rect(40, 58, 40, 8, 3, GOLD, sw=2.5)]
                + coin_body(60, 88, 15) + coin_body(26, 96, 12) + coin_body(96, 98, 12))
    days.append(coin_stack(32, 104, 4, 16) + coin_stack(60, 104, 7, 16) + coin_stack(88, 104, 5, 16)
                + [poly(star_pts(92, 26, 10, 4, 4), WHITE, sw=2)])
    days.append([rect(16, 54, 88, 56, 8, "#8d6e63"), rect(16, 54, 88, 12, 4, "#6d4c41"),
                 path("M16,56 Q16,24 60,24 Q104,24 104,56 Z", "#a1887f")]
                + coin_body(40, 46, 12) + coin_body(62, 40, 13) + coin_body(82, 48, 11)
                + [rect(12, 50, 96, 12, 4, GOLD), rect(52, 56, 16, 20, 4, GOLD_L), circle(60, 66, 3, OL, stroke=None),
                   line(30, 54, 30, 110, GOLD_D, 5), line(90, 54, 90, 110, GOLD_D, 5),
                   poly(star_pts(20, 20, 11, 4.5, 4), WHITE, sw=2), poly(star_pts(104, 30, 8, 3.5, 4), WHITE, sw=2)])
    for i, b in enumerate(days):
        save("items", "sign_%d" % i, 120, 120, b)
    save("items", "sign_taken", 96, 96, [circle(48, 48, 40, OKGREEN, fop=0.9, stroke=OKGREEN_D, sw=4),
                                         circle(48, 48, 32, None, stroke=WHITE, sw=3),
                                         path("M28,50 L42,64 L68,34", None, stroke=WHITE, sw=9)])
    save("items", "sign_today", 96, 96, [rect(4, 4, 88, 88, 22, "#fff59d", stroke=GOLD_D, sw=5, fop=0.55),
                                         rect(12, 12, 72, 72, 16, None, stroke=WHITE, sw=3)], border=(30, 30, 30, 30))


def events():
    bg = lambda col: [circle(110, 86, 74, col, stroke=None, opacity=0.6)]
    ev = []
    # 0 pests: a bug swarm over a leaf, and a spray can
    bp = pest_parts()
    bug = compose(bp, [("pest_leg", 18, 38, 20, 1), ("pest_leg", 38, 40, 10, 1), ("pest_body", 4, 22, 0, 1),
                       ("pest_head", 58, 12, 0, 1), ("pest_wing", 16, 6, -14, 1)])
    ev.append(bg("#c5e1a5") + [blade(70, 160, 40, 40, 26, GREEN), blade(90, 160, 110, 30, 26, GREEN_D),
                               g(bug, 26, 40, 0.9), g(bug, 100, 80, 0.7, rot=-10),
                               rect(150, 70, 44, 76, 10, RED), rect(160, 50, 24, 24, 4, "#90a4ae"),
                               path("M184,58 h14 l6,-8", None, sw=5), rect(156, 92, 32, 24, 4, WHITE, sw=2.5),
                               path("M164,104 l6,6 l12,-12", None, stroke=OKGREEN, sw=4)])
    # 1 fertiliser: a bag with a sprout
    ev.append(bg("#fff59d") + [path("M60,56 Q50,156 70,158 L150,158 Q170,156 160,56 Z", "#eceff1"),
                               path("M64,56 L156,56 L150,40 L70,40 Z", "#cfd8dc"),
                               rect(78, 88, 64, 44, 8, OKGREEN, sw=3), sprout(110, 112, 1.2),
                               circle(40, 140, 10, "#8d6e63"), circle(184, 134, 8, "#8d6e63"),
                               poly(star_pts(180, 50, 12, 5, 4), WHITE, sw=2)])
    # 2 diving birds over ripe rice
    bb = bird_parts()
    bird = compose(bb, [("bird_wing_back", 40, 6, -12, 1), ("bird_tail", 2, 38, 0, 1), ("bird_body", 14, 22, 0, 1),
                        ("bird_head", 66, 4, 0, 1), ("bird_wing", 28, 20, -30, 1)])
    ev.append(bg("#b3e5fc") + [g(rice_body(0), 56, 70, 0.78), g(rice_body(0), 112, 76, 0.72),
                               g(bird, 10, 6, 0.8, rot=24), g(bird, 126, 24, 0.6, rot=32)])
    # 3 a rice buyer: sacks on a cart and a coin
    ev.append(bg("#ffe0b2") + [rect(30, 110, 160, 20, 6, "#8d6e63"), line(190, 118, 214, 100, "#6d4c41", 6)]
              + wheel(62, 140, 18) + wheel(158, 140, 18)
              + [g(sack(GOLD, GOLD_D, False), 34, 18, 0.82), g(sack(GOLD, GOLD_D, False), 92, 10, 0.9)]
              + coin_body(180, 46, 22))
    for i, b in enumerate(ev):
        save("items", "event_%d" % i, 220, 172, b)


def offline_picture():
    """The offline-earnings dialog: the moon over a sack of coins earned while away."""
    b = [circle(110, 84, 74, "#c5cae9", stroke=None, opacity=0.6),
         path("M178,8 A30,30 0 1 0 212,46 A24,24 0 1 1 178,8 Z", "#fff59d"),
         poly(star_pts(52, 30, 9, 3.5, 4), WHITE, sw=2), poly(star_pts(88, 18, 6, 2.5, 4), WHITE, sw=2),
         path("M66,70 Q40,158 80,160 L140,160 Q180,158 154,70 Z", "#a1887f"),
         path("M78,70 Q70,48 88,44 L132,44 Q150,48 142,70 Z", "#bcaaa4"), rect(76, 64, 68, 10, 4, GOLD, sw=2.5)]
    b += coin_body(110, 116, 24) + coin_body(48, 146, 16) + coin_body(176, 148, 16)
    save("items", "offline_gain", 220, 172, b)


def main_items():
    offline_picture()
    coin()
    seeds()
    titles()
    sign_days()
    events()


# ---------------------------------------------------------------- panels, buttons, icons

def panel_pictures():
    save("ui", "panel_card", 160, 160, [rect(6, 10, 148, 146, 40, SOIL_D, stroke=None),
                                        rect(4, 4, 152, 146, 40, CREAM, stroke=SOIL, sw=6),
                                        rect(16, 16, 128, 122, 30, None, stroke=CREAM_D, sw=3)],
         border=(48, 48, 48, 48))
    save("ui", "panel_row", 120, 120, [rect(4, 6, 112, 110, 28, "#efdcb8", stroke=None),
                                       rect(4, 4, 112, 106, 28, "#fffdf5", stroke="#d7ccc8", sw=4)],
         border=(36, 36, 36, 36))
    save("ui", "panel_inner", 120, 120, [rect(4, 4, 112, 112, 28, "#f3e2c0", stroke="#d7b98e", sw=4),
                                         rect(10, 8, 100, 8, 4, SOIL, stroke=None, opacity=0.15)],
         border=(36, 36, 36, 36))
    # Title ribbon: folded tails at both ends; the middle stretches sideways.
    save("ui", "panel_ribbon", 360, 100, [
        poly([(6, 38), (64, 38), (64, 88), (6, 88), (24, 63)], "#c62828"),
        poly([(354, 38), (296, 38), (296, 88), (354, 88), (336, 63)], "#c62828"),
        poly([(48, 80), (64, 88), (64, 72)], RED_D), poly([(312, 80), (296, 88), (296, 72)], RED_D),
        rect(44, 10, 272, 70, 16, RED, sw=4), rect(56, 18, 248, 8, 4, WHITE, stroke=None, opacity=0.3),
        rect(52, 62, 256, 10, 5, RED_D, stroke=None, opacity=0.5)], border=(90, 0, 90, 0))
    # Deep enough that a white caption reads at 4.5:1 (yellow takes a dark caption).
    for name, col, dark in (("btn_green", OKGREEN_D, "#1b5e20"), ("btn_red", "#c62828", "#8e0000"),
                            ("btn_yellow", GOLD, "#f57f17"), ("btn_gray", "#757575", "#424242"),
                            ("btn_blue", "#0277bd", "#01579b")):
        save("ui", name, 200, 96, [rect(4, 12, 192, 80, 36, dark), rect(4, 4, 192, 78, 36, col),
                                   rect(22, 12, 156, 14, 7, WHITE, stroke=None, opacity=0.35)],
             border=(44, 44, 44, 44))
    save("ui", "btn_close", 88, 88, [circle(44, 48, 38, RED_D), circle(44, 44, 38, RED),
                                     path("M30,30 L58,58 M58,30 L30,58", None, stroke=WHITE, sw=10),
                                     shine(26, 14, 28, 8)])
    save("ui", "hud_btn", 132, 132, [circle(66, 72, 58, "#d7b98e"), circle(66, 66, 58, CREAM, stroke=SOIL, sw=5),
                                     circle(66, 66, 48, None, stroke=CREAM_D, sw=4)])
    save("ui", "hud_topbar", 200, 120, [rect(0, 0, 200, 112, 0, GREEN, stroke=None),
                                        rect(0, 96, 200, 20, 10, GREEN_D, stroke=None),
                                        rect(0, 8, 200, 8, 4, WHITE, stroke=None, opacity=0.25),
                                        line(0, 112, 200, 112, OL, 4)], border=(40, 40, 40, 40))
    save("ui", "hud_bottombar", 200, 160, [rect(0, 8, 200, 152, 0, "#795548", stroke=None),
                                           line(0, 8, 200, 8, OL, 4), rect(0, 16, 200, 10, 4, WHITE, stroke=None,
                                                                             opacity=0.25),
                                           rect(0, 40, 200, 4, 2, SOIL_D, stroke=None),
                                           rect(0, 100, 200, 4, 2, SOIL_D, stroke=None)], border=(40, 40, 40, 60))
    save("ui", "hud_pill", 160, 64, [rect(4, 4, 152, 56, 28, "#5d4037", stroke=OL, sw=3, fop=0.75),
                                     rect(16, 10, 128, 6, 3, WHITE, stroke=None, opacity=0.2)], border=(32, 30, 32, 30))
    save("ui", "tip_pill", 120, 56, [rect(3, 3, 114, 50, 25, "#4e342e", stroke=WHITE, sw=3, fop=0.92)],
         border=(28, 26, 28, 26))
    save("ui", "tip_msg", 200, 80, [rect(4, 4, 192, 72, 36, "#3e2723", stroke=GOLD, sw=3)],
         border=(40, 38, 40, 38))
    save("ui", "bar_frame", 240, 52, [rect(3, 3, 234, 46, 23, "#5d4037", stroke=OL, sw=4),
                                      rect(10, 8, 220, 6, 3, "#000000", stroke=None, opacity=0.2)],
         border=(26, 24, 26, 24))
    save("ui", "bar_fill", 200, 36, [rect(2, 2, 196, 32, 16, GREEN, stroke=GREEN_D, sw=3),
                                     rect(14, 7, 172, 7, 3.5, WHITE, stroke=None, opacity=0.45)],
         border=(18, 16, 18, 16))
    save("ui", "bar_fill_gold", 200, 36, [rect(2, 2, 196, 32, 16, GOLD, stroke=COIN_RIM, sw=3),
                                          rect(14, 7, 172, 7, 3.5, WHITE, stroke=None, opacity=0.5)],
         border=(18, 16, 18, 16))
    save("ui", "check_off", 64, 64, [rect(6, 8, 52, 52, 14, "#d7ccc8"), rect(6, 4, 52, 52, 14, WHITE)])
    save("ui", "check_on", 64, 64, [rect(6, 8, 52, 52, 14, OKGREEN_D), rect(6, 4, 52, 52, 14, OKGREEN),
                                    path("M17,30 L28,41 L48,18", None, stroke=WHITE, sw=8)])
    save("ui", "reddot", 36, 36, [circle(18, 18, 14, RED, stroke=WHITE, sw=4), circle(14, 13, 4, WHITE, stroke=None,
                                                                                    opacity=0.6)])
    save("ui", "pixel", 8, 8, [rect(0, 0, 8, 8, 0, WHITE, stroke=None)])
    # Tap hint: the fingertip is the pivot, so the hand can bob over its target.
    save("ui", "hint_hand", 96, 110, [
        path("M30,8 Q40,4 42,14 L44,48 Q52,40 60,46 Q68,42 74,50 Q82,48 86,58 L86,80 Q86,104 62,106 L46,106 "
             "Q30,104 24,88 L10,62 Q6,52 16,52 Q22,52 28,62 L28,16 Q28,10 30,8 Z", WHITE),
        path("M44,50 V70 M60,48 V70 M74,52 V72", None, stroke="#bdbdbd", sw=3),
        rect(40, 96, 44, 14, 5, "#29b6f6")], pivot=(0.37, 0.95))
    save("ui", "hint_arrow", 72, 92, [path("M22,6 H50 V46 H66 L36,86 L6,46 H22 Z", GOLD),
                                      rect(28, 12, 8, 30, 4, WHITE, stroke=None, opacity=0.5)], pivot=(0.5, 0.04))
    save("ui", "icon_lock", 72, 84, [path("M18,40 V26 Q18,6 36,6 Q54,6 54,26 V40", None, stroke=OL, sw=13),
                                     path("M18,40 V26 Q18,6 36,6 Q54,6 54,26 V40", None, stroke="#b0bec5", sw=7),
                                     rect(8, 36, 56, 44, 10, GOLD), circle(36, 54, 6, OL, stroke=None),
                                     rect(33, 56, 6, 14, 3, OL, stroke=None), shine(14, 42, 8, 20, 4)])
    bubble = lambda inner: [path("M12,8 H72 Q84,8 84,20 V62 Q84,74 72,74 H52 L42,88 L32,74 H12 Q0,74 0,62 V20 "
                                 "Q0,8 12,8 Z", WHITE)] + inner
    save("ui", "tip_gain", 86, 92, bubble([ear(40, 40, 1.45), poly(star_pts(66, 24, 8, 3.5, 4), GOLD, sw=2)]),
         pivot=(0.49, 0.02))
    save("ui", "tip_seed", 86, 92, bubble([sprout(42, 48, 1.4)]), pivot=(0.49, 0.02))
    save("ui", "tip_unlock", 86, 92, bubble([g(lock_small(), 20, 12, 0.62)]), pivot=(0.49, 0.02))


def sickle_body():
    return [path("M56,10 Q94,30 80,64 Q68,90 34,86 Q64,76 70,56 Q78,32 56,10 Z", "#cfd8dc"),
            path("M60,18 Q82,34 74,58", None, stroke=WHITE, sw=3, opacity=0.8),
            g([rect(-8, -20, 16, 40, 6, "#8d6e63")], 26, 76, rot=-40)]


def lock_small():
    return [path("M18,40 V26 Q18,6 36,6 Q54,6 54,26 V40", None, stroke=OL, sw=13),
            path("M18,40 V26 Q18,6 36,6 Q54,6 54,26 V40", None, stroke="#b0bec5", sw=7),
            rect(8, 36, 56, 44, 10, GOLD), circle(36, 54, 6, OL, stroke=None)]


def speaker(on):
    b = [path("M14,38 H28 L48,20 V76 L28,58 H14 Z", WHITE)]
    if on:
        b += [path("M58,36 Q66,48 58,60", None, stroke=WHITE, sw=6), path("M66,28 Q80,48 66,68", None, stroke=WHITE, sw=6)]
    else:
        b += [path("M58,36 L78,60 M78,36 L58,60", None, stroke=RED, sw=7)]
    return b


def note(on):
    b = [path("M36,66 V20 L74,12 V58", None, stroke=WHITE, sw=7), ellipse(28, 68, 11, 8, WHITE),
         ellipse(66, 60, 11, 8, WHITE)]
    if not on:
        b.append(path("M16,16 L80,80", None, stroke=RED, sw=8))
    return b


def icons():
    disc = lambda col, inner: [circle(48, 50, 42, mix(col, "#000000", 0.25)), circle(48, 46, 42, col)] + inner
    I = {}
    I["icon_coin"] = coin_body(48, 48, 40)
    I["icon_land"] = [rect(8, 44, 80, 40, 14, SOIL_D), rect(8, 38, 80, 40, 14, SOIL),
                      path("M18,50 Q48,56 78,50 M18,64 Q48,70 78,64", None, stroke=SOIL_D, sw=4), sprout(48, 40, 1.4)]
    I["icon_seed"] = [g(sack(GOLD, GOLD_D), 0, -6, 0.8)]
    I["icon_house"] = [rect(18, 44, 60, 44, 4, "#fff3e0"), poly([(6, 50), (48, 10), (90, 50)], "#ff7043"),
                       rect(40, 60, 16, 28, 3, "#8d6e63"), rect(62, 18, 12, 20, 2, "#bdbdbd")]
    I["icon_car"] = [path("M8,70 V52 Q8,44 18,44 L26,44 L36,26 L66,26 L78,44 Q90,46 90,56 V70 Z", RED),
                     path("M38,32 L62,32 L70,44 L32,44 Z", "#b3e5fc")] + wheel(28, 72, 12) + wheel(70, 72, 12)
    I["icon_clothes"] = [path("M30,12 L18,18 L4,40 L18,50 L24,42 V86 H72 V42 L78,50 L92,40 L78,18 L66,12 "
                              "Q48,26 30,12 Z", "#64b5f6"), path("M48,24 V86", None, stroke="#1e88e5", sw=3),
                         circle(52, 44, 3, WHITE, sw=2), circle(52, 62, 3, WHITE, sw=2)]
    I["icon_sign"] = [rect(10, 18, 76, 70, 12, WHITE), rect(10, 18, 76, 22, 10, RED), rect(24, 8, 8, 20, 4, "#90a4ae"),
                      rect(64, 8, 8, 20, 4, "#90a4ae"), path("M30,62 L42,74 L66,50", None, stroke=OKGREEN, sw=8)]
    I["icon_task"] = [rect(14, 12, 68, 78, 10, "#d7b98e"), rect(22, 22, 52, 62, 6, WHITE), rect(34, 6, 28, 14, 5, "#90a4ae"),
                      path("M30,40 H66 M30,54 H66 M30,68 H52", None, stroke="#bdbdbd", sw=5),
                      path("M54,66 l6,6 l12,-14", None, stroke=OKGREEN, sw=5)]
    I["icon_sound_on"] = disc(OKGREEN, speaker(True))
    I["icon_sound_off"] = disc("#9e9e9e", speaker(False))
    I["icon_music_on"] = disc("#29b6f6", note(True))
    I["icon_music_off"] = disc("#9e9e9e", note(False))
    I["icon_avatar"] = disc("#ffcc80", [circle(48, 36, 16, WHITE), path("M18,80 Q20,56 48,56 Q76,56 78,80 Z", WHITE)])
    I["icon_clock"] = [circle(48, 50, 38, WHITE), path("M48,26 V50 L64,60", None, stroke=OL, sw=6),
                       circle(48, 50, 4, OL, stroke=None), rect(40, 4, 16, 10, 3, RED)]
    I["icon_sickle"] = sickle_body()
    I["icon_prestige"] = [poly(star_pts(48, 50, 40, 18), GOLD), poly(star_pts(48, 50, 22, 10), GOLD_L, stroke=None)]
    I["icon_video"] = disc("#ab47bc", [rect(18, 28, 48, 40, 8, WHITE), poly([(66, 42), (82, 32), (82, 64), (66, 54)], WHITE)])
    I["icon_speedup"] = [g(speedup_body(), 10, 2, 0.56)]
    for name, b in I.items():
        save("ui", name, 96, 96, b)
    face = farmer_parts(0)["head"]
    save("ui", "avatar", 104, 104, [circle(52, 52, 48, SKY), g(face[2], 8, 18)])
    save("ui", "avatar_frame", 120, 120, [circle(60, 60, 54, None, stroke=OL, sw=12),
                                          circle(60, 60, 54, None, stroke=GOLD, sw=7),
                                          path("M20,40 A44,44 0 0 1 48,14", None, stroke=WHITE, sw=4, opacity=0.7)])


def main_ui():
    panel_pictures()
    icons()


# ---------------------------------------------------------------- title lettering from the game's font

FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"  # Debian package fonts-wqy-microhei


class TrueType:
    """Just enough of a TrueType reader to turn glyph outlines into SVG paths."""

    def __init__(self, data, font_index=0):
        import struct
        self.u16 = lambda o: struct.unpack_from(">H", data, o)[0]
        self.i16 = lambda o: struct.unpack_from(">h", data, o)[0]
        self.u32 = lambda o: struct.unpack_from(">I", data, o)[0]
        self.data = data
        base = 0
        if data[:4] == b"ttcf":
            base = self.u32(12 + 4 * font_index)
        self.tables = {}
        for i in range(self.u16(base + 4)):
            rec = base + 12 + 16 * i
            self.tables[data[rec:rec + 4].decode("latin-1")] = (self.u32(rec + 8), self.u32(rec + 12))
        head = self.tables["head"][0]
        self.units = self.u16(head + 18)
        self.long_loca = self.i16(head + 50) == 1
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        off = self.tables["cmap"][0]
        best = None
        for i in range(self.u16(off + 2)):
            rec = off + 4 + 8 * i
            pid, eid, sub = self.u16(rec), self.u16(rec + 2), off + self.u32(rec + 4)
            if pid == 3 and eid in (1, 10) and self.u16(sub) == 4:
                best = sub
        segs = self.u16(best + 6) // 2
        ends, starts = best + 14, best + 16 + segs * 2
        deltas, ranges = starts + segs * 2, starts + segs * 4

        def lookup(code):
            for s in range(segs):
                if self.u16(ends + 2 * s) >= code:
                    start = self.u16(starts + 2 * s)
                    if start > code:
                        return 0
                    ro = self.u16(ranges + 2 * s)
                    if ro == 0:
                        return (code + self.i16(deltas + 2 * s)) & 0xFFFF
                    gi = self.u16(ranges + 2 * s + ro + 2 * (code - start))
                    return (gi + self.i16(deltas + 2 * s)) & 0xFFFF if gi else 0
            return 0
        return lookup

    def _glyph_offset(self, gid):
        loca = self.tables["loca"][0]
        if self.long_loca:
            return self.u32(loca + 4 * gid), self.u32(loca + 4 * gid + 4)
        return self.u16(loca + 2 * gid) * 2, self.u16(loca + 2 * gid + 2) * 2

    def contours(self, gid):
        """Lists of (x, y, on_curve) per contour, in font units (y up)."""
        start, end = self._glyph_offset(gid)
        if start == end:
            return []
        o = self.tables["glyf"][0] + start
        n = self.i16(o)
        if n < 0:  # composite: offsets only (the CJK glyphs here are simple)
            out, p = [], o + 10
            while True:
                flags, sub = self.u16(p), self.u16(p + 2)
                p += 4
                if flags & 1:
                    dx, dy = self.i16(p), self.i16(p + 2)
                    p += 4
                else:
                    dx, dy = struct_i8(self.data[p]), struct_i8(self.data[p + 1])
                    p += 2
                if flags & 8:
                    p += 2
                elif flags & 0x40:
                    p += 4
                elif flags & 0x80:
                    p += 8
                out += [[(x + dx, y + dy, on) for x, y, on in c] for c in self.contours(sub)]
                if not flags & 0x20:
                    return out
        ends = [self.u16(o + 10 + 2 * i) for i in range(n)]
        p = o + 10 + 2 * n
        p += 2 + self.u16(p)
        count = ends[-1] + 1
        flags = []
        while len(flags) < count:
            fl = self.data[p]
            p += 1
            flags.append(fl)
            if fl & 8:
                flags += [fl] * self.data[p]
                p += 1
        coords = []
        for short, same in ((2, 16), (4, 32)):
            v, vals = 0, []
            for fl in flags:
                if fl & short:
                    d = self.data[p]
                    p += 1
                    v += d if fl & same else -d
                elif not fl & same:
                    v += self.i16(p)
                    p += 2
                vals.append(v)
            coords.append(vals)
        pts = [(coords[0][i], coords[1][i], bool(flags[i] & 1)) for i in range(count)]
        out, s = [], 0
        for e in ends:
            out.append(pts[s:e + 1])
            s = e + 1
        return out


def struct_i8(b):
    return b - 256 if b > 127 else b


def glyph_path(font, ch, x0, y0, size):
    """SVG path data of one character, its em box's top-left at (x0, y0), `size` px tall."""
    k = size / font.units
    asc = font.units * 0.86
    tx = lambda x: f(x0 + x * k)
    ty = lambda y: f(y0 + (asc - y) * k)
    d = []
    for c in font.contours(font.cmap(ord(ch))):
        if not c:
            continue
        # Start on an on-curve point (or the middle of two off-curve ones).
        if not c[0][2]:
            if c[-1][2]:
                c = [c[-1]] + c[:-1]
            else:
                mid = ((c[0][0] + c[-1][0]) / 2, (c[0][1] + c[-1][1]) / 2, True)
                c = [mid] + c
        d.append("M%s,%s" % (tx(c[0][0]), ty(c[0][1])))
        i, n = 1, len(c)
        pts = c[1:] + [c[0]]
        prev_off = None
        for x, y, on in pts:
            if on:
                if prev_off:
                    d.append("Q%s,%s %s,%s" % (tx(prev_off[0]), ty(prev_off[1]), tx(x), ty(y)))
                    prev_off = None
                else:
                    d.append("L%s,%s" % (tx(x), ty(y)))
            else:
                if prev_off:
                    mx, my = (prev_off[0] + x) / 2, (prev_off[1] + y) / 2
                    d.append("Q%s,%s %s,%s" % (tx(prev_off[0]), ty(prev_off[1]), tx(mx), ty(my)))
                prev_off = (x, y)
        if prev_off:
            d.append("Q%s,%s %s,%s" % (tx(prev_off[0]), ty(prev_off[1]), tx(c[0][0]), ty(c[0][1])))
        d.append("Z")
    return " ".join(d)


def title_lettering(text, cx, top, size, gap=4):
    """Chunky sticker lettering: a wide brown outline, a cream rim and a gold face."""
    try:
        with open(FONT_FILE, "rb") as fh:
            font = TrueType(fh.read())
    except OSError:
        sys.exit("the title needs the font %s (Debian package fonts-wqy-microhei)" % FONT_FILE)
    width = len(text) * size + (len(text) - 1) * gap
    d = " ".join(glyph_path(font, ch, cx - width / 2 + i * (size + gap), top, size) for i, ch in enumerate(text))
    return [path(d, OL, stroke=OL, sw=size * 0.2),
            path(d, CREAM, stroke=CREAM, sw=size * 0.11),
            path(d, GOLD, stroke=GOLD, sw=size * 0.035)]


# ---------------------------------------------------------------- particles

def particles():
    save("fx", "fx_sparkle", 48, 48, [poly(star_pts(24, 24, 22, 5, 4), "#fff59d", stroke=None),
                                      poly(star_pts(24, 24, 14, 3, 4), WHITE, stroke=None)])
    save("fx", "fx_star", 48, 48, [poly(star_pts(24, 25, 21, 9), GOLD, sw=3), poly(star_pts(22, 22, 8, 3.5), GOLD_L,
                                                                                  stroke=None)])
    save("fx", "fx_leaf", 40, 40, [path("M6,34 Q4,8 34,6 Q36,34 6,34 Z", GREEN, sw=2.5),
                                   path("M8,32 Q18,20 30,10", None, stroke=GREEN_D, sw=2.5)])
    save("fx", "fx_dust", 48, 48, [circle(18, 28, 13, "#d7ccc8", stroke=None, opacity=0.85),
                                   circle(30, 22, 14, "#efebe9", stroke=None, opacity=0.9),
                                   circle(30, 32, 10, "#d7ccc8", stroke=None, opacity=0.8)])
    save("fx", "fx_glow", 64, 64, [rad_grad("glow", [(0, WHITE, 1), (0.45, "#fff9c4", 0.7), (1, "#fff9c4", 0)]),
                                   circle(32, 32, 32, "url(#glow)", stroke=None)])
    save("fx", "fx_drop", 32, 40, [path("M16,3 Q30,22 28,28 Q26,38 16,38 Q6,38 4,28 Q2,22 16,3 Z", WATER, sw=2.5),
                                   ellipse(11, 27, 3, 5, WHITE, stroke=None, opacity=0.7)])
    save("fx", "fx_ring", 64, 64, [circle(32, 32, 26, None, stroke=WHITE, sw=8, opacity=0.9)])
    save("fx", "fx_coin", 40, 40, coin_body(20, 20, 17))


# ---------------------------------------------------------------- backgrounds

def cloud_body(w, h):
    """Puffs drawn twice, outlines first and fills on top, so only the outer edge shows."""
    puffs = [(0.2, 0.6, 0.3), (0.4, 0.46, 0.4), (0.63, 0.44, 0.36), (0.82, 0.62, 0.27)]
    puffs = [(w * x, h * y, h * r) for x, y, r in puffs]
    base = (w * 0.1, h * 0.5, w * 0.8, h * 0.4)
    b = [circle(x, y, r, WHITE, sw=SW * 2) for x, y, r in puffs]
    b.append(rect(*base, h * 0.19, WHITE, sw=SW * 2))
    b += [circle(x, y, r, WHITE, stroke=None) for x, y, r in puffs]
    b.append(rect(*base, h * 0.19, WHITE, stroke=None))
    b.append(path("M%s,%s Q%s,%s %s,%s" % (f(w * 0.2), f(h * 0.78), f(w * 0.5), f(h * 0.84), f(w * 0.8), f(h * 0.78)),
                  None, stroke="#e1f5fe", sw=5))
    return b


def tree(x, y, s=1.0):
    return g([rect(-6, -10, 12, 28, 4, "#8d6e63"), circle(0, -30, 26, GREEN), circle(-10, -38, 9, GREEN_L, stroke=None)],
             x, y, s)


HILL_FAR = "#c5e1a5"
HILL_NEAR = "#aed581"
FIELD = "#9ccc65"


def hills(far, near, w):
    """Two hill lines filled down below the horizon; the outlines are open paths, so no line runs up
    a picture's side edge where the scenery beside it joins on."""
    return [path(far + " V560 H0 Z", HILL_FAR, stroke=None), path(far, None, sw=3.5),
            path(near + " V600 H0 Z", HILL_NEAR, stroke=None), path(near, None, sw=3.5)]


def field_edge(w, dip):
    return [rect(0, 540, w, 740, 0, FIELD, stroke=None),
            path("M0,540 Q%s,%s %s,540" % (f(w / 2), f(540 - dip), f(w)), None, stroke=OL, sw=3.5),
            path("M0,542 Q%s,%s %s,542 V560 H0 Z" % (f(w / 2), f(542 - dip), f(w)), "#8bc34a", stroke=None)]


def bg_farm():
    W, H = 720, 1280
    b = [lin_grad("sky", [(0, "#81d4fa"), (0.6, SKY), (1, "#e1f5fe")]),
         rect(0, 0, W, 560, 0, "url(#sky)", stroke=None),
         circle(590, 200, 56, "#fff59d", stroke="#ffe082", sw=8),
         g(cloud_body(200, 90), 60, 170, 1), g(cloud_body(150, 70), 300, 250, 1)]
    b += hills("M0,430 Q120,330 260,400 Q380,320 520,390 Q630,340 720,380",
               "M0,500 Q160,420 340,480 Q520,430 720,470", W)
    for x, y, s in ((250, 470, 0.8), (300, 478, 0.6), (470, 452, 0.7), (650, 462, 0.9), (120, 476, 0.7)):
        b.append(tree(x, y, s))
    b += field_edge(W, 40)
    # The path from the yard down between the two columns of plots, to the picture's foot: on tall
    # screens the scenery below carries it on under the task bar.
    b.append(path("M330,540 Q320,700 340,820 Q356,960 334,1120 L334,1300 L386,1300 L386,1120 "
                  "Q408,960 392,820 Q374,700 390,540 Z", "#d7ccc8", sw=3.5))
    for yy in (600, 700, 820, 940, 1060, 1180):
        b.append(ellipse(360 + (yy % 200 - 100) * 0.06, yy, 8, 4, "#bcaaa4", stroke=None))
    # Grass tufts and flowers about the field (away from where the plots sit).
    for x, y in ((40, 600), (690, 640), (30, 900), (700, 860), (46, 1160), (680, 1180), (200, 580), (560, 600)):
        b.append(tuft_grass(x, y, 1.2, GREEN_D))
    for x, y, c in ((80, 620, "#f48fb1"), (640, 590, "#fff59d"), (20, 1040, "#ce93d8"), (706, 1020, WHITE)):
        b.append(flower(x, y, c, 1.1))
    save("bg", "bg_farm", W, H, b)
    bg_farm_side()
    save("bg", "cloud_0", 200, 90, cloud_body(200, 90))
    save("bg", "cloud_1", 150, 70, cloud_body(150, 70))


def bg_farm_side():
    """The scenery beside the farm picture on screens wider than 9:16, one strip of 360 x 1280.
    Its left edge meets the picture's right edge (hills at 380 and 470), its right edge the
    picture's left edge (430 and 500): a strip and its mirror image alternate outwards."""
    W, H = 360, 1280
    b = [lin_grad("sky", [(0, "#81d4fa"), (0.6, SKY), (1, "#e1f5fe")]),
         rect(0, 0, W, 560, 0, "url(#sky)", stroke=None),
         g(cloud_body(150, 70), 110, 150, 0.8)]
    b += hills("M0,380 Q90,330 180,392 Q270,350 360,430", "M0,470 Q110,436 200,486 Q290,460 360,500", W)
    b.append(tree(150, 470, 0.75))
    b += field_edge(W, 14)
    for x, y in ((120, 700), (240, 980), (90, 1190)):
        b.append(tuft_grass(x, y, 1.2, GREEN_D))
    for x, y, c in ((250, 640, "#f48fb1"), (160, 860, "#fff59d")):
        b.append(flower(x, y, c, 1.1))
    save("bg", "bg_farm_side", W, H, b)


def logo_body():
    """The title emblem: sun, farmhouse and rice over a round badge, the game's name on the ribbon."""
    b = [circle(280, 170, 150, "#ffe082", stroke=None, opacity=0.6)]
    for i in range(12):
        a = math.radians(i * 30)
        b.append(poly([(280 + 150 * math.cos(a - 0.09), 170 + 150 * math.sin(a - 0.09)),
                       (280 + 178 * math.cos(a), 170 + 178 * math.sin(a)),
                       (280 + 150 * math.cos(a + 0.09), 170 + 150 * math.sin(a + 0.09))], GOLD, stroke=None))
    b += [circle(280, 170, 140, CREAM, stroke=OL, sw=6), circle(280, 170, 126, None, stroke=GREEN, sw=10),
          circle(280, 120, 44, "#fff59d", stroke="#ffca28", sw=5),
          path("M160,216 Q220,170 290,200 Q350,170 400,206 L396,250 H164 Z", GREEN, sw=4),
          g([rect(28, 80, 140, 90, 6, "#bcaaa4"), path("M8,96 Q100,-8 192,96 Q100,84 8,96 Z", "#e6c36a"),
             rect(86, 108, 34, 62, 4, "#a1887f")], 214, 108, 0.42),
          path("M150,250 Q280,236 410,250 L404,268 Q280,256 156,268 Z", GREEN_D, sw=4)]
    b += [ear(186, 200, 2.3, flip=True), ear(374, 200, 2.3)]
    b += [poly([(26, 236), (110, 236), (110, 316), (26, 316), (56, 276)], "#c62828", sw=5),
          poly([(534, 236), (450, 236), (450, 316), (534, 316), (504, 276)], "#c62828", sw=5),
          poly([(80, 300), (110, 316), (110, 290)], RED_D, sw=4), poly([(480, 300), (450, 316), (450, 290)], RED_D, sw=4),
          rect(76, 214, 408, 90, 24, RED, sw=5), rect(96, 224, 368, 10, 5, WHITE, stroke=None, opacity=0.3)]
    b += title_lettering("稻香小农场", 280, 220, 70)
    return b


def bg_loading():
    W, H = 720, 1280
    b = [lin_grad("dawn", [(0, "#ffe0b2"), (0.5, "#fff3e0"), (1, "#fff8e1")]),
         rect(0, 0, W, H, 0, "url(#dawn)", stroke=None),
         circle(360, 800, 140, "#ffe082", stroke=None, opacity=0.7),
         path("M0,820 Q180,700 360,780 Q540,700 720,800 V1280 H0 Z", "#c5e1a5", sw=3.5),
         path("M0,880 Q360,820 720,880 V1280 H0 Z", GREEN, sw=3.5)]
    # Golden terraces of ripe rice.
    for i, yy in enumerate(range(930, 1280, 70)):
        b.append(path("M-10,%s Q360,%s 730,%s V%s H-10 Z" % (f(yy), f(yy - 40 + i * 4), f(yy), f(yy + 80)),
                      GOLD if i % 2 == 0 else GOLD_D, sw=3.5))
        for x in range(30, 720, 60):
            b.append(path("M%s,%s q4,-18 12,-24" % (f(x + (i % 2) * 30), f(yy + 30)), None, stroke="#f57f17", sw=3))
    b.append(g(cloud_body(200, 90), 40, 120))
    b.append(g(cloud_body(150, 70), 520, 200))
    b.append(g(logo_body(), 80, 300))
    save("loading", "bg_loading", W, H, b)
    save("loading", "logo", 560, 360, logo_body())


def main_fx_bg():
    particles()
    bg_farm()
    bg_loading()


# ---------------------------------------------------------------- the list of pictures

# Tufts of the three rice clumps (pool keys RiceRoot_0/1/2): each tuft's base, in reference pixels
# from the plot's centre (y up), back row first so that the front row is drawn over it.
RICE_CLUMPS = {
    "RiceRoot_0": [(-84, 36), (0, 36), (84, 36), (-42, -26), (42, -26)],
    "RiceRoot_1": [(-90, 36), (-30, 36), (30, 36), (90, 36), (-60, -26), (60, -26)],
    "RiceRoot_2": [(-90, 36), (-30, 36), (30, 36), (90, 36), (-60, -26), (0, -26), (60, -26)],
}

INTRO = """# Paddy's pictures

Every picture of the game is an SVG file written for it: `assets/art/<atlas>/<sprite>.svg`. The folder
is the atlas (the renderer packs one atlas per folder), the file name without `.svg` is the sprite's name,
and names are unique across all folders, so a bare name finds its sprite too. Sizes are reference pixels
of the 720 x 1280 portrait layout (100 of them make one world unit); each picture is rasterised at the
screen's scale, so it stays sharp on any phone.

The files are made by `tools/make_art.py` (run `python3 tools/make_art.py`; the title lettering reads the
outlines of the WenQuanYi Micro Hei font, Debian package fonts-wqy-microhei) and checked by the test
program `test_assets` (tests/assets/art_test.cpp: every file loads through the game's own atlas and
renderer, draws something, uses only what the loader understands, and every frame the game looks up by
number exists for every row of its table). `tools/check_svg.cpp` rasterises files with SDL_image on the
command line, and `tools/check_svg_sheet.sh` makes the contact sheet docs/art-sheet.png.

## How the files are written

- Flat shapes with a 3.5 px dark-brown outline (#4e342e), rounded corners and joins, one highlight and one
  shadow tone per colour. Palette: paddy greens #7cb342 / #558b2f, ripe gold #fbc02d / #f9a825, soil
  #8d6e63 / #6d4c41, water #4fc3f7 at partial alpha, sky #b3e5fc, panel cream #fff8e1 with a #8d6e63
  border, alert red #e53935, confirm green #43a047, coin gold #ffca28 with an #ff8f00 rim.
- Only `rect`, `circle`, `ellipse`, `path`, `polygon`, `line` and `g` with fill, stroke and opacity
  attributes, and a few linear or radial gradients (sky, dawn, glow; gradient geometry in percentages).
  No text, filters, masks, clipping, patterns, style sheets, classes or references to other files.
- The root element carries the size (`width`, `height`, `viewBox`) and two optional attributes the atlas
  reads: `data-pivot="x y"`, the pivot as fractions from the bottom-left (default 0.5 0.5), and
  `data-border="left bottom right top"`, the nine-slice borders in pixels. Pictures that stand on the
  ground (plots excepted) have their pivot at the foot, so that a bigger level grows upwards.

## Frames chosen by number

| What | Frame names | Index |
|---|---|---|
| plot ground (`UILandItem`, land upgrade rows) | `land_*` (land_0 ... land_{land_max}) | land level; a locked plot shows land_0 |
| crop tufts (`UILandItem`) | template `rice_0_*` for the seedling, `rice_{0}_*` with the seed id after it | growth stage: rice_0_0, rice_S_1, rice_S_2 |
| house on the farm and in the estate panel | `house_*` (house_0 ... house_{house_max}) | house level |
| car on the farm and in the estate panel | `car_*` (car_0 ... car_{car_max}) | car level |
| clothes in the estate panel (the whole farmer) | `clothes_*` (clothes_0 ... clothes_{clothes_max}) | clothes level (skin boy(level + 1)) |
| honour title badge (HUD) | `title_*` (title_0 ... title_{title_max}) | title id |
| seed pictures (planting and seed panels) | `seed_*` (seed_0 ... seed_{seed_max}) | seed id |
| sign-in days | `sign_*` (sign_0 ... sign_{sign_max}) | day; `sign_taken` is the taken tag, `sign_today` the mask of the day to take |
| random-event picture (`UIFrameIndex` list) | event_0 ... event_3 | `E_RandomEventType`: pests, fertiliser, diving birds, rice buyer |

The counts follow the shipped tables (CSVLandLvUp, CSVHouse, CSVCar, CSVClothes, CSVHonourTitle,
CSVSeedBase, CSVSign); the test fails when a table grows past its pictures.

## Plots, water and rice clumps

A plot is `land_N` (300 x 210, pivot in the middle). Its soil face is the rectangle x 24..276, y 20..158
of the file (from the top-left), that is x -126..126 and y -53..85 from the plot's centre with y up.
`land_water` has the same size and pivot and covers exactly that soil face: lay it over the ground and
under the rice; the plot fades its alpha from 1 (seedling) over 0.5 to 0 (ripe). Land levels come in five
looks of four steps: bare waste land with weeds, a grass bank with flowers, a wooden frame with posts,
a stone rim, a golden rim with gems; the soil darkens and the details multiply with each level.

Rice tufts stand on their base (pivot at the bottom: 6 px above the lower edge). A clump is a pooled
object with one child per tuft, each with an atlas frame component; these are the tuft bases, in
reference pixels from the plot's centre, y up, in child order (back row first):

{clumps}

`rice_shadow` (60 x 20) may sit under a tuft. Seedlings are the same for every seed; stage 1 shows
green ears tinted towards the seed's colour; stage 2 the ripe ears: gold (0 早稻), pale round gold
(1 晚粳稻), slender amber (2 籼米稻), milky white (3 糯米稻), fine pale green-gold (4 丝苗香稻), black pearl
(5 黑珍珠稻), rouge red (6 胭脂红稻), imperial gold with sparkles (7 御品贡稻).

## Parts for skeletal figures

Each part is drawn in its own box with its pivot at its joint (the point it turns about). The whole
pictures `bird`, `pest` and `clothes_N` show the parts assembled; this is where each joint sits in them,
in pixels from the whole picture's pivot with y up, and the part's turn in degrees (clockwise positive),
in drawing order:

{layouts}

The farmer's parts are `boyN_head`, `boyN_hat`, `boyN_torso`, `boyN_arm_l`, `boyN_arm_r`, `boyN_leg_l`
and `boyN_leg_r` for the eight outfits N = 1 ... 8, one atlas folder per outfit (`boy1` ... `boy8`, to go with
the skin resources "DGSkin/boyN_ske" / "DGSkin/boyN_tex"); every outfit has the same boxes and joints,
so a skin swap only changes pictures. The outfits follow CSVClothes: 1 coarse cloth jacket and straw hat,
2 blue cloth shirt and straw hat, 3 red plaid shirt and green cap, 4 denim overalls and red cap,
5 green tracksuit and headband, 6 casual suit and flat cap, 7 red Tang jacket and melon cap, 8 gold
formal suit and top hat. The bird faces right (it flies in from the left); `bird_wing` is the near wing,
`bird_wing_back` the far one.

## Nine-slice pictures

The borders are in the files (`data-border`, left bottom right top); corners never reach the middle.
Pills (bars, tips) stretch sideways; keep their height.

{nine}

## Every picture

{tables}
"""


def write_readme():
    from collections import OrderedDict
    counts = {}
    for prefix in ("land", "house", "car", "clothes", "title", "seed", "sign"):
        n = [int(nm.split("_")[1]) for _, nm, *_ in written if nm.startswith(prefix + "_") and nm.split("_")[1].isdigit()]
        counts[prefix + "_max"] = max(n)
    clumps = "\n".join("- `%s`: %s" % (k, ", ".join("(%d, %d)" % p for p in v)) for k, v in RICE_CLUMPS.items())
    clumps = ("- `RiceRoot_0` (seeds 0-2), `RiceRoot_1` (seeds 3-5) and `RiceRoot_2` (seeds 6-7), all tufts at scale 1:\n"
              + clumps.replace("- `", "  - `"))
    lay = []
    for whole, rows in LAYOUTS.items():
        lay.append("- `%s`: " % whole + "; ".join("%s (%s, %s)%s" % (n, f(x), f(y), " turned %s" % f(r) if r else "")
                                                  for n, x, y, r in rows))
    nine = ["| Sprite | Size | Border (l b r t) |", "|---|---|---|"]
    for atlas, name, w, h, pivot, border in written:
        if border:
            nine.append("| %s | %s x %s | %s |" % (name, f(w), f(h), " ".join(f(b) for b in border)))
    by_atlas = OrderedDict()
    for atlas, name, w, h, pivot, border in sorted(written, key=lambda r: (r[0], r[1])):
        by_atlas.setdefault(atlas, []).append((name, w, h, pivot, border))
    purpose = {
        "bg": "the farm's background (720 x 1280) and drifting clouds",
        "loading": "the loading screen: background (720 x 1280) and the title emblem with the game's name",
        "farm": "the farm: plots, water, rice tufts, house, car, animals, speed-up sprite, bird and pest parts",
        "fx": "particle sprites of the effects",
        "items": "pictures in panels: seeds, titles, sign-in days, events, clothes, offline earnings",
        "ui": "panels, buttons, bars, check boxes, hints, markers, icons, coin, avatar",
    }
    tables = []
    for atlas, rows in by_atlas.items():
        what = purpose.get(atlas, "the farmer's parts in outfit %s" % atlas[3:] if atlas.startswith("boy") else "")
        tables.append("### %s: %s\n\n| Sprite | Size | Pivot | Border |\n|---|---|---|---|" % (atlas, what))
        for name, w, h, pivot, border in rows:
            tables.append("| %s | %s x %s | %s %s | %s |" % (name, f(w), f(h), f(pivot[0]), f(pivot[1]),
                                                          " ".join(f(b) for b in border) if border else ""))
        tables.append("")
    text = INTRO
    for k, v in counts.items():
        text = text.replace("{%s}" % k, str(v))
    text = text.replace("{clumps}", clumps).replace("{layouts}", "\n".join(lay)).replace("{nine}", "\n".join(nine))
    text = text.replace("{tables}", "\n".join(tables).rstrip() + "\n")
    with open(os.path.join(ROOT, "README.md"), "w") as out:
        out.write(text)


SECTIONS = ["main_farm_part1", "main_farm_part2", "main_farm_part3", "main_farmer", "main_items", "main_ui", "main_fx_bg"]

if __name__ == "__main__":
    for section in SECTIONS:
        globals()[section]()
    write_readme()
    # Pictures no longer drawn here would linger in their atlas: remove them.
    keep = {os.path.join(ROOT, a, n + ".svg") for a, n, *_ in written}
    for folder, _, files in os.walk(ROOT):
        for name in files:
            full = os.path.join(folder, name)
            if name.endswith(".svg") and full not in keep:
                os.remove(full)
                print("removed", os.path.relpath(full, ROOT))
    print("%d pictures written under %s" % (len(written), os.path.normpath(ROOT)))
