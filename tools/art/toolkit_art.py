"""The pictures of the tool bench that the workshop's art does not already have: tweezers that set a
stone, a polishing pad, a bead of fresh weld, a soft glow under a held tool, a round spot mark and the tray
the tools rest on.
Same style as the rest (content/ART.md): soft shapes, gradients lit from the upper left, outlines the
fill darkened, a white gloss and a sparkle.

    python3 tools/art/toolkit_art.py            # write the pictures
    python3 tools/art/toolkit_art.py --preview  # also rasterise them to /tmp/tiara_art_preview/toolkit
"""
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
CONTENT = os.path.normpath(os.path.join(HERE, '..', '..', 'content'))

from svgkit import Svg, darken, lighten, sparkle_d, rrect_d, ellipse_d  # noqa: E402
import ui  # noqa: E402
from ui import PINK, LILAC, GOLD, SKY  # noqa: E402

U = 'art/ui/'
SILVER = '#c8c8d8'


def tweezers():
    """Two silver arms joined at the upper right, apart in the middle, meeting at the tips at the lower
    left where they hold a pink stone."""
    s = Svg(0, 0, 200, 200, 'ttw')
    arms = ['M170 30 Q104 46 60 146', 'M172 34 Q148 104 64 150']
    for d in arms:
        s.path(d, None, '#5a5a6a', 16)
    for d in arms:
        s.path(d, None, s.linu([(0, '#ffffff'), (0.5, SILVER), (1, '#8a8a9a')], 60, 40, 170, 150), 10)
    s.path('M164 34 Q110 48 72 126', None, '#ffffff', 3, 0.7)
    s.circle(171, 32, 10, s.lin([(0, '#ffffff'), (1, '#9a9aaa')]), '#5a5a6a', 3)
    # The grips, pink bands on both arms.
    s.path('M122 50 L130 72', None, darken(PINK, 0.35), 14)
    s.path('M122 50 L130 72', None, PINK, 9)
    s.path('M146 82 L126 92', None, darken(PINK, 0.35), 14)
    s.path('M146 82 L126 92', None, PINK, 9)
    # The stone in the tips.
    s.path('M42 152 L56 136 L74 142 L72 160 L54 168Z',
           s.lin([(0, '#ffd6e8'), (0.5, PINK), (1, darken(PINK, 0.25))], 0, 0, 100, 100), darken(PINK, 0.4), 3)
    s.path('M50 150 L58 142 L66 146Z', '#ffffff', op=0.7)
    s.path(sparkle_d(36, 130, 12), '#ffffff')
    return s


def polisher():
    """A fluffy round buffing pad on a short lilac handle, pad at the top."""
    s = Svg(0, 0, 200, 200, 'tpo')
    s.path(rrect_d(86, 104, 28, 84, 14), s.lin([(0, lighten(LILAC, 0.3)), (1, darken(LILAC, 0.2))], 0, 0, 100, 0),
           darken(LILAC, 0.4), 4)
    s.path(rrect_d(92, 112, 8, 60, 4), '#ffffff', op=0.45)
    s.path(rrect_d(72, 92, 56, 22, 10), s.lin([(0, '#ffffff'), (1, '#a8a8b8')]), '#6a6a7a', 4)
    # The pad: a soft scalloped disc.
    d = ''
    import math
    for k in range(12):
        a = math.radians(k * 30)
        d += ellipse_d(100 + 50 * math.cos(a), 56 + 30 * math.sin(a), 20, 16)
    s.path(d, lighten(SKY, 0.55), darken(SKY, 0.35), 3)
    s.ellipse(100, 56, 56, 34, s.radu([(0, '#ffffff'), (0.7, lighten(SKY, 0.7)), (1, lighten(SKY, 0.35))], 84, 44, 60, 40, soft=True))
    for k in range(5):
        s.path('M%d 40 Q%d 56 %d 72' % (70 + k * 15, 64 + k * 15, 70 + k * 15), None, '#ffffff', 3, 0.6)
    s.path(sparkle_d(150, 30, 12), '#ffffff')
    return s


def weld_bead():
    """A fresh, shiny bead of gold weld over a crack (drawn at full strength; the game fades it in)."""
    s = Svg(0, 0, 100, 100, 'twb')
    s.ellipse(50, 54, 40, 30, darken(GOLD, 0.45), op=0.35)
    s.path('M14 52 Q20 30 50 28 Q82 30 86 50 Q84 72 50 76 Q18 74 14 52Z',
           s.radu([(0, '#fff6c0'), (0.55, GOLD), (1, darken(GOLD, 0.3))], 40, 40, 50, 40, soft=True),
           darken(GOLD, 0.45), 3)
    for k in range(4):
        s.path('M%d 36 Q%d 52 %d 68' % (28 + k * 14, 24 + k * 14, 30 + k * 14), None, darken(GOLD, 0.25), 2.5, 0.45)
    s.ellipse(38, 40, 12, 6, '#ffffff', op=0.7, rot=-20)
    s.path(sparkle_d(72, 30, 9), '#ffffff')
    return s


def tool_glow():
    """A soft pink halo drawn under a tool while a finger holds it."""
    s = Svg(0, 0, 200, 200, 'tgl')
    s.circle(100, 100, 96, s.radu([(0, '#ffffff', 0.95), (0.45, lighten(PINK, 0.5), 0.7), (1, PINK, 0)], 100, 100, 96, soft=True))
    return s


def spot_ring():
    """A dashed ring that marks a spot still to be worked, so a child sees where each tool goes."""
    s = Svg(0, 0, 100, 100, 'tsr')
    s.circle(50, 50, 44, None, '#ffffff', 6, 0.85)
    s.circle(50, 50, 44, None, PINK, 3, 0.9)
    return s


def tool_tray():
    """The tall panel the five tools rest on, in the style of the game's panels."""
    return ui.panel(320, 1000, 'ttray')


PICTURES = {
    'tool_tray': tool_tray,
    'tool_tweezers': tweezers,
    'tool_polisher': polisher,
    'weld_bead': weld_bead,
    'tool_glow': tool_glow,
    'spot_ring': spot_ring,
}


def main():
    written = []
    for name, draw in PICTURES.items():
        rel = U + name + '.svg'
        path = os.path.join(CONTENT, rel)
        with open(path, 'w') as fh:
            fh.write(draw().text())
        written.append(path)
    if '--preview' in sys.argv:
        import preview
        out = '/tmp/tiara_art_preview/toolkit'
        os.makedirs(out, exist_ok=True)
        preview.render([(p, os.path.join(out, os.path.basename(p)[:-4] + '.png')) for p in written])
    print('%d pictures of the tool bench' % len(written))


if __name__ == '__main__':
    main()
