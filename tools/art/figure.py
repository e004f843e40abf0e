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
    # base, light, shade, line
    dict(base='#fad8c4', light='#fff0e6', shade='#eab39b', line='#c98a76', lip='#f2a0a8'),
    dict(base='#eec29e', light='#fadcc3', shade='#d49b76', line='#b07656', lip='#e4908e'),
    dict(base='#a86b4a', light='#c48866', shade='#87512f', line='#5e3522', lip='#b8606a'),
    dict(base='#d9a47d', light='#ecc19f', shade='#bd855f', line='#925b3c', lip='#dc8686'),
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


def head(sk, prefix):
    s = rect_svg('Head', prefix)
    for ex, flip in ((201, 1), (499, -1)):
        s.ellipse(ex, 338, 19, 28, s.radu([(0, sk['light']), (1, sk['shade'])], ex + 4 * flip, 335, 22, 30), sk['line'], 2.5, 0.9)
        s.path('M%s 322 Q%s 336 %s 354' % (f(ex + 6 * flip), f(ex - 4 * flip), f(ex + 4 * flip)), None, sk['shade'], 4)
    s.path(FACE_D, s.radu([(0, sk['light']), (0.55, sk['base']), (1, sk['shade'])], 350, 300, 175, 205), sk['line'], 3)
    # soft shine on the forehead and cheeks
    s.ellipse(350, 215, 90, 40, s.rad([(0, '#ffffff', 0.35), (1, '#ffffff', 0)]))
    # nose
    s.path('M343 397 Q350 403 357 397', None, sk['line'], 3, 0.6)
    s.ellipse(352, 388, 4, 3, '#ffffff', op=0.4)
    mouth(s, sk)
    return s


def mouth(s, sk):
    s.evenodd(LIP_D + ' ' + MOUTH_D, sk['lip'], op=0.55)
    s.path(MOUTH_D, s.lin([(0, '#7a2438'), (1, '#a83a52')]), darken(sk['lip'], 0.45), 2)
    s.path('M331 427 Q350 432 369 427 L367 433 Q350 437 333 433Z', '#ffffff')
    s.ellipse(350, 448, 13, 6, '#f27d8e')


def mouth_only(sk, prefix):
    s = rect_svg('MouthHolder', prefix)
    mouth(s, sk)
    return s


def neck(sk, prefix):
    s = rect_svg('Neck', prefix)
    s.path('M322 436 L378 436 L380 528 Q392 546 400 562 L300 562 Q308 546 320 528Z',
           s.lin([(0, sk['shade']), (0.35, sk['base']), (1, sk['base'])]), sk['line'], 2.5)
    s.ellipse(350, 462, 30, 16, sk['shade'], op=0.7)
    return s


# ---------------- body ----------------
ARM_L = [(262, 550), (243, 566), (233, 602), (225, 652), (215, 702), (204, 762), (194, 822), (218, 826),
         (229, 764), (241, 708), (253, 654), (268, 606), (282, 574)]
HAND_L = [(188, 816), (220, 818), (224, 842), (216, 866), (199, 876), (183, 867), (177, 846), (181, 828)]
TORSO_L = [(322, 526), (292, 542), (268, 556), (270, 600), (284, 652), (292, 722), (284, 792), (300, 834)]


def torso_points():
    left = TORSO_L
    right = list(reversed(mirror_points(left)))
    return left + [(350, 840)] + right


def body(sk, slip, prefix):
    s = rect_svg('Body', prefix)
    for pts_ in (ARM_L, mirror_points(ARM_L)):
        xs = [p[0] for p in pts_]
        s.path(smooth_d(pts_), s.lin([(0, sk['shade']), (0.4, sk['base']), (1, sk['light'])], 0, 0, 100, 0), sk['line'], 2.5)
    for hp in (HAND_L, mirror_points(HAND_L)):
        s.path(smooth_d(hp), s.rad([(0, sk['light']), (1, sk['base'])], 45, 35, 70), sk['line'], 2.5)
    s.path('M205 842 Q211 852 207 862', None, sk['line'], 2, 0.6)
    s.path('M495 842 Q489 852 493 862', None, sk['line'], 2, 0.6)
    s.path(smooth_d(torso_points()), s.lin([(0, sk['shade']), (0.3, sk['base']), (0.5, sk['light']), (0.7, sk['base']), (1, sk['shade'])], 0, 0, 100, 0), sk['line'], 2.5)
    # collarbones
    s.path('M312 556 Q330 562 342 558', None, sk['shade'], 3, 0.8)
    s.path('M388 556 Q370 562 358 558', None, sk['shade'], 3, 0.8)
    chemise(s, slip)
    return s


def chemise(s, col):
    edge = darken(col, 0.18)
    left = [(284, 582), (286, 650), (293, 722), (282, 800), (270, 852)]
    right = list(reversed(mirror_points(left)))
    top = [(300, 590), (325, 600), (350, 596), (375, 600), (400, 590)]
    pts_ = left + [(300, 862), (350, 866), (400, 862)] + right + list(reversed(top))
    s.path(smooth_d(pts_, k=0.4), s.lin([(0, lighten(col, 0.5)), (0.5, col), (1, darken(col, 0.06))], 0, 0, 100, 0), edge, 2.5)
    # straps
    for x0, x1 in ((296, 306), (404, 394)):
        s.path('M%s 548 Q%s 570 %s 594' % (x0, (x0 + x1) / 2, x1), None, edge, 5)
    # scalloped lace hem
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
def sclera_d(cx, cy):
    return ('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ' % tuple(map(f, (
        cx - 34, cy + 4, cx - 34, cy - 30, cx - 16, cy - 40, cx, cy - 40,
        cx + 18, cy - 40, cx + 34, cy - 28, cx + 34, cy + 2,
        cx + 34, cy + 30, cx + 18, cy + 42, cx, cy + 42,
        cx - 18, cy + 42, cx - 34, cy + 30, cx - 34, cy + 4))))


def liner_d(cx, cy, thick=1.0):
    t = 7 * thick
    return ('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ' % tuple(map(f, (
        cx - 41, cy + 2, cx - 39, cy - 34 - t / 2, cx - 14, cy - 39 - t, cx + 2, cy - 38 - t,
        cx + 22, cy - 37 - t, cx + 36, cy - 28 - t / 2, cx + 36, cy - 4,
        cx + 31, cy - 26, cx + 18, cy - 38, cx + 1, cy - 38,
        cx - 16, cy - 38, cx - 32, cy - 26, cx - 35, cy + 5))))


def eye(iris, prefix):
    s = rect_svg('EyeOutlineLeft', prefix)
    cx, cy = EYE_L
    s.path(sclera_d(cx, cy), s.lin([(0, '#dcdcec'), (0.35, '#ffffff'), (1, '#ffffff')]), '#5a3a44', 1.5)
    ix, iy = cx + 1, cy + 5
    s.circle(ix, iy, 27, s.radu([(0, lighten(iris, 0.55)), (0.5, iris), (0.85, darken(iris, 0.3)), (1, darken(iris, 0.55))], ix, iy + 10, 34), darken(iris, 0.6), 2)
    s.path('M%s %s A27 27 0 0 1 %s %s Q%s %s %s %sZ' % tuple(map(f, (ix - 26, iy - 6, ix + 26, iy - 6, ix, iy - 16, ix - 26, iy - 6))), darken(iris, 0.5), op=0.55)
    s.ellipse(ix, iy + 1, 11, 13, darken(iris, 0.75))
    s.ellipse(ix, iy + 17, 14, 6, lighten(iris, 0.6), op=0.6)
    s.ellipse(cx - 9, cy - 7, 9, 10, '#ffffff')
    s.circle(cx + 12, cy + 16, 4.5, '#ffffff', op=0.95)
    s.path(sparkle_d(cx + 14, cy - 12, 6), '#ffffff', op=0.9)
    s.path(liner_d(cx, cy), '#3a2230')
    s.path('M%s %s Q%s %s %s %s' % tuple(map(f, (cx - 27, cy + 31, cx, cy + 47, cx + 24, cy + 33))), None, '#5a3a44', 2.2, 0.45)
    return s


def eye_shadow(prefix):
    s = rect_svg('EyeShadowLeft', prefix)
    cx, cy = EYE_L
    s.path('M238 352 C236 312 262 288 292 288 C324 288 348 310 346 350 Q292 330 238 352Z',
           s.radu([(0, '#ffffff', 1), (0.62, '#ffffff', 0.85), (1, '#ffffff', 0)], cx, cy + 4, 56, 60))
    return s


def blush(prefix):
    s = rect_svg('Blush', prefix)
    for x in (262, 438):
        s.ellipse(x, 411, 42, 26, s.radu([(0, '#ffffff', 0.95), (0.55, '#ffffff', 0.6), (1, '#ffffff', 0)], x, 411, 42, 26))
        for k in range(3):
            s.path('M%s 404 l-5 12' % f(x - 10 + k * 10), None, '#ffffff', 2.5, 0.8)
    return s


# ---------------- lashes and brows ----------------
def lash_d(bx, by, ang, length, w, curl):
    a = math.radians(ang)
    dx, dy = math.cos(a), math.sin(a)
    px, py = -dy, dx
    tx, ty = bx + dx * length + px * curl, by + dy * length + py * curl
    mx, my = bx + dx * length * 0.55 + px * curl * 0.2, by + dy * length * 0.55 + py * curl * 0.2
    return 'M%s %s Q%s %s %s %s Q%s %s %s %sZ' % tuple(map(f, (
        bx - px * w, by - py * w, mx - px * w * 0.5, my - py * w * 0.5, tx, ty, mx + px * w * 0.3, my + py * w * 0.3, bx + px * w, by + py * w)))


def lid_point(deg, cx, cy, rx=38, ry=45, dy=2):
    a = math.radians(deg)
    return cx + rx * math.cos(a), cy + dy + ry * math.sin(a)


def lashes(style, kind, prefix):
    """style: dict(count, length, curl, thick, flick, lower, colour, sparkle)."""
    name = 'EyeLashLeft' if kind == 0 else 'EyeLash2Left'
    s = rect_svg(name, prefix)
    cx, cy = EYE_L
    col = style.get('colour', '#2a1620')
    d = liner_d(cx, cy, style.get('thick', 1.2))
    n = style['count']
    for i in range(n):
        t = i / max(1, n - 1)
        deg = 188 + t * (style.get('span', 95))
        bx, by = lid_point(deg, cx, cy)
        out = deg - 90 - (1 - t) * style.get('sweep', 35)
        length = style['length'] * (0.55 + 0.45 * (1 - t) ** 0.7) * (1.35 if i == 0 and style.get('flick') else 1)
        d += ' ' + lash_d(bx, by, out, length, style.get('w', 2.4), style.get('curl', -5))
    s.path(d, col)
    if kind == 1 and style.get('lower'):
        d = ''
        m = style['lower']
        for i in range(m):
            t = i / max(1, m - 1)
            deg = 160 - t * 105
            bx, by = lid_point(deg, cx, cy, 30, 40, 4)
            d += ' ' + lash_d(bx, by, deg + 8, style['length'] * 0.42, 1.6, 2)
        s.path(d, col)
        s.path('M%s %s Q%s %s %s %s' % tuple(map(f, (cx - 27, cy + 31, cx, cy + 47, cx + 24, cy + 33))), None, col, 2.6)
    if style.get('sparkle'):
        for i, deg in enumerate((200, 235, 262)):
            x, y = lid_point(deg, cx, cy, 52, 58)
            s.path(sparkle_d(x, y, 5 + 2 * (i % 2)), style['sparkle'])
    return s


def brow(colour, prefix, arch=1.0, thick=1.0):
    s = rect_svg('EyeBrowLeft', prefix)
    t = thick * 0.6
    d = ('M252 %s C262 %s 284 %s 300 %s C316 %s 328 %s 334 %s C332 %s 326 %s 320 %s '
         'C306 %s 290 %s 276 %s C266 %s 258 %s 252 %sZ') % tuple(map(f, (
             282, 272 - 6 * arch, 264 - 6 * arch, 264 - 4 * arch, 266 - 2 * arch, 272, 280,
             280 + 8 * t, 284 + 8 * t, 283 + 7 * t,
             276 + 6 * t, 274 + 5 * t, 277 + 4 * t, 280 + 3 * t, 282 + 2 * t, 282)))
    s.path(d, s.lin([(0, darken(colour, 0.25)), (1, colour)], 100, 0, 0, 0), darken(colour, 0.35), 1.2)
    return s
