"""Wardrobe and make-up items: dresses, shoes, socks, bags, lipsticks and lash styles."""
import math
import figure as fg
from figure import RECTS, leg_points, FOOT_L, lash_d, lashes as lash_layer
from svgkit import (Svg, mix, lighten, darken, smooth_d, circle_d, ellipse_d, mirror_points, f, heart_d,
                    flower_d, sparkle_d, star_d, rrect_d, poly_d)
from hair import bow, flower

W = 'art/wardrobe/'
M = 'art/makeup/'


def layer(name, prefix):
    x, y, w, h = RECTS[name]
    return Svg(x, y, w, h, prefix)


# ---------------- dresses ----------------
DRESSES = [
    # colour, accent, hem y, skirt half width at hem, sleeves, decoration, tiers
    dict(col='#f7a8c8', acc='#ffffff', hem=1300, half=190, sleeves='puff', deco='sparkle', tiers=0),
    dict(col='#c7a8f0', acc='#f5eaff', hem=1180, half=170, sleeves='strap', deco='none', tiers=3),
    dict(col='#9fe3c8', acc='#ffe9f2', hem=1150, half=165, sleeves='puff', deco='flowers', tiers=0),
    dict(col='#9cc8f5', acc='#fff7d6', hem=1310, half=195, sleeves='off', deco='stars', tiers=0),
    dict(col='#ffc3a0', acc='#fff2e8', hem=1040, half=140, sleeves='puff', deco='dots', tiers=0),
    dict(col='#ffe27a', acc='#ffffff', hem=1120, half=160, sleeves='strap', deco='flowers', tiers=2),
    dict(col='#fbf5ea', acc='#f2c14e', hem=1320, half=200, sleeves='off', deco='gold', tiers=0),
    dict(col='#ff9c94', acc='#fff0ee', hem=1090, half=150, sleeves='strap', deco='hearts', tiers=3),
    dict(col='#b39ddb', acc='#fff6c4', hem=1300, half=185, sleeves='puff', deco='stars', tiers=0),
    dict(col='#e5576f', acc='#ffd9e0', hem=1250, half=180, sleeves='off', deco='sparkle', tiers=0),
]


def skirt_edge(hem, half):
    """Left edge of a skirt from the waist down to the hem."""
    pts_ = []
    for i in range(9):
        t = i / 8.0
        y = 722 + (hem - 722) * t
        # narrow past the hands, then flare
        x = 290 - (350 - half - 290 + 350) * 0 - (290 - (350 - half)) * (t ** 1.15)
        if 800 < y < 900:
            x = max(x, 238 - (y - 800) * 0.1) if x < 238 else x
        pts_.append((x, y))
    return pts_


def hem_points(hem, half, waves=9, amp=10):
    p = []
    for i in range(waves * 2 + 1):
        t = i / (waves * 2.0)
        x = 350 - half + 2 * half * t
        y = hem + (amp if i % 2 else -amp * 0.2) + 10 * math.sin(t * math.pi)
        p.append((x, y))
    return p


def dress(look, prefix):
    s = layer('Dress', prefix)
    col, acc = look['col'], look['acc']
    edge = darken(col, 0.3)
    hem, half = look['hem'], look['half']
    left = skirt_edge(hem, half)
    right = list(reversed(mirror_points(left)))
    hp = hem_points(hem, half)
    skirt = left + hp[1:-1] + right
    # sleeves behind the bodice
    if look['sleeves'] == 'puff':
        for cx in (258, 442):
            s.ellipse(cx, 574, 32, 27, s.rad([(0, lighten(col, 0.55)), (1, col)], 40, 30, 70), edge, 2.5)
            s.path('M%s 590 Q%s 600 %s 590' % (f(cx - 24), f(cx), f(cx + 24)), None, edge, 2, 0.6)
    skirt_fill = s.linu([(0, lighten(col, 0.25)), (0.5, col), (1, darken(col, 0.12))], 0, 722, 0, hem)
    s.path(smooth_d(skirt, k=0.35), skirt_fill, edge, 2.5)
    # folds
    d = ''
    for i in range(1, 8):
        t = i / 8.0
        xb = 350 - half + 2 * half * t
        xt = 300 + 100 * t
        d += 'M%s 740 Q%s %s %s %s ' % (f(xt), f((xt + xb) / 2 + (xb - 350) * 0.1), f((740 + hem) / 2), f(xb), f(hem - 6))
    s.path(d, None, darken(col, 0.18), 3, 0.35)
    # light sheen band on one side
    s.path('M312 740 Q262 %s %s %s L%s %s Q282 %s 326 740Z' % (f((740 + hem) / 2), f(350 - half * 0.6), f(hem - 10), f(350 - half * 0.4), f(hem - 6), f((740 + hem) / 2)),
           '#ffffff', op=0.22)
    for k in range(look['tiers']):
        y = 722 + (hem - 722) * (k + 1) / (look['tiers'] + 1)
        hw = 60 + (half - 60) * ((y - 722) / (hem - 722)) ** 1.1
        tp = hem_points(y, hw, 7, 9)
        s.path(smooth_d(tp, close=False, k=0.4), None, edge, 3, 0.55)
        s.path(smooth_d([(x, yy + 6) for x, yy in tp], close=False, k=0.4), None, lighten(col, 0.6), 4, 0.6)
    # petticoat frill at the hem
    d = ''
    for x, y in hp[::2]:
        d += circle_d(x, y + 4, 12)
    s.path(d, acc, darken(acc, 0.2), 1.5, 0.95)
    # bodice
    bod_l = [(300, 578), (282, 584), (276, 610), (284, 656), (292, 722)]
    bod_r = list(reversed(mirror_points(bod_l)))
    neck = [(400, 578), (378, 574), (362, 588), (350, 596), (338, 588), (322, 574)]
    s.path(smooth_d(bod_l + [(320, 732), (350, 736), (380, 732)] + bod_r + neck[1:], k=0.3),
           s.lin([(0, darken(col, 0.1)), (0.35, lighten(col, 0.3)), (0.6, col), (1, darken(col, 0.12))], 0, 0, 100, 0), edge, 2.5)
    s.path('M318 600 Q350 640 382 600', None, darken(col, 0.2), 2, 0.4)
    if look['sleeves'] == 'strap':
        for x0, x1 in ((304, 300), (396, 400)):
            s.path('M%s 548 Q%s 560 %s 582' % (f(x0), f((x0 + x1) / 2 - 2), f(x1)), None, col, 8)
    if look['sleeves'] == 'off':
        d = ''
        for i in range(13):
            x = 236 + i * 19
            d += circle_d(x, 590 + 6 * math.sin(i * 0.5 * math.pi), 16)
        s.path(d, darken(acc, 0.15), darken(acc, 0.15), 5)
        s.path(d, s.lin([(0, '#ffffff'), (1, acc)]))
    # sash and bow at the waist
    s.path('M290 712 Q350 724 410 712 L412 734 Q350 746 288 734Z', s.lin([(0, lighten(acc, 0.3)), (1, darken(acc, 0.12))]), darken(acc, 0.3), 2)
    bow(s, 350, 724, acc if look['deco'] != 'gold' else '#f2c14e', 0.55)
    deco = look['deco']
    rng = [(0.3, 0.3), (0.7, 0.25), (0.15, 0.6), (0.5, 0.5), (0.85, 0.62), (0.35, 0.8), (0.65, 0.82), (0.5, 0.2), (0.25, 0.45), (0.78, 0.45)]

    def skirt_pt(u, v):
        y = 760 + (hem - 790) * v
        hw = 62 + (half - 62) * ((y - 722) / (hem - 722)) ** 1.1
        return 350 - hw * 0.85 + 2 * hw * 0.85 * u, y

    for u, v in rng:
        x, y = skirt_pt(u, v)
        if deco == 'sparkle':
            s.path(sparkle_d(x, y, 10), '#ffffff', op=0.9)
        elif deco == 'stars':
            s.path(star_d(x, y, 11, 5, 5, round_k=0.2), acc, darken(acc, 0.25), 1.5)
        elif deco == 'dots':
            s.circle(x, y, 8, acc, darken(acc, 0.2), 1.2)
        elif deco == 'hearts':
            s.path(heart_d(x, y, 9), acc, darken(acc, 0.25), 1.5)
        elif deco == 'gold':
            s.path(star_d(x, y, 9, 3.5, 4, round_k=0.1), '#f2c14e', '#b8860b', 1)
    if deco == 'flowers':
        for x, y in hp[2:-1:4]:
            flower(s, x, y - 14, 16, acc, '#ffd35c')
    if deco == 'gold':
        s.path(smooth_d([(x, y - 18) for x, y in hp], close=False), None, '#e0b040', 5, 0.9)
    s.path(sparkle_d(330, 620, 7), '#ffffff', op=0.8)
    return s


# ---------------- shoes ----------------
SHOES = [
    dict(col='#f7a8c8', kind='flat', deco='bow', acc='#ffffff'),
    dict(col='#e5576f', kind='mary', deco='buckle', acc='#ffd35c'),
    dict(col='#bfe6ff', kind='heel', deco='gem', acc='#ffffff', glass=True),
    dict(col='#f2c14e', kind='sandal', deco='gem', acc='#ffffff'),
    dict(col='#c7a8f0', kind='boot', deco='bow', acc='#fff0fa'),
    dict(col='#9fe3c8', kind='heel', deco='bow', acc='#ffffff'),
    dict(col='#ffffff', kind='mary', deco='flower', acc='#f7a8c8'),
    dict(col='#8e6bd6', kind='flat', deco='star', acc='#ffe27a'),
]


def shoe_shape(s, look):
    col, acc = look['col'], look['acc']
    edge = darken(col, 0.35) if col != '#ffffff' else '#c9b8c8'
    op = 0.8 if look.get('glass') else None
    kind = look['kind']
    if kind in ('heel', 'mary', 'flat', 'sandal'):
        if kind == 'heel':
            s.path('M310 1436 L314 1460 L324 1460 L326 1436Z', darken(col, 0.2), edge, 2)
        else:
            s.rect(308, 1446, 20, 12, 3, darken(col, 0.25), edge, 1.5)
    if kind == 'boot':
        s.path('M298 1372 L338 1372 Q340 1410 338 1432 Q340 1452 320 1458 Q298 1456 300 1432 Q296 1410 298 1372Z',
               s.lin([(0, lighten(col, 0.3)), (0.5, col), (1, darken(col, 0.15))], 0, 0, 100, 0), edge, 2.5)
        s.path('M296 1372 Q318 1384 340 1372 L340 1386 Q318 1398 296 1386Z', '#ffffff', '#d8c8e0', 1.5)
        d = ''
        for i in range(6):
            d += circle_d(298 + i * 8.4, 1388, 4.5)
        s.path(d, '#ffffff', '#d8c8e0', 1)
    elif kind == 'sandal':
        s.path('M300 1420 Q300 1450 318 1456 Q336 1450 336 1420 Q318 1430 300 1420Z', s.lin([(0, lighten(col, 0.3)), (1, darken(col, 0.1))]), edge, 2)
        for y in (1398, 1416):
            s.path('M300 %s Q318 %s 336 %s' % (y, y + 8, y), None, col, 6)
            s.path('M300 %s Q318 %s 336 %s' % (y, y + 8, y), None, lighten(col, 0.5), 2)
    else:
        top = 1402 if kind != 'flat' else 1410
        s.path('M300 %d Q297 1440 306 1452 Q318 1461 331 1452 Q339 1440 336 %d Q318 %d 300 %dZ' % (top, top, top + 10, top),
               s.lin([(0, lighten(col, 0.4)), (0.45, col), (1, darken(col, 0.15))], 0, 0, 100, 0), edge, 2.5, op)
        s.path('M306 1430 Q309 1446 316 1450', None, '#ffffff', 3, 0.6)
        if kind == 'mary':
            s.path('M299 1404 Q318 1396 337 1404', None, darken(col, 0.15), 6)
    deco = look['deco']
    cx, cy = 318, 1426
    if deco == 'bow':
        bow(s, cx, cy - 4, acc, 0.3)
    elif deco == 'buckle':
        s.rect(312, 1396, 12, 10, 2, acc, darken(acc, 0.3), 1.5)
    elif deco == 'gem':
        s.path('M318 %s l8 8 l-8 9 l-8 -9Z' % (cy - 12), s.lin([(0, '#ffffff'), (1, '#9fd8ff')]), '#6fa8d8', 1.5)
    elif deco == 'flower':
        flower(s, cx, cy - 6, 11, acc)
    elif deco == 'star':
        s.path(star_d(cx, cy - 4, 9, 4, 5, round_k=0.15), acc, darken(acc, 0.3), 1.2)


def shoe_pair(look, i):
    left = layer('ShoeLeft', 'sl%d' % i)
    shoe_shape(left, look)
    right = layer('ShoeRight', 'sr%d' % i)
    right.begin('translate(700 0) scale(-1 1)')
    shoe_shape(right, look)
    right.end()
    icon = Svg(262, 1364, 176, 100, 'si%d' % i)
    icon.merge(left)
    icon.merge(right)
    return left, right, icon


# ---------------- socks ----------------
SOCKS = [
    dict(top=1330, col='#ffffff', frill=True, stripes=None, dots=None, hearts=None),
    dict(top=1060, col='#f7b8d2', frill=False, stripes=None, dots=None, hearts=None, band='#ffffff'),
    dict(top=1070, col='#ffffff', frill=False, stripes='#8fd6b8', dots=None, hearts=None),
    dict(top=995, col='#fdf7ff', frill=True, stripes=None, dots=None, hearts=None, sheer=True),
    dict(top=1100, col='#d8c4f5', frill=False, stripes=None, dots='#ffffff', hearts=None, band='#b39ddb'),
    dict(top=1310, col='#ffe27a', frill=True, stripes=None, dots=None, hearts='#f56b9a'),
]


def sock_leg(top, pad=2.0):
    outer, inner = leg_points(top, 1385, pad, 12)
    foot = [(302 - pad, 1412), (303 - pad, 1436), (316, 1444), (331 + pad, 1440), (335 + pad, 1420)]
    return outer + foot + inner


def socks(look, prefix):
    s = layer('Socks', prefix)
    col = look['col']
    edge = darken(col, 0.2) if col not in ('#ffffff', '#fdf7ff') else '#d8c6d8'
    for mirror in (False, True):
        def mp(points):
            return mirror_points(points) if mirror else points
        op = 0.6 if look.get('sheer') else None
        s.path(smooth_d(mp(sock_leg(look['top'])), k=0.3), s.lin([(0, darken(col, 0.08)), (0.5, lighten(col, 0.4)), (1, darken(col, 0.1))], 0, 0, 100, 0), edge, 2, op)
        if look['stripes']:
            y = look['top'] + 20
            while y < 1380:
                o, i_ = leg_points(y, min(y + 18, 1385), 2.0, 6)
                s.path(poly_d(mp(o + i_)), look['stripes'])
                y += 40
        if look['dots']:
            for k, y in enumerate(range(look['top'] + 30, 1370, 42)):
                o, i_ = leg_points(y, y + 1, 0, 1)
                xm = (o[0][0] + i_[0][0]) / 2 + (8 if k % 2 else -8)
                p = mp([(xm, y)])[0]
                s.circle(p[0], p[1], 6, look['dots'], op=0.9)
        if look['hearts']:
            p = mp([(318, look['top'] + 40)])[0]
            s.path(heart_d(p[0], p[1], 8), look['hearts'], darken(look['hearts'], 0.25), 1)
        o, i_ = leg_points(look['top'], look['top'] + 14, 3.0, 7)
        band = look.get('band', lighten(col, 0.5))
        s.path(poly_d(mp(o + i_)), band, edge, 1.5)
        if look['frill']:
            x0, x1 = o[0][0] - 2, i_[-1][0] + 2
            d = ''
            for k in range(5):
                x = x0 + (x1 - x0) * k / 4
                p = mp([(x, look['top'] + 2)])[0]
                d += circle_d(p[0], p[1], 7)
            s.path(d, '#ffffff', '#d8c6d8', 1.2)
        if look.get('sheer'):
            d = ''
            for y in range(look['top'] + 40, 1380, 34):
                o, i_ = leg_points(y, y + 1, 0, 1)
                p = mp([((o[0][0] + i_[0][0]) / 2, y)])[0]
                d += flower_d(p[0], p[1], 9, 5, 0, 3.5)
            s.path(d, '#ffffff', op=0.8)
    return s


# ---------------- bags ----------------
BAGS = [
    dict(kind='heart', col='#f56b9a'),
    dict(kind='round', col='#f7a8c8'),
    dict(kind='basket', col='#e0b070'),
    dict(kind='star', col='#ffd35c'),
    dict(kind='crown', col='#b39ddb'),
    dict(kind='shell', col='#ffc3a0'),
    dict(kind='pouch', col='#9cc8f5'),
    dict(kind='quilted', col='#e5576f'),
]


def bag(look, prefix):
    s = layer('Bag', prefix)
    col = look['col']
    edge = darken(col, 0.35)
    kind = look['kind']
    hx, hy = 501, 846
    body_top = 912
    fill = s.rad([(0, lighten(col, 0.5)), (0.6, col), (1, darken(col, 0.15))], 38, 30, 75)
    if kind == 'quilted':
        s.path('M470 %d Q474 850 %d %d Q528 850 532 %d' % (body_top, hx, hy, body_top), None, '#e8c25a', 4)
        for k in range(10):
            t = k / 9
            x = 470 + 62 * t
            y = body_top - 62 * math.sin(t * math.pi) + 4
            s.circle(x, y, 3.5, '#f2d27a', '#b8860b', 1)
    else:
        s.path('M472 %d Q470 846 %d %d Q532 846 530 %d' % (body_top, hx, hy - 4, body_top), None, edge, 9)
        s.path('M472 %d Q470 846 %d %d Q532 846 530 %d' % (body_top, hx, hy - 4, body_top), None, lighten(col, 0.2), 4.5)
    if kind == 'heart':
        s.path(heart_d(501, 962, 62), fill, edge, 3)
        s.path(heart_d(501, 962, 44), None, '#ffffff', 2.5, 0.55)
        s.path(sparkle_d(476, 934, 9), '#ffffff', op=0.9)
    elif kind == 'round':
        s.circle(501, 960, 56, fill, edge, 3)
        s.path('M448 950 Q501 980 554 950', None, edge, 2.5)
        bow(s, 501, 962, '#ffffff', 0.35)
    elif kind == 'basket':
        s.path('M452 924 L550 924 L536 1016 Q501 1026 466 1016Z', s.lin([(0, lighten(col, 0.3)), (1, darken(col, 0.15))]), edge, 3)
        d = ''
        for k in range(1, 6):
            d += 'M%s 926 L%s 1018 ' % (f(452 + k * 16.3), f(466 + k * 11.6))
        for y in (948, 972, 996):
            d += 'M%s %d L%s %d ' % (f(452 + (y - 924) * 0.15), y, f(550 - (y - 924) * 0.15), y)
        s.path(d, None, darken(col, 0.3), 2, 0.6)
        for x, c in ((466, '#f7a8c8'), (494, '#ffe27a'), (522, '#c7a8f0'), (544, '#ffffff')):
            flower(s, x, 920, 16, c)
    elif kind == 'star':
        s.path(star_d(501, 968, 66, 34, 5, round_k=0.18), fill, edge, 3)
        s.path(star_d(501, 968, 46, 24, 5, round_k=0.18), None, '#ffffff', 2.5, 0.5)
        s.circle(488, 946, 6, '#ffffff', op=0.8)
    elif kind == 'crown':
        s.path(rrect_d(454, 920, 94, 88, 18), fill, edge, 3)
        s.path('M478 938 L484 920 L492 932 L501 914 L510 932 L518 920 L524 938Z', '#f2c14e', '#b8860b', 2)
        s.path('M454 966 L548 966', None, edge, 2, 0.5)
        s.circle(501, 966, 7, '#ffffff', '#b8860b', 2)
    elif kind == 'shell':
        s.path('M452 1000 Q450 930 501 916 Q552 930 550 1000 Q501 1020 452 1000Z', fill, edge, 3)
        d = ''
        for k in range(-3, 4):
            d += 'M501 1008 Q%s 960 %s 930 ' % (f(501 + k * 11), f(501 + k * 12))
        s.path(d, None, edge, 2, 0.5)
        s.circle(501, 1006, 8, '#fff8f0', '#d8b8a0', 2)
    elif kind == 'pouch':
        s.path('M470 928 Q446 970 458 1002 Q501 1030 544 1002 Q556 970 532 928 Q501 938 470 928Z', fill, edge, 3)
        s.path('M470 928 Q501 940 532 928', None, '#ffffff', 4)
        d = ''
        for k in range(7):
            d += circle_d(462 + k * 13, 984 + 6 * math.sin(k * 0.9), 5.5)
        s.path(d, '#ffffff', '#c8c0d8', 1.2)
    elif kind == 'quilted':
        s.path(rrect_d(458, 916, 86, 80, 14), fill, edge, 3)
        d = ''
        x0, x1, y0, y1 = 462, 540, 920, 992
        for c in range(-60, 100, 20):
            # lines x - y = c - 460 and x + y = const, clipped to the bag body
            for sgn in (1, -1):
                seg = []
                for y in (y0, y1):
                    x = (x0 + c + (y - y0)) if sgn == 1 else (x1 - c - (y - y0))
                    seg.append((x, y))
                (ax, ay), (bx, by) = seg
                if ax < x0:
                    ay, ax = ay + (x0 - ax) * (by - ay) / (bx - ax), x0
                if ax > x1:
                    ay, ax = ay + (x1 - ax) * (by - ay) / (bx - ax), x1
                if bx > x1:
                    by, bx = ay + (x1 - ax) * (by - ay) / (bx - ax), x1
                if bx < x0:
                    by, bx = ay + (x0 - ax) * (by - ay) / (bx - ax), x0
                if by > ay:
                    d += 'M%s %s L%s %s ' % (f(ax), f(ay), f(bx), f(by))
        s.path(d, None, darken(col, 0.2), 2, 0.5)
        s.rect(488, 944, 26, 18, 5, '#f2c14e', '#b8860b', 2)
    return s


# ---------------- lipsticks ----------------
LIPS = [
    dict(col='#f06292'), dict(col='#ff8a65'), dict(col='#e53950'), dict(col='#a8325e'),
    dict(col='#e8a090'), dict(col='#c38ce0'), dict(col='#ff4f7b', gloss=True), dict(col='#d8917a', sparkle=True),
]


def lipstick(look, prefix):
    s = layer('MouthOpenHappyLipStick', prefix)
    col = look['col']
    s.evenodd(fg.LIP_D + ' ' + fg.MOUTH_D, s.lin([(0, lighten(col, 0.15)), (1, darken(col, 0.12))]), darken(col, 0.3), 1.5)
    s.path('M330 416 Q338 414 344 418', None, '#ffffff', 3, 0.6 if not look.get('gloss') else 0.9)
    s.ellipse(350, 459, 10, 2.5, '#ffffff', op=0.55 if not look.get('gloss') else 0.9)
    if look.get('sparkle'):
        for x, y in ((324, 426), (376, 428), (362, 460)):
            s.path(sparkle_d(x, y, 3.5), '#fff6c4')
    return s


def lipstick_icon(look, prefix):
    s = Svg(0, 0, 100, 150, prefix)
    col = look['col']
    s.path('M36 40 L36 18 Q36 6 50 4 Q64 6 64 22 L64 40Z', s.lin([(0, lighten(col, 0.35)), (0.5, col), (1, darken(col, 0.25))], 0, 0, 100, 0), darken(col, 0.35), 2.5)
    s.path('M42 36 L42 20 Q44 12 50 10', None, '#ffffff', 3, 0.6)
    s.rect(30, 40, 40, 20, 4, s.lin([(0, '#fff0b0'), (0.5, '#f2c14e'), (1, '#b8860b')], 0, 0, 100, 0), '#9a6e10', 2)
    s.rect(26, 60, 48, 80, 10, s.lin([(0, lighten(col, 0.5)), (0.35, '#ffffff'), (0.6, lighten(col, 0.3)), (1, darken(col, 0.1))], 0, 0, 100, 0), darken(col, 0.3), 2.5)
    s.path(heart_d(50, 100, 10), col, darken(col, 0.3), 1.5)
    if look.get('sparkle') or look.get('gloss'):
        s.path(sparkle_d(70, 20, 8), '#ffe27a')
    return s


# ---------------- lashes ----------------
LASHES = [
    (0, dict(count=5, length=14, curl=-4, thick=1.1)),
    (0, dict(count=7, length=20, curl=-7, thick=1.3, sweep=45)),
    (0, dict(count=6, length=18, curl=-5, thick=1.6, flick=True, span=80)),
    (1, dict(count=7, length=18, curl=-6, thick=1.3, lower=5)),
    (1, dict(count=9, length=24, curl=-8, thick=1.8, flick=True, lower=6, w=2.8)),
    (1, dict(count=7, length=20, curl=-6, thick=1.4, lower=4, sparkle='#f2c14e')),
]


def build(write, write_json, ctx):
    dresses = []
    for i, look in enumerate(DRESSES):
        dresses.append(write(W + 'dress_%02d.svg' % i, dress(look, 'dr%d' % i)))
    shoes = []
    for i, look in enumerate(SHOES):
        l, r, icon = shoe_pair(look, i)
        shoes.append((write(W + 'shoes_%02d_left.svg' % i, l), write(W + 'shoes_%02d_right.svg' % i, r),
                      write(W + 'shoes_%02d_icon.svg' % i, icon)))
    sks = [write(W + 'socks_%02d.svg' % i, socks(look, 'so%d' % i)) for i, look in enumerate(SOCKS)]
    bags = [write(W + 'bag_%02d.svg' % i, bag(look, 'bg%d' % i)) for i, look in enumerate(BAGS)]
    lips = [(write(M + 'lipstick_%02d.svg' % i, lipstick(look, 'li%d' % i)),
             write(M + 'lipstick_%02d_icon.svg' % i, lipstick_icon(look, 'lc%d' % i))) for i, look in enumerate(LIPS)]
    lashes = [(t, write(M + 'lashes_%02d.svg' % i, lash_layer(st, t, 'la%d' % i))) for i, (t, st) in enumerate(LASHES)]
    ctx.update(dresses=dresses, shoes=shoes, socks=sks, bags=bags, lips=lips, lashes=lashes)
    ctx.setdefault('sheets', []).extend([
        ('dresses', dresses, 5, 300), ('shoes', [x[2] for x in shoes], 4, 220), ('socks', sks, 6, 220),
        ('bags', bags, 4, 200), ('lips', [x[0] for x in lips] + [x[1] for x in lips], 8, 140),
        ('lashes', [x[1] for x in lashes], 6, 160),
    ])

    def look(i):
        import previews
        pr = ctx['princesses'][i]
        lk = previews.base_look(ctx, i)
        if pr['dress'] >= 0:
            lk['Dress'] = dresses[pr['dress']]
        if pr['shoes'] >= 0:
            lk['ShoeLeft'], lk['ShoeRight'] = shoes[pr['shoes']][0], shoes[pr['shoes']][1]
        if pr['socks'] >= 0:
            lk['Socks'] = sks[pr['socks']]
        if pr['bag'] >= 0:
            lk['Bag'] = bags[pr['bag']]
        t, rel = lashes[pr['lash']]
        for side in ('Left', 'Right'):
            lk[('EyeLash' if t == 0 else 'EyeLash2') + side] = rel
        lk['MouthOpenHappyLipStick'] = lips[i][0]
        lk.update(ctx.get('jewelry_look', {}))
        return lk
    ctx['look'] = look
