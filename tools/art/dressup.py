"""The dress-up room's own pictures: the tall frame of a dress entry with its little wardrobe rail,
the golden hanger the dress hangs on, and the glowing ring round the open category's button."""
from svgkit import Svg, darken, circle_d, rrect_d, sparkle_d

HANGER = 'art/ui/dressup_hanger.svg'
TALL_FRAME = 'art/ui/dressup_frame_tall.svg'
SELECTED = 'art/ui/dressup_selected.svg'

PINK, LILAC, GOLD = '#f77fb0', '#a98be8', '#f5b935'


def tall_frame():
    """A dress entry's frame, 200 x 270: the item frame's white-to-blush face, taller, with a gold
    rail across its top for the hanger's hook."""
    s = Svg(0, 0, 200, 270, 'dutf')
    s.shadow(rrect_d(6, 6, 188, 252, 34), 6, darken(PINK, 0.3), op=0.35)
    s.path(rrect_d(6, 6, 188, 252, 34), s.lin([(0, '#ffffff'), (0.6, '#fff5fa'), (1, '#f6e6ff')]), '#f7a8c8', 6)
    s.path(rrect_d(22, 16, 156, 26, 13), '#ffffff', op=0.7)
    # the rail, with its two little brackets
    s.path(rrect_d(24, 20, 152, 9, 4.5), s.lin([(0, '#ffe08a'), (1, '#d99a1e')]), '#b8860b', 2)
    for x in (30, 170):
        s.circle(x, 24.5, 7, '#f2c14e', '#94661a', 2)
    return s


def hanger():
    """A golden hanger, 150 x 52: the hook at the top centre, curling over the rail, and the
    shoulders the dress hangs from."""
    s = Svg(0, 0, 150, 52, 'duhg')
    gold = s.lin([(0, '#ffe7a0'), (0.5, GOLD), (1, '#c98f1c')])
    # the hook: up from the neck, over and down
    s.path('M75 24 L75 16 Q75 6 84 6 Q92 6 92 13', None, '#94661a', 6)
    s.path('M75 24 L75 16 Q75 6 84 6 Q92 6 92 13', None, '#f7cf5e', 3)
    # the shoulders and the rod below them
    s.path('M75 20 Q66 22 12 40 Q4 43 8 47 L142 47 Q146 43 138 40 Q84 22 75 20Z', gold, '#94661a', 3)
    s.path('M20 42 L130 42', None, '#fff4d0', 2, 0.6)
    s.circle(75, 21, 4.5, '#fff1bf', '#94661a', 2)
    return s


def selected():
    """The open category's ring, 200 x 206, drawn over its round button (160 across): a soft gold
    and pink glow round the rim and a few twinkles; the button shows through the middle."""
    s = Svg(0, 0, 200, 206, 'dusel')
    cx, cy = 100, 100
    ring = s.glow([(0, '#ffffff', 0), (0.7, '#fff1a8', 0), (0.78, '#ffd35c', 0.95), (0.87, '#ffb3d9', 0.75),
                   (1, '#ff9bd0', 0)], 50, 48.5, 50)
    s.evenodd(circle_d(cx, cy, 100) + circle_d(cx, cy, 68), ring)
    s.path(circle_d(cx, cy, 82), None, '#ffffff', 4, 0.85)
    for x, y, r in ((30, 28, 13), (172, 40, 10), (178, 160, 12), (24, 170, 9)):
        s.path(sparkle_d(x, y, r), '#fff7c2', '#f5b935', 1.5)
    return s


def build(write, write_json, ctx):
    out = {
        'dressup_frame_tall': write(TALL_FRAME, tall_frame()),
        'dressup_hanger': write(HANGER, hanger()),
        'dressup_selected': write(SELECTED, selected()),
    }
    ctx.setdefault('sheets', []).append(('dressup', list(out.values()), 3, 200))
