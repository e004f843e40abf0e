"""Jewelry: piece bases (drawn light grey so a base colour tints them), stones, patterns,
stickers and impurities, plus content/art/jewelry/layout.json."""
import math
from svgkit import (Svg, mix, lighten, darken, smooth_d, circle_d, ellipse_d, f, heart_d, flower_d,
                    sparkle_d, star_d, rrect_d, poly_d, rgba)

J = 'art/jewelry/'
FRAMES = dict(necklace=(500, 400), tiara=(600, 300), bracelet=(520, 320), earrings=(200, 400))
ICON_VIEWS = dict(necklace=(84, 4, 332, 392), tiara=(20, 18, 560, 276), bracelet=(14, 22, 492, 292), earrings=(6, 4, 428, 390))
ANCHORS = dict(necklace='Necklace', tiara='Tiara', bracelet='Bracelet', earrings='EarringLeft')
SILVER = dict(hi='#ffffff', mid='#e4e4ea', lo='#b4b4c0', edge='#8c8c9a')
GOLD = dict(hi='#fff4c2', mid='#f2c14e', lo='#c8922a', edge='#94661a')

SIDE_STONES = ['#f4f8ff', '#e53950', '#3f6fe0', '#2fb26a', '#9b5fd6', '#f5a623', '#ff8fb8', '#5fd3e0', '#fff6ec', '#3a3446']
SIDE_NAMES = ['diamond', 'ruby', 'sapphire', 'emerald', 'amethyst', 'topaz', 'rose', 'aqua', 'pearl', 'onyx']
SHAPES = ['round', 'heart', 'oval', 'cushion', 'drop', 'star']
MAIN_COLORS = ['#ff7fae', '#e53950', '#3f8fe0', '#35b87a', '#9b6fe0', '#ffc94a', '#5fd3e0', '#ff9a6a', '#f4f8ff', '#7a4ad0']
BASE_COLORS = ['#f2c14e', '#e9e9f0', '#f0b0a0', '#ffd6e8', '#c9b8f0', '#a8e0d0', '#9fc8f5', '#ffe9a8']


def bez(p, t):
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = p
    u = 1 - t
    return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
            u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)


def metal(s, pal):
    return s.lin([(0, pal['hi']), (0.45, pal['mid']), (0.7, pal['hi']), (1, pal['lo'])])


def sq(cx, cy, size):
    return [cx - size / 2, cy - size / 2, size, size]


# ---------------- piece designs ----------------
def necklace(v, s, pal):
    edge = pal['edge']
    curve = [(110, 24), (120, 270), (380, 270), (390, 24)]
    s1, s2 = [], []
    # chain
    n = 26
    d = ''
    for i in range(n + 1):
        x, y = bez(curve, i / n)
        if v in (2, 4):
            d += circle_d(x, y, 9)
        else:
            d += ellipse_d(x, y, 10, 6)
    s.path(d, metal(s, pal), edge, 2.5)
    if v == 3:
        # collar bib of scallops
        bib = ''
        for i in range(9):
            x, y = bez(curve, 0.2 + i * 0.075)
            bib += circle_d(x, y + 22, 20)
        s.path(bib, metal(s, pal), edge, 3)
    for t in (0.26, 0.36, 0.64, 0.74):
        x, y = bez(curve, t)
        if v == 3:
            y += 22
        s.circle(x, y, 20, metal(s, pal), edge, 2.5)
        s1.append(sq(x, y, 30))
    for t in (0.14, 0.86):
        x, y = bez(curve, t)
        s.circle(x, y, 17, metal(s, pal), edge, 2.5)
        s2.append(sq(x, y, 26))
    cx, cy = 250, 300
    # bail
    s.path(rrect_d(238, 226, 24, 34, 10), metal(s, pal), edge, 3)
    if v == 0 or v == 3:
        s.circle(cx, cy, 62, metal(s, pal), edge, 3)
        s.circle(cx, cy, 50, pal['lo'], edge, 2)
    elif v == 1:
        s.path(heart_d(cx, cy + 4, 72), metal(s, pal), edge, 3)
        s.path(heart_d(cx, cy + 4, 56), pal['lo'], edge, 2)
    elif v == 2:
        s.path('M250 236 C300 290 312 320 306 344 C300 372 276 384 250 384 C224 384 200 372 194 344 C188 320 200 290 250 236Z', metal(s, pal), edge, 3)
        s.ellipse(cx, 330, 42, 46, pal['lo'], edge, 2)
        cy = 330
    elif v == 4:
        s.path(flower_d(cx, cy, 110, 6, -90, 34), metal(s, pal), edge, 3)
        s.circle(cx, cy, 48, pal['lo'], edge, 2)
    s.path(sparkle_d(cx - 40, cy - 52, 10), '#ffffff', op=0.9)
    main = [sq(cx, cy, 90)]
    return s1, s2, main, curve


def tiara(v, s, pal):
    edge = pal['edge']
    band = 'M30 262 Q300 196 570 262 L566 286 Q300 222 34 286Z'
    s1, s2 = [], []
    peaks = {0: [(300, 40, 70), (190, 120, 46), (410, 120, 46), (100, 190, 30), (500, 190, 30)],
             1: [(300, 50, 64), (200, 110, 52), (400, 110, 52)],
             2: [(300, 30, 60), (230, 100, 40), (370, 100, 40), (160, 160, 34), (440, 160, 34)],
             3: [(300, 60, 80), (170, 140, 44), (430, 140, 44)],
             4: [(300, 36, 66), (210, 96, 44), (390, 96, 44), (130, 170, 32), (470, 170, 32)]}[v]
    for i, (px, py, w) in enumerate(peaks):
        base_y = 262 - 66 * (1 - ((px - 300) / 270.0) ** 2) + 8
        if v == 1:
            s.path(heart_d(px, py + 34, w * 0.62), metal(s, pal), edge, 3)
            s.path('M%s %s L%s %s' % (f(px), f(py + 70), f(px), f(base_y)), None, edge, 10)
            s.path('M%s %s L%s %s' % (f(px), f(py + 70), f(px), f(base_y)), None, pal['mid'], 6)
        elif v == 3:
            d = 'M%s %s Q%s %s %s %s Q%s %s %s %sZ' % tuple(map(f, (px - w, base_y, px - w * 0.9, py + 20, px, py, px + w * 0.9, py + 20, px + w, base_y)))
            s.path(d, metal(s, pal), edge, 3)
            s.path('M%s %s Q%s %s %s %s' % tuple(map(f, (px - w * 0.6, base_y - 4, px, py + 40, px + w * 0.6, base_y - 4))), None, edge, 2, 0.6)
        else:
            k = 0.75 if v != 2 else 0.45
            d = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ' % tuple(map(f, (
                px - w, base_y, px - w * k, base_y - (base_y - py) * 0.5, px - 6, py + 30, px, py,
                px + 6, py + 30, px + w * k, base_y - (base_y - py) * 0.5, px + w, base_y)))
            s.path(d, metal(s, pal), edge, 3)
            if v == 4:
                s.path(star_d(px, py, 18, 8, 5, round_k=0.15), metal(s, pal), edge, 2)
        if i > 0:
            ty = py + (40 if v != 1 else 34)
            s.circle(px, ty, 17, metal(s, pal), edge, 2.5)
            s2.append(sq(px, ty, 26))
    s.path(band, metal(s, pal), edge, 3)
    d = ''
    for k in range(7):
        t = (k + 0.5) / 7
        x = 60 + 480 * t
        y = 262 - 66 * 4 * t * (1 - t) + 12
        d += circle_d(x, y, 13)
        s1.append(sq(x, y, 20))
    s.path(d, metal(s, pal), edge, 2)
    cx, cy = 300, peaks[0][1] + 90 if v != 3 else 170
    s.circle(cx, cy, 46, metal(s, pal), edge, 3)
    s.circle(cx, cy, 36, pal['lo'], edge, 2)
    s.path(sparkle_d(cx + 50, cy - 40, 10), '#ffffff', op=0.9)
    return s1, s2, [sq(cx, cy, 66)], None


def bracelet(v, s, pal):
    edge = pal['edge']
    cx, cy = 260, 150
    ring = ellipse_d(cx, cy, 236, 118) + ' ' + ellipse_d(cx, cy - 10, 200, 84)
    if v == 3:
        s.evenodd(ring, metal(s, pal), edge, 3)
        d = ''
        for i in range(24):
            a = math.pi * i / 23
            d += 'M%s %s l12 -18 ' % (f(cx - 218 * math.cos(a)), f(cy + 100 * math.sin(a)))
        s.path(d, None, edge, 2, 0.6)
    elif v == 2:
        d = ''
        for i in range(30):
            a = 2 * math.pi * i / 30
            d += circle_d(cx + 218 * math.cos(a), cy - 5 + 100 * math.sin(a), 18)
        s.path(d, metal(s, pal), edge, 2)
    else:
        s.evenodd(ring, metal(s, pal), edge, 3)
    s1, s2 = [], []
    for a in (0.28, 0.4, 0.6, 0.72):
        ang = math.pi * a
        x, y = cx - 218 * math.cos(ang), cy + 100 * math.sin(ang) + 2
        s.circle(x, y, 17, metal(s, pal), edge, 2.5)
        s1.append(sq(x, y, 26))
    for a in (0.12, 0.88):
        ang = math.pi * a
        x, y = cx - 218 * math.cos(ang), cy + 100 * math.sin(ang) + 2
        if v == 1:
            s.path('M%s %s l0 22' % (f(x), f(y)), None, edge, 3)
            s.path(heart_d(x, y + 40, 22), metal(s, pal), edge, 2.5)
            y += 40
        s.circle(x, y, 15, metal(s, pal), edge, 2.5)
        s2.append(sq(x, y, 22))
    mx, my = cx, cy + 100
    if v == 4:
        s.path(flower_d(mx, my, 96, 6, -90, 30), metal(s, pal), edge, 3)
    else:
        s.path(rrect_d(mx - 50, my - 44, 100, 88, 30), metal(s, pal), edge, 3)
    s.circle(mx, my, 36, pal['lo'], edge, 2)
    s.path(sparkle_d(mx - 60, my - 40, 9), '#ffffff', op=0.9)
    return s1, s2, [sq(mx, my, 64)], None


def earring(v, s, pal):
    edge = pal['edge']
    s.path('M100 44 Q100 10 124 12 Q142 16 136 40', None, edge, 7)
    s.path('M100 44 Q100 10 124 12 Q142 16 136 40', None, pal['mid'], 3.5)
    s.circle(100, 52, 16, metal(s, pal), edge, 2.5)
    s1 = [sq(100, 52, 22)]
    s2 = []
    cx, cy = 100, 290
    if v == 0:
        s.evenodd(circle_d(100, 250, 92) + ' ' + circle_d(100, 250, 72), metal(s, pal), edge, 3)
        cy = 320
        for a in (200, 340):
            x, y = 100 + 82 * math.cos(math.radians(a)), 250 + 82 * math.sin(math.radians(a))
            s.circle(x, y, 15, metal(s, pal), edge, 2)
            s2.append(sq(x, y, 22))
        s.circle(cx, cy, 42, metal(s, pal), edge, 3)
    elif v == 1:
        s.path('M100 68 L100 190', None, edge, 6)
        s.path('M100 68 L100 190', None, pal['mid'], 3)
        for y in (120, 170):
            s.circle(100, y, 15, metal(s, pal), edge, 2)
            s2.append(sq(100, y, 22))
        s.path('M100 200 C150 250 156 300 146 330 C136 362 118 372 100 372 C82 372 64 362 54 330 C44 300 50 250 100 200Z', metal(s, pal), edge, 3)
        cy = 312
    elif v == 2:
        s.path('M100 68 L40 150 L160 150Z', metal(s, pal), edge, 3)
        s.path('M100 88 L62 140 L138 140Z', pal['lo'], edge, 2)
        for x in (40, 160):
            s.path('M%s 150 L%s 220' % (x, x), None, edge, 4)
            s.circle(x, 232, 15, metal(s, pal), edge, 2)
            s2.append(sq(x, 232, 22))
        s.path('M100 150 L100 240', None, edge, 5)
        s.circle(cx, cy, 48, metal(s, pal), edge, 3)
    elif v == 3:
        s.path('M100 68 L100 200', None, edge, 6)
        s.path('M100 68 L100 200', None, pal['mid'], 3)
        s.circle(100, 140, 15, metal(s, pal), edge, 2)
        s2.append(sq(100, 140, 22))
        s.path(heart_d(100, 296, 78), metal(s, pal), edge, 3)
        cy = 292
    else:
        s.path('M100 68 L100 196', None, edge, 6)
        s.path('M100 68 L100 196', None, pal['mid'], 3)
        s.path(star_d(100, 292, 96, 48, 5, round_k=0.15), metal(s, pal), edge, 3)
        for a in (-18, 198):
            x, y = 100 + 70 * math.cos(math.radians(a)), 296 + 70 * math.sin(math.radians(a))
            s.circle(x, y, 13, metal(s, pal), edge, 2)
            s2.append(sq(x, y, 20))
        cy = 296
    s.circle(cx, cy, 36, pal['lo'], edge, 2)
    s.path(sparkle_d(cx + 40, cy - 44, 9), '#ffffff', op=0.9)
    return s1, s2, [sq(cx, cy, 62)], None


DESIGNS = dict(necklace=necklace, tiara=tiara, bracelet=bracelet, earrings=earring)

# Impurity spots per kind: (kind of impurity, x, y, size) in the piece frame, varied per design by rotation of the list.
SPOTS = dict(
    necklace=[('rust', 150, 130, 70), ('rust', 350, 150, 70), ('rust', 230, 240, 60), ('dents', 200, 330, 60), ('dents', 300, 300, 60),
              ('brokenPlaces', 120, 70, 60), ('brokenPlaces', 380, 80, 60)],
    tiara=[('rust', 150, 250, 60), ('rust', 420, 240, 60), ('rust', 300, 120, 56), ('dents', 240, 225, 56), ('dents', 360, 225, 56),
           ('brokenPlaces', 70, 262, 56), ('brokenPlaces', 530, 262, 56)],
    bracelet=[('rust', 100, 200, 66), ('rust', 420, 200, 66), ('rust', 260, 60, 56), ('dents', 160, 60, 60), ('dents', 360, 60, 60),
              ('brokenPlaces', 40, 150, 56), ('brokenPlaces', 480, 150, 56)],
    earrings=[('rust', 70, 240, 52), ('rust', 130, 330, 52), ('dents', 130, 230, 52), ('dents', 80, 350, 50),
              ('brokenPlaces', 100, 90, 46), ('brokenPlaces', 100, 190, 46)],
)


# ---------------- impurity pictures ----------------
def rust(v):
    s = Svg(0, 0, 100, 100, 'ru%d' % v)
    import random
    r = random.Random(10 + v)
    pts_ = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        rr = 38 + r.uniform(-10, 8)
        pts_.append((50 + rr * math.cos(a), 50 + rr * math.sin(a)))
    s.path(smooth_d(pts_), s.rad([(0, '#a4522a'), (0.6, '#c0703a', 0.95), (1, '#d89058', 0.6)]), '#8a4420', 1.5)
    for i in range(7):
        s.circle(r.uniform(25, 75), r.uniform(25, 75), r.uniform(4, 9), r.choice(['#7a3a1a', '#d88a4a', '#b05a2a']), op=0.8)
    return s


def dent(v):
    s = Svg(0, 0, 100, 100, 'de%d' % v)
    s.ellipse(50, 50, 40, 30, s.glow([(0, '#6a6a78', 0.75), (0.7, '#8a8a98', 0.45), (1, '#8a8a98', 0)]), rot=v * 30)
    s.path('M20 62 Q50 %d 80 62' % (86 + v * 4), None, '#ffffff', 4, 0.8)
    s.path('M22 40 Q50 %d 78 40' % (22 - v * 3), None, '#4a4a58', 3, 0.55)
    return s


def broken(v):
    s = Svg(0, 0, 100, 100, 'bk%d' % v)
    s.circle(50, 50, 36, s.glow([(0, '#3a3440', 0.5), (1, '#3a3440', 0)]))
    zig = [(14, 48 + v * 3), (30, 38), (42, 56), (56, 36), (68, 58), (86, 44 - v * 3)]
    s.path(poly_d(zig, close=False), None, '#2a2430', 7)
    s.path(poly_d(zig, close=False), None, '#6a6070', 2.5)
    s.path('M42 56 L38 74 M56 36 L60 18', None, '#2a2430', 3, 0.8)
    return s


# ---------------- stones ----------------
def gem_round(s, cx, cy, r, col, facets=True):
    s.circle(cx, cy, r, s.radu([(0, lighten(col, 0.75)), (0.55, col), (1, darken(col, 0.4))], cx - r * 0.3, cy - r * 0.35, r * 1.3), darken(col, 0.5), max(1.5, r * 0.06))
    if facets:
        pts_ = [(cx + r * 0.55 * math.cos(math.radians(a)), cy + r * 0.55 * math.sin(math.radians(a))) for a in range(-90, 270, 45)]
        s.polygon(pts_, lighten(col, 0.25), op=0.8)
        # the table's edge and the facet lines in one stroke
        d = poly_d(pts_)
        for i, (x, y) in enumerate(pts_):
            a = math.radians(-90 + i * 45)
            d += 'M%s %sL%s %s ' % (f(x), f(y), f(cx + r * 0.95 * math.cos(a)), f(cy + r * 0.95 * math.sin(a)))
        s.path(d, None, lighten(col, 0.45), max(1, r * 0.03), 0.7)
    # the gloss and the twinkle in one path
    s.path(ellipse_d(cx - r * 0.3, cy - r * 0.38, r * 0.26, r * 0.16) + sparkle_d(cx + r * 0.42, cy - r * 0.5, r * 0.3), '#ffffff', op=0.9)


def side_stone(i):
    s = Svg(0, 0, 100, 100, 'ss%d' % i)
    col = SIDE_STONES[i]
    if SIDE_NAMES[i] == 'pearl':
        s.circle(50, 50, 44, s.radu([(0, '#ffffff'), (0.6, '#f6ece4'), (1, '#cbb8c8')], 36, 34, 62), '#b8a4b4', 2.5)
        s.ellipse(36, 34, 12, 8, '#ffffff', op=0.9, rot=-30)
    else:
        gem_round(s, 50, 50, 44, col)
    return s


def shape_d(shape, cx=100, cy=100, r=86):
    if shape == 'round':
        return circle_d(cx, cy, r)
    if shape == 'heart':
        return heart_d(cx, cy + 4, r * 0.98)
    if shape == 'oval':
        return ellipse_d(cx, cy, r * 0.72, r)
    if shape == 'cushion':
        return rrect_d(cx - r * 0.88, cy - r * 0.88, r * 1.76, r * 1.76, r * 0.45)
    if shape == 'drop':
        return ('M%s %s C%s %s %s %s %s %s A%s %s 0 0 1 %s %s C%s %s %s %s %s %sZ' % tuple(map(f, (
            cx, cy - r, cx + r * 0.25, cy - r * 0.6, cx + r * 0.8, cy - r * 0.05, cx + r * 0.8, cy + r * 0.36,
            r * 0.8, r * 0.62, cx - r * 0.8, cy + r * 0.36,
            cx - r * 0.8, cy - r * 0.05, cx - r * 0.25, cy - r * 0.6, cx, cy - r))))
    if shape == 'star':
        return star_d(cx, cy + 6, r * 1.02, r * 0.52, 5, round_k=0.16)


def main_color(shape, grey=True, col='#ff7fae'):
    """The tintable stone body: light greys so the stone colour shows through."""
    s = Svg(0, 0, 200, 200, 'mc%s%d' % (shape, grey))
    base = '#ffffff' if grey else col
    d = shape_d(shape)
    s.path(d, s.radu([(0, '#ffffff'), (0.5, mix(base, '#ffffff', 0.1)), (1, darken(base, 0.35))], 80, 70, 120), darken(base, 0.45), 4)
    inner = shape_d(shape, 100, 100, 54)
    s.path(inner, s.lin([(0, '#ffffff'), (1, darken(base, 0.12))]), darken(base, 0.25), 2, 0.9)
    d2 = ''
    for a in range(-90, 270, 45):
        ra = math.radians(a)
        d2 += 'M%s %sL%s %s ' % (f(100 + 50 * math.cos(ra)), f(100 + 50 * math.sin(ra)), f(100 + 84 * math.cos(ra)), f(100 + 84 * math.sin(ra)))
    s.path(d2, None, darken(base, 0.2), 2, 0.5)
    return s


def main_mask(shape):
    s = Svg(0, 0, 200, 200, 'mm%s' % shape)
    s.path(shape_d(shape), '#ffffff')
    return s


def main_shine(shape):
    s = Svg(0, 0, 200, 200, 'mh%s' % shape)
    s.ellipse(70, 62, 26, 14, '#ffffff', op=0.8, rot=-35)
    s.path(sparkle_d(140, 56, 16), '#ffffff', op=0.95)
    s.circle(128, 142, 5, '#ffffff', op=0.7)
    return s


def main_icon(shape):
    s = Svg(0, 0, 200, 200, 'mi%s' % shape)
    s.merge(main_color(shape, False, '#ff8fc0'))
    s.merge(main_shine(shape))
    return s


def pattern(i):
    """Bold motifs in a light grey with a lilac edge: they read at tile size, and the game's tint
    colours the grey while the edge keeps its shape."""
    s = Svg(0, 0, 200, 200, 'pt%d' % i)
    fill, line = '#e2daee', '#7a68a0'
    d = ''
    if i == 0:  # stripes
        for k in range(5):
            d += rrect_d(-6, 10 + k * 40, 212, 20, 10)
    elif i == 1:  # dots
        for yy in range(4):
            for xx in range(4):
                d += circle_d(25 + xx * 50 + (12 if yy % 2 else -12), 25 + yy * 50, 14)
    elif i == 2:  # hearts
        for yy in range(3):
            for xx in range(3):
                d += heart_d(34 + xx * 66 + (16 if yy % 2 else -8), 38 + yy * 64, 22)
    elif i == 3:  # waves
        for yy in range(5):
            y = 18 + yy * 40
            d += 'M-10 %s Q15 %s 40 %s T90 %s T140 %s T190 %s T240 %s L240 %s Q215 %s 190 %s T140 %s T90 %s T40 %s T-10 %sZ' % tuple(map(f, (
                y, y - 16, y, y, y, y, y, y + 14, y + 30, y + 14, y + 14, y + 14, y + 14, y + 14)))
    elif i == 4:  # stars
        for yy in range(3):
            for xx in range(3):
                d += star_d(34 + xx * 66 + (16 if yy % 2 else -8), 36 + yy * 64, 26, 12, 5, round_k=0.12)
    else:  # checks
        for yy in range(4):
            for xx in range(4):
                if (xx + yy) % 2 == 0:
                    d += rrect_d(xx * 50 + 3, yy * 50 + 3, 44, 44, 8)
    s.path(d, fill, line, 3.5)
    return s


STICKERS = ['heart', 'star', 'flower', 'butterfly', 'crown', 'moon', 'rainbow', 'bow', 'clover', 'cherry', 'diamond', 'note']


def sticker(i):
    s = Svg(0, 0, 100, 100, 'st%d' % i)
    k = STICKERS[i]
    white_edge = '#ffffff'
    if k == 'heart':
        s.path(heart_d(50, 52, 40), '#ff5c8d', '#c8285a', 3)
        s.ellipse(34, 36, 9, 6, '#ffffff', op=0.8, rot=-30)
    elif k == 'star':
        s.path(star_d(50, 54, 44, 20, 5, round_k=0.15), '#ffd35c', '#d09a10', 3)
        s.circle(38, 40, 5, '#ffffff', op=0.85)
    elif k == 'flower':
        s.path(flower_d(50, 50, 52, 5, -90, 18), '#ff9ecb', '#d0588e', 2.5)
        s.circle(50, 50, 14, '#ffe27a', '#d0a020', 2)
    elif k == 'butterfly':
        s.path('M50 50 C30 10 2 20 10 46 C16 62 40 58 50 50Z M50 50 C70 10 98 20 90 46 C84 62 60 58 50 50Z', '#9cc8f5', '#4a78c0', 2.5)
        s.path('M50 52 C34 62 20 86 36 88 C46 88 50 70 50 52Z M50 52 C66 62 80 86 64 88 C54 88 50 70 50 52Z', '#c7a8f0', '#7a58c0', 2.5)
        s.ellipse(50, 56, 5, 22, '#5a3a6a')
        s.path('M48 36 Q40 20 34 18 M52 36 Q60 20 66 18', None, '#5a3a6a', 2.5)
    elif k == 'crown':
        s.path('M14 76 L10 30 L32 50 L50 20 L68 50 L90 30 L86 76Z', s.lin([(0, '#fff0a8'), (1, '#e0a820')]), '#a87a10', 3)
        for x, c in ((30, '#ff5c8d'), (50, '#5fb8ff'), (70, '#5fd38a')):
            s.circle(x, 64, 6, c, '#ffffff', 1.5)
    elif k == 'moon':
        s.path('M58 10 A40 40 0 1 0 90 62 A34 34 0 1 1 58 10Z', s.lin([(0, '#fff3a8'), (1, '#f2c14e')]), '#c89a20', 3)
        s.path(sparkle_d(74, 72, 10), '#ffe27a')
    elif k == 'rainbow':
        for j, c in enumerate(['#ff6b6b', '#ffb347', '#ffe27a', '#7ed67e', '#6bb8ff', '#b38bff']):
            r = 44 - j * 6
            s.path('M%s 74 A%s %s 0 0 1 %s 74' % (f(50 - r), f(r), f(r), f(50 + r)), None, c, 6.5)
        s.circle(14, 76, 10, '#ffffff', '#d8d8e8', 1.5)
        s.circle(86, 76, 10, '#ffffff', '#d8d8e8', 1.5)
    elif k == 'bow':
        from hair import bow
        bow(s, 50, 46, '#ff7fae', 0.8)
    elif k == 'clover':
        d = ''.join(heart_d(50 + 18 * math.cos(math.radians(a)), 50 + 18 * math.sin(math.radians(a)), 18) for a in (-90, 0, 90, 180))
        s.path(d, '#5fd38a', '#2a9a5a', 2.5)
        s.path('M50 60 Q56 80 70 90', None, '#2a9a5a', 4)
    elif k == 'cherry':
        s.path('M34 60 Q40 30 60 14 Q62 34 68 60', None, '#3a8a3a', 4)
        s.path('M60 14 Q74 8 84 18 Q72 24 60 14Z', '#5fd38a', '#2a9a5a', 2)
        for x in (32, 68):
            gem_round(s, x, 68, 20, '#e53950', False)
    elif k == 'diamond':
        s.path('M24 36 L38 20 L62 20 L76 36 L50 84Z', s.lin([(0, '#e8f8ff'), (1, '#7fc8f0')]), '#3a88c0', 3)
        s.path('M24 36 L76 36 M38 20 L44 36 L50 84 L56 36 L62 20', None, '#3a88c0', 2, 0.7)
    elif k == 'note':
        s.path('M38 22 L78 14 L78 64', None, '#8e6bd6', 6)
        s.path('M38 22 L38 74', None, '#8e6bd6', 6)
        s.ellipse(30, 76, 12, 9, '#8e6bd6', rot=-20)
        s.ellipse(70, 66, 12, 9, '#8e6bd6', rot=-20)
    return s


def build(write, write_json, ctx):
    imp = dict(rust=[write(J + 'impurities/rust_%d.svg' % v, rust(v)) for v in range(3)],
               dents=[write(J + 'impurities/dent_%d.svg' % v, dent(v)) for v in range(3)],
               brokenPlaces=[write(J + 'impurities/broken_%d.svg' % v, broken(v)) for v in range(3)])
    side = [write(J + 'stones/side_%02d_%s.svg' % (i, SIDE_NAMES[i]), side_stone(i)) for i in range(len(SIDE_STONES))]
    shapes = []
    for sh in SHAPES:
        shapes.append(dict(name=sh, icon=write(J + 'mainstones/%s_icon.svg' % sh, main_icon(sh)),
                           color=write(J + 'mainstones/%s_color.svg' % sh, main_color(sh)),
                           mask=write(J + 'mainstones/%s_mask.svg' % sh, main_mask(sh)),
                           shine=write(J + 'mainstones/%s_shine.svg' % sh, main_shine(sh)),
                           frame=dict(w=200, h=200), prefab='prefabs/jewelry/mainstone_%s.prefab.json' % sh))
    placeholder = write(J + 'mainstones/placeholder.svg', main_icon_placeholder())
    patterns = [write(J + 'patterns/pattern_%02d.svg' % i, pattern(i)) for i in range(6)]
    stickers = [write(J + 'stickers/sticker_%02d_%s.svg' % (i, k), sticker(i)) for i, k in enumerate(STICKERS)]
    pieces = {}
    order = []
    for kind, (w, h) in FRAMES.items():
        for v in range(5):
            name = '%s_%02d' % (kind, v)
            base = Svg(0, 0, w, h, 'jb%s%d' % (kind[:3], v))
            s1, s2, main, _ = DESIGNS[kind](v, base, SILVER)
            gold = Svg(0, 0, w, h, 'jg%s%d' % (kind[:3], v))
            DESIGNS[kind](v, gold, GOLD)
            base_rel = write(J + 'pieces/%s_base.svg' % name, base)
            spots = SPOTS[kind]
            impurities = dict(rust=[], dents=[], brokenPlaces=[])
            for j, (t, x, y, size) in enumerate(spots):
                jx = x + ((v * 13 + j * 7) % 21 - 10)
                jy = y + ((v * 11 + j * 5) % 17 - 8)
                impurities[t].append(dict(rect=[round(jx - size / 2, 1), round(jy - size / 2, 1), size, size],
                                          picture=imp[t][(v + j) % 3]))
            # the icon: gold base with default stones
            # the icon's view is cut to the piece itself, so it fills its tile
            icon = Svg(*ICON_VIEWS[kind], prefix='ji%s%d' % (kind[:3], v))
            copies = [0, w + 40] if kind == 'earrings' else [0]
            for ox in copies:
                g = Svg(0, 0, w, h, 'x')
                g.defs, g.body = gold.defs, gold.body
                icon.merge(g, 'translate(%s 0)' % ox if ox else None)
                # the icon's stones are two paths a colour: a body and its highlights
                icon_stones(icon, [(r, ox) for r in s1], SIDE_STONES[1 if kind != 'tiara' else 0])
                icon_stones(icon, [(r, ox) for r in s2], SIDE_STONES[0 if kind != 'tiara' else 6])
                icon_stones(icon, [(r, ox) for r in main], '#ff8fc0', 0.92)
            icon_rel = write(J + 'pieces/%s_icon.svg' % name, icon)
            rr = lambda r: dict(x=round(r[0], 1), y=round(r[1], 1), w=round(r[2], 1), h=round(r[3], 1))
            entry = dict(kind=kind, frame=dict(w=w, h=h), prefab='prefabs/jewelry/%s.prefab.json' % name,
                         icon=icon_rel, JewBase=dict(rect=rr([0, 0, w, h]), picture=base_rel),
                         sideStones1=[rr(r) for r in s1], sideStones2=[rr(r) for r in s2],
                         mainStones=[rr(r) for r in main],
                         impurities={k: [dict(rect=rr(e['rect']), picture=e['picture']) for e in lst] for k, lst in impurities.items()})
            if kind == 'earrings':
                entry['secondEarring'] = dict(offset=dict(x=w + 40, y=0),
                                              note='the second earring repeats JewBase, its side-stone slots (under JewBase/SideStones1 and JewBase/SideStones2), main-stone slot and impurities at this offset')
            pieces[name] = entry
            order.append(name)
    ctx['jewelry'] = dict(pieces=pieces, order=order, side=side, shapes=shapes, patterns=patterns, stickers=stickers,
                          placeholder=placeholder, impurities=imp)
    write_json(J + 'layout.json', dict(
        note='Rects are {x, y, w, h} in each piece\'s own frame (origin top-left, y down). Pieces are drawn light grey: '
             'the base colour tints JewBase. Place a piece under its figure anchor scaled so its frame fills the anchor rect.',
        frames={k: dict(w=w, h=h) for k, (w, h) in FRAMES.items()}, anchors=ANCHORS,
        sideStoneDefault=side[0], mainStonePlaceholder=placeholder,
        mainStoneShapes=shapes, pieces=pieces))
    ctx.setdefault('sheets', []).extend([
        ('jewelry_icons', [pieces[n]['icon'] for n in order], 5, 240),
        ('jewelry_bases', [pieces[n]['JewBase']['picture'] for n in order], 5, 240),
        ('stones', side + [x['icon'] for x in shapes] + [x['color'] for x in shapes] + patterns, 8, 140),
        ('stickers', stickers + imp['rust'] + imp['dents'] + imp['brokenPlaces'], 7, 140),
    ])
    ctx['jewelry_look'] = {'Necklace': pieces['necklace_00']['icon'], 'Tiara': pieces['tiara_00']['icon'],
                           'EarringLeft': None, 'Bracelet': pieces['bracelet_00']['icon'], '_anchors': {'Necklace': 1, 'Tiara': 1, 'Bracelet': 1}}


def fit(r, ox=0, size=100.0):
    x, y, w, h = r
    return 'translate(%s %s) scale(%s)' % (f(x + ox), f(y), f(w / size))


def icon_stones(s, slots, col, size=0.86):
    """Round stones in their slots on a piece's icon, cheap to draw: a body and a shine each
    (separate small paths: one path across the piece would be filled across its whole width)."""
    for (x, y, w, h), ox in slots:
        cx, cy, r = x + ox + w / 2, y + h / 2, w / 2 * size
        s.path(circle_d(cx, cy, r), s.lin([(0, lighten(col, 0.55)), (0.5, col), (1, darken(col, 0.3))]), darken(col, 0.45), 2)
        s.path(ellipse_d(cx - r * 0.32, cy - r * 0.36, r * 0.32, r * 0.2), '#ffffff', op=0.9)


def main_icon_placeholder():
    s = Svg(0, 0, 200, 200, 'mph')
    gem_round(s, 100, 100, 86, '#eef4ff')
    return s
