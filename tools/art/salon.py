"""The make-up salon's own pictures: the powder compact that the colour items of the salon's list
show tinted with their colour."""
from svgkit import Svg, ellipse_d, heart_d, sparkle_d

COMPACT = 'art/ui/icon_compact_tint.svg'


def compact():
    """An open powder compact in whites and light greys, 140 x 140: the list tints it with the
    blush or eye shadow, so the greys become the colour's shading."""
    s = Svg(0, 0, 140, 140, 'salcompact')
    # The lid, opened back, with its little mirror.
    s.path(ellipse_d(70, 34, 50, 24), s.lin([(0, '#ffffff'), (1, '#dedee6')]), '#b4b4c0', 3)
    s.path(ellipse_d(70, 34, 38, 16), s.lin([(0, '#f4f6fa'), (1, '#ffffff')]), '#c8c8d2', 2)
    s.path('M50 30 Q62 22 76 24', None, '#ffffff', 4, 0.9)
    # The case and the powder pan.
    s.path(ellipse_d(70, 88, 58, 40), s.lin([(0, '#f2f2f6'), (1, '#c8c8d2')]), '#a8a8b6', 4)
    s.path(ellipse_d(70, 84, 44, 28), s.radu([(0, '#ffffff'), (0.7, '#ececf2'), (1, '#d4d4de')], 62, 76, 48, 32), '#c0c0cc', 2)
    s.path(heart_d(70, 84, 11), '#ffffff', '#d0d0da', 2, 0.9)
    s.path(ellipse_d(52, 76, 10, 5), '#ffffff', op=0.8)
    s.path(sparkle_d(108, 66, 8), '#ffffff')
    return s


def build(write, write_json, ctx):
    write(COMPACT, compact())
