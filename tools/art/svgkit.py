"""Small SVG writer for art that nanosvg draws correctly.

nanosvg reads bounding-box gradients only when their coordinates are written as
percentages, so every gradient here is either percentage based or in user space.
"""
import math
import re

import lean



def hex2rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    ca, cb = hex2rgb(a), hex2rgb(b)
    return rgb2hex([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def lighten(c, t):
    return mix(c, '#ffffff', t)


def darken(c, t):
    return mix(c, '#000000', t)


def rgba(c, a=1.0):
    r, g, b = hex2rgb(c)
    return [round(r / 255, 4), round(g / 255, 4), round(b / 255, 4), a]


def f(v):
    """Compact number formatting."""
    if isinstance(v, str):
        return v
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pts(points):
    return ' '.join('%s,%s' % (f(x), f(y)) for x, y in points)


class Svg:
    """One SVG document; every id carries a per-file prefix so documents can be merged."""

    def __init__(self, x, y, w, h, prefix='a'):
        self.vb = (x, y, w, h)
        self.defs = []
        self._body = []
        self.n = 0
        self.pending = None
        self.prefix = re.sub(r'[^A-Za-z0-9]', '', prefix) or 'a'

    @property
    def body(self):
        """The drawn elements, with any shapes held back for merging drawn first."""
        self._flush()
        return self._body

    @body.setter
    def body(self, elements):
        self._flush()
        self._body = elements

    def _id(self):
        self.n += 1
        return '%s%d' % (self.prefix, self.n)

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            o = '<stop offset="%s" stop-color="%s"' % (f(off), col)
            if op is not None and op < 1:
                o += ' stop-opacity="%s"' % f(op)
            out.append(o + '/>')
        return ''.join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Bounding-box linear gradient, coordinates in percent (default top to bottom)."""
        i = self._id()
        self.defs.append('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>'
                         % (i, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))
        return 'url(#%s)' % i

    def linu(self, stops, x1, y1, x2, y2):
        """User-space linear gradient."""
        i = self._id()
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (i, f(x1), f(y1), f(x2), f(y2), self._stops(stops)))
        return 'url(#%s)' % i

    def rad(self, stops, cx=50, cy=50, r=50):
        """Round shading in percent of the bounding box, lit from the upper left. Drawn as a
        linear gradient from the light spot outward: nanosvg fills a radial gradient at about three
        times the cost of a flat colour and a linear one at little more, and under the gloss the
        two look alike."""
        return self.lin(stops, cx - r * 0.3, cy - r * 0.3, cx + r * 0.75, cy + r * 0.85)

    def radu(self, stops, cx, cy, rx, ry=None, rot=0, soft=False):
        """User-space round shading, elliptical through rx and ry. As `rad`, a linear gradient
        along the light unless `soft`: soft edges that fade out all round (blush, eye shadow,
        a glow) need the true radial gradient."""
        if ry is None:
            ry = rx
        if not soft:
            return self.linu(stops, cx - rx * 0.3, cy - ry * 0.3, cx + rx * 0.6, cy + ry * 0.8)
        i = self._id()
        t = 'translate(%s %s)' % (f(cx), f(cy))
        if rot:
            t += ' rotate(%s)' % f(rot)
        t += ' scale(%s %s)' % (f(rx), f(ry))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="1" gradientTransform="%s">%s</radialGradient>'
                         % (i, t, self._stops(stops)))
        return 'url(#%s)' % i

    def glow(self, stops, cx=50, cy=50, r=50):
        """A true radial gradient in percent, for glows that fade out all round."""
        i = self._id()
        self.defs.append('<radialGradient id="%s" cx="%s%%" cy="%s%%" r="%s%%">%s</radialGradient>'
                         % (i, f(cx), f(cy), f(r), self._stops(stops)))
        return 'url(#%s)' % i

    @staticmethod
    def _paint(fill, stroke, sw, op, extra, cap='round'):
        a = ' fill="%s"' % (fill if fill else 'none')
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"' % (stroke, f(sw or 1), cap)
        if op is not None and op < 1:
            a += ' opacity="%s"' % f(op)
        if extra:
            a += ' ' + extra
        return a

    def _user_space(self, paint):
        """Whether a paint looks the same on any part of its shape (a colour, or a gradient in the
        picture's own units rather than the shape's box)."""
        if not paint.startswith('url(#'):
            return True
        ref = 'id="%s"' % paint[5:-1]
        return any(ref in g and 'userSpaceOnUse' in g for g in self.defs)

    def _in_user_space(self, paint, d):
        """A linear gradient in percent of the shape's box, as the same gradient in the picture's
        own units, so parts of the shape keep the colours of the whole; None for other paints."""
        ref = 'id="%s"' % paint[5:-1]
        old = next((g for g in self.defs if ref in g and g.startswith('<linearGradient')), None)
        m = old and re.match(r'<linearGradient id="[^"]+" x1="([-\d.]+)%" y1="([-\d.]+)%" x2="([-\d.]+)%" y2="([-\d.]+)%">(.*)</linearGradient>$', old)
        if not m:
            return None
        x0, y0, x1, y1 = lean.tight_box(d)
        w, h = x1 - x0, y1 - y0
        p = [float(v) / 100 for v in m.groups()[:4]]
        i = self._id()
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (i, f(x0 + p[0] * w), f(y0 + p[1] * h), f(x0 + p[2] * w), f(y0 + p[3] * h), m.group(5)))
        return 'url(#%s)' % i

    def _shape(self, element, d, fill, stroke, sw, op, extra):
        """`element` is the shape's tag with its geometry; `d` the same outline as path data.
        Shapes drawn one after another in the same paint are held back and drawn together when
        that is cheaper (`_flush`)."""
        key = (fill, stroke, sw, op, extra)
        mergeable = ('transform' not in extra and 'dash' not in extra and (not fill or self._user_space(fill))
                     and (not stroke or self._user_space(stroke)))
        if not mergeable:
            self._flush()
            self._draw(element, d, fill, stroke, sw, op, extra)
            return
        p = self.pending
        if p and p['key'] == key:
            # shapes that overlap may only share a path when the result is the same
            apart = (op is not None and op < 1) or (fill and stroke) or 'evenodd' in extra
            b = lean.box(d, (sw or 0) / 2.0 + 1)
            if b and (not apart or not any(lean.overlap(b, o) for o in p['boxes'])):
                p['items'].append((element, d))
                p['boxes'].append(b)
                return
        self._flush()
        self.pending = dict(key=key, items=[(element, d)], boxes=[lean.box(d, (sw or 0) / 2.0 + 1)])

    def _flush(self):
        p, self.pending = self.pending, None
        if not p:
            return
        fill, stroke, sw, op, extra = p['key']
        items = p['items']
        if len(items) > 1 and all(items_box for items_box in p['boxes']):
            merged = ''.join(d for _, d in items)
            alone = sum(self._cost(d, fill, stroke, sw, op) for _, d in items)
            if self._cost(merged, fill, stroke, sw, op) < alone:
                self._draw('path d="%s"' % merged, merged, fill, stroke, sw, op, extra)
                return
        for element, d in items:
            self._draw(element, d, fill, stroke, sw, op, extra)

    def _cost(self, d, fill, stroke, sw, op):
        see = op is not None and op < 1
        total = 0.0
        if fill:
            part = lean.plan(d, self.vb, None, see)
            total += part[2] if part else lean.cost(d, self.vb)
        if stroke:
            part = lean.plan(d, self.vb, sw or 1, see)
            total += part[2] if part else lean.cost(d, self.vb, sw or 1)
        return total

    def _draw(self, element, d, fill, stroke, sw, op, extra):
        """A big shape is drawn as several when nanosvg fills those faster: it blends each row of a
        shape from its leftmost to its rightmost covered pixel, so a line round a big shape costs
        about as much as filling it, and so do motifs spread over the picture in one path. The
        line is cut into a left and a right run; opaque runs meet with round ends that hide each
        other, see-through ones end to end where the outline is smooth."""
        fills = strokes = None
        if 'transform' not in extra and 'dash' not in extra:
            see = op is not None and op < 1
            if fill:
                fills = lean.plan(d, self.vb, None, see)
                if fills and not self._user_space(fill):
                    fill2 = self._in_user_space(fill, d)
                    fills, fill = (fills, fill2) if fill2 else (None, fill)
            if stroke and self._user_space(stroke):
                strokes = lean.plan(d, self.vb, sw or 1, see)
        if not fills and not strokes:
            self.body.append('<%s%s/>' % (element, self._paint(fill, stroke, sw, op, extra)))
            return
        if fill:
            if fills:
                for part in fills[0]:
                    self.body.append('<path d="%s"%s/>' % (part, self._paint(fill, None, None, op, extra)))
            else:
                self.body.append('<%s%s/>' % (element, self._paint(fill, None, None, op, extra)))
        if stroke:
            line_extra = extra.replace('fill-rule="evenodd"', '').strip()
            if strokes:
                cap = 'butt' if strokes[1] and op is not None and op < 1 else 'round'
                for part in strokes[0]:
                    self.body.append('<path d="%s"%s/>' % (part, self._paint(None, stroke, sw, op, line_extra, cap)))
            else:
                self.body.append('<%s%s/>' % (element, self._paint(None, stroke, sw, op, line_extra)))

    def path(self, d, fill=None, stroke=None, sw=None, op=None, extra=''):
        self._shape('path d="%s"' % d, d, fill, stroke, sw, op, extra)

    def shadow(self, d, dy, fill, op=None):
        """The drop shadow of the convex outline `d` moved down by dy: only the crescent that shows
        below it, in two halves (`lean.drop`). An opaque one has their seam covered; a see-through
        one would show the cover darker, and its seam is as faint as its colour."""
        see = op is not None and op < 1
        for half in lean.drop(d, dy, 0 if see else 0.75):
            self.path(half, fill, op=op)

    def band(self, outer, inner, fill, stroke=None, sw=None, op=None):
        """The convex shape `outer` where the opaque shape `inner` drawn over it leaves it showing:
        the ring between them in two halves (`lean.band`); its line, if any, round `outer`."""
        for half in lean.band(outer, inner):
            self.path(half, fill, op=op)
        if stroke:
            self.path(outer, None, stroke, sw, op)

    def evenodd(self, d, fill, stroke=None, sw=None, op=None):
        self.path(d, fill, stroke, sw, op, 'fill-rule="evenodd"')

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=None, op=None):
        self._shape('circle cx="%s" cy="%s" r="%s"' % (f(cx), f(cy), f(r)), circle_d(cx, cy, r), fill, stroke, sw, op, '')

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=None, op=None, rot=0):
        extra = 'transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ''
        self._shape('ellipse cx="%s" cy="%s" rx="%s" ry="%s"' % (f(cx), f(cy), f(rx), f(ry)), ellipse_d(cx, cy, rx, ry),
                    fill, stroke, sw, op, extra)

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=None, op=None):
        r = ' rx="%s"' % f(rx) if rx else ''
        self._shape('rect x="%s" y="%s" width="%s" height="%s"%s' % (f(x), f(y), f(w), f(h), r),
                    rrect_d(x, y, w, h, rx) if rx else poly_d([(x, y), (x + w, y), (x + w, y + h), (x, y + h)]),
                    fill, stroke, sw, op, '')

    def polygon(self, points, fill=None, stroke=None, sw=None, op=None):
        self._shape('polygon points="%s"' % pts(points), poly_d(points), fill, stroke, sw, op, '')

    def line(self, x1, y1, x2, y2, stroke, sw=1, op=None):
        self.path('M%s %sL%s %s' % (f(x1), f(y1), f(x2), f(y2)), None, stroke, sw, op)

    def begin(self, transform=None, op=None):
        self._flush()
        a = ''
        if transform:
            a += ' transform="%s"' % transform
        if op is not None and op < 1:
            a += ' opacity="%s"' % f(op)
        self.body.append('<g%s>' % a)

    def end(self):
        self._flush()
        self.body.append('</g>')

    def merge(self, other, transform=None, op=None):
        """Draw another document's content into this one (same coordinate system)."""
        other._flush()
        self.defs.extend(other.defs)
        self.begin(transform, op)
        self.body.extend(other.body)
        self.end()

    def text(self, width=None, height=None):
        self._flush()
        x, y, w, h = self.vb
        width = width or w
        height = height or h
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s %s %s %s">' % (
            f(width), f(height), f(x), f(y), f(w), f(h))
        defs = '<defs>%s</defs>' % ''.join(self.defs) if self.defs else ''
        return head + defs + ''.join(self.body) + '</svg>\n'


# ---------- shape helpers (all return path data) ----------

def star_d(cx, cy, r_out, r_in, n=5, rot=-90, round_k=0.0):
    """A star; round_k > 0 softens the points with quadratic curves."""
    p = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_k <= 0:
        return 'M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in p) + 'Z'
    d = ''
    m = len(p)
    for i in range(m):
        x0, y0 = p[i - 1]
        x1, y1 = p[i]
        x2, y2 = p[(i + 1) % m]
        ax, ay = x1 + (x0 - x1) * round_k, y1 + (y0 - y1) * round_k
        bx, by = x1 + (x2 - x1) * round_k, y1 + (y2 - y1) * round_k
        d += ('M' if i == 0 else 'L') + '%s %s Q%s %s %s %s' % (f(ax), f(ay), f(x1), f(y1), f(bx), f(by))
    return d + 'Z'


def heart_d(cx, cy, s):
    """Heart of width about 2s centred at (cx, cy)."""
    return ('M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ' % tuple(map(f, (
        cx, cy + s * 0.95,
        cx - s * 0.25, cy + s * 0.7, cx - s * 1.05, cy + s * 0.25, cx - s * 1.0, cy - s * 0.3,
        cx - s * 0.95, cy - s * 0.9, cx - s * 0.2, cy - s * 1.0, cx, cy - s * 0.45,
        cx + s * 0.2, cy - s * 1.0, cx + s * 0.95, cy - s * 0.9, cx + s * 1.0, cy - s * 0.3,
        cx + s * 1.05, cy + s * 0.25, cx + s * 0.25, cy + s * 0.7, cx, cy + s * 0.95))))


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ('M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sZ' % tuple(map(f, (
        x + r, y, x + w - r, r, r, x + w, y + r, y + h - r, r, r, x + w - r, y + h,
        x + r, r, r, x, y + h - r, y + r, r, r, x + r, y))))


def circle_d(cx, cy, r):
    return 'M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ' % tuple(map(f, (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)))


def ellipse_d(cx, cy, rx, ry):
    return 'M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ' % tuple(map(f, (cx - rx, cy, rx, ry, cx + rx, cy, rx, ry, cx - rx, cy)))


def poly_d(points, close=True):
    return 'M' + ' L'.join('%s %s' % (f(x), f(y)) for x, y in points) + ('Z' if close else '')


def smooth_d(points, close=True, k=0.5):
    """Catmull-Rom spline through points as cubic beziers."""
    n = len(points)
    if n < 3:
        return poly_d(points, close)
    d = 'M%s %s' % (f(points[0][0]), f(points[0][1]))
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (close or i > 0) else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (close or i + 2 < n) else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 3, p1[1] + (p2[1] - p0[1]) * k / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 3, p2[1] - (p3[1] - p1[1]) * k / 3)
        d += ' C%s %s %s %s %s %s' % tuple(map(f, (c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])))
    return d + ('Z' if close else '')


def flower_d(cx, cy, r, petals=5, rot=0, pr=None):
    """Petals as circles around a centre, one path."""
    pr = pr or r * 0.55
    d = ''
    for i in range(petals):
        a = math.radians(rot + i * 360.0 / petals)
        d += circle_d(cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55, pr)
    return d


def sparkle_d(cx, cy, r):
    """Four-point twinkle."""
    k = r * 0.22
    return ('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %sZ' % tuple(map(f, (
        cx, cy - r, cx + k, cy - k, cx + r, cy, cx + k, cy + k, cx, cy + r, cx - k, cy + k, cx - r, cy, cx - k, cy - k, cx, cy - r))))


def mirror_points(points, axis=350):
    return [(2 * axis - x, y) for x, y in points]


def sample(keys, y):
    """Piecewise smooth interpolation of x over y through key points [(y, x), ...]."""
    if y <= keys[0][0]:
        return keys[0][1]
    for i in range(len(keys) - 1):
        y0, x0 = keys[i]
        y1, x1 = keys[i + 1]
        if y0 <= y <= y1:
            t = (y - y0) / (y1 - y0)
            t = t * t * (3 - 2 * t)
            return x0 + (x1 - x0) * t
    return keys[-1][1]
