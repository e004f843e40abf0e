"""The jewelry workshop's own pictures: the four velvet stands a piece is mended on, the cushion the
big stone lies on while it is designed, the panels of the tool rack and the decoration buttons, and
the clear picture a stone without pattern shows.

Each stand is drawn in canvas units (its viewBox is the size the workshop scene gives it), so the
scene places the piece on it by the same numbers: see tools/content/rooms/workshop.py.
"""
import math

from svgkit import Svg, darken, lighten, rrect_d, ellipse_d, heart_d, sparkle_d
import ui

STANDS = 'art/jewelry/stands/'
CLEAR = 'art/ui/transparent.svg'
STONE_CUSHION = 'art/jewelry/stands/stone_cushion.svg'
TOOL_RACK = 'art/ui/tool_rack.svg'
DECORATION_PANEL = 'art/ui/decoration_panel.svg'
CHOICE_BAR = 'art/ui/choice_bar.svg'

VELVET = '#a8447e'
VELVET_DARK = '#6e2452'
VELVET_LIGHT = '#d777ad'
GOLD = '#f1c24e'
GOLD_DARK = '#b07d1a'

# The stands' sizes in canvas units (the scene uses the same).
NECKLACE_STAND = (760, 600)
TIARA_STAND = (820, 520)
BRACELET_STAND = (820, 420)
EARRINGS_STAND = (700, 595)


def velvet(s, top=0, bottom=100):
    """A soft top-lit velvet fill."""
    return s.lin([(0, VELVET_LIGHT), (0.45, VELVET), (1, VELVET_DARK)], 0, top, 0, bottom)


def gold_trim(s, d, width=10):
    s.path(d, None, GOLD_DARK, width + 4)
    s.path(d, None, GOLD, width)


def glints(s, points, r=14):
    for x, y in points:
        s.path(sparkle_d(x, y, r), '#ffffff', op=0.85)


def necklace_stand():
    """A jewellery bust: a slim neck and round shoulders, its base on the workbench cushion."""
    w, h = NECKLACE_STAND
    s = Svg(0, 0, w, h, 'wsneck')
    cx = w / 2
    # Down the right side from the neck's top, along the foot, and up the left side.
    right = 'Q%s 120 %s 190 Q%s 230 %s 330 L%s %s' % (cx + 104, cx + 150, cx + 350, cx + 362, cx + 300, h - 110)
    left = 'L%s %s L%s 330 Q%s 230 %s 190 Q%s 120 %s 0' % (cx - 300, h - 110, cx - 362, cx - 350, cx - 150,
                                                           cx - 104, cx - 110)
    body = 'M%s 0 L%s 0 %s %s Z' % (cx - 110, cx + 110, right, left)
    s.path(body, velvet(s), VELVET_DARK, 6)
    # The neck's shading and the round top.
    s.path(ellipse_d(cx, 6, 110, 22), s.lin([(0, lighten(VELVET_LIGHT, 0.2)), (1, VELVET)]), VELVET_DARK, 5)
    s.path('M%s 30 Q%s 140 %s 200' % (cx - 70, cx - 62, cx - 130), None, '#ffffff', 10, 0.18)
    s.path('M%s 200 Q%s 220 %s 320' % (cx - 170, cx - 300, cx - 330), None, '#ffffff', 12, 0.15)
    # The foot: a gold-trimmed plinth standing on the workbench.
    s.path(rrect_d(cx - 220, h - 120, 440, 60, 24), s.lin([(0, '#f7dca0'), (1, GOLD_DARK)]), GOLD_DARK, 5)
    s.path(rrect_d(cx - 260, h - 70, 520, 60, 28), s.lin([(0, '#ffe7b0'), (1, '#c8922a')]), GOLD_DARK, 5)
    s.path('M%s %s L%s %s' % (cx - 230, h - 52, cx + 230, h - 52), None, '#ffffff', 6, 0.5)
    glints(s, [(cx + 250, 250), (cx - 280, 300)])
    return s


def tiara_stand():
    """A velvet head form, a soft dome the tiara sits on."""
    w, h = TIARA_STAND
    s = Svg(0, 0, w, h, 'wstiara')
    cx = w / 2
    s.path('M%s %s Q%s 20 %s 20 Q%s 20 %s %s Z' % (cx - 340, h - 80, cx - 330, cx, cx + 330, cx + 340, h - 80),
           velvet(s), VELVET_DARK, 6)
    s.path('M%s 80 Q%s 50 %s 60' % (cx - 220, cx - 120, cx - 20), None, '#ffffff', 14, 0.22)
    # A band of gold round its foot.
    s.path(rrect_d(cx - 360, h - 110, 720, 56, 26), s.lin([(0, '#ffe7b0'), (1, '#c8922a')]), GOLD_DARK, 5)
    for k in range(9):
        s.circle(cx - 320 + k * 80, h - 82, 9, '#ffffff', GOLD_DARK, 2)
    s.path(rrect_d(cx - 300, h - 60, 600, 50, 24), s.lin([(0, '#f7dca0'), (1, GOLD_DARK)]), GOLD_DARK, 5)
    glints(s, [(cx + 270, 120), (cx - 300, 200)])
    return s


def bracelet_stand():
    """A velvet roll lying across a small gold cradle: a bracelet goes round it."""
    w, h = BRACELET_STAND
    s = Svg(0, 0, w, h, 'wsbrace')
    cx, cy = w / 2, h / 2 - 30
    # The cradle's feet.
    for x in (cx - 260, cx + 260):
        s.path('M%s %s L%s %s L%s %s L%s %sZ' % (x - 70, h - 20, x - 40, cy + 40, x + 40, cy + 40, x + 70, h - 20),
               s.lin([(0, '#ffe7b0'), (1, '#c8922a')]), GOLD_DARK, 5)
    # The roll: a long rounded body and its round end.
    s.path(rrect_d(40, cy - 130, w - 140, 260, 130), velvet(s), VELVET_DARK, 6)
    s.path(ellipse_d(w - 100, cy, 70, 130), s.rad([(0, VELVET_LIGHT), (1, VELVET)], 40, 40, 70), VELVET_DARK, 6)
    s.path('M90 %s Q%s %s %s %s' % (cy - 80, cx, cy - 110, w - 180, cy - 80), None, '#ffffff', 16, 0.2)
    glints(s, [(130, cy - 40), (w - 90, cy - 60)])
    return s


def earrings_stand():
    """A little gold tree: a post on a round foot and a bar the pair hangs from."""
    w, h = EARRINGS_STAND
    s = Svg(0, 0, w, h, 'wsear')
    cx = w / 2
    gold = s.lin([(0, '#ffe7b0'), (0.5, GOLD), (1, '#c8922a')], 0, 0, 100, 0)
    s.path(ellipse_d(cx, h - 50, 200, 42), s.lin([(0, '#ffe7b0'), (1, '#c8922a')]), GOLD_DARK, 5)
    s.path(ellipse_d(cx, h - 62, 150, 26), velvet(s), VELVET_DARK, 4)
    s.path(rrect_d(cx - 18, 60, 36, h - 110, 18), gold, GOLD_DARK, 4)
    # The bar with a knob at each end, just above where the earrings' hooks hang.
    s.path(rrect_d(30, 36, w - 60, 34, 17), s.lin([(0, '#ffe7b0'), (1, '#c8922a')]), GOLD_DARK, 4)
    for x in (30, w - 30):
        s.circle(x, 53, 26, s.rad([(0, '#fff3c8'), (1, GOLD)], 35, 35, 70), GOLD_DARK, 4)
    s.path(heart_d(cx, 53, 20), VELVET, '#ffffff', 3)
    s.path('M60 46 L%s 46' % (w - 60), None, '#ffffff', 6, 0.5)
    glints(s, [(cx + 60, 200), (cx - 70, h - 140)])
    return s


def stone_cushion():
    """The round velvet cushion under the big stone in the main-stone menu, 760 x 760."""
    s = Svg(0, 0, 760, 760, 'wscush')
    s.shadow(ellipse_d(380, 380, 360, 350), 20, darken(VELVET_DARK, 0.2), op=0.35)
    s.path(ellipse_d(380, 380, 360, 350), s.rad([(0, VELVET_LIGHT), (0.65, VELVET), (1, VELVET_DARK)], 45, 40, 60),
           VELVET_DARK, 6)
    # Tufted buttons round the rim, and a gold piping.
    s.path(ellipse_d(380, 380, 330, 320), None, GOLD, 8)
    for k in range(12):

        a = k * math.pi / 6
        s.circle(380 + 300 * math.cos(a), 380 + 290 * math.sin(a), 11, lighten(VELVET_LIGHT, 0.3), VELVET_DARK, 3)
    glints(s, [(150, 140), (640, 220), (600, 640)], 18)
    return s


def clear():
    """A picture that shows nothing: a stone whose pattern is taken off shows it."""
    s = Svg(0, 0, 64, 64, 'wsclear')
    s.rect(0, 0, 64, 64, 0, '#ffffff', op=0.0001)
    return s


def build(write, write_json, ctx):
    write(STANDS + 'necklace_stand.svg', necklace_stand())
    write(STANDS + 'tiara_stand.svg', tiara_stand())
    write(STANDS + 'bracelet_stand.svg', bracelet_stand())
    write(STANDS + 'earrings_stand.svg', earrings_stand())
    write(STONE_CUSHION, stone_cushion())
    write(CLEAR, clear())
    write(TOOL_RACK, ui.panel(300, 860, 'wsrack'))
    write(DECORATION_PANEL, ui.panel(340, 860, 'wsdeco'))
    write(CHOICE_BAR, ui.panel(1240, 260, 'wsbar'))
