"""Hair styles for the front-hair layer.

A style is one closed outline that goes round the face opening, so a single layer
shows hair beside and above the face without covering it; bangs stay above the brows.
"""
import math
from svgkit import Svg, mix, lighten, darken, smooth_d, circle_d, ellipse_d, mirror_points, f, heart_d, flower_d, sparkle_d
import figure as fg
from figure import RECTS

NECK_FACE_L = [(306, 548), (318, 530), (319, 494), (300, 474), (258, 456), (228, 428), (212, 388), (207, 340), (209, 298), (214, 262)]
FACE_SIDE_L = [(212, 388), (207, 340), (209, 298), (214, 262)]


def fringe(kind, n=5, sweep=0.0):
    """Points of the fringe from the left temple to the right temple (temples excluded); the
    hair's outline runs along them, so the fringe is the hair's lower edge over the forehead."""
    L, R = 214, 486
    if kind == 'curtain':      # parted in the middle, the forehead open in a soft arch
        p = [(226, 248), (244, 222), (272, 196), (306, 180), (338, 176), (350, 184)]
        return p + list(reversed(mirror_points(p[:-1])))
    if kind == 'blunt':        # a straight fringe with rounded corners
        return [(222, 254), (240, 258), (280, 258), (320, 258), (350, 258), (380, 258), (420, 258), (460, 258), (478, 254)]
    if kind == 'swept':        # swept to one side, deep over one brow and open over the other
        p = [(224, 258), (252, 262), (286, 256), (318, 242), (352, 224), (388, 208), (424, 200), (456, 204), (476, 226)]
        return p if sweep >= 0 else list(reversed(mirror_points(p)))
    if kind == 'hairline':     # pulled back: a soft hairline with a little peak
        return [(226, 236), (248, 206), (282, 184), (322, 174), (350, 180), (378, 174), (418, 184), (452, 206), (474, 236)]
    # 'locks': soft pointed locks, each curving a little toward its side
    p = []
    w = (R - L) / n
    for i in range(n):
        x0 = L + i * w
        side = -1 if x0 + w / 2 < 350 else 1
        gap_y = 226 + (6 if 0 < i < n - 1 else 14)
        if i > 0:
            p.append((x0, gap_y))
        p.append((x0 + w * (0.5 + 0.15 * side) - 3 * side, 246 - 4 * abs(sweep) * (i % 2)))
        p.append((x0 + w * (0.5 + 0.3 * side), 254))
    return p


def contour(left_outer, left_inner, bang_pts, right_outer=None, right_inner=None):
    right_outer = right_outer or mirror_points(left_outer)
    right_inner = right_inner or mirror_points(left_inner)
    return (left_outer + left_inner + bang_pts + list(reversed(right_inner)) + list(reversed(right_outer))[:-1])


def wavy(points, amp, freq=1.0, start=3):
    out = []
    for i, (x, y) in enumerate(points):
        if i >= start:
            x += amp * math.sin(i * freq * 1.7)
        out.append((x, y))
    return out


def new_hair(prefix):
    x, y, w, h = RECTS['HairFront']
    return Svg(x, y, w, h, prefix)


def paint(s, outline, pal, k=0.45):
    base, light, dark = pal
    d = smooth_d(outline, k=k)
    s.path(d, s.linu([(0, light), (0.25, base), (0.75, base), (1, darken(base, 0.18))], 0, 60, 0, 900), darken(base, 0.42), 3)
    return d


def crown_shine(s, pal, top=100):
    base, light, dark = pal
    s.path('M244 %s Q350 %s 456 %s Q350 %s 244 %sZ' % tuple(map(f, (top + 80, top + 20, top + 80, top + 50, top + 80))), '#ffffff', op=0.35)


def strands(s, pal, bang_pts, top=110):
    base, light, dark = pal
    d = ''
    for i in range(0, len(bang_pts), 2):
        x, y = bang_pts[i]
        d += 'M%s %s Q%s %s %s %s ' % (f(350 + (x - 350) * 0.2), f(top + 10), f(x + (350 - x) * 0.1), f((top + y) / 2), f(x), f(y - 4))
    s.path(d, None, darken(base, 0.3), 2.5, 0.45)


def lock_strands(s, pal, side_pts):
    base = pal[0]
    d = smooth_d(side_pts, close=False)
    s.path(d, None, darken(base, 0.3), 2.5, 0.4)
    s.path(smooth_d(mirror_points(side_pts), close=False), None, darken(base, 0.3), 2.5, 0.4)


def bow(s, cx, cy, col, size=1.0, rot=0):
    s.begin('translate(%s %s) rotate(%s) scale(%s)' % (f(cx), f(cy), f(rot), f(size)))
    edge = darken(col, 0.3)
    s.path('M0 0 C-20 -30 -58 -26 -56 2 C-54 28 -20 26 0 0Z', s.lin([(0, lighten(col, 0.35)), (1, col)]), edge, 2.5)
    s.path('M0 0 C20 -30 58 -26 56 2 C54 28 20 26 0 0Z', s.lin([(0, lighten(col, 0.35)), (1, col)]), edge, 2.5)
    s.path('M-6 6 L-20 40 L-8 36 L-2 46Z M6 6 L20 40 L8 36 L2 46Z', col, edge, 2)
    s.ellipse(0, 0, 11, 13, lighten(col, 0.2), edge, 2.5)
    s.path('M-40 -8 Q-30 -16 -18 -10', None, '#ffffff', 3, 0.6)
    s.end()


def flower(s, cx, cy, r, col, centre='#ffe27a'):
    s.path(flower_d(cx, cy, r, 5, -90), s.rad([(0, lighten(col, 0.6)), (1, col)]), darken(col, 0.25), 2)
    s.circle(cx, cy, r * 0.32, centre, darken(centre, 0.25), 1.5)


# ---------------- the styles ----------------
LONG_OUT = [(350, 92), (290, 96), (232, 118), (190, 160), (166, 222), (156, 300), (150, 380), (147, 460), (148, 540)]
UPDO_OUT = [(350, 104), (290, 108), (236, 128), (200, 170), (184, 232), (180, 300), (186, 360), (194, 394), (205, 398)]
SHOULDER_L = [(262, 546), (284, 548)]


def torso_x(y):
    from svgkit import sample
    return sample([(py, px) for px, py in fg.TORSO_L], y)


def long_left(outer, end_y, amp=0.0, tip=14):
    """The left side of long hair below the crown: down the outer edge to end_y, then back up
    along the arm's outer edge, so the arm in front of it stays uncovered."""
    pts_ = list(outer)
    y = outer[-1][1] + 40
    k = 0
    ox = outer[-1][0]
    while y < end_y:
        pts_.append((ox + amp * math.sin(k * 1.9), y))
        y += 48
        k += 1
    ob, _ = fg.arm_band(min(end_y, fg.HAND_BOTTOM), 4)
    pts_.append((ox + 6, end_y))
    pts_.append(((ox + ob) / 2, end_y + tip))
    y = min(end_y, fg.HAND_BOTTOM - 6)
    while y > 566:
        o, _ = fg.arm_band(y, 4)
        pts_.append((o, y))
        y -= 46
    return pts_ + SHOULDER_L


def inner_fall(end_y, mirror=False, amp=0.0):
    """The hair seen behind the back, between the arm and the body; None when there is no gap."""
    ys = []
    y = 640
    while y < end_y:
        ys.append(y)
        y += 30
    ys.append(end_y)
    left = [(fg.arm_band(y, 4)[1] if fg.arm_band(y, 4) else 232, y) for y in ys]
    right = [(torso_x(y) + 6 + amp * math.sin(y / 40.0), y) for y in reversed(ys)]
    p = [(left[0][0] + 8, 622)] + left + [((left[-1][0] + right[0][0]) / 2, end_y + 10)] + right
    return mirror_points(p) if mirror else p


def paint_falls(s, pal, end_y, amp=0.0):
    base, light, dark = pal
    fill = s.linu([(0, light), (0.25, base), (0.75, base), (1, darken(base, 0.18))], 0, 60, 0, 900)
    d = smooth_d(inner_fall(end_y, False, amp), k=0.4) + smooth_d(inner_fall(end_y, True, amp), k=0.4)
    s.path(d, darken(base, 0.12), darken(base, 0.42), 3)


def face_contour(left_outer, fr):
    """Outer edge on the left, round the neck and the face, the fringe, and back on the right."""
    return contour(left_outer, NECK_FACE_L, fr)


def style_waves(prefix, pal):
    s = new_hair(prefix)
    fr = fringe('locks', 5, 0.6)
    paint_falls(s, pal, 850, 3)
    out = long_left(wavy(LONG_OUT, 8, 1.1, 5), 850, 9)
    paint(s, face_contour(out, fr), pal)
    crown_shine(s, pal, 92)
    strands(s, pal, fr, 96)
    lock_strands(s, pal, [(190, 250), (176, 400), (172, 560), (172, 700), (176, 820)])
    s.path(sparkle_d(206, 200, 10), '#ffffff', op=0.8)
    return s


def style_straight(prefix, pal):
    s = new_hair(prefix)
    out = [(350, 90), (286, 94), (230, 114), (188, 156), (168, 220), (160, 300), (156, 400), (154, 500), (154, 540)]
    fr = fringe('curtain')
    paint_falls(s, pal, 876)
    paint(s, face_contour(long_left(out, 876, 0, 6), fr), pal, 0.35)
    crown_shine(s, pal, 90)
    strands(s, pal, fr, 92)
    lock_strands(s, pal, [(186, 260), (178, 420), (176, 600), (178, 860)])
    s.path(sparkle_d(196, 210, 10), '#ffffff', op=0.8)
    return s


def style_ponytail(prefix, pal):
    s = new_hair(prefix)
    base = pal[0]
    tail = [(440, 130), (520, 118), (566, 170), (582, 260), (588, 360), (578, 470), (562, 560), (540, 640), (512, 700), (522, 620), (528, 520), (530, 420), (520, 320), (498, 240), (466, 190)]
    s.path(smooth_d(tail, k=0.5), s.linu([(0, lighten(base, 0.25)), (1, darken(base, 0.15))], 0, 120, 0, 700), darken(base, 0.42), 3)
    s.path(smooth_d([(530, 170), (560, 280), (556, 440), (530, 600)], close=False), None, darken(base, 0.3), 2.5, 0.45)
    fr = fringe('swept', sweep=1)
    paint(s, contour(UPDO_OUT, FACE_SIDE_L, fr), pal)
    crown_shine(s, pal, 104)
    strands(s, pal, fr, 110)
    s.path(smooth_d([(420, 118), (448, 104), (484, 110), (500, 132), (486, 152), (452, 150), (426, 138)]), s.lin([(0, '#ff9ac0'), (1, '#e0508a')]), '#b83c6e', 2.5)
    s.circle(462, 124, 6, '#ffffff', op=0.7)
    return s


def style_puffs(prefix, pal):
    s = new_hair(prefix)
    base = pal[0]
    for cx in (200, 500):
        pts_ = []
        for i in range(18):
            a = i * 2 * math.pi / 18
            r = 78 + (9 if i % 2 else -3)
            pts_.append((cx + r * math.cos(a), 130 + r * 0.92 * math.sin(a)))
        s.path(smooth_d(pts_, k=0.5), s.radu([(0, lighten(base, 0.3)), (1, base)], cx - 10, 110, 90), darken(base, 0.35), 4)
        d = ''
        for i in range(6):
            a = i * 2 * math.pi / 6 + 0.4
            x, y = cx + 40 * math.cos(a), 130 + 36 * math.sin(a)
            d += 'M%s %s q8 -8 16 0 ' % (f(x - 8), f(y))
        s.path(d, None, lighten(base, 0.35), 2.5, 0.6)
    out = []
    for i in range(0, 11):
        t = i / 10.0 * 1.75
        x = 350 - 168 * math.sin(t) - (5 * math.sin(i * 2.1) if i > 1 else 0)
        y = 270 - 168 * math.cos(t) * (1.0 if t < 1.57 else 0.8)
        out.append((x, y))
    out.append((205, 398))
    fr = fringe('hairline')
    paint(s, contour(out, FACE_SIDE_L, fr), pal, 0.5)
    crown_shine(s, pal, 100)
    d = ''
    for x, y in [(260, 150), (310, 130), (390, 130), (440, 150), (230, 210), (470, 210), (300, 190), (400, 190), (350, 160)]:
        d += 'M%s %s q8 -8 16 0 ' % (f(x - 8), f(y))
    s.path(d, None, lighten(base, 0.3), 2.5, 0.55)
    # baby hairs curling at the temples
    s.path('M232 236 q-8 10 2 16 q8 2 6 -6 M468 236 q8 10 -2 16 q-8 2 -6 -6', None, darken(base, 0.1), 2.5)
    for x, y in [(200, 130), (500, 130)]:
        s.path(heart_d(x, y - 76, 14), '#ffd35c', '#c99a22', 2)
    return s


def style_bob(prefix, pal):
    s = new_hair(prefix)
    out = [(350, 96), (286, 100), (230, 122), (190, 165), (172, 230), (166, 310), (167, 390), (174, 450), (196, 486)]
    inn = [(232, 470), (222, 436)] + FACE_SIDE_L
    fr = fringe('blunt')
    paint(s, contour(out, inn, fr), pal, 0.5)
    crown_shine(s, pal, 96)
    strands(s, pal, fr, 100)
    lock_strands(s, pal, [(190, 220), (182, 330), (186, 430), (200, 476)])
    bow(s, 262, 128, '#7fd0c8', 1.0, -18)
    return s


def style_twintails(prefix, pal):
    s = new_hair(prefix)
    base = pal[0]
    for m in (False, True):
        # the tails hang outside the arms
        tail = [(222, 160), (180, 190), (150, 270), (134, 380), (132, 480), (140, 580), (150, 680), (166, 760), (178, 700),
                (196, 620), (212, 540), (222, 440), (228, 340), (240, 220)]
        tail = [(min(x, fg.arm_band(y, 4)[0]) if fg.arm_band(y, 4) and y > 560 else x, y) for x, y in tail]
        if m:
            tail = mirror_points(tail)
        s.path(smooth_d(tail, k=0.5), s.linu([(0, lighten(base, 0.2)), (1, darken(base, 0.12))], 0, 150, 0, 800), darken(base, 0.4), 3)
        line = [(190, 220), (160, 380), (158, 560), (166, 720)]
        if m:
            line = mirror_points(line)
        s.path(smooth_d(line, close=False), None, darken(base, 0.28), 2.5, 0.45)
    fr = fringe('locks', 7, 0.3)
    paint(s, contour(UPDO_OUT, FACE_SIDE_L, fr), pal)
    crown_shine(s, pal, 104)
    strands(s, pal, fr, 110)
    bow(s, 216, 170, '#ffffff', 0.75, -20)
    bow(s, 484, 170, '#ffffff', 0.75, 20)
    return s


def style_braid(prefix, pal):
    s = new_hair(prefix)
    base = pal[0]
    fr = fringe('swept', sweep=-1)
    # the braid falls over the shoulder onto the chest, inside the arm
    seg = 11
    for i in range(seg):
        t = i / (seg - 1)
        x = 300 + 8 * math.sin(t * 3)
        y = 420 + t * 400
        r = 28 - 9 * t
        rot = 25 if i % 2 else -25
        s.ellipse(x, y, r, r * 0.8 + 6, s.rad([(0, lighten(base, 0.35)), (1, base)], 40, 35, 70), darken(base, 0.4), 2.5, rot=rot)
    s.path('M294 818 Q284 856 278 884 Q300 866 312 888 Q314 852 308 818Z', base, darken(base, 0.4), 2.5)
    s.ellipse(302, 820, 16, 9, '#f7c948', '#b8860b', 2)
    s.path(smooth_d([(226, 300), (250, 360), (290, 400), (310, 420), (282, 430), (240, 400), (214, 340)], k=0.5), base, darken(base, 0.4), 2.5)
    paint(s, contour(UPDO_OUT, FACE_SIDE_L, fr), pal)
    crown_shine(s, pal, 104)
    strands(s, pal, fr, 110)
    flower(s, 226, 250, 22, '#ffb3c7')
    return s


def style_bun(prefix, pal):
    s = new_hair(prefix)
    base = pal[0]
    # the bun sits inside the hair layer's rect (its top at y 30)
    s.circle(350, 92, 56, s.radu([(0, lighten(base, 0.4)), (1, base)], 334, 76, 70), darken(base, 0.4), 3)
    s.path('M308 78 Q350 50 392 78', None, darken(base, 0.28), 3, 0.5)
    s.path('M302 104 Q350 122 398 104', None, darken(base, 0.28), 3, 0.5)
    fr = fringe('hairline')
    paint(s, contour(UPDO_OUT, FACE_SIDE_L, fr), pal)
    crown_shine(s, pal, 104)
    # two curls framing the face
    for m in (False, True):
        c = [(214, 262), (204, 320), (212, 380), (206, 430), (216, 440), (222, 380), (216, 320), (222, 270)]
        s.path(smooth_d(mirror_points(c) if m else c, k=0.5), base, darken(base, 0.4), 2.5)
    for i, (x, y) in enumerate([(302, 62), (402, 64), (406, 112)]):
        s.circle(x, y, 8, s.rad([(0, '#ffffff'), (1, '#e8dcef')], 35, 35, 60), '#b9a6c9', 1.5)
    flower(s, 298, 112, 24, '#fff0a8', '#f5a3bd')
    return s


HAIR_STYLES = [
    # file stem, builder, palette (base, light, dark)
    ('hair_00', style_waves, ('#f2c15a', '#fde7a6', '#b98a2e')),
    ('hair_01', style_ponytail, ('#8a4b2c', '#b6744d', '#5a2c18')),
    ('hair_02', style_puffs, ('#3a2a2e', '#6a5458', '#1e1416')),
    ('hair_03', style_bob, ('#b5532e', '#dc8658', '#7e3318')),
    ('hair_04', style_straight, ('#e6e2ee', '#ffffff', '#aaa3bb')),
    ('hair_05', style_twintails, ('#f59ac0', '#ffd0e3', '#c0628a')),
    ('hair_06', style_braid, ('#5e3b2a', '#8e6450', '#3a2418')),
    ('hair_07', style_bun, ('#b9a0e6', '#e3d6fb', '#8468b8')),
]
