"""UI kit: round buttons, lock, panels, progress bar, tools, item frame, daily rewards, logo, icons."""
import math
import re
from svgkit import (Svg, mix, lighten, darken, smooth_d, circle_d, ellipse_d, f, heart_d, flower_d,
                    sparkle_d, star_d, rrect_d, poly_d)

U = 'art/ui/'
PINK, LILAC, MINT, SKY, GOLD, CORAL = '#f77fb0', '#a98be8', '#5fcf9f', '#6fb4f0', '#f5b935', '#ff8a7a'


def button_base(s, col, cx=80, cy=80, r=72, face=None, gloss=True):
    """A round button. Its drop shadow is only the crescent that shows below it: nanosvg's cost
    of a shape grows with the rows it spans, so a hidden full disc is not free."""
    s.shadow(circle_d(cx, cy, r), 5, darken(col, 0.35))
    s.circle(cx, cy, r, face or s.rad([(0, lighten(col, 0.45)), (0.7, col), (1, darken(col, 0.15))], 50, 35, 75), '#ffffff', 6)
    if not gloss:
        return
    s.path('M%s %s A%s %s 0 0 1 %s %s Q%s %s %s %sZ' % tuple(map(f, (cx - r * 0.75, cy - r * 0.2, r * 0.78, r * 0.75, cx + r * 0.75, cy - r * 0.2, cx, cy - r * 0.45, cx - r * 0.75, cy - r * 0.2))), '#ffffff', op=0.35)


def icon(s, d, sw=None):
    s.path(d, '#ffffff' if sw is None else None, '#ffffff' if sw else None, sw)


def speaker(s):
    icon(s, 'M40 66 L56 66 L76 48 L76 112 L56 94 L40 94Z')


def note(s):
    icon(s, 'M62 44 L104 36 L104 96 M62 44 L62 104', 9)
    icon(s, ellipse_d(52, 106, 13, 10) + ellipse_d(94, 98, 13, 10))


def cross(s):
    """The off mark over the greyed button: a coral badge with a white cross at the lower right,
    so the icon beside it still says which switch it is."""
    s.circle(116, 116, 30, '#e8485e', '#ffffff', 6)
    s.path('M104 104 L128 128 M128 104 L104 128', None, '#ffffff', 8)


OFF = '#b4aec0'

BUTTONS = {
    'play': (PINK, lambda s: icon(s, 'M62 44 Q60 40 66 42 L114 74 Q120 80 114 86 L66 118 Q60 120 62 114Z')),
    'back': (LILAC, lambda s: icon(s, 'M104 80 L60 80 M78 56 L54 80 L78 104', 14)),
    'home': (SKY, lambda s: icon(s, 'M40 80 L80 44 L120 80 L110 80 L110 116 L90 116 L90 94 L70 94 L70 116 L50 116 L50 80Z')),
    'sound_on': (MINT, lambda s: (speaker(s), icon(s, 'M90 62 Q100 80 90 98 M102 52 Q118 80 102 108', 7))),
    'sound_off': (OFF, lambda s: (speaker(s), cross(s))),
    'music_on': (GOLD, lambda s: note(s)),
    'music_off': (OFF, lambda s: (note(s), cross(s))),
    'yes': (MINT, lambda s: icon(s, 'M48 82 L70 104 L112 58', 16)),
    'no': (CORAL, lambda s: icon(s, 'M54 54 L106 106 M106 54 L54 106', 16)),
    'close': (CORAL, lambda s: icon(s, 'M58 58 L102 102 M102 58 L58 102', 13)),
    'arrow_left': (LILAC, lambda s: icon(s, 'M96 46 L58 80 L96 114', 16)),
    'arrow_right': (LILAC, lambda s: icon(s, 'M64 46 L102 80 L64 114', 16)),
    'reset': (SKY, lambda s: (icon(s, 'M110 80 A30 30 0 1 1 96 54', 12), icon(s, 'M84 38 L106 52 L86 70Z'))),
    'check': (PINK, lambda s: icon(s, 'M48 82 L70 104 L112 58', 16)),
    'next': (PINK, lambda s: icon(s, 'M54 50 L84 80 L54 110 M82 50 L112 80 L82 110', 13)),
    'resize': (LILAC, lambda s: icon(s, 'M56 104 L104 56 M74 56 L104 56 L104 86 M56 74 L56 104 L86 104', 12)),
    'map': (GOLD, lambda s: icon(s, 'M44 52 L68 44 L92 54 L116 46 L116 108 L92 116 L68 106 L44 114Z M68 44 L68 106 M92 54 L92 116')),
}


def button(name):
    col, draw = BUTTONS[name]
    s = Svg(0, 0, 160, 166, 'bt' + name.replace('_', ''))
    button_base(s, col)
    draw(s)
    return s


def lock():
    s = Svg(0, 0, 100, 120, 'lock')
    s.path('M28 54 L28 36 A22 22 0 0 1 72 36 L72 54', None, '#8a7aa0', 14)
    s.path('M28 54 L28 36 A22 22 0 0 1 72 36 L72 54', None, '#d8d0e8', 7)
    s.path(rrect_d(14, 50, 72, 60, 14), s.lin([(0, '#ffe08a'), (1, '#e8a820')]), '#a87a10', 4)
    s.circle(50, 74, 9, '#8a5a10')
    s.path('M46 78 L44 96 L56 96 L54 78Z', '#8a5a10')
    s.ellipse(32, 62, 8, 5, '#ffffff', op=0.7)
    return s


def panel(w=900, h=640, prefix='panel'):
    s = Svg(0, 0, w, h, prefix)
    s.shadow(rrect_d(10, 10, w - 20, h - 26, 60), 8, darken(LILAC, 0.35), op=0.5)
    # the pink rim is only the band the face leaves showing
    s.band(rrect_d(10, 10, w - 20, h - 26, 60), rrect_d(40, 40, w - 80, h - 86, 40),
           s.linu([(0, '#ffe3f0'), (1, '#f7b8d6')], 0, 10, 0, h - 16), '#ffffff', 8)
    s.path(rrect_d(40, 40, w - 80, h - 86, 40), s.lin([(0, '#fffafc'), (1, '#fff0f7')]), '#f2a7c8', 4)
    for x, y in ((40, 40), (w - 40, 40), (40, h - 46), (w - 40, h - 46)):
        s.path(heart_d(x, y, 22), PINK, '#ffffff', 4)
    s.path('M%s 10 L%s 0 L%s 24 L%s 0 L%s 10Z' % (w / 2 - 80, w / 2 - 50, w / 2, w / 2 + 50, w / 2 + 80), '#f5c94a', '#b8860b', 3)
    return s


def progress():
    fr = Svg(0, 0, 640, 70, 'pgf')
    fr.shadow(rrect_d(4, 4, 632, 58, 29), 4, darken(LILAC, 0.3), op=0.4)
    fr.path(rrect_d(4, 4, 632, 58, 29), '#ffffff', '#e6a3c8', 5)
    fr.path(rrect_d(16, 15, 608, 36, 18), '#f7e3ee')
    fi = Svg(0, 0, 608, 36, 'pgi')
    fi.path(rrect_d(0, 0, 608, 36, 18), fi.lin([(0, '#ffb3d4'), (0.5, PINK), (1, '#e0508a')]))
    fi.path(rrect_d(10, 5, 588, 10, 5), '#ffffff', op=0.5)
    for x in range(40, 600, 90):
        fi.path(heart_d(x, 20, 7), '#ffffff', op=0.5)
    return fr, fi


def cloth():
    s = Svg(0, 0, 200, 200, 'tcl')
    s.path('M30 60 Q60 30 110 40 Q160 30 176 70 Q190 120 160 160 Q120 186 70 170 Q24 150 30 100Z',
           s.rad([(0, '#d8f4ff'), (1, '#7ec6ea')], 40, 35, 80), '#4a98c0', 4)
    d = ''
    for k in range(5):
        d += 'M%s 48 Q%s 110 %s 172 ' % (50 + k * 26, 40 + k * 28, 56 + k * 26)
    s.path(d, None, '#ffffff', 3, 0.5)
    s.path(sparkle_d(150, 60, 14), '#ffffff')
    return s


def hammer():
    s = Svg(0, 0, 200, 200, 'tha')
    s.path('M92 78 L112 78 L118 188 L86 188Z', s.lin([(0, '#e8b878'), (1, '#a8703a')], 0, 0, 100, 0), '#7a4a20', 4)
    s.path(rrect_d(30, 24, 140, 60, 18), s.lin([(0, '#ffffff'), (0.5, '#c8c8d8'), (1, '#8a8a9a')]), '#5a5a6a', 4)
    s.path(rrect_d(44, 32, 112, 12, 6), '#ffffff', op=0.6)
    s.path(heart_d(100, 56, 12), PINK)
    return s


def welder():
    s = Svg(0, 0, 200, 200, 'twe')
    s.path('M40 150 L120 70', None, '#5a5a6a', 26)
    s.path('M40 150 L120 70', None, s.lin([(0, '#c8c8d8'), (1, '#8a8a9a')]) if False else '#b8b8c8', 16)
    s.path('M30 160 L62 128', None, LILAC, 30)
    s.path('M30 160 L62 128', None, lighten(LILAC, 0.4), 10)
    s.path('M120 70 L146 44', None, '#f5b935', 10)
    s.circle(152, 38, 18, s.glow([(0, '#ffffff'), (0.4, '#fff3a0'), (1, '#ff9a3a', 0)]))
    for a in range(0, 360, 45):
        ra = math.radians(a)
        s.line(152 + 14 * math.cos(ra), 38 + 14 * math.sin(ra), 152 + 30 * math.cos(ra), 38 + 30 * math.sin(ra), '#ffd35c', 4)
    return s


def item_frame():
    s = Svg(0, 0, 180, 180, 'itf')
    s.shadow(rrect_d(6, 6, 168, 162, 34), 6, darken(PINK, 0.3), op=0.35)
    s.path(rrect_d(6, 6, 168, 162, 34), s.lin([(0, '#ffffff'), (1, '#ffeaf4')]), '#f7a8c8', 6)
    s.path(rrect_d(20, 16, 140, 30, 15), '#ffffff', op=0.7)
    return s


def sticker_frame():
    """The dashed frame round the sticker being placed on a main stone."""
    s = Svg(0, 0, 200, 200, 'stfr')
    dash = 'stroke-dasharray="18 12"'
    s.path(rrect_d(6, 6, 188, 188, 18), '#ffffff', op=0.12)
    s.path(rrect_d(6, 6, 188, 188, 18), None, '#ffffff', 6, extra=dash)
    s.path(rrect_d(10, 10, 180, 180, 15), None, '#f77fb0', 3, extra=dash)
    return s


def coin(prefix='coin', lean=False):
    """A gold coin with a star; `lean` leaves out the shadow and the inner ring where several
    coins are drawn at once (the daily tiles)."""
    s = Svg(0, 0, 120, 120, prefix)
    if not lean:
        s.shadow(circle_d(60, 60, 52), 4, '#b8860b')
    s.circle(60, 60, 52, s.rad([(0, '#fff4b0'), (0.7, '#f5c030'), (1, '#d08a10')], 40, 35, 70), '#a87a10', 4)
    if not lean:
        s.circle(60, 60, 38, None, '#fff0a0', 4, 0.8)
    s.path(star_d(60, 62, 24, 11, 5, round_k=0.15) + ('' if not lean else ellipse_d(40, 36, 10, 6)), '#fff6c8')
    if not lean:
        s.ellipse(40, 36, 12, 7, '#ffffff', op=0.7, rot=-30)
    return s


def star_reward():
    s = Svg(0, 0, 140, 140, 'strw')
    s.path(star_d(70, 76, 62, 28, 5, round_k=0.18), '#c8901a')
    s.path(star_d(70, 72, 62, 28, 5, round_k=0.18), s.rad([(0, '#fff6c0'), (1, '#f5b935')], 40, 35, 70), '#b8860b', 4)
    s.ellipse(52, 50, 12, 7, '#ffffff', op=0.8, rot=-30)
    return s


def day_tile(n, current=False):
    s = Svg(0, 0, 200, 240, 'day%d%d' % (n, current))
    col = PINK if current else LILAC
    s.shadow(rrect_d(8, 8, 184, 220, 30), 6, darken(col, 0.35), op=0.4)
    s.path(rrect_d(8, 8, 184, 220, 30), s.lin([(0, lighten(col, 0.55)), (1, lighten(col, 0.15))]), '#ffffff', 6)
    # the day number as pips along the top, one path for all of them
    s.path(''.join(heart_d(100 + (k - (n - 1) / 2) * 24, 40, 9) for k in range(n)), darken(col, 0.12))
    cnt = 1 if n < 3 else (2 if n < 5 else 3)
    # the coins side by side (a pyramid of three on the last days), so one rim path outlines each
    r = 30 + 4 * n if cnt == 1 else (36 if cnt == 2 else 31)
    spots = {1: [(100, 148)], 2: [(62, 150), (138, 150)], 3: [(66, 172), (134, 172), (100, 110)]}[cnt]
    s.path(''.join(circle_d(x, y, r + 4) for x, y in spots), '#a87a10')
    for x, y in spots:
        s.circle(x, y, r, s.lin([(0, '#fff4b0'), (0.6, '#f5c030'), (1, '#d08a10')]))
        s.path(star_d(x, y + r * 0.04, r * 0.46, r * 0.21, 5, round_k=0.15) + ellipse_d(x - r * 0.38, y - r * 0.46, r * 0.2, r * 0.12), '#fff6c8')
    if n == 6:
        s.path(sparkle_d(160, 90, 16), '#ffffff')
    return s


# The game's name in round, thick strokes: nanosvg draws no text, so the title's letters are paths.
GLYPHS = {
    'T': (44, 'M0 2 H44 M22 2 V60'),
    'i': (12, 'M6 34 V60'),
    'a': (36, 'M32 44 C32 60 2 62 2 44 C2 28 32 26 32 44 M33 28 V60'),
    'r': (28, 'M4 28 V60 M4 42 Q8 28 27 30'),
    'A': (46, 'M2 60 L23 2 L44 60 M10 40 H36'),
    't': (26, 'M11 8 V50 Q11 60 23 60 M1 28 H24'),
    'e': (36, 'M3 44 H33 Q33 28 18 28 Q3 28 3 44 Q3 60 19 60 Q28 60 33 54'),
    'l': (16, 'M6 0 V50 Q6 60 14 60'),
    ' ': (14, ''),
}


def lettering(text, spacing=10):
    """Path data and width of `text` in GLYPHS, 60 units tall, origin at the top left."""
    d, x, dots = '', 0.0, []
    for ch in text:
        w, g = GLYPHS[ch]
        if g:
            d += ' ' + re.sub(r'([MLHVQCZ])\s*([-\d. ]+)', lambda m: m.group(1) + shift(m.group(1), m.group(2), x), g)
        if ch == 'i':
            dots.append((x + 6, 4))
        x += w + spacing
    return d.strip(), x - spacing, dots


def shift(cmd, args, dx):
    nums = [float(v) for v in args.split()]
    if cmd == 'H':
        nums = [v + dx for v in nums]
    elif cmd != 'V':
        nums = [v + dx if k % 2 == 0 else v for k, v in enumerate(nums)]
    return ' '.join(f(v) for v in nums) + ' '


def title_text(s, cx, cy, scale=1.0, text='Tiara Atelier'):
    d, w, dots = lettering(text)
    s.begin('translate(%s %s) scale(%s)' % (f(cx - w * scale / 2), f(cy - 30 * scale), f(scale)))
    s.path(d, None, '#c8286a', 22)
    dd = ''.join(circle_d(x, y, 10) for x, y in dots)
    s.path(dd, '#c8286a')
    s.path(d, None, '#ffffff', 11)
    s.path(''.join(circle_d(x, y, 5.5) for x, y in dots), '#ffffff')
    s.end()


def ribbon(s, cx, cy, w, h=96):
    """A banner with folded ends, wide enough for the title."""
    x0, x1 = cx - w / 2, cx + w / 2
    for sgn, xe in ((-1, x0), (1, x1)):
        tail = [(xe - sgn * 30, cy - h * 0.2), (xe + sgn * 70, cy - h * 0.1), (xe + sgn * 40, cy + h * 0.32),
                (xe + sgn * 76, cy + h * 0.72), (xe - sgn * 30, cy + h * 0.62)]
        s.path(poly_d(tail), '#d04080', '#ffffff', 5)
    body = 'M%s %s Q%s %s %s %s L%s %s Q%s %s %s %sZ' % tuple(map(f, (
        x0, cy - h / 2, cx, cy - h / 2 - 24, x1, cy - h / 2, x1, cy + h / 2, cx, cy + h / 2 - 24, x0, cy + h / 2)))
    s.path(body, s.lin([(0, '#ffb0d2'), (0.5, '#f77fb0'), (1, '#e0508a')]), '#ffffff', 6)
    s.path('M%s %s Q%s %s %s %s' % tuple(map(f, (x0 + 20, cy - h / 2 + 12, cx, cy - h / 2 - 10, x1 - 20, cy - h / 2 + 12))), None, '#ffffff', 3, 0.5)


def tiara_emblem(s, base_y=300, k=1.0):
    gold = lambda: s.lin([(0, '#fff4c2'), (0.45, '#f5c94a'), (0.7, '#fff0a8'), (1, '#c8922a')])
    peaks = [(400, base_y - 230 * k, 90 * k), (285, base_y - 150 * k, 64 * k), (515, base_y - 150 * k, 64 * k),
             (190, base_y - 64 * k, 40 * k), (610, base_y - 64 * k, 40 * k)]
    for px, py, w in peaks:
        by = base_y - 80 * k * (1 - ((px - 400) / 250.0) ** 2) + 10 * k
        d = 'M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ' % tuple(map(f, (
            px - w, by, px - w * 0.7, by - (by - py) * 0.5, px - 8 * k, py + 36 * k, px, py,
            px + 8 * k, py + 36 * k, px + w * 0.7, by - (by - py) * 0.5, px + w, by)))
        s.path(d, gold(), '#a87a10', 5)
    band = 'M%s %s Q400 %s %s %s L%s %s Q400 %s %s %sZ' % tuple(map(f, (
        400 - 250 * k, base_y, base_y - 80 * k, 400 + 250 * k, base_y, 400 + 240 * k, base_y + 42 * k, base_y - 34 * k, 400 - 240 * k, base_y + 42 * k)))
    s.path(band, gold(), '#a87a10', 5)
    for j, col in enumerate(['#ff7fae', '#6fb4f0', '#5fcf9f', '#a98be8', '#ff7fae', '#6fb4f0', '#5fcf9f']):
        t = (j + 0.5) / 7
        s.circle(400 - 220 * k + 440 * k * t, base_y - 80 * k * 4 * t * (1 - t) + 16 * k, 14 * k, col, '#ffffff', 3)
    s.path(heart_d(400, base_y - 120 * k, 58 * k), s.rad([(0, '#ffd0e4'), (0.6, '#ff5c9a'), (1, '#c8286a')], 38, 30, 75), '#ffffff', 6)
    s.ellipse(400 - 20 * k, base_y - 144 * k, 16 * k, 9 * k, '#ffffff', op=0.8, rot=-30)
    for px, py, w in peaks[1:]:
        s.circle(px, py + 40 * k, 16 * k, '#ffffff', '#a87a10', 3)


def logo():
    """The tiara over a ribbon with the game's name."""
    s = Svg(0, 0, 800, 460, 'logo')
    s.ellipse(400, 280, 390, 150, s.glow([(0, '#ffffff', 0.85), (1, '#ffd6ea', 0)]))
    tiara_emblem(s, 290, 0.95)
    s.path(sparkle_d(400, 40, 28), '#ffffff')
    for x, y, r in ((120, 190, 22), (690, 160, 26), (230, 80, 16), (590, 70, 18)):
        s.path(sparkle_d(x, y, r), '#ffd35c')
    ribbon(s, 400, 382, 580, 104)
    title_text(s, 400, 372, 1.0)
    return s


def title():
    """The home screen's ribbon with the game's name (the crown is on the castle there)."""
    s = Svg(0, 0, 900, 200, 'title')
    ribbon(s, 450, 100, 700, 120)
    title_text(s, 450, 88, 1.18)
    return s


def tint_icon(kind):
    s = Svg(0, 0, 140, 140, 'ti' + kind)
    if kind == 'eyeshadow':
        s.path(rrect_d(10, 20, 120, 100, 26), '#e8e8ee', '#b8b8c4', 4)
        s.circle(70, 70, 40, s.rad([(0, '#ffffff'), (1, '#d8d8e0')], 40, 35, 70), '#c8c8d0', 3)
        s.ellipse(56, 56, 14, 8, '#ffffff', rot=-30)
    elif kind == 'blush':
        s.circle(70, 70, 58, '#e8e8ee', '#b8b8c4', 4)
        s.circle(70, 70, 44, s.rad([(0, '#ffffff'), (1, '#dcdce4')], 40, 35, 70))
        s.path(heart_d(70, 72, 18), '#ffffff', '#c8c8d0', 2)
    elif kind == 'gem':
        s.path('M30 50 L50 24 L90 24 L110 50 L70 118Z', s.lin([(0, '#ffffff'), (1, '#d4d4dc')]), '#a8a8b4', 4)
        s.path('M30 50 L110 50 M50 24 L60 50 L70 118 L80 50 L90 24', None, '#b8b8c4', 3)
        s.path(sparkle_d(96, 30, 10), '#ffffff')
    elif kind == 'metal':
        s.evenodd(circle_d(70, 74, 52) + circle_d(70, 74, 30), s.lin([(0, '#ffffff'), (0.5, '#dcdce4'), (0.7, '#ffffff'), (1, '#b4b4c0')]), '#8c8c9a', 4)
        s.path('M40 44 Q70 26 100 44', None, '#ffffff', 5, 0.8)
    return s


def category(name, doc):
    from previews import fit
    s = Svg(0, 0, 160, 166, 'cat' + name)
    # a white face fading to pink at the rim holds the icon: no separate white disc under it
    # (no gloss: the icon covers the place it would shine)
    button_base(s, '#ffd6e8', face=s.lin([(0, '#ffffff'), (0.7, '#fff6fa'), (1, '#ffc4dc')]), gloss=False)
    # the icon fills its circle
    s.merge(doc, fit(doc, 26, 26, 108, 108))
    return s


def build(write, write_json, ctx):
    out = {}
    for name in BUTTONS:
        out['btn_' + name] = write(U + 'btn_%s.svg' % name, button(name))
    out['lock'] = write(U + 'lock.svg', lock())
    out['panel'] = write(U + 'panel.svg', panel())
    out['popup'] = write(U + 'popup.svg', panel(1000, 620, 'popup'))
    fr, fi = progress()
    out['progress_frame'] = write(U + 'progress_frame.svg', fr)
    out['progress_fill'] = write(U + 'progress_fill.svg', fi)
    out['tool_cloth'] = write(U + 'tool_cloth.svg', cloth())
    out['tool_hammer'] = write(U + 'tool_hammer.svg', hammer())
    out['tool_welder'] = write(U + 'tool_welder.svg', welder())
    out['item_frame'] = write(U + 'item_frame.svg', item_frame())
    out['sticker_frame'] = write(U + 'sticker_frame.svg', sticker_frame())
    out['coin'] = write(U + 'coin.svg', coin())
    out['star'] = write(U + 'star.svg', star_reward())
    for n in range(1, 7):
        out['day_%d' % n] = write(U + 'day_%d.svg' % n, day_tile(n))
        out['day_%d_current' % n] = write(U + 'day_%d_current.svg' % n, day_tile(n, True))
    out['logo'] = write(U + 'logo.svg', logo())
    out['title'] = write(U + 'title.svg', title())
    for k in ('eyeshadow', 'blush', 'gem', 'metal'):
        out['icon_' + k] = write(U + 'icon_%s_tint.svg' % k, tint_icon(k))
    cats = dict(hair='art/hair/hair_00.svg', blush=U + 'icon_blush_tint.svg', eyeshadow=U + 'icon_eyeshadow_tint.svg',
                lashes='art/makeup/lashes_04.svg', lipstick='art/makeup/lipstick_02_icon.svg',
                dress='art/wardrobe/dress_00.svg', socks='art/wardrobe/socks_02.svg', shoes='art/wardrobe/shoes_01_icon.svg',
                bags='art/wardrobe/bag_00.svg', necklace='art/jewelry/pieces/necklace_00_icon.svg',
                tiara='art/jewelry/pieces/tiara_00_icon.svg', bracelet='art/jewelry/pieces/bracelet_00_icon.svg',
                earrings='art/jewelry/pieces/earrings_00_icon.svg', basecolor=U + 'icon_metal_tint.svg',
                sidestones='art/jewelry/stones/side_01_ruby.svg', mainstone='art/jewelry/mainstones/heart_icon.svg',
                pattern='art/jewelry/patterns/pattern_02.svg', sticker='art/jewelry/stickers/sticker_01_star.svg')
    for k, rel in cats.items():
        out['cat_' + k] = write(U + 'cat_%s.svg' % k, category(k, ctx['docs'][rel]))
    ctx['ui'] = out
    ctx.setdefault('sheets', []).append(('ui', list(out.values()), 8, 160))
