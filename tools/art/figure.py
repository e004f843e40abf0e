"""The princess figure: body layers drawn in one 700 x 1500 frame.

Every layer's SVG viewBox is its rectangle in the frame, so a picture drawn for a
layer lines up with every other layer without further offsets.
"""
import math
from svgkit import (Svg, mix, lighten, darken, smooth_d, poly_d, circle_d, ellipse_d,
                    sample, mirror_points, sparkle_d, f, heart_d)

FRAME_W, FRAME_H = 700, 1500
AXIS = 350

# name -> (x, y, w, h) in the figure frame
RECTS = {
    'Legs': (262, 760, 176, 700),
    'Body': (150, 515, 400, 390),
    'Neck': (300, 430, 100, 135),
    'Head': (176, 130, 348, 362),
    'HairFront': (90, 30, 520, 900),
    'HairFrontMorph': (90, 30, 520, 900),
    'EyeShadowLeft': (236, 286, 112, 80),
    'EyeShadowRight': (352, 286, 112, 80),
    'EyeOutlineLeft': (244, 298, 96, 100),
    'EyeOutlineRight': (360, 298, 96, 100),
    'EyeLashLeft': (230, 282, 120, 70),
    'EyeLashRight': (350, 282, 120, 70),
    'EyeLash2Left': (230, 282, 120, 126),
    'EyeLash2Right': (350, 282, 120, 126),
    'EyeBrowLeft': (246, 252, 94, 44),
    'EyeBrowRight': (360, 252, 94, 44),
    'Blush': (216, 382, 268, 58),
    'MouthHolder': (312, 408, 76, 58),
    'MouthOpenHappyLipStick': (312, 408, 76, 58),
    'Necklace': (280, 520, 140, 112),
    'Tiara': (250, 70, 200, 100),
    'EarringLeft': (178, 356, 40, 80),
    'EarringRight': (482, 356, 40, 80),
    'Dress': (150, 515, 400, 825),
    'Bag': (448, 820, 172, 210),
    'Bracelet': (172, 814, 52, 32),
    'Socks': (266, 990, 168, 456),
    'ShoeLeft': (268, 1368, 82, 94),
    'ShoeRight': (350, 1368, 82, 94),
}

EYE_L = (292, 348)        # centre of the left eye (viewer's left)
SKIN = [
    # base, light, shade, line: four tones clearly apart, fair to deep
    dict(base='#fde1d2', light='#fff3ec', shade='#f0b8a2', line='#cf8e7a', lip='#f29aa6'),
    dict(base='#c98d62', light='#e2ad84', shade='#a96d45', line='#7e4a2c', lip='#c8707a'),
    dict(base='#8a5536', light='#a66e4c', shade='#6c3f26', line='#4a2818', lip='#b0525e'),
    dict(base='#f4c8a2', light='#ffe2c8', shade='#dea47c', line='#b5775a', lip='#ea8c8c'),
]
SLIP = ['#fff1f7', '#f1efff', '#fff4e2', '#eafaf3']


def rect_svg(name, prefix):
    x, y, w, h = RECTS[name]
    return Svg(x, y, w, h, prefix)



# ---------------- head ----------------
FACE_D = ('M350 140 C442 140 500 205 500 300 C500 382 468 440 410 468 C386 480 366 484 350 484 '
          'C334 484 314 480 290 468 C232 440 200 382 200 300 C200 205 258 140 350 140Z')
MOUTH_D = 'M327 425 Q350 431 373 425 Q371 451 350 456 Q329 451 327 425Z'
LIP_D = 'M317 423 C326 411 340 413 350 419 C360 413 374 411 383 423 C381 448 368 463 350 464 C332 463 319 448 317 423Z'


def head(sk, prefix, face):
    """face: dict(nose=..., freckles=bool) -- the parts of a face that are not their own layer."""
    s = rect_svg('Head', prefix)
    for ex, flip in ((201, 1), (499, -1)):
        s.ellipse(ex, 338, 19, 28, sk['base'], sk['line'], 2.5)
        s.path('M%s 322 Q%s 336 %s 354' % (f(ex + 6 * flip), f(ex - 4 * flip), f(ex + 4 * flip)), None, sk['shade'], 4)
    s.path(FACE_D, s.radu([(0, sk['light']), (0.55, sk['base']), (1, sk['shade'])], 350, 300, 175, 205), sk['line'], 3)
    # soft shine on the forehead
    s.ellipse(350, 215, 90, 40, '#ffffff', op=0.18)
    nose(s, sk, face.get('nose', 'button'))
    if face.get('freckles'):
        d = ''
        for x, y in ((250, 392), (262, 384), (272, 396), (258, 402), (428, 392), (438, 384), (448, 396), (442, 402)):
            d += circle_d(x, y, 2.6)
        s.path(d, sk['shade'], op=0.9)
    return s


def nose(s, sk, kind):
    """Four small noses: each a line and a soft shadow, never a hole."""
    line = sk['line']
    if kind == 'button':
        s.path('M342 396 Q350 403 358 396', None, line, 3, 0.65)
        s.ellipse(351, 386, 5, 3.5, '#ffffff', op=0.45)
    elif kind == 'side':
        s.path('M356 372 Q360 388 352 398 Q348 401 344 398', None, line, 2.6, 0.6)
        s.ellipse(346, 386, 4, 8, sk['shade'], op=0.5)
    elif kind == 'round':
        s.ellipse(350, 392, 12, 9, sk['shade'], op=0.45)
        s.path('M340 396 Q344 401 348 398 M352 398 Q356 401 360 396', None, line, 2.4, 0.6)
        s.ellipse(348, 388, 5, 3.5, '#ffffff', op=0.5)
    else:  # 'up': a small upturned tip
        s.path('M346 380 Q342 394 348 399 Q354 402 359 396', None, line, 2.6, 0.6)
        s.ellipse(353, 390, 4, 3, '#ffffff', op=0.5)


MOUTHS = {
    # teeth band, tongue (rx, ry), cheek curls at the corners, opening tint
    'smile': dict(teeth=True, tongue=(13, 6), curls=False, deep='#8a2c42'),
    'grin': dict(teeth=True, tongue=None, curls=True, deep='#7a2438'),
    'laugh': dict(teeth=False, tongue=(16, 8), curls=False, deep='#902e48'),
    'sweet': dict(teeth=True, tongue=(10, 5), curls=True, deep='#8a3048'),
}


def mouth(s, sk, kind='smile'):
    m = MOUTHS[kind]
    s.evenodd(LIP_D + ' ' + MOUTH_D, sk['lip'], op=0.5)
    s.path(MOUTH_D, s.lin([(0, m['deep']), (1, lighten(m['deep'], 0.2))]), darken(sk['lip'], 0.45), 2)
    if m['teeth']:
        s.path('M331 427 Q350 432 369 427 L367 433 Q350 437 333 433Z', '#ffffff')
    if m['tongue']:
        rx, ry = m['tongue']
        s.ellipse(350, 452 - ry * 0.5, rx, ry, '#f27d8e')
    if m['curls']:
        s.path('M322 421 Q318 426 320 431 M378 421 Q382 426 380 431', None, sk['line'], 2, 0.55)


def mouth_only(sk, prefix, kind='smile'):
    s = rect_svg('MouthHolder', prefix)
    mouth(s, sk, kind)
    return s


def neck(sk, prefix):
    s = rect_svg('Neck', prefix)
    s.path('M322 436 L378 436 L380 528 Q392 546 400 562 L300 562 Q308 546 320 528Z',
           s.lin([(0, sk['shade']), (0.35, sk['base']), (1, sk['base'])]), sk['line'], 2.5)
    s.ellipse(350, 462, 30, 16, sk['shade'], op=0.7)
    return s


# ---------------- body ----------------
# The left arm (viewer's left) as a centre line with a half width, shoulder to wrist; the hand
# hangs below the wrist. Dresses, capes and long hair are cut round ARM_BAND so the arms are
# always in front of them.
ARM_AXIS = [(556, 268, 19), (600, 255, 18.5), (660, 242, 16.5), (712, 232, 14.5), (770, 220, 13), (826, 208, 11.5)]
HAND_L = [(197, 822), (219, 824), (224, 838), (230, 846), (229, 856), (222, 858), (218, 870), (209, 879),
          (199, 880), (190, 872), (185, 858), (187, 840)]
HAND_BOTTOM = 882


def arm_at(y):
    """(centre x, half width) of the left arm at height y (shoulder to wrist)."""
    ax = ARM_AXIS
    if y <= ax[0][0]:
        return ax[0][1], ax[0][2]
    for (y0, x0, w0), (y1, x1, w1) in zip(ax, ax[1:]):
        if y0 <= y <= y1:
            t = (y - y0) / (y1 - y0)
            return x0 + (x1 - x0) * t, w0 + (w1 - w0) * t
    return ax[-1][1], ax[-1][2]


def arm_band(y, margin=2.0):
    """(outer x, inner x) the left arm or hand covers at height y, or None below the hand."""
    if y > HAND_BOTTOM:
        return None
    if y >= 826:
        xs = [x for x, _ in HAND_L]
        return min(xs) - margin, max(xs) + margin
    c, w = arm_at(y)
    return c - w - margin, c + w + margin


TORSO_L = [(322, 526), (292, 542), (268, 556), (270, 600), (284, 652), (292, 722), (284, 792), (300, 834)]


def torso_points():
    left = TORSO_L
    right = list(reversed(mirror_points(left)))
    return left + [(350, 840)] + right


def arm_path():
    ys = [600, 660, 712, 770, 830]
    outer = [(arm_at(y)[0] - arm_at(y)[1], y) for y in ys]
    inner = [(arm_at(y)[0] + arm_at(y)[1], y) for y in reversed(ys)]
    return [(266, 540), (254, 552)] + outer + inner + [(288, 566), (282, 548)]


def body(sk, slip, prefix):
    s = rect_svg('Body', prefix)
    s.path(smooth_d(torso_points()), s.lin([(0, sk['shade']), (0.3, sk['base']), (0.5, sk['light']), (0.7, sk['base']), (1, sk['shade'])], 0, 0, 100, 0), sk['line'], 2.5)
    s.path('M312 556 Q330 562 342 558 M388 556 Q370 562 358 558', None, sk['shade'], 3, 0.8)
    chemise(s, slip)
    arm_fill = s.lin([(0, sk['shade']), (0.45, sk['base']), (1, sk['light'])], 0, 0, 100, 0)
    hand_fill = s.rad([(0, sk['light']), (1, sk['base'])], 45, 35, 70)
    for mirror in (False, True):
        mp = mirror_points if mirror else (lambda p: p)
        s.path(smooth_d(mp(arm_path()), k=0.45), arm_fill, sk['line'], 2.5)
        # elbow crease
        e = mp([(arm_at(712)[0] - 4, 706), (arm_at(712)[0] + 5, 712)])
        s.path('M%s %s Q%s %s %s %s' % (f(e[0][0]), f(e[0][1]), f((e[0][0] + e[1][0]) / 2), f(e[1][1] + 4), f(e[1][0]), f(e[1][1])), None, sk['shade'], 2.2, 0.8)
        s.path(smooth_d(mp(HAND_L), k=0.5), hand_fill, sk['line'], 2.5)
        # the fingers and the thumb's crease
        d = ''
        for x0, y0, x1, y1 in ((197, 864, 199, 876), (205, 866, 207, 878), (213, 862, 214, 872), (221, 846, 216, 852)):
            (a, b), (c, e2) = mp([(x0, y0), (x1, y1)])
            d += 'M%s %s L%s %s ' % (f(a), f(b), f(c), f(e2))
        s.path(d, None, sk['line'], 1.8, 0.7)
        nail = mp([(203, 874)])[0]
        s.ellipse(nail[0], nail[1], 3, 2, '#ffffff', op=0.35)
    return s


def chemise(s, col):
    edge = darken(col, 0.18)
    left = [(284, 582), (286, 650), (293, 722), (282, 800), (270, 852)]
    right = list(reversed(mirror_points(left)))
    top = [(300, 590), (325, 600), (350, 596), (375, 600), (400, 590)]
    pts_ = left + [(300, 862), (350, 866), (400, 862)] + right + list(reversed(top))
    s.path(smooth_d(pts_, k=0.4), s.lin([(0, lighten(col, 0.5)), (0.5, col), (1, darken(col, 0.06))], 0, 0, 100, 0), edge, 2.5)
    s.path(''.join('M%s 548 Q%s 570 %s 594 ' % (x0, (x0 + x1) / 2, x1) for x0, x1 in ((296, 306), (404, 394))), None, edge, 5)
    d = ''
    for i in range(9):
        x = 276 + i * 18.5
        d += circle_d(x, 858 + 4 * math.sin(i * 0.8), 8)
    s.path(d, lighten(col, 0.7), edge, 1.5)
    s.path(heart_d(350, 612, 9), '#f5a3bd', darken('#f5a3bd', 0.2), 1.5)


# ---------------- legs ----------------
LEG_OUT = [(770, 284), (900, 287), (1090, 298), (1180, 293), (1300, 300), (1385, 308)]
LEG_IN = [(770, 352), (830, 351), (1000, 341), (1090, 337), (1190, 339), (1300, 333), (1385, 330)]


def leg_points(y0=770, y1=1385, pad=0.0, step=15):
    """Left leg outline between y0 and y1: outer edge down, inner edge up."""
    ys = []
    y = y0
    while y < y1:
        ys.append(y)
        y += step
    ys.append(y1)
    outer = [(sample(LEG_OUT, y) - pad, y) for y in ys]
    inner = [(sample(LEG_IN, y) + pad, y) for y in reversed(ys)]
    return outer, inner


FOOT_L = [(308, 1385), (302, 1412), (303, 1438), (316, 1452), (331, 1447), (335, 1420), (330, 1385)]


def legs(sk, prefix):
    s = rect_svg('Legs', prefix)
    for mirror in (True, False):
        outer, inner = leg_points()
        p = outer + FOOT_L[1:-1] + inner
        if mirror:
            p = mirror_points(p)
        s.path(smooth_d(p, k=0.3), s.lin([(0, sk['shade']), (0.35, sk['base']), (0.6, sk['light']), (1, sk['shade'])], 0, 0, 100, 0), sk['line'], 2.5)
        kx = 318 if not mirror else 382
        s.path('M%s 1086 Q%s 1094 %s 1086' % (kx - 9, kx, kx + 9), None, sk['shade'], 3, 0.8)
    return s


# ---------------- eyes ----------------
# Every eye shares its upper lid, so any lash style sits on any princess's eye; the shapes differ
# in the lower lid, the lift of the outer corner, the iris and the catch-lights.
EYE_SHAPES = {
    'round': dict(lower=42, lift=0, iris=27, low_p=0.55),
    'almond': dict(lower=30, lift=7, iris=25, low_p=0.9),
    'big': dict(lower=46, lift=-2, iris=29, low_p=0.5),
    'cat': dict(lower=28, lift=11, iris=24, low_p=1.1),
}
LID_OUT, LID_IN, LID_TOP = -37, 35, 40


def upper_lid(x, cx=EYE_L[0], cy=EYE_L[1], lift=2):
    """Height of the shared upper lid at x (the outer corner on the left)."""
    u = (x - cx - (LID_OUT + LID_IN) / 2) / ((LID_IN - LID_OUT) / 2)
    u = max(-1.0, min(1.0, u))
    corner = cy + 2 - lift * (1 - u) / 2 - 4 * (1 + u) / 2
    return corner - LID_TOP * (1 - u * u) ** 0.6


def lower_lid(x, shape, cx=EYE_L[0], cy=EYE_L[1]):
    u = (x - cx - (LID_OUT + LID_IN) / 2) / ((LID_IN - LID_OUT) / 2)
    u = max(-1.0, min(1.0, u))
    corner = cy + 2 - shape['lift'] * (1 - u) / 2 - 4 * (1 + u) / 2
    return corner + shape['lower'] * (1 - u * u) ** shape['low_p']


def eye_xs(n=18):
    cx = EYE_L[0]
    return [cx + LID_OUT + (LID_IN - LID_OUT) * i / n for i in range(n + 1)]


def clipped_circle(cx, cy, r, top, bottom, n=20):
    """A circle cut to the band between the curves top(x) and bottom(x): no clip paths needed."""
    up, down = [], []
    for i in range(n + 1):
        x = cx - r + 2 * r * i / n
        h = math.sqrt(max(0.0, r * r - (x - cx) ** 2))
        a, b = max(cy - h, top(x)), min(cy + h, bottom(x))
        if a < b:
            up.append((x, a))
            down.append((x, b))
    return poly_d(up + list(reversed(down))) if len(up) > 2 else ''


def eye(iris, prefix, shape_name='round'):
    sh = EYE_SHAPES[shape_name]
    s = rect_svg('EyeOutlineLeft', prefix)
    cx, cy = EYE_L
    lift = sh['lift']
    top = lambda x: upper_lid(x, lift=lift)
    bot = lambda x: lower_lid(x, sh)
    xs = eye_xs()
    outline = [(x, top(x)) for x in xs] + [(x, bot(x)) for x in reversed(xs[1:-1])]
    s.path(poly_d(outline), s.lin([(0, '#dcdcec'), (0.35, '#ffffff'), (1, '#ffffff')]), '#5a3a44', 1.5)
    r = sh['iris']
    ix, iy = cx + 1, cy + 6
    s.path(clipped_circle(ix, iy, r, top, bot),
           s.radu([(0, lighten(iris, 0.55)), (0.5, iris), (0.85, darken(iris, 0.3)), (1, darken(iris, 0.55))], ix, iy + 10, r + 7),
           darken(iris, 0.6), 1.5)
    # the lid's shadow on the iris, the pupil and the glow below it
    s.path(clipped_circle(ix, iy, r, top, lambda x: top(x) + 11), darken(iris, 0.5), op=0.55)
    s.path(clipped_circle(ix, iy + 1, r * 0.42, top, bot, 12), darken(iris, 0.75))
    s.path(clipped_circle(ix, iy + r * 0.62, r * 0.5, top, bot, 12), lighten(iris, 0.6), op=0.5)
    s.ellipse(cx - 9, cy - 6, 8.5, 9.5, '#ffffff')
    s.circle(cx + 11, cy + min(16, sh['lower'] * 0.4), 4, '#ffffff', op=0.95)
    if shape_name in ('big', 'round'):
        s.path(sparkle_d(cx + 14, cy - 12, 6), '#ffffff', op=0.9)
    s.path(liner_d(lift), '#3a2230')
    lx = [cx - 26 + 50 * i / 8 for i in range(9)]
    s.path(poly_d([(x, bot(x) + 3) for x in lx], close=False), None, '#5a3a44', 2, 0.4)
    return s


def liner_d(lift=2, thick=1.0):
    """The upper lash line along the shared lid, thicker at the outer corner with a small flick."""
    xs = eye_xs(16)
    t = 6 * thick
    top = [(x, upper_lid(x, lift=lift) - t * (0.55 + 0.45 * (1 - i / 16))) for i, x in enumerate(xs)]
    base = [(x, upper_lid(x, lift=lift) + 1.5) for x in reversed(xs)]
    x0, y0 = xs[0], upper_lid(xs[0], lift=lift)
    flick = [(x0 - 6 * thick, y0 - 3 - 2 * thick)]
    return poly_d(flick + top + base)


def eye_shadow(prefix):
    s = rect_svg('EyeShadowLeft', prefix)
    cx, cy = EYE_L
    s.path('M238 352 C236 312 262 288 292 288 C324 288 348 310 346 350 Q292 330 238 352Z',
           s.radu([(0, '#ffffff', 1), (0.62, '#ffffff', 0.85), (1, '#ffffff', 0)], cx, cy + 4, 56, 60, soft=True))
    return s


def blush(prefix):
    s = rect_svg('Blush', prefix)
    for x in (262, 438):
        s.ellipse(x, 411, 42, 26, s.radu([(0, '#ffffff', 0.95), (0.55, '#ffffff', 0.6), (1, '#ffffff', 0)], x, 411, 42, 26, soft=True))
        for k in range(3):
            s.path('M%s 404 l-5 12' % f(x - 10 + k * 10), None, '#ffffff', 2.5, 0.8)
    return s


# ---------------- lashes and brows ----------------
def lash_d(bx, by, ang, length, w, curl):
    """One tapered, curling lash from its root (bx, by) at angle ang."""
    a = math.radians(ang)
    dx, dy = math.cos(a), math.sin(a)
    px, py = -dy, dx
    tx, ty = bx + dx * length + px * curl, by + dy * length + py * curl
    mx, my = bx + dx * length * 0.55 + px * curl * 0.15, by + dy * length * 0.55 + py * curl * 0.15
    return 'M%s %s Q%s %s %s %s Q%s %s %s %sZ' % tuple(map(f, (
        bx - px * w, by - py * w, mx - px * w * 0.45, my - py * w * 0.45, tx, ty, mx + px * w * 0.2, my + py * w * 0.2, bx + px * w, by + py * w)))


def lashes(style, kind, prefix):
    """style: dict(count, length, curl, thick, flick, lower, colour, sparkle)."""
    name = 'EyeLashLeft' if kind == 0 else 'EyeLash2Left'
    s = rect_svg(name, prefix)
    cx, cy = EYE_L
    col = style.get('colour', '#2a1620')
    d = liner_d(2, style.get('thick', 1.0))
    n = style['count']
    span = style.get('span', 1.0)
    for i in range(n):
        t = i / max(1, n - 1)
        x = cx + LID_OUT + 2 + (LID_IN - LID_OUT - 10) * t * span
        y = upper_lid(x) - 3
        # outer lashes sweep outward and are the longest, inner ones stand up and are short
        out = -150 + 75 * t
        length = style['length'] * (1.0 - 0.45 * t) * (1.3 if i == 0 and style.get('flick') else 1)
        d += ' ' + lash_d(x, y, out, length, style.get('w', 2.2), style.get('curl', -5))
    s.path(d, col)
    if kind == 1 and style.get('lower'):
        shape = EYE_SHAPES['round']
        d = ''
        m = style['lower']
        for i in range(m):
            t = i / max(1, m - 1)
            x = cx - 24 + 44 * t
            # between the round and the almond lower lids, so they sit close on every eye
            y = lower_lid(x, dict(shape, lower=34)) + 1
            d += ' ' + lash_d(x, y, 120 - 50 * t, style['length'] * 0.32, 1.5, 2)
        s.path(d, col)
    if style.get('sparkle'):
        for i, (x, y) in enumerate(((246, 318), (262, 296), (286, 288))):
            s.path(sparkle_d(x, y, 5 + 2 * (i % 2)), style['sparkle'])
    return s


def brow(colour, prefix, arch=1.0, thick=1.0, lift=0.0):
    """A soft, thin, friendly brow: it rises from the inner end and falls away at the outer end."""
    s = rect_svg('EyeBrowLeft', prefix)
    pts_top, pts_bot = [], []
    n = 10
    for i in range(n + 1):
        t = i / n                       # 0 = outer end (left), 1 = inner end
        x = 254 + 78 * t
        y = 284 - 18 * arch * math.sin(math.pi * (0.25 + 0.65 * t)) - lift * t
        w = thick * (1.5 + 4.2 * math.sin(math.pi * (0.15 + 0.7 * t)))
        pts_top.append((x, y - w / 2))
        pts_bot.append((x, y + w / 2))
    s.path(smooth_d(pts_top + list(reversed(pts_bot)), k=0.4), s.lin([(0, lighten(colour, 0.1)), (1, colour)], 0, 0, 100, 0),
           darken(colour, 0.25), 1)
    return s
