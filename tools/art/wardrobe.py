"""Wardrobe and make-up items: dresses, shoes, socks, bags, lipsticks and lash styles."""
import math
import figure as fg
from figure import RECTS, leg_points, FOOT_L, lash_d, lashes as lash_layer
from svgkit import (Svg, mix, lighten, darken, smooth_d, circle_d, ellipse_d, mirror_points, f, heart_d,
                    flower_d, sparkle_d, star_d, rrect_d, poly_d, sample)
from hair import bow, flower

W = 'art/wardrobe/'
M = 'art/makeup/'


def layer(name, prefix):
    x, y, w, h = RECTS[name]
    return Svg(x, y, w, h, prefix)


# ---------------- dresses ----------------
# Ten silhouettes. A skirt is its left edge as (y, half width) keys from the waist to the hem,
# mirrored. Long skirts keep inside the arms down to the hands (y 884) and flare below them;
# where a skirt still reaches under an arm (the tutu) it is cut round the arm and the hand, so
# the arms always show in front of the dress.
DRESSES = [
    dict(name='ball gown', col='#f7a8c8', acc='#ffffff', waist=722, neck='sweetheart', sleeves='puff',
         skirt=[(722, 58), (790, 96), (884, 116), (980, 176), (1120, 198), (1320, 206)], hem='ruffle', deco='sparkle'),
    dict(name='tiered', col='#c7a8f0', acc='#f5eaff', waist=722, neck='straps', sleeves='none',
         skirt=[(722, 58), (1180, 172)], hem='scallop', tiers=[(900, 1010, 120), (1010, 1100, 148)], deco='none'),
    dict(name='mermaid', col='#6fd0c4', acc='#e4fff8', waist=722, neck='halter', sleeves='none',
         skirt=[(722, 60), (800, 68), (940, 58), (1060, 62), (1180, 118), (1320, 196)], hem='fins', deco='scales'),
    dict(name='party', col='#ff7fae', acc='#ffe1ef', waist=722, neck='straps', sleeves='none',
         skirt=[(722, 58), (752, 124), (860, 160), (1000, 166)], hem='tulle', layers=2, deco='dots'),
    dict(name='empire', col='#9cc8f5', acc='#fff7d6', waist=640, neck='square', sleeves='cap',
         skirt=[(640, 56), (722, 70), (1000, 122), (1300, 158)], hem='straight', deco='stars'),
    dict(name='off shoulder', col='#ffd866', acc='#ffffff', waist=722, neck='off', sleeves='off',
         skirt=[(722, 58), (884, 114), (1010, 152), (1250, 184)], hem='scallop', deco='flowers'),
    dict(name='puffed sleeves', col='#fbf3e6', acc='#f2c14e', waist=722, neck='round', sleeves='leg',
         skirt=[(722, 58), (800, 100), (884, 116), (1000, 162), (1120, 172)], hem='ruffle', deco='gold'),
    dict(name='cape', col='#ff9c94', acc='#fff0ee', waist=722, neck='sweetheart', sleeves='none', cape='#7a5ad8',
         skirt=[(722, 58), (1280, 176)], hem='straight', deco='hearts'),
    dict(name='high-low', col='#ffb27a', acc='#fff2e8', waist=722, neck='straps', sleeves='none',
         skirt=[(722, 58), (800, 100), (884, 116), (1060, 152)], back=[(722, 58), (884, 116), (1000, 164), (1320, 198)], hem='scallop', deco='bow'),
    dict(name='snow queen', col='#bfe6ff', acc='#ffffff', waist=722, neck='round', sleeves='long',
         skirt=[(722, 58), (1000, 150), (1320, 198)], hem='points', deco='snow'),
]


def half_at(keys, y):
    return sample(keys, y)


def cut_left(edge):
    """The left edge of a skirt (top to bottom), cut round the left arm and hand."""
    out = []
    n = len(edge)
    i = 0

    def skirt_x(y):
        for (x0, y0), (x1, y1) in zip(edge, edge[1:]):
            if y0 <= y <= y1:
                return x0 + (x1 - x0) * (y - y0) / max(1e-6, y1 - y0)
        return edge[-1][0]

    while i < n:
        x, y = edge[i]
        band = fg.arm_band(y, 2)
        if band and x < band[1]:
            yy = y
            while yy < fg.HAND_BOTTOM:
                out.append((fg.arm_band(yy, 2)[1], yy))
                yy += 14
            yb = fg.HAND_BOTTOM + 3
            ob, ib = fg.arm_band(fg.HAND_BOTTOM, 2)
            out.append((ib, yb))
            xb = skirt_x(yb)
            if xb < ob:
                out.append((ob, yb))
                yy = fg.HAND_BOTTOM
                while yy > y and fg.arm_band(yy, 2)[0] > skirt_x(yy):
                    out.append((fg.arm_band(yy, 2)[0], yy))
                    yy -= 14
                out.append((skirt_x(yy), yy))
                j = next(k for k in range(n) if edge[k][1] > yy)
                while j < n and edge[j][1] <= fg.HAND_BOTTOM:
                    out.append(edge[j])
                    j += 1
                i = j
            else:
                out.append((xb, yb))
                i = next((k for k in range(n) if edge[k][1] > yb), n)
            continue
        out.append((x, y))
        i += 1
    return out


def skirt_outline(keys, hem_kind, step=20):
    top, hem = keys[0][0], keys[-1][0]
    ys = []
    y = top
    while y < hem:
        ys.append(y)
        y += step
    ys.append(hem)
    left = cut_left([(350 - half_at(keys, y), y) for y in ys])
    half = keys[-1][1]
    return left, hem_points(hem, half, hem_kind), list(reversed(mirror_points(left)))


def hem_points(hem, half, kind, waves=8):
    p = []
    if kind == 'straight':
        for i in range(7):
            t = i / 6
            p.append((350 - half + 2 * half * t, hem + 8 * math.sin(t * math.pi)))
        return p
    amp = dict(scallop=12, ruffle=10, tulle=16, points=22, fins=26).get(kind, 10)
    n = waves * 2
    for i in range(n + 1):
        t = i / n
        x = 350 - half + 2 * half * t
        if kind == 'points':
            y = hem + (amp if i % 2 else -4)
        elif kind == 'fins':
            y = hem + (amp * 0.8 if i % 2 else -amp * 0.3) + 6 * math.sin(t * math.pi)
        else:
            y = hem + (amp if i % 2 else -amp * 0.2) + 8 * math.sin(t * math.pi)
        p.append((x, y))
    return p


def draw_skirt(s, keys, look, col, hem_kind, edge_col):
    left, hp, right = skirt_outline(keys, hem_kind)
    hem = keys[-1][0]
    fill = s.linu([(0, lighten(col, 0.3)), (0.5, col), (1, darken(col, 0.12))], 0, keys[0][0], 0, hem)
    d = poly_d(left + hp[1:-1] + right) if hem_kind in ('points', 'tulle', 'fins') else smooth_d(left + hp[1:-1] + right, k=0.3)
    s.path(d, fill, edge_col, 2.5)
    return hp


def safe(x, y, pad=8):
    """A point on the skirt that no arm covers."""
    for xx in (x, 700 - x):
        b = fg.arm_band(y, pad)
        if b and b[0] <= xx <= b[1]:
            return False
    return True


def bodice(s, look, col, edge):
    w = look['waist']
    neck = look['neck']
    top = {'sweetheart': 592, 'straps': 596, 'square': 590, 'halter': 580, 'off': 598, 'round': 566}[neck]
    left = [(284, top), (285, (top + w) / 2), (292, w)]
    if w < 700:
        left = [(284, top), (290, w)]
    right = list(reversed(mirror_points(left)))
    if neck == 'sweetheart':
        nl = [(300, top - 8), (326, top - 6), (350, top + 12), (374, top - 6), (400, top - 8)]
    elif neck == 'square':
        nl = [(300, top), (310, top + 14), (390, top + 14), (400, top)]
    elif neck == 'halter':
        nl = [(300, top + 16), (330, 560), (350, top + 24), (370, 560), (400, top + 16)]
    elif neck == 'round':
        nl = [(300, top), (326, top + 14), (350, top + 18), (374, top + 14), (400, top)]
    else:
        nl = [(300, top), (350, top + 6), (400, top)]
    pts_ = left + [(350, w + 6)] + right + list(reversed(nl))
    s.path(smooth_d(pts_, k=0.3), s.lin([(0, darken(col, 0.1)), (0.35, lighten(col, 0.3)), (0.6, col), (1, darken(col, 0.12))], 0, 0, 100, 0), edge, 2.5)
    s.path('M318 %s Q350 %s 382 %s' % (f(w - 90), f(w - 60), f(w - 90)), None, darken(col, 0.2), 2, 0.35)
    if neck == 'straps':
        for x0, x1 in ((304, 300), (396, 400)):
            s.path('M%s 548 Q%s 570 %s %s' % (f(x0), f((x0 + x1) / 2 - 2), f(x1), f(top + 4)), None, edge, 8)
            s.path('M%s 548 Q%s 570 %s %s' % (f(x0), f((x0 + x1) / 2 - 2), f(x1), f(top + 4)), None, col, 4)
    if neck == 'halter':
        s.path('M330 560 Q350 540 370 560', None, col, 9)


def sleeves(s, look, col, edge):
    kind = look['sleeves']
    for m in (False, True):
        mp = mirror_points if m else (lambda p: p)
        if kind == 'puff':
            c = mp([(258, 576)])[0]
            s.ellipse(c[0], c[1], 34, 28, s.rad([(0, lighten(col, 0.55)), (1, col)], 40, 30, 70), edge, 2.5)
            a, b = mp([(236, 592), (280, 592)])
            s.path('M%s %s Q%s %s %s %s' % (f(a[0]), f(a[1]), f(c[0]), f(c[1] + 26), f(b[0]), f(b[1])), None, edge, 2, 0.6)
        elif kind == 'cap':
            p = mp([(286, 556), (262, 552), (242, 566), (238, 592), (266, 590), (288, 598)])
            s.path(smooth_d(p, k=0.4), s.rad([(0, lighten(col, 0.5)), (1, col)], 40, 30, 70), edge, 2.5)
        elif kind == 'leg':
            p = mp([(288, 556), (258, 546), (228, 566), (218, 620), (226, 668), (240, 690), (262, 676), (276, 630), (290, 596)])
            s.path(smooth_d(p, k=0.45), s.rad([(0, lighten(col, 0.55)), (1, darken(col, 0.06))], 40, 30, 70), edge, 2.5)
            q = mp([(228, 686), (262, 682)])
            s.path('M%s %s L%s %s' % (f(q[0][0]), f(q[0][1]), f(q[1][0]), f(q[1][1])), None, look['acc'], 6)
        elif kind == 'long':
            ys = [560, 620, 680, 740, 800, 824]
            outer = [(fg.arm_at(y)[0] - fg.arm_at(y)[1] - 2, y) for y in ys]
            inner = [(fg.arm_at(y)[0] + fg.arm_at(y)[1] + 2, y) for y in reversed(ys)]
            p = mp([(272, 544)] + outer + [(fg.arm_at(840)[0] - 16, 840), (fg.arm_at(840)[0] + 16, 836)] + inner + [(292, 566)])
            s.path(smooth_d(p, k=0.35), s.lin([(0, lighten(col, 0.5)), (1, col)], 0, 0, 100, 0), edge, 2.5, 0.85)
            cuff = mp([(fg.arm_at(830)[0] - 17, 834), (fg.arm_at(830)[0] + 17, 830)])
            s.path('M%s %s L%s %s' % (f(cuff[0][0]), f(cuff[0][1]), f(cuff[1][0]), f(cuff[1][1])), None, '#ffffff', 6)
    if kind == 'off':
        d = ''
        for i in range(13):
            x = 236 + i * 19
            d += circle_d(x, 592 + 6 * math.sin(i * 0.5 * math.pi), 16)
        s.path(d, darken(look['acc'], 0.15), darken(look['acc'], 0.15), 5)
        s.path(d, s.lin([(0, '#ffffff'), (1, look['acc'])]))


def cape(s, look):
    col = look['cape']
    edge = darken(col, 0.35)
    lining = lighten(col, 0.55)
    for m in (False, True):
        mp = mirror_points if m else (lambda p: p)
        # the cape falls behind the arms: seen outside them, with its lining inside
        pts_ = [(262, 548), (232, 560)]
        y = 600
        while y < 1300:
            pts_.append((150 + 24 * (1 - (y - 600) / 700.0) + 4 * math.sin(y / 60.0), y))
            y += 70
        pts_ += [(164, 1312), (196, 1300)]
        y = 1240
        while y > 566:
            b = fg.arm_band(y, 4)
            x = b[0] if b else 240
            pts_.append((min(x, 240 - (y - 900) * 0.1 if y > 900 else x), y))
            y -= 60
        s.path(smooth_d(mp(pts_), k=0.35), s.linu([(0, lighten(col, 0.2)), (1, darken(col, 0.15))], 0, 560, 0, 1300), edge, 2.5)
    collar = [(262, 548), (300, 570), (350, 580), (400, 570), (438, 548), (430, 590), (350, 606), (270, 590)]
    s.path(smooth_d(collar, k=0.4), lining, edge, 2.5)
    s.circle(350, 598, 10, '#f2c14e', '#b8860b', 2)


def dress(look, prefix):
    s = layer('Dress', prefix)
    col, acc = look['col'], look['acc']
    edge = darken(col, 0.3)
    if look.get('cape'):
        cape(s, look)
    if look.get('back'):
        draw_skirt(s, look['back'], look, darken(col, 0.22), 'scallop', edge)
    hp = draw_skirt(s, look['skirt'], look, col, look['hem'], edge)
    hem = look['skirt'][-1][0]
    half = look['skirt'][-1][1]
    top = look['skirt'][0][0]
    # folds follow the skirt's flare and stay clear of the arms
    d = ''
    for i in range(1, 8):
        u = -0.9 + 1.8 * i / 8.0
        y0 = top + 18 if abs(u) < 0.5 else max(top + 18, 896)
        pts_ = [(350 + u * half_at(look['skirt'], y) * 0.95, y) for y in (y0, (2 * y0 + hem) / 3, (y0 + 2 * hem) / 3, hem - 8)]
        d += smooth_d(pts_, close=False) + ' '
    s.path(d, None, darken(col, 0.2), 3, 0.3)
    for k in range(look.get('layers', 0)):
        keys = [(y, w * (0.92 - 0.1 * k)) for y, w in look['skirt']]
        keys[-1] = (hem - 40 - 40 * k, keys[-1][1])
        draw_skirt(s, keys, look, lighten(col, 0.2 + 0.15 * k), look['hem'], edge)
    for y0, y1, w in look.get('tiers', []):
        keys = [(top, 58), (y0, half_at(look['skirt'], y0) - 2), (y1, w + 10)]
        # a tier is a ruffle band: its lower edge is scalloped
        tp = hem_points(y1, half_at(look['skirt'], y1), 'scallop', 7)
        s.path(smooth_d(tp, close=False, k=0.4), None, edge, 3, 0.6)
        s.path(smooth_d([(x, yy + 7) for x, yy in tp], close=False, k=0.4), None, lighten(col, 0.6), 4, 0.7)
    if look['hem'] in ('ruffle', 'scallop'):
        d = ''
        for x, y in hp[::2]:
            d += circle_d(x, y + 2, 11)
        s.path(d, lighten(acc, 0.2), darken(acc, 0.22), 1.5)
    elif look['hem'] == 'tulle':
        s.path(poly_d([(x, y + 8) for x, y in hp], close=False), None, '#ffffff', 3, 0.6)
    bodice(s, look, col, edge)
    sleeves(s, look, col, edge)
    w = look['waist']
    s.path('M290 %s Q350 %s 410 %s L412 %s Q350 %s 288 %sZ' % (f(w - 10), f(w + 2), f(w - 10), f(w + 12), f(w + 24), f(w + 12)),
           s.lin([(0, lighten(acc, 0.3)), (1, darken(acc, 0.12))]), darken(acc, 0.3), 2)
    bow(s, 350 if look['deco'] != 'bow' else 396, w + 2, acc if look['deco'] != 'gold' else '#f2c14e', 0.55 if look['deco'] != 'bow' else 0.8)
    deco = look['deco']
    spots = [(0.3, 0.3), (0.7, 0.25), (0.15, 0.6), (0.5, 0.5), (0.85, 0.62), (0.35, 0.8), (0.65, 0.82), (0.5, 0.2), (0.25, 0.45), (0.78, 0.45)]
    d = ''
    for u, v in spots:
        y = top + 40 + (hem - top - 70) * v
        hw = half_at(look['skirt'], y) * 0.82
        x = 350 - hw + 2 * hw * u
        if not safe(x, y):
            continue
        if deco == 'sparkle':
            d += sparkle_d(x, y, 10)
        elif deco == 'stars':
            d += star_d(x, y, 11, 5, 5, round_k=0.2)
        elif deco == 'dots':
            d += circle_d(x, y, 7)
        elif deco == 'hearts':
            d += heart_d(x, y, 9)
        elif deco == 'gold':
            d += star_d(x, y, 9, 3.5, 4, round_k=0.1)
        elif deco == 'snow':
            d += flower_d(x, y, 12, 6, 0, 3.5)
    if d:
        fill = dict(sparkle='#ffffff', stars=acc, dots='#ffffff', hearts='#ffffff', gold='#f2c14e', snow='#ffffff')[deco]
        s.path(d, fill, None if deco in ('sparkle', 'dots', 'snow') else darken(fill, 0.25), 1.2, 0.9)
    if deco == 'scales':
        d = ''
        for row in range(7):
            y = 960 + row * 46
            hw = half_at(look['skirt'], y) * 0.8
            k = int(hw / 18)
            for j in range(-k, k + 1):
                x = 350 + j * 18 + (9 if row % 2 else 0)
                d += 'M%s %s q9 12 18 0 ' % (f(x - 9), f(y))
        s.path(d, None, lighten(col, 0.55), 2.5, 0.8)
    if deco == 'flowers':
        for x, y in hp[2:-1:4]:
            flower(s, x, y - 16, 16, acc, '#ffd35c')
    if deco == 'gold':
        s.path(smooth_d([(x, y - 18) for x, y in hp], close=False), None, '#e0b040', 5, 0.9)
    if deco == 'snow':
        s.path(poly_d([(x, y - 14) for x, y in hp], close=False), None, '#ffffff', 5, 0.8)
    s.path(sparkle_d(330, w - 80, 7), '#ffffff', op=0.8)
    return s


# ---------------- shoes ----------------
# Seen from a little to the side, toes out: every shoe has a sole, and all but the slippers a heel.
SHOES = [
    dict(col='#f7a8c8', kind='slipper', deco='bow', acc='#ffffff'),
    dict(col='#e5576f', kind='mary', deco='buckle', acc='#ffd35c'),
    dict(col='#bfe6ff', kind='stiletto', deco='gem', acc='#ffffff', glass=True),
    dict(col='#f2c14e', kind='sandal', deco='gem', acc='#ffffff'),
    dict(col='#c7a8f0', kind='boot', deco='bow', acc='#fff0fa'),
    dict(col='#9fe3c8', kind='stiletto', deco='bow', acc='#ffffff'),
    dict(col='#ffffff', kind='sneaker', deco='flower', acc='#f77fb0'),
    dict(col='#8e6bd6', kind='slipper', deco='star', acc='#ffe27a'),
]

# (upper outline, sole band, heel) per kind, for the left shoe; the toe points to the left.
SHOE_FORMS = {
    'slipper': ([(304, 1400), (292, 1414), (281, 1436), (282, 1450), (300, 1453), (338, 1454), (341, 1432), (335, 1400), (318, 1408)],
                [(282, 1449), (338, 1452), (338, 1458), (283, 1455)], None),
    'mary': ([(304, 1398), (290, 1414), (280, 1438), (283, 1451), (312, 1451), (338, 1448), (341, 1426), (335, 1398), (318, 1406)],
             [(282, 1450), (312, 1450), (338, 1447), (338, 1453), (312, 1456), (283, 1456)],
             [(326, 1452), (339, 1450), (339, 1462), (327, 1462)]),
    'stiletto': ([(305, 1396), (292, 1412), (280, 1440), (285, 1452), (306, 1450), (322, 1444), (338, 1434), (341, 1408), (334, 1394), (318, 1402)],
                 [(284, 1451), (306, 1449), (322, 1443), (338, 1433), (339, 1438), (322, 1448), (306, 1454), (285, 1456)],
                 [(331, 1440), (339, 1436), (337, 1462), (334, 1462)]),
    'sandal': ([(296, 1428), (284, 1444), (286, 1452), (312, 1448), (338, 1440), (340, 1430), (318, 1434)],
               [(285, 1450), (312, 1446), (338, 1438), (340, 1446), (314, 1454), (286, 1457)],
               [(322, 1446), (340, 1440), (340, 1462), (328, 1462)]),
    'boot': ([(300, 1370), (299, 1410), (290, 1424), (280, 1440), (284, 1452), (316, 1450), (338, 1446), (341, 1410), (340, 1370)],
             [(282, 1450), (316, 1449), (338, 1445), (339, 1452), (316, 1456), (283, 1456)],
             [(326, 1452), (340, 1450), (340, 1462), (326, 1462)]),
    'sneaker': ([(304, 1396), (290, 1410), (279, 1434), (280, 1446), (312, 1448), (340, 1446), (342, 1422), (336, 1396), (318, 1404)],
                [(279, 1444), (312, 1446), (341, 1444), (341, 1456), (312, 1460), (280, 1456)], None),
}


def shoe_shape(s, look):
    col, acc = look['col'], look['acc']
    edge = darken(col, 0.38) if col != '#ffffff' else '#b89ab0'
    op = 0.82 if look.get('glass') else None
    kind = look['kind']
    upper, sole, heel = SHOE_FORMS[kind]
    sole_col = darken(col, 0.3) if kind != 'sneaker' else acc
    if heel:
        s.path(poly_d(heel), darken(col, 0.25) if kind != 'stiletto' else darken(col, 0.15), edge, 1.5)
    fill = s.lin([(0, lighten(col, 0.45)), (0.5, col), (1, darken(col, 0.12))], 0, 0, 100, 0)
    if kind == 'sandal':
        s.path(poly_d(sole), sole_col, edge, 1.5)
        s.path(smooth_d(upper, k=0.3), fill, edge, 2)
        # ankle strap and a strap over the toes
        for d in ('M302 1398 Q320 1408 338 1396', 'M292 1432 Q302 1420 314 1428', 'M322 1404 L318 1432'):
            s.path(d, None, edge, 7)
            s.path(d, None, col, 4)
    else:
        s.path(smooth_d(upper, k=0.3), fill, edge, 2.2, op)
        s.path(poly_d(sole), sole_col, darken(sole_col, 0.3), 1.2)
        # the shoe's opening and a gloss on the toe
        if kind != 'boot':
            s.path('M305 %s Q320 %s 334 %s' % (upper[0][1] + 1, upper[0][1] + 10, upper[-2][1] + 1), None, darken(col, 0.3), 2.5, 0.8)
        s.path('M289 1428 Q287 1440 292 1446', None, '#ffffff', 3, 0.65)
    if kind == 'mary':
        s.path('M303 1410 Q318 1402 337 1408', None, darken(col, 0.15), 6)
    if kind == 'boot':
        s.path('M296 1368 Q320 1378 344 1368 L344 1384 Q320 1394 296 1384Z', '#ffffff', '#c8b0d0', 1.5)
        d = ''.join(circle_d(298 + i * 9.2, 1386, 4.5) for i in range(6))
        s.path(d, '#ffffff', '#c8b0d0', 1)
    if kind == 'sneaker':
        s.path('M300 1412 L312 1420 M304 1406 L316 1414 M298 1420 L308 1426', None, '#ffffff', 3)
        s.path('M284 1444 L340 1442', None, '#ffffff', 2.5)
    if kind == 'slipper':
        s.path('M306 1402 Q296 1384 306 1372 M334 1400 Q342 1384 334 1372', None, acc if acc != '#ffffff' else '#ffd6e8', 3)
    deco = look['deco']
    cx, cy = 300, 1426
    if deco == 'bow':
        bow(s, cx + 2, cy - 10, acc if acc != '#ffffff' else '#ffd6e8', 0.3)
    elif deco == 'buckle':
        s.rect(313, 1402, 11, 10, 2, acc, darken(acc, 0.3), 1.5)
    elif deco == 'gem':
        s.path('M%s %s l7 7 l-7 8 l-7 -8Z' % (cx + 2, cy - 16), s.lin([(0, '#ffffff'), (1, '#9fd8ff')]), '#6fa8d8', 1.5)
        if look.get('glass'):
            s.path(sparkle_d(326, 1418, 6), '#ffffff')
    elif deco == 'flower':
        flower(s, cx + 4, cy - 8, 10, acc)
    elif deco == 'star':
        s.path(star_d(cx + 2, cy - 6, 9, 4, 5, round_k=0.15), acc, darken(acc, 0.3), 1.2)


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
# Every pair has a coloured body and a darker edge, so it shows on light and deep skin and on a
# white tile alike.
SOCKS = [
    dict(top=1080, col='#ffc2da', frill=True, stripes=None, dots=None, hearts=None),
    dict(top=1010, col='#f48fb8', frill=False, stripes=None, dots=None, hearts=None, band='#ffffff'),
    dict(top=1070, col='#e6fbf2', frill=False, stripes='#5fcf9f', dots=None, hearts=None, edge='#3f9f78'),
    dict(top=995, col='#d9c2ff', frill=True, stripes=None, dots=None, hearts=None, sheer=True, edge='#8a6ac8'),
    dict(top=1100, col='#c8b0f0', frill=False, stripes=None, dots='#ffffff', hearts=None, band='#9a7ad0'),
    dict(top=1230, col='#ffe27a', frill=True, stripes=None, dots=None, hearts='#f56b9a'),
]


def sock_leg(top, pad=2.0):
    outer, inner = leg_points(top, 1385, pad, 12)
    foot = [(302 - pad, 1412), (303 - pad, 1436), (316, 1444), (331 + pad, 1440), (335 + pad, 1420)]
    return outer + foot + inner


def socks(look, prefix):
    s = layer('Socks', prefix)
    col = look['col']
    edge = look.get('edge', darken(col, 0.35))
    for mirror in (False, True):
        def mp(points):
            return mirror_points(points) if mirror else points
        op = 0.88 if look.get('sheer') else None
        s.path(smooth_d(mp(sock_leg(look['top'])), k=0.3), s.lin([(0, darken(col, 0.1)), (0.5, lighten(col, 0.35)), (1, darken(col, 0.12))], 0, 0, 100, 0), edge, 2.5, op)
        if look['stripes']:
            y = look['top'] + 20
            d = ''
            while y < 1380:
                o, i_ = leg_points(y, min(y + 18, 1385), 2.0, 6)
                d += poly_d(mp(o + i_))
                y += 40
            s.path(d, look['stripes'])
        if look['dots']:
            d = ''
            for k, y in enumerate(range(look['top'] + 30, 1370, 42)):
                o, i_ = leg_points(y, y + 1, 0, 1)
                xm = (o[0][0] + i_[0][0]) / 2 + (8 if k % 2 else -8)
                p = mp([(xm, y)])[0]
                d += circle_d(p[0], p[1], 6)
            s.path(d, look['dots'], darken(col, 0.2), 1)
        if look['hearts']:
            d = ''
            for k, y in enumerate(range(look['top'] + 40, 1370, 60)):
                p = mp([(318 + (6 if k % 2 else -6), y)])[0]
                d += heart_d(p[0], p[1], 8)
            s.path(d, look['hearts'], darken(look['hearts'], 0.25), 1)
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
            s.path(d, '#ffffff', edge, 1.4)
        if look.get('sheer'):
            d = ''
            for y in range(look['top'] + 40, 1380, 34):
                o, i_ = leg_points(y, y + 1, 0, 1)
                p = mp([((o[0][0] + i_[0][0]) / 2, y)])[0]
                d += flower_d(p[0], p[1], 9, 5, 0, 3.5)
            s.path(d, '#ffffff', op=0.85)
    return s


# ---------------- bags ----------------
BAGS = [
    dict(kind='heart', col='#f56b9a'),
    dict(kind='kitty', col='#f7a8c8'),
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
    elif kind == 'basket':
        # a thick wicker handle
        s.path('M462 926 Q462 842 %d %d Q540 842 540 926' % (hx, hy - 6), None, darken(col, 0.4), 13)
        s.path('M462 926 Q462 842 %d %d Q540 842 540 926' % (hx, hy - 6), None, lighten(col, 0.15), 8)
        s.path('M466 900 l8 -6 M470 878 l8 -4 M482 858 l6 -6 M520 858 l-6 -6 M532 878 l-8 -4 M536 900 l-8 -6', None, darken(col, 0.3), 2)
    elif kind == 'crown':
        # a rigid top handle
        s.path('M474 922 L474 %d Q474 %d 484 %d L518 %d Q528 %d 528 %d L528 922' % (hy + 6, hy - 4, hy - 4, hy - 4, hy - 4, hy + 6), None, edge, 9)
        s.path('M474 922 L474 %d Q474 %d 484 %d L518 %d Q528 %d 528 %d L528 922' % (hy + 6, hy - 4, hy - 4, hy - 4, hy - 4, hy + 6), None, '#f2c14e', 4.5)
    elif kind == 'pouch':
        # a drawstring cord looped over the hand, with tassels
        s.path('M474 930 Q466 860 %d %d Q536 860 528 930' % (hx, hy - 2), None, darken(col, 0.3), 4.5)
        s.path('M486 934 L480 958 M516 934 L522 958', None, darken(col, 0.3), 3)
        s.path(circle_d(480, 963, 6) + circle_d(522, 963, 6), '#f7a8c8', '#c0628a', 1.5)
    else:
        s.path('M472 %d Q470 846 %d %d Q532 846 530 %d' % (body_top, hx, hy - 4, body_top), None, edge, 9)
        s.path('M472 %d Q470 846 %d %d Q532 846 530 %d' % (body_top, hx, hy - 4, body_top), None, lighten(col, 0.2), 4.5)
    if kind == 'heart':
        s.path(heart_d(501, 962, 62), fill, edge, 3)
        s.path(heart_d(501, 962, 44), None, '#ffffff', 2.5, 0.55)
        s.path(sparkle_d(476, 934, 9), '#ffffff', op=0.9)
    elif kind == 'kitty':
        # a kitten's face: ears, eyes, a nose and whiskers
        s.path('M458 936 L462 896 L492 918Z M544 936 L540 896 L510 918Z', fill, edge, 3)
        s.path('M464 926 L466 906 L484 920Z M538 926 L536 906 L518 920Z', '#ffd6e8')
        s.circle(501, 962, 54, fill, edge, 3)
        s.path(ellipse_d(482, 956, 6, 8) + ellipse_d(520, 956, 6, 8), '#5a3a44')
        s.path('M496 970 L506 970 L501 976Z', '#e0508a')
        s.path('M470 972 L488 974 M470 982 L488 978 M532 972 L514 974 M532 982 L514 978', None, edge, 2)
        bow(s, 530, 918, '#ffffff', 0.3, 20)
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
    (0, dict(count=6, length=20, curl=-5, thick=1.0, w=2.8)),
    (0, dict(count=8, length=27, curl=-8, thick=1.2, w=2.8)),
    (0, dict(count=7, length=25, curl=-6, thick=1.5, flick=True, span=0.85, w=3.2)),
    (1, dict(count=8, length=24, curl=-6, thick=1.2, lower=5, w=2.8)),
    (1, dict(count=10, length=31, curl=-9, thick=1.6, flick=True, lower=6, w=3.2)),
    (1, dict(count=8, length=26, curl=-6, thick=1.3, lower=4, sparkle='#f2c14e', w=2.8)),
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
