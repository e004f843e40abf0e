"""Backgrounds, 1920 x 1080, painted with soft gradients and simple shapes."""
import math
import random

import lean
from svgkit import (Svg, mix, lighten, darken, smooth_d, circle_d, ellipse_d, f, heart_d, flower_d,
                    sparkle_d, star_d, rrect_d, poly_d)

B = 'art/backgrounds/'
W, H = 1920, 1080


def new(name):
    return Svg(0, 0, W, H, 'bg' + name)


def wall(s, stops, y0=0, y1=H):
    """The frame's top-to-bottom gradient, drawn only over the rows y0..y1 that nothing opaque
    covers (the floor, a hill): the colours are those of the whole frame's gradient."""
    s.rect(0, y0, W, y1 - y0, 0, s.linu(stops, 0, 0, 0, H))


def sparkles(s, n, seed, col='#ffffff', area=(0, 0, W, H), rmax=18, hidden=None):
    """Twinkles scattered over an area, each its own small path: nanosvg fills a path across
    its whole bounding box, so one path of scattered twinkles would cost a full-area fill.
    `hidden(x, y, r)` names the ones something opaque drawn later covers whole: they are left out,
    and the others keep their places."""
    r = random.Random(seed)
    for _ in range(n):
        x, y, size = r.uniform(area[0], area[0] + area[2]), r.uniform(area[1], area[1] + area[3]), r.uniform(6, rmax)
        if not (hidden and hidden(x, y, size)):
            s.path(sparkle_d(x, y, size), col, op=0.8)


def behind_curtains(x, y, r):
    """Whether a twinkle lies wholly under the stage's curtains or its valance (`curtains`): the
    curtains reach at least 150 in from either side, the valance 110 down from the top."""
    return x + r < 150 or x - r > W - 150 or y + r < 110


def cloud(s, x, y, k=1.0, op=0.95):
    d = ''.join(circle_d(x + dx * k, y + dy * k, r * k) for dx, dy, r in ((0, 0, 60), (60, -24, 70), (130, 0, 56), (64, 20, 60)))
    s.path(d, '#ffffff', op=op)


def tower(s, x, base, w, h, wall, roof, flag=True):
    s.rect(x - w / 2, base - h, w, h, 6, s.lin([(0, lighten(wall, 0.3)), (1, wall)], 0, 0, 100, 0), darken(wall, 0.2), 3)
    s.path('M%s %s L%s %s L%s %sZ' % tuple(map(f, (x - w / 2 - 18, base - h + 4, x, base - h - w * 1.3, x + w / 2 + 18, base - h + 4))),
           s.lin([(0, lighten(roof, 0.3)), (1, roof)], 0, 0, 100, 0), darken(roof, 0.25), 3)
    if flag:
        s.path('M%s %s l0 -40 l34 12 l-34 12' % (f(x), f(base - h - w * 1.3)), '#ffd35c', '#c89a20', 2)
    s.path(rrect_d(x - 12, base - h * 0.7, 24, 40, 12), '#fff3c4', darken(wall, 0.3), 2)


def crown(s, cx, by, w):
    """The castle's own crown, set on the top of its highest tower."""
    h = w * 0.62
    d = 'M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %sZ' % tuple(map(f, (
        cx - w / 2, by, cx - w / 2 - w * 0.06, by - h, cx - w * 0.22, by - h * 0.55, cx, by - h * 1.12,
        cx + w * 0.22, by - h * 0.55, cx + w / 2 + w * 0.06, by - h, cx + w / 2, by)))
    s.path(d, s.lin([(0, '#fff4c2'), (0.5, '#f5c94a'), (1, '#c8922a')]), '#a87a10', 4)
    s.path(rrect_d(cx - w / 2 - 4, by - 10, w + 8, 18, 8), '#f2c14e', '#a87a10', 3)
    d = ''.join(circle_d(x, y, w * 0.07) for x, y in ((cx - w / 2 - w * 0.06, by - h), (cx, by - h * 1.12), (cx + w / 2 + w * 0.06, by - h)))
    s.path(d, '#ffffff', '#a87a10', 2)
    s.path(heart_d(cx, by - h * 0.42, w * 0.14), '#ff5c9a', '#ffffff', 2.5)
    for k, c in ((-0.3, '#6fb4f0'), (0.3, '#5fcf9f')):
        s.circle(cx + w * k, by - 1, w * 0.06, c, '#ffffff', 2)


def castle(s, cx, base, k=1.0, crowned=False):
    wall, roof = '#fbe3f0', '#b48be8'
    s.rect(cx - 260 * k, base - 240 * k, 520 * k, 240 * k, 0, s.lin([(0, '#ffffff'), (1, wall)]), darken(wall, 0.2), 3)
    d = ''
    for i in range(11):
        d += rrect_d(cx - 260 * k + i * 48 * k, base - 270 * k, 30 * k, 34 * k, 4)
    s.path(d, wall, darken(wall, 0.2), 2)
    for x, w, h in ((-300, 90, 380), (300, 90, 380), (-150, 80, 460), (150, 80, 460), (0, 120, 560)):
        tower(s, cx + x * k, base, w * k, h * k, wall, roof if x else '#f77fb0', not (crowned and x == 0))
    if crowned:
        crown(s, cx, base - 560 * k - 120 * k * 1.3 + 8, 92 * k)
    s.path('M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %sZ' % tuple(map(f, (cx - 60 * k, base, cx - 60 * k, base - 110 * k, 60 * k, 60 * k, cx + 60 * k, base - 110 * k, cx + 60 * k, base))),
           s.lin([(0, '#d8a0c8'), (1, '#a86098')]), '#8a4a7a', 3)


def hills(s, y, col, seed):
    r = random.Random(seed)
    p = [(-50, H + 10), (-50, y)]
    for i in range(9):
        p.append((i * 250, y + r.uniform(-60, 40)))
    p += [(W + 50, y), (W + 50, H + 10)]
    d = smooth_d(p, k=0.4)
    s.path(d, s.lin([(0, lighten(col, 0.25)), (1, col)]))
    return d


def curtains(s, col='#e5576f'):
    for side in (0, 1):
        x0 = 0 if side == 0 else W
        sg = 1 if side == 0 else -1
        p = [(x0, 0), (x0 + sg * 330, 0), (x0 + sg * 250, 380), (x0 + sg * 150, 740), (x0 + sg * 200, H), (x0, H)]
        s.path(smooth_d(p, k=0.3), s.lin([(0, darken(col, 0.25)), (0.5, col), (1, darken(col, 0.3))], 0, 0, 100, 0), darken(col, 0.4), 3)
        d = ''
        for k in range(1, 5):
            d += 'M%s 0 Q%s 500 %s %s ' % (f(x0 + sg * k * 62), f(x0 + sg * (k * 50 + 10)), f(x0 + sg * k * 40), H)
        s.path(d, None, darken(col, 0.35), 6, 0.5)
        s.path('M%s 520 Q%s 560 %s 600' % (f(x0), f(x0 + sg * 160), f(x0 + sg * 200)), None, '#f5c94a', 16)
    s.path('M0 0 L%d 0 L%d 110 Q%d 180 %d 110 Q%d 180 %d 110 Q%d 180 %d 110 Q%d 180 0 110Z' % (W, W, W * 7 // 8, W * 3 // 4, W * 5 // 8, W // 2, W * 3 // 8, W // 4, W // 8),
           s.lin([(0, darken(col, 0.2)), (1, col)]), darken(col, 0.4), 3)
    s.path('M0 100 Q%d 170 %d 100 Q%d 170 %d 100 Q%d 170 %d 100 Q%d 170 %d 100' % (W // 8, W // 4, W * 3 // 8, W // 2, W * 5 // 8, W * 3 // 4, W * 7 // 8, W), None, '#f5c94a', 10)


def splash():
    s = new('splash')
    s.rect(0, 0, W, H, 0, s.radu([(0, '#fff4fa'), (0.6, '#ffc8e0'), (1, '#e89ac8')], W / 2, H / 2, 1100, 700))
    for i in range(14):
        a = i * math.pi / 7
        s.path('M960 540 L%s %s L%s %sZ' % (f(960 + 1400 * math.cos(a)), f(540 + 1400 * math.sin(a)), f(960 + 1400 * math.cos(a + 0.12)), f(540 + 1400 * math.sin(a + 0.12))), '#ffffff', op=0.18)
    s.circle(960, 540, 380, s.glow([(0, '#ffffff', 0.8), (1, '#ffffff', 0)]))
    sparkles(s, 40, 1)
    d = ''.join(heart_d(x, y, r) for x, y, r in ((200, 200, 30), (1700, 260, 36), (300, 860, 26), (1620, 880, 30)))
    s.path(d, '#ff9cc6', '#ffffff', 4)
    return s


def home():
    s = new('home')
    sky = [(0, '#a8d8ff'), (0.6, '#ffe0f0'), (1, '#fff4e0')]
    s.rect(0, 0, W, H, 0, s.linu(sky, 0, 0, 0, H))  # trimmed below to the rows the far hill leaves open
    sky_at = len(s.body) - 1
    s.circle(1560, 220, 120, s.glow([(0, '#fffbe0'), (0.6, '#ffe89a'), (1, '#ffe89a', 0)]))
    for x, y, k in ((180, 180, 1.0), (760, 120, 0.8), (1300, 300, 0.9), (1720, 480, 0.7)):
        cloud(s, x, y, k)
    far = hills(s, 640, '#b8e8b0', 3)
    tops = [y for x, y in (p for seg in lean.parse(far)[0][0] for p in lean.curve_points(seg)) if 0 <= x <= W and y < H]
    sky_end = math.ceil(max(tops)) + 4
    s.body[sky_at] = s.body[sky_at].replace('height="%d"' % H, 'height="%d"' % sky_end)
    # the castle wears the game's crown, and its door stands clear above the play button
    castle(s, 960, 676, 0.84, crowned=True)
    hills(s, 800, '#8fd69a', 5)
    r = random.Random(9)
    for i in range(26):
        x, y = r.uniform(0, W), r.uniform(860, 1060)
        # a blossom as one soft star of straight edges, not five round petals
        s.path(star_d(x, y, 15, 8, 5, r.uniform(-90, -18)), r.choice(['#ffffff', '#ffb3d4', '#ffe27a', '#d8c4f5']))
    sparkles(s, 20, 2, area=(0, 0, W, 600))
    return s


def selection():
    s = new('select')
    # the bands at the top and the floor cover the rest
    wall(s, [(0, '#f3d8f0'), (0.7, '#fbeaf4'), (1, '#e8c8e0')], 136, 804)
    # Shapes far apart stay separate paths: nanosvg fills a path row by row across its whole
    # width, so one path for shapes spread over the picture costs as much as a full-width one.
    for x in range(160, W, 400):
        s.path('M%d 760 L%d 300 A120 120 0 0 1 %d 300 L%d 760Z' % (x - 120, x - 120, x + 120, x + 120), s.lin([(0, '#d8e8ff'), (1, '#fff6fb')]), '#e0b0d8', 4)
        s.path('M%d 760 L%d 300 A100 100 0 0 1 %d 300 L%d 760Z' % (x - 100, x - 100, x + 100, x + 100), None, '#ffffff', 3, 0.6)
        sparkles(s, 4, x, area=(x - 90, 220, 180, 400), rmax=12)
    for x in range(-40, W + 100, 400):
        s.rect(x - 34, 150, 68, 640, 10, s.lin([(0, '#fff6fb'), (0.5, '#ffffff'), (1, '#e8c8e0')], 0, 0, 100, 0), '#d0a0c8', 3)
        s.rect(x - 50, 130, 100, 34, 8, '#f5c94a', '#b8860b', 3)
        s.rect(x - 50, 776, 100, 30, 8, '#f5c94a', '#b8860b', 3)
    s.rect(0, 0, W, 140, 0, s.lin([(0, '#c898d8'), (1, '#e8c0e8')]))
    s.rect(0, 800, W, 280, 0, s.lin([(0, '#f0d0e4'), (1, '#d8a8c8')]))
    s.path('M760 800 L1160 800 L1500 1080 L420 1080Z', s.lin([(0, '#f77fb0'), (1, '#d04a88')]))
    s.path('M790 800 L1130 800 L1440 1080 L480 1080Z', None, '#f5c94a', 6)
    for x in (560, 1360):
        s.path('M%d 0 L%d 90' % (x, x), None, '#b8860b', 4)
        s.ellipse(x, 120, 90, 36, s.lin([(0, '#fff4b0'), (1, '#e0a820')]), '#b8860b', 3)
        s.path(''.join('M%d 140 l0 40 ' % (x + k * 24) for k in range(-3, 4)), None, '#ffffff', 4, 0.8)
        s.path(''.join(circle_d(x + k * 24, 186, 8) for k in range(-3, 4)), '#ffffff', '#c8d8f0', 2)
    return s


# The map, laid out in its 1920 x 1080 frame (y down) below the demo banner's band (the top 100
# units): four places, the spots the map scene puts its princess, labels and jewelry buttons on, and
# what the picture draws round them. Every box is written to map_places.json, so the scene and its
# layout test keep to the same places as the picture.
MAP_BANNER = 100
PLACES = dict(salon=(430, 320), workshop=(1205, 320), dressup=(430, 845), contest=(1480, 840))
# Each place's label sits just below its building.
MAP_LABELS = {k: (x, y + 159) for k, (x, y) in PLACES.items()}
# The princess stands on the grass between the salon and the workshop, above the river.
MAP_PRINCESS = (850, 335)
# The jewelry buttons make a block of two by two beside the workshop, clear of its roof and of the
# contest stage below; the river keeps away from that side of the island.
MAP_JEWELRY = dict(x=1570, y=225, dx=200, dy=230, columns=2)
# The river comes in from the west between the top and the bottom row, turns south past the
# princess and leaves the island between the dress-up room and the contest.
RIVER = [(-40, 580), (300, 592), (640, 606), (900, 648), (1010, 730), (1040, 880), (1030, 1000), (1060, 1130)]
RIVER_WIDTH = 60
COMPASS = (1815, 985, 66)
TREES = [(110, 410), (150, 760), (720, 760), (760, 1010), (1150, 700), (1180, 1000), (1790, 700), (1245, 570)]


def building_box(key):
    """The box a place's building covers, roof to base (its ground shadow is not counted)."""
    x, y = PLACES[key]
    return (x - 190, y - 190, 380, 310) if key == 'contest' else (x - 185, y - 190, 370, 310)


def curve_segments(points, k=0.5, close=False):
    """The cubic segments (start, control, control, end) of the curve `smooth_d(points, close, k)`
    draws."""
    n = len(points)
    for i in range(n if close else n - 1):
        if close:
            p0, p1, p2, p3 = (points[(i + j) % n] for j in (-1, 0, 1, 2))
        else:
            p0, p1, p2, p3 = points[max(i - 1, 0)], points[i], points[i + 1], points[min(i + 2, n - 1)]
        yield (p1, (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3),
               (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3), p2)


def segments_d(segs):
    d = 'M%s %s' % (f(segs[0][0][0]), f(segs[0][0][1]))
    for _, c1, c2, p2 in segs:
        d += ' C%s %s %s %s %s %s' % tuple(map(f, (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])))
    return d


def curve_points(points, steps=12):
    """Points along that curve, for the river's boxes and its bridges."""
    out = [points[0]]
    for seg in curve_segments(points):
        for j in range(1, steps + 1):
            t = j / steps
            u = 1 - t
            out.append(tuple(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d for a, b, c, d in zip(*seg)))
    return out


def curve_pieces(points, cuts):
    """The same curve as separate paths, cut at the given points' indices. nanosvg fills a stroke
    across its whole bounding box, so a long bent line costs far less as a few straighter pieces;
    the round caps hide the cuts."""
    segs = list(curve_segments(points))
    bounds = [0] + list(cuts) + [len(segs)]
    return [segments_d(segs[a:b]) for a, b in zip(bounds, bounds[1:])]


# The island's shore, clockwise from its north-west corner; the four corners are the points at
# ISLAND_CORNERS. It reaches up under the banner's band, so the map reads whole with or without it.
ISLAND = [(90, 62), (500, 38), (960, 52), (1420, 40), (1836, 70), (1884, 400), (1878, 760), (1846, 1040),
          (1400, 1060), (900, 1066), (420, 1058), (76, 1030), (34, 700), (42, 330)]
ISLAND_CORNERS = (0, 4, 7, 11)


def island(s):
    """The grass fills the frame and the sand is drawn only round it, side by side: four strips
    between the shore and the frame's edges, each filled across its own narrow box, not one
    picture-wide shape over another."""
    s.rect(0, 0, W, H, 0, s.lin([(0, '#c8f0c0'), (1, '#9ad8a0')]))
    segs = list(curve_segments(ISLAND, close=True))
    frame = [(0, 0), (W, 0), (W, H), (0, H)]
    sides = []
    n = len(segs)
    for i, a in enumerate(ISLAND_CORNERS):
        b = ISLAND_CORNERS[(i + 1) % 4]
        sides.append(segs[a:b] if b > a else segs[a:])
        # each strip runs one piece of shore past its corners, so neighbours overlap and no seam of
        # grass shows between them
        wider = [segs[k % n] for k in range(a - 1, (b if b > a else b + n) + 1)]
        c, e = frame[i], frame[(i + 1) % 4]
        if i % 2:
            s.path('M%s %s L' % (f(c[0]), f(c[1])) + segments_d(wider)[1:] + ' L%s %sZ' % (f(e[0]), f(e[1])), '#f6e4be')
            continue
        # the north and south strips each in two, parted at the shore point in their middle: whole,
        # each would be filled right across the rows where it turns down the west and east shores
        m = len(wider) // 2
        px, py = wider[m][0]
        ov = 2 if i == 0 else -2  # the halves overlap a little under the shore line
        s.path('M%s %s L' % (f(c[0]), f(c[1])) + segments_d(wider[:m])[1:] +
               ' L%s %s L%s %sZ' % (f(px + ov), f(py), f(px + ov), f(c[1])), '#f6e4be')
        s.path('M%s %s L%s %s L' % (f(px - ov), f(e[1]), f(px - ov), f(py)) + segments_d(wider[m:])[1:] +
               ' L%s %sZ' % (f(e[0]), f(e[1])), '#f6e4be')
    for side in sides:
        s.path(segments_d(side), None, '#7ab880', 6)


RIVER_LINE = curve_points(RIVER)


def river_at(x=None, y=None):
    """The river's middle where it crosses the line x = const (its west reach) or y = const (its
    south reach)."""
    if x is not None:
        return min((p for p in RIVER_LINE if p[1] < 700), key=lambda p: abs(p[0] - x))
    return min((p for p in RIVER_LINE if p[0] > 950), key=lambda p: abs(p[1] - y))


# The path crosses the river twice: going south from the salon to the dress-up room, and going east
# from the dress-up room to the contest. Each bridge lies along the path, across the water.
BRIDGES = [(river_at(x=690), True), (river_at(y=880), False)]


def bridge_box(centre, north_south):
    x, y = centre
    w, h = (84, 116) if north_south else (116, 84)
    return (x - w / 2, y - h / 2, w, h)


def tree_box(x, y):
    return (x - 42, y - 42, 84, 104)


def map_layout():
    """What map_places.json holds: the places, the spots of the scene and the drawn boxes."""
    def box(b, edge=0):
        # `edge`: half the outline's width, which is drawn outside the shape
        return dict(x=round(b[0] - edge, 1), y=round(b[1] - edge, 1), w=round(b[2] + 2 * edge, 1), h=round(b[3] + 2 * edge, 1))
    cx, cy, cr = COMPASS
    return dict(
        note='The map background in its 1920 x 1080 frame (y down): the centres of its four places, where the '
             'map scene puts the labels, the chosen princess and the jewelry buttons, and the boxes of what '
             'the picture draws, which nothing the scene shows may cover. Nothing lies in the top %d units, '
             'where the demo banner runs.' % MAP_BANNER,
        banner=MAP_BANNER,
        places={k: dict(x=v[0], y=v[1]) for k, v in PLACES.items()},
        labels={k: dict(x=v[0], y=v[1]) for k, v in MAP_LABELS.items()},
        spots=dict(princess=dict(x=MAP_PRINCESS[0], y=MAP_PRINCESS[1]), jewelry=dict(MAP_JEWELRY)),
        drawn=dict(buildings={k: box(building_box(k), 2) for k in PLACES},
                   bridges=[box(bridge_box(c, ns), 2) for c, ns in BRIDGES],
                   trees=[box(tree_box(x, y)) for x, y in TREES],
                   compass=box((cx - cr, cy - cr, 2 * cr, 2 * cr), 3),
                   river=dict(width=RIVER_WIDTH, line=[[round(x, 1), round(y, 1)] for x, y in RIVER_LINE])))


def house(s, x, y, wall, roof, sign):
    s.ellipse(x, y + 120, 200, 40, '#000000', op=0.12)
    s.rect(x - 150, y - 60, 300, 180, 20, s.lin([(0, '#ffffff'), (1, wall)]), darken(wall, 0.3), 4)
    s.path('M%d %d L%d %d L%d %dZ' % (x - 185, y - 50, x, y - 190, x + 185, y - 50), s.lin([(0, lighten(roof, 0.3)), (1, roof)]), darken(roof, 0.3), 4)
    s.path(rrect_d(x - 36, y + 20, 72, 100, 30), darken(wall, 0.35), darken(wall, 0.5), 3)
    for dx in (-100, 100):
        s.path(rrect_d(x + dx - 28, y - 20, 56, 56, 14), '#d8f0ff', '#ffffff', 4)
    s.circle(x, y - 100, 46, '#ffffff', darken(roof, 0.3), 4)
    sign(s, x, y - 100)


def bridge(s, centre, north_south):
    """A wooden bridge across the river, its planks across the way and a rail on either side."""
    x, y, w, h = bridge_box(centre, north_south)
    s.path(rrect_d(x, y, w, h, 16), s.lin([(0, '#f0c888'), (1, '#d09858')]), '#a8703a', 4)
    if north_south:
        planks = ''.join('M%s %s L%s %s ' % (f(x + 12), f(y + k * h / 6), f(x + w - 12), f(y + k * h / 6)) for k in range(1, 6))
        rails = 'M%s %s L%s %s M%s %s L%s %s' % tuple(map(f, (x + 6, y + 8, x + 6, y + h - 8, x + w - 6, y + 8, x + w - 6, y + h - 8)))
    else:
        planks = ''.join('M%s %s L%s %s ' % (f(x + k * w / 6), f(y + 12), f(x + k * w / 6), f(y + h - 12)) for k in range(1, 6))
        rails = 'M%s %s L%s %s M%s %s L%s %s' % tuple(map(f, (x + 8, y + 6, x + w - 8, y + 6, x + 8, y + h - 6, x + w - 8, y + h - 6)))
    s.path(planks, None, '#a8703a', 3, 0.45)
    s.path(rails, None, '#8a5a30', 7)


def compass(s, x, y, r):
    s.circle(x, y, r, '#fff6dc', '#c8a870', 5)
    s.circle(x, y, r - 14, None, '#e8d4a8', 3)
    a, b = r - 8, r * 0.2
    s.path('M%s %s L%s %s L%s %s L%s %sZ' % tuple(map(f, (x, y - a, x + b, y, x, y + a, x - b, y))) +
           'M%s %s L%s %s L%s %s L%s %sZ' % tuple(map(f, (x - a, y, x, y - b, x + a, y, x, y + b))), '#e5576f')
    # north is the gold point
    s.path('M%s %s L%s %s L%s %sZ' % tuple(map(f, (x, y - a, x + b, y, x - b, y))), '#f5b935')
    s.circle(x, y, 7, '#ffffff', '#a83040', 2)


def map_twinkles(s, n, seed):
    """Twinkles on the free grass only: none on a building, tree, bridge, the river, the compass, or
    where the scene puts a label, the princess, the jewelry buttons or the home button, so nothing
    the child reads or taps has a stray star on it."""
    jx, jy = MAP_JEWELRY['x'], MAP_JEWELRY['y']
    cols, rows = MAP_JEWELRY['columns'], (4 + MAP_JEWELRY['columns'] - 1) // MAP_JEWELRY['columns']
    busy = [building_box(k) for k in PLACES] + [bridge_box(c, ns) for c, ns in BRIDGES] + [tree_box(x, y) for x, y in TREES]
    busy += [(x - 210, y - 40, 420, 80) for x, y in MAP_LABELS.values()]
    busy += [(MAP_PRINCESS[0] - 105, MAP_PRINCESS[1] - 225, 210, 450), (0, 0, 260, 300),
             (jx - 90, jy - 90, (cols - 1) * MAP_JEWELRY['dx'] + 180, (rows - 1) * MAP_JEWELRY['dy'] + 200),
             (COMPASS[0] - COMPASS[2], COMPASS[1] - COMPASS[2], 2 * COMPASS[2], 2 * COMPASS[2])]
    r = random.Random(seed)
    placed = 0
    while placed < n:
        x, y, size = r.uniform(110, W - 110), r.uniform(MAP_BANNER + 30, H - 60), r.uniform(6, 18)
        if any(bx - 24 < x < bx + bw + 24 and by - 24 < y < by + bh + 24 for bx, by, bw, bh in busy):
            continue
        if min(math.hypot(x - px, y - py) for px, py in RIVER_LINE) < RIVER_WIDTH / 2 + 30:
            continue
        s.path(sparkle_d(x, y, size), '#ffffff', op=0.8)
        placed += 1


def map_bg():
    s = new('map')
    island(s)
    # the river in two reaches, west and south
    for col, w in (('#8fd0f5', RIVER_WIDTH), ('#c8ecff', 20)):
        for d in curve_pieces(RIVER, [4]):
            s.path(d, None, col, w)
    (west, _), (south, _) = BRIDGES
    # the path runs under the buildings from one to the next; it leaves each by its side, so no
    # label lies on it
    road = [PLACES['salon'], (640, 420), west, (560, 720), PLACES['dressup'], (760, 900), south, (1200, 860),
            PLACES['contest'], (1440, 640), (1440, 420), PLACES['workshop']]
    for d in curve_pieces(road, [4, 8]):
        s.path(d, None, '#e8c890', 34)
        s.path(d, None, '#ffffff', 6, 0.8, 'stroke-dasharray="2 24"')
    for c, ns in BRIDGES:
        bridge(s, c, ns)
    for x, y in TREES:
        # a tree is two small paths: its trunk with the shadow, and its crown
        s.path(ellipse_d(x, y + 50, 36, 10) + rrect_d(x - 5, y + 6, 10, 46, 5), '#8a6a3a', op=0.8)
        s.circle(x, y, 40, s.lin([(0, '#b8f0a0'), (1, '#5ab870')], 20, 0, 80, 100), '#4a9860', 3)
    house(s, *PLACES['salon'], '#ffd6e8', '#f77fb0', lambda s, x, y: s.path(heart_d(x, y + 4, 26), '#f77fb0'))
    house(s, *PLACES['workshop'], '#e0ecff', '#6fb4f0', lambda s, x, y: s.path('M%d %d L%d %d L%d %d L%d %d L%d %dZ' % (x - 26, y - 8, x - 14, y - 24, x + 14, y - 24, x + 26, y - 8, x, y + 26), '#5fd3e0', '#3a98b0', 3))
    house(s, *PLACES['dressup'], '#efe4ff', '#a98be8', lambda s, x, y: s.path('M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z' % (x - 14, y - 22, x, y - 30, x + 14, y - 22, x + 30, y + 26, x, y + 34, x - 30, y + 26), '#f7a8c8', '#c0628a', 3))
    # the contest: a stage with a star
    x, y = PLACES['contest']
    s.ellipse(x, y + 120, 220, 40, '#000000', op=0.12)
    s.path('M%d %d L%d %d A190 150 0 0 1 %d %d L%d %dZ' % (x - 190, y + 120, x - 190, y - 40, x + 190, y - 40, x + 190, y + 120), s.lin([(0, '#ff9c94'), (1, '#e5576f')]), '#a83040', 4)
    s.path('M%d %d L%d %d A150 120 0 0 1 %d %d L%d %dZ' % (x - 150, y + 120, x - 150, y - 20, x + 150, y - 20, x + 150, y + 120), '#fff0c8', '#f5c94a', 4)
    s.path(star_d(x, y + 30, 60, 26, 5, round_k=0.15), '#ffd35c', '#c89a20', 4)
    map_twinkles(s, 16, 8)
    compass(s, *COMPASS)
    return s


def salon():
    s = new('salon')
    wall(s, [(0, '#ffe3f0'), (1, '#ffd0e4')], 0, 764)  # the floor covers the rest
    d = ''.join(rrect_d(x, 0, 60, 760, 0) for x in range(0, W, 120))
    s.path(d, '#ffffff', op=0.35)
    s.rect(0, 760, W, 320, 0, s.lin([(0, '#f7b8d6'), (1, '#e890b8')]))
    s.rect(0, 744, W, 24, 0, '#ffffff', op=0.8)
    # mirror with bulbs
    s.ellipse(960, 380, 330, 300, s.lin([(0, '#f5c94a'), (1, '#c8922a')]), '#a87a10', 5)
    s.ellipse(960, 380, 290, 262, s.lin([(0, '#e8f6ff'), (1, '#c8e0f5')]), '#ffffff', 6)
    s.path('M760 260 Q820 200 880 190', None, '#ffffff', 16, 0.6)
    for i in range(12):
        a = math.pi * (1 + i / 11.0)
        s.circle(960 + 330 * math.cos(a), 380 + 300 * math.sin(a), 20, '#fff6c8', '#e0b040', 3)
    s.path(rrect_d(480, 700, 960, 90, 30), s.lin([(0, '#ffffff'), (1, '#f0d8e8')]), '#d8a8c8', 4)
    for x, c in ((600, '#f77fb0'), (680, '#a98be8'), (1260, '#5fcf9f'), (1330, '#ffd35c')):
        s.path(rrect_d(x - 20, 620, 40, 80, 10), s.lin([(0, lighten(c, 0.4)), (1, c)], 0, 0, 100, 0), darken(c, 0.3), 3)
        s.path(rrect_d(x - 12, 596, 24, 28, 6), '#f5c94a', '#b8860b', 2)
    for x in (150, 1770):
        s.path('M%d 0 L%d 80' % (x, x), None, '#d8a8c8', 4)
        s.path('M%d 80 Q%d 40 %d 80 L%d 160 L%d 160Z' % (x - 70, x, x + 70, x + 50, x - 50), s.lin([(0, '#ffffff'), (1, '#ffd0e4')]), '#d8a8c8', 3)
    sparkles(s, 18, 5, area=(0, 0, W, 700))
    return s


def workshop():
    s = new('workshop')
    wall(s, [(0, '#f6e2c8'), (1, '#e8c8a0')], 0, 774)  # the floor covers the rest
    d = ''.join('M0 %d L%d %d ' % (y, W, y) for y in range(90, 760, 90))
    s.path(d, None, '#d8b088', 4, 0.6)
    s.path(rrect_d(740, 70, 440, 320, 40), s.lin([(0, '#c8ecff'), (1, '#fff6e0')]), '#a8703a', 12)
    s.path('M960 70 L960 390 M740 230 L1180 230', None, '#a8703a', 10)
    cloud(s, 800, 150, 0.5)
    # the four shelves and their jars: one path for each paint, as nothing on one shelf overlaps
    # another; the paths are parted again where their rows lie apart (svgkit)
    jars, shelves = '', ''
    beads = {c: '' for c in ['#ff7fae', '#5fd3e0', '#ffd35c', '#a98be8', '#5fcf9f']}
    for y in (200, 420):
        for side in (0, 1):
            x0 = 80 if side == 0 else 1300
            for k, c in enumerate(beads):
                x = x0 + 60 + k * 100
                jars += rrect_d(x - 32, y - 90, 64, 90, 18)
                beads[c] += ''.join(circle_d(x - 12 + j * 12, y - 22 - (j % 2) * 16, 12) for j in range(3))
            shelves += rrect_d(x0, y, 540, 26, 6)
    s.path(jars, '#ffffff', '#c8d8e8', 3, 0.8)
    for c, d in beads.items():
        s.path(d, c, '#ffffff', 2)
    s.path(shelves, '#c08850', '#8a5a30', 3)
    s.rect(0, 780, W, 300, 0, s.lin([(0, '#b8804a'), (1, '#8a5a30')]))
    s.rect(0, 770, W, 30, 0, '#d8a068', '#8a5a30', 3)
    s.ellipse(960, 860, 360, 50, '#000000', op=0.12)
    s.path(rrect_d(640, 690, 640, 110, 26), s.lin([(0, '#ffe0f0'), (1, '#f7a8c8')]), '#c0628a', 4)
    s.ellipse(960, 690, 300, 26, '#ffffff', op=0.6)
    sparkles(s, 14, 6, area=(0, 0, W, 700), col='#fff6c8')
    return s


def dressup():
    s = new('dressup')
    wall(s, [(0, '#efe4ff'), (1, '#e0d0fb')], 0, 804)  # the floor covers the rest
    # the wallpaper's little diamonds are four straight edges each: cheap to rasterise
    d = ''
    for x in range(0, W + 80, 80):
        for y in range(0, 800, 80):
            cx = x + (40 if (y // 80) % 2 else 0)
            d += poly_d([(cx, y - 11), (cx + 8, y), (cx, y + 11), (cx - 8, y)])
    s.path(d, '#ffffff', op=0.35)
    for x0 in (90, 1430):
        s.path(rrect_d(x0, 150, 400, 640, 40), s.lin([(0, '#ffffff'), (1, '#f0e4ff')]), '#b39ddb', 6)
        s.path('M%d 240 L%d 240' % (x0 + 30, x0 + 370), None, '#c8a870', 8)
        for k, c in enumerate(['#f7a8c8', '#9fe3c8', '#9cc8f5', '#ffe27a']):
            x = x0 + 70 + k * 88
            s.path('M%d 240 L%d 270' % (x, x), None, '#a8a8b4', 3)
            s.path('M%d 270 L%d 300 L%d 420 Q%d 440 %d 420 L%d 300Z' % (x, x - 20, x - 40, x, x + 40, x + 20), s.lin([(0, lighten(c, 0.4)), (1, c)]), darken(c, 0.3), 3)
        for k, c in enumerate(['#e5576f', '#c7a8f0', '#ffffff']):
            x = x0 + 100 + k * 100
            s.path('M%d 740 Q%d 700 %d 740 L%d 760 L%d 760Z' % (x - 40, x, x + 40, x + 36, x - 36), c, darken(c, 0.3) if c != '#ffffff' else '#c8b8d8', 3)
    s.rect(0, 800, W, 280, 0, s.lin([(0, '#d8c4f5'), (1, '#b39ddb')]))
    s.ellipse(960, 900, 520, 110, s.rad([(0, '#ffe0f0'), (1, '#f7a8c8')]), '#ffffff', 6)
    s.ellipse(960, 900, 420, 80, None, '#ffffff', 4, 0.6)
    curtains(s, '#c7a8f0')
    sparkles(s, 16, 7, area=(300, 0, 1320, 700))
    return s


def contest():
    s = new('contest')
    # the valance, the stage floor, the curtains and the audience cover the rest
    wall(s, [(0, '#3a2a6a'), (1, '#7a4aa0')], 100, 880)
    for x, c in ((400, '#fff6c8'), (960, '#ffe0f0'), (1520, '#fff6c8')):
        s.path('M%d 0 L%d 0 L%d 900 L%d 900Z' % (x - 40, x + 40, x + 260, x - 260), s.lin([(0, c, 0.7), (1, c, 0.05)]))
    sparkles(s, 40, 9, area=(0, 0, W, 600), col='#fff6c8', hidden=behind_curtains)
    s.path('M200 780 L1720 780 L1860 1080 L60 1080Z', s.lin([(0, '#ffb3d4'), (1, '#d04a88')]), '#ffffff', 5)
    s.ellipse(960, 800, 760, 40, '#ffffff', op=0.4)
    for x, w, h in ((960, 300, 110), (640, 260, 70), (1280, 260, 50)):
        s.path(rrect_d(x - w / 2, 780 - h, w, h + 20, 16), s.lin([(0, '#fff4c2'), (1, '#f2c14e')]), '#b8860b', 4)
        s.path(star_d(x, 780 - h / 2 + 8, min(34, h / 2.6), min(14, h / 6), 5, round_k=0.15), '#ffffff', op=0.8)
    curtains(s)
    r = random.Random(11)
    d = ''
    for i in range(30):
        x = 40 + i * 64
        d += circle_d(x + r.uniform(-10, 10), 1050 + r.uniform(-10, 10), 40)
    s.path(d, '#2a1a4a', op=0.85)
    d = ''.join(heart_d(r.uniform(100, 1820), r.uniform(960, 1020), 12) for _ in range(12))
    s.path(d, '#ff7fae', op=0.9)
    return s


def build(write, write_json, ctx):
    rels = {}
    for name, fn in (('splash', splash), ('home', home), ('selection', selection), ('map', map_bg), ('salon', salon),
                     ('workshop', workshop), ('dressup', dressup), ('contest', contest)):
        rels[name] = write(B + '%s.svg' % name, fn())
    write_json(B + 'map_places.json', map_layout())
    ctx['backgrounds'] = rels
    ctx.setdefault('singles', []).extend(rels.values())
