"""The contest's own pictures: its stage, the four companions who can walk the princess in (a prince, a
princess friend, a unicorn, a puppy), the camera button, the like panel, the countdown badge and
the companion card.

    python3 tools/art/contest_art.py            # write the pictures
    python3 tools/art/contest_art.py --preview  # also rasterise them to /tmp/tiara_art_preview/contest
"""
import os
import random
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from svgkit import Svg, lighten, darken, smooth_d, ellipse_d, heart_d, rrect_d, sparkle_d, star_d  # noqa: E402
import ui  # noqa: E402
import backgrounds as bg  # noqa: E402

C = 'art/contest/'
PINK, LILAC, MINT, SKY, GOLD, CORAL = ui.PINK, ui.LILAC, ui.MINT, ui.SKY, ui.GOLD, ui.CORAL
EYE = '#3a2230'
SKIN = ('#fde1d2', '#fff3ec', '#f0b8a2', '#cf8e7a')
SKIN2 = ('#c98d62', '#e2ad84', '#a96d45', '#7e4a2c')


def shaded(s, col, x1=0, y1=0, x2=0, y2=100):
    return s.lin([(0, lighten(col, 0.35)), (0.6, col), (1, darken(col, 0.12))], x1, y1, x2, y2)


def line(col):
    return darken(col, 0.38)


def gloss(s, cx, cy, rx, ry, op=0.3):
    s.ellipse(cx, cy, rx, ry, '#ffffff', op=op)


def face(s, cx, cy, r, skin, blush=True, lashes=False):
    """A round chibi face: big shiny eyes, a smile and soft blush."""
    base, light, shade, ln = skin
    s.circle(cx, cy, r, s.rad([(0, light), (0.7, base), (1, shade)], 40, 35, 70), ln, 3)
    for dx in (-0.38, 0.38):
        ex, ey = cx + dx * r, cy + 0.08 * r
        s.ellipse(ex, ey, 0.13 * r, 0.17 * r, EYE)
        s.circle(ex - 0.04 * r, ey - 0.07 * r, 0.05 * r, '#ffffff')
        if lashes:
            side = -1 if dx < 0 else 1
            s.path('M%.1f %.1f q%.1f %.1f %.1f %.1f' % (ex + side * 0.1 * r, ey - 0.13 * r, side * 0.08 * r,
                                                         -0.04 * r, side * 0.12 * r, -0.02 * r), None, EYE, 3)
        if blush:
            s.ellipse(ex + (-0.06 if dx < 0 else 0.06) * r, ey + 0.26 * r, 0.14 * r, 0.08 * r, '#ff8fa8', op=0.45)
    s.path('M%.1f %.1f Q%.1f %.1f %.1f %.1f' % (cx - 0.16 * r, cy + 0.38 * r, cx, cy + 0.52 * r, cx + 0.16 * r,
                                                 cy + 0.38 * r), None, '#c0506a', 4)


def crown(s, cx, base, w, h, gem=PINK):
    pts = [(cx - w / 2, base), (cx - w / 2, base - h * 0.55), (cx - w / 4, base - h * 0.25), (cx, base - h),
           (cx + w / 4, base - h * 0.25), (cx + w / 2, base - h * 0.55), (cx + w / 2, base)]
    s.polygon(pts, s.lin([(0, '#fff0b0'), (0.5, '#f5b935'), (1, '#d99a1e')]), '#94661a', 3)
    s.circle(cx, base - h * 0.35, h * 0.16, gem, '#ffffff', 2)
    for x in (cx - w / 2, cx + w / 2, cx):
        s.circle(x, base - (h if x == cx else h * 0.55) - 4, 5, '#fff4e2', '#94661a', 2)


def prince():
    s = Svg(0, 0, 400, 600, 'cmpprince')
    navy = '#4f6fd0'
    # legs and boots
    for x in (165, 235):
        s.path(rrect_d(x - 24, 400, 48, 130, 20), shaded(s, '#fbf5ea'), line('#e8dcc8'), 3)
        s.path('M%d 520 L%d 520 Q%d 520 %d 560 L%d 572 L%d 572Z' % (x - 28, x + 24, x + 40, x + 44, x + 44, x - 28),
               shaded(s, '#8a5a3c'), line('#8a5a3c'), 3)
    # cape behind
    s.path(smooth_d([(120, 250), (90, 420), (110, 500), (290, 500), (310, 420), (280, 250)]),
           shaded(s, '#e0508a'), line('#e0508a'), 3)
    # jacket
    s.path(smooth_d([(130, 250), (120, 340), (128, 430), (200, 444), (272, 430), (280, 340), (270, 250), (200, 236)]),
           shaded(s, navy), line(navy), 4)
    s.path('M150 262 L252 400', None, '#f5b935', 16)
    for y in (290, 330, 370, 410):
        s.circle(200 + (y - 290) * 0.1, y, 7, '#f2c14e', '#94661a', 2)
    # shoulders with gold epaulettes
    for x in (132, 268):
        s.ellipse(x, 262, 30, 16, shaded(s, GOLD), '#94661a', 3)
    # arms
    for x, rot in ((112, 8), (288, -8)):
        s.ellipse(x, 330, 24, 70, shaded(s, navy), line(navy), 3, rot=rot)
        s.circle(x + (8 if x < 200 else -8), 400, 20, SKIN[0], SKIN[3], 3)
    gloss(s, 170, 300, 22, 40, 0.18)
    # neck and head
    s.path(rrect_d(184, 200, 32, 46, 12), SKIN[0], SKIN[3], 3)
    s.circle(200, 140, 92, '#7a4a2c')  # hair behind
    face(s, 200, 150, 84, SKIN)
    s.path(smooth_d([(112, 150), (118, 86), (170, 58), (240, 60), (284, 96), (290, 150), (262, 112), (214, 100),
                     (170, 110), (132, 128)]), s.lin([(0, '#a36b45'), (1, '#6c3f26')]), '#4a2818', 3)
    crown(s, 200, 74, 110, 70)
    s.path(sparkle_d(306, 60, 18), '#ffffff', op=0.9)
    return s


def friend():
    s = Svg(0, 0, 400, 600, 'cmpfriend')
    dress = LILAC
    hair = '#f2c14e'
    s.path(smooth_d([(96, 130), (82, 260), (104, 360), (296, 360), (318, 260), (304, 130), (200, 60)]),
           s.lin([(0, lighten(hair, 0.3)), (1, darken(hair, 0.15))]), line(hair), 3)  # long hair behind
    for x in (170, 230):
        s.path(rrect_d(x - 14, 470, 28, 80, 12), SKIN2[0], SKIN2[3], 3)
        s.ellipse(x + (-6 if x < 200 else 6), 556, 28, 16, shaded(s, PINK), line(PINK), 3)
    # the dress: a bell skirt with a frill
    s.path(smooth_d([(160, 250), (140, 330), (92, 470), (120, 492), (200, 500), (280, 492), (308, 470), (260, 330),
                     (240, 250), (200, 240)]), shaded(s, dress), line(dress), 4)
    s.path(smooth_d([(98, 466), (130, 494), (170, 480), (200, 498), (230, 480), (270, 494), (302, 466)], close=False),
           None, '#ffffff', 7)
    s.path('M150 380 Q200 400 250 380', None, '#ffffff', 4, op=0.6)
    for x in (150, 250):
        s.path(heart_d(x, 420, 14), PINK, '#ffffff', 2)
    gloss(s, 165, 330, 18, 50, 0.2)
    for x, rot in ((138, 14), (262, -14)):
        s.ellipse(x, 300, 18, 52, SKIN2[0], SKIN2[3], 3, rot=rot)
    s.path(rrect_d(186, 200, 28, 48, 12), SKIN2[0], SKIN2[3], 3)
    face(s, 200, 150, 82, SKIN2, lashes=True)
    s.path(smooth_d([(118, 146), (124, 84), (176, 56), (240, 58), (282, 92), (286, 150), (264, 104), (226, 86),
                     (176, 92), (140, 108)]), s.lin([(0, lighten(hair, 0.35)), (1, hair)]), line(hair), 3)
    # a small tiara with a mint gem
    s.path('M150 86 L168 58 L184 78 L200 46 L216 78 L232 58 L250 86Z', s.lin([(0, '#fff0b0'), (1, '#f5b935')]),
           '#94661a', 3)
    s.circle(200, 72, 8, MINT, '#ffffff', 2)
    s.path(sparkle_d(96, 70, 16), '#ffffff', op=0.9)
    return s


def unicorn():
    s = Svg(0, 0, 480, 520, 'cmpunicorn')
    body = '#fbf5ea'
    ln = '#c7b8d8'
    mane = [PINK, LILAC, SKY, MINT]
    # tail
    for i, col in enumerate(mane):
        s.path(smooth_d([(392, 250 + i * 10), (446, 280 + i * 16), (440, 360 + i * 12), (410, 330 + i * 10)]),
               col, darken(col, 0.25), 2)
    # legs
    for x in (150, 200, 300, 350):
        s.path(rrect_d(x - 20, 330, 40, 150, 18), shaded(s, body), ln, 3)
        s.path(rrect_d(x - 22, 460, 44, 28, 10), shaded(s, GOLD), '#94661a', 3)
    # body
    s.ellipse(250, 300, 160, 92, s.rad([(0, '#ffffff'), (0.7, body), (1, '#e9e0f2')], 40, 30, 75), ln, 4)
    gloss(s, 220, 250, 80, 22, 0.35)
    # neck and head
    s.path(smooth_d([(130, 300), (110, 200), (120, 140), (190, 140), (200, 230), (190, 300)]),
           shaded(s, body), ln, 4)
    s.ellipse(120, 150, 82, 62, s.rad([(0, '#ffffff'), (0.7, body), (1, '#ece4f4')], 40, 30, 75), ln, 4, rot=-12)
    s.ellipse(62, 178, 30, 24, '#ffd6e8', ln, 3, rot=-12)  # muzzle
    s.circle(52, 176, 4, '#c0506a')
    s.ellipse(112, 136, 11, 15, EYE)
    s.circle(108, 130, 4, '#ffffff')
    s.path('M100 122 q-6 -8 -12 -8', None, EYE, 3)
    s.ellipse(104, 164, 14, 7, '#ff8fa8', op=0.45)
    s.path('M150 96 L170 64 L180 104Z', shaded(s, body), ln, 3)  # ear
    # golden horn with its twist
    s.path('M112 96 L138 16 L150 100Z', s.lin([(0, '#fff0b0'), (1, '#f5b935')]), '#94661a', 3)
    for t in (0.3, 0.55, 0.8):
        y = 100 - t * 84
        s.path('M%.1f %.1f L%.1f %.1f' % (112 + t * 26 - 6, y + 4, 150 - t * 12 + 4, y - 4), None, '#b8860b', 3)
    # mane in four colours
    for i, col in enumerate(mane):
        s.path(smooth_d([(168 + i * 8, 96 + i * 8), (214 + i * 6, 130 + i * 22), (200 + i * 8, 210 + i * 24),
                         (176 + i * 6, 170 + i * 20)]), col, darken(col, 0.25), 2)
    s.path(heart_d(260, 290, 20), PINK, '#ffffff', 3)
    s.path(sparkle_d(60, 60, 20), '#ffffff', op=0.9)
    s.path(sparkle_d(420, 200, 14), '#fff4e2', op=0.9)
    return s


def puppy():
    s = Svg(0, 0, 420, 480, 'cmppuppy')
    fur = '#f0c890'
    ear = '#b5774a'
    ln = darken(fur, 0.4)
    s.path(smooth_d([(330, 330), (380, 280), (392, 300), (350, 360)]), shaded(s, fur), ln, 3)  # tail
    s.ellipse(210, 350, 120, 100, s.rad([(0, lighten(fur, 0.4)), (0.7, fur), (1, darken(fur, 0.1))], 40, 30, 75), ln, 4)
    s.ellipse(210, 370, 60, 62, '#fff4e2', op=0.85)  # chest
    for x in (150, 270):
        s.ellipse(x, 440, 46, 26, shaded(s, fur), ln, 3)
        for dx in (-14, 0, 14):
            s.line(x + dx, 430, x + dx, 450, ln, 2, op=0.6)
    # head
    s.circle(210, 170, 112, s.rad([(0, lighten(fur, 0.4)), (0.7, fur), (1, darken(fur, 0.12))], 40, 35, 70), ln, 4)
    for x, rot in ((104, 18), (316, -18)):
        s.ellipse(x, 190, 40, 86, shaded(s, ear), darken(ear, 0.35), 3, rot=rot)
    s.ellipse(210, 218, 54, 40, '#fff4e2')
    s.ellipse(210, 198, 20, 14, EYE)
    s.circle(204, 194, 5, '#ffffff')
    s.path('M190 230 Q210 246 230 230', None, EYE, 4)
    s.path('M204 238 Q210 262 222 244 Z', '#ff8fa8', '#c0506a', 2)
    for x in (164, 256):
        s.ellipse(x, 156, 14, 18, EYE)
        s.circle(x - 4, 150, 5, '#ffffff')
        s.ellipse(x + (-10 if x < 210 else 10), 190, 16, 9, '#ff8fa8', op=0.45)
    gloss(s, 176, 100, 44, 18, 0.3)
    # a pink bow on the collar
    s.path(rrect_d(136, 268, 148, 18, 9), CORAL, darken(CORAL, 0.35), 3)
    s.path('M210 278 L170 256 L170 302Z M210 278 L250 256 L250 302Z', PINK, darken(PINK, 0.35), 3)
    s.circle(210, 278, 11, lighten(PINK, 0.3), darken(PINK, 0.35), 3)
    s.path(sparkle_d(340, 70, 18), '#ffffff', op=0.9)
    return s


def camera_button():
    s = Svg(0, 0, 160, 166, 'btcamera')
    ui.button_base(s, CORAL)
    s.path(rrect_d(36, 56, 88, 62, 14), '#ffffff')
    s.path(rrect_d(56, 44, 34, 18, 6), '#ffffff')
    s.circle(80, 87, 22, CORAL)
    s.circle(80, 87, 14, '#ffffff')
    s.circle(80, 87, 8, CORAL)
    s.circle(110, 68, 5, CORAL)
    return s


def like_panel():
    s = Svg(0, 0, 420, 120, 'likepanel')
    s.shadow(rrect_d(6, 6, 408, 100, 50), 8, darken(LILAC, 0.35), op=0.45)
    s.path(rrect_d(6, 6, 408, 100, 50), s.lin([(0, '#ffffff'), (1, '#ffd6e8')]), PINK, 6)
    s.circle(60, 56, 40, s.lin([(0, lighten(PINK, 0.3)), (1, '#e0508a')]), '#ffffff', 5)
    s.path(heart_d(60, 58, 40), '#ffffff')
    gloss(s, 220, 30, 140, 10, 0.5)
    return s


def counter_badge():
    s = Svg(0, 0, 500, 500, 'counter')
    s.path(star_d(250, 262, 240, 170, 8, round_k=0.25), s.lin([(0, '#fff0b0'), (0.6, GOLD), (1, '#d99a1e')]),
           '#ffffff', 10)
    s.circle(250, 262, 150, s.lin([(0, '#ffd6e8'), (1, PINK)]), '#ffffff', 10)
    gloss(s, 220, 170, 90, 30, 0.35)
    for x, y, r in ((90, 90, 28), (420, 120, 20), (430, 420, 24)):
        s.path(sparkle_d(x, y, r), '#ffffff', op=0.9)
    return s


def companion_card():
    s = Svg(0, 0, 360, 460, 'compcard')
    s.shadow(rrect_d(8, 8, 344, 432, 44), 12, darken(LILAC, 0.35), op=0.4)
    # the rim is only the band the lilac face leaves showing
    s.band(rrect_d(8, 8, 344, 432, 44), rrect_d(26, 26, 308, 396, 32), s.linu([(0, '#fffafc'), (1, '#ffe3f0')], 0, 8, 0, 440),
           '#ffffff', 8)
    s.path(rrect_d(26, 26, 308, 396, 32), s.lin([(0, '#efe4ff'), (1, '#ffd6e8')]), '#f2a7c8', 4)
    s.ellipse(180, 380, 120, 22, '#c7a8f0', op=0.5)  # the spot the companion stands on
    for x, y in ((46, 46), (314, 46)):
        s.path(heart_d(x, y, 16), PINK, '#ffffff', 3)
    return s


def chosen_mark():
    s = Svg(0, 0, 160, 166, 'chosen')
    ui.button_base(s, MINT)
    ui.icon(s, 'M48 82 L70 104 L112 58', 16)
    return s


def stage():
    """The stage the three princesses stand on: the backdrop of the stage background, with a pool
    of light on the floor under each spotlight, where each princess stands, in place of podiums
    that the princesses could not stand on at their size."""
    s = bg.new('contest_stage')
    W, H = bg.W, bg.H
    # the valance, the stage floor, the curtains and the audience cover the rest
    bg.wall(s, [(0, '#3a2a6a'), (1, '#7a4aa0')], 100, 880)
    beams = ((400, '#fff6c8'), (960, '#ffe0f0'), (1520, '#fff6c8'))
    for x, c in beams:
        s.path('M%d 0 L%d 0 L%d 900 L%d 900Z' % (x - 40, x + 40, x + 260, x - 260), s.lin([(0, c, 0.7), (1, c, 0.05)]))
    bg.sparkles(s, 40, 9, area=(0, 0, W, 600), col='#fff6c8', hidden=bg.behind_curtains)
    s.path('M200 780 L1720 780 L1860 1080 L60 1080Z', s.lin([(0, '#ffb3d4'), (1, '#d04a88')]), '#ffffff', 5)
    s.ellipse(960, 800, 760, 40, '#ffffff', op=0.4)
    # Where the beams meet the floor: the princesses' feet are at 870.
    for x, c in beams:
        s.ellipse(x, 872, 250, 44, s.radu([(0, '#ffffff', 0.9), (0.55, c, 0.55), (1, c, 0)], x, 872, 250, 44, soft=True))
        s.ellipse(x, 872, 170, 26, None, '#ffffff', 3, 0.5)
    bg.curtains(s)
    r = random.Random(11)
    d = ''
    for i in range(30):
        x = 40 + i * 64
        d += ellipse_d(x + r.uniform(-10, 10), 1050 + r.uniform(-10, 10), 40, 40)
    s.path(d, '#2a1a4a', op=0.85)
    d = ''.join(heart_d(r.uniform(100, 1820), r.uniform(960, 1020), 12) for _ in range(12))
    s.path(d, '#ff7fae', op=0.9)
    return s


def build(write):
    out = {
        'stage': write(C + 'stage.svg', stage()),
        'prince': write(C + 'companion_prince.svg', prince()),
        'friend': write(C + 'companion_friend.svg', friend()),
        'unicorn': write(C + 'companion_unicorn.svg', unicorn()),
        'puppy': write(C + 'companion_puppy.svg', puppy()),
        'camera': write('art/ui/btn_camera.svg', camera_button()),
        'like': write(C + 'like_panel.svg', like_panel()),
        'counter': write(C + 'counter_badge.svg', counter_badge()),
        'card': write(C + 'companion_card.svg', companion_card()),
        'chosen': write(C + 'chosen_mark.svg', chosen_mark()),
    }
    return out


def main():
    root = os.path.normpath(os.path.join(HERE, '..', '..'))
    content = os.path.join(root, 'content')

    def write(rel, svg):
        path = os.path.join(content, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w') as fh:
            fh.write(svg.text())
        return rel

    out = build(write)
    if '--preview' in sys.argv:
        import preview
        folder = '/tmp/tiara_art_preview/contest'
        os.makedirs(folder, exist_ok=True)
        preview.render([(os.path.join(content, rel), os.path.join(folder, os.path.basename(rel)[:-4] + '.png'))
                        for rel in out.values()])
    print('%d contest pictures' % len(out))


if __name__ == '__main__':
    main()
