"""Path geometry for cheap strokes: nanosvg blends every row of a shape from its leftmost to its
rightmost covered pixel, so a ring round a big shape costs as much as filling the shape. Cut into
a left and a right run, each run's rows are only as wide as the line itself.

Paths are read into subpaths of absolute segments:
    ('L', p0, p1), ('C', p0, c1, c2, p1), ('Q', p0, c, p1), ('A', p0, rx, ry, rot, large, sweep, p1)
"""
import math
import re



def f(v):
    s = '%.2f' % v
    s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s

_TOKEN = re.compile(r'[MmLlHhVvCcQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')
_ARGS = {'M': 2, 'L': 2, 'H': 1, 'V': 1, 'C': 6, 'Q': 4, 'T': 2, 'A': 7, 'Z': 0}


def parse(d):
    """Subpaths of `d` as (segments, closed); None when the path holds something not read here."""
    toks = _TOKEN.findall(d)
    if not toks or toks[0] not in 'Mm':
        return None
    subs, segs, closed = [], [], False
    cur = start = (0.0, 0.0)
    last_q = None
    i, cmd = 0, None
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in 'Zz':
                if segs:
                    if cur != start:
                        segs.append(('L', cur, start))
                    subs.append((segs, True))
                segs, cur, last_q = [], start, None
                continue
        n = _ARGS[cmd.upper()]
        if i + n > len(toks) or any(v.isalpha() for v in toks[i:i + n]):
            return None
        a = [float(v) for v in toks[i:i + n]]
        i += n
        rel = cmd.islower()
        ox, oy = cur if rel else (0.0, 0.0)
        up = cmd.upper()
        q_ctrl = None
        if up == 'M':
            if segs:
                subs.append((segs, False))
            segs = []
            cur = start = (a[0] + ox, a[1] + oy)
            cmd = 'l' if rel else 'L'
        elif up == 'L':
            p = (a[0] + ox, a[1] + oy)
            segs.append(('L', cur, p))
            cur = p
        elif up == 'H':
            p = (a[0] + (cur[0] if rel else 0.0), cur[1])
            segs.append(('L', cur, p))
            cur = p
        elif up == 'V':
            p = (cur[0], a[0] + (cur[1] if rel else 0.0))
            segs.append(('L', cur, p))
            cur = p
        elif up == 'C':
            c1, c2, p = (a[0] + ox, a[1] + oy), (a[2] + ox, a[3] + oy), (a[4] + ox, a[5] + oy)
            segs.append(('C', cur, c1, c2, p))
            cur = p
        elif up == 'Q':
            c, p = (a[0] + ox, a[1] + oy), (a[2] + ox, a[3] + oy)
            segs.append(('Q', cur, c, p))
            q_ctrl, cur = c, p
        elif up == 'T':
            c = (2 * cur[0] - last_q[0], 2 * cur[1] - last_q[1]) if last_q else cur
            p = (a[0] + ox, a[1] + oy)
            segs.append(('Q', cur, c, p))
            q_ctrl, cur = c, p
        elif up == 'A':
            p = (a[5] + ox, a[6] + oy)
            segs.extend(_split_arc(cur, a[0], a[1], a[2], int(a[3]), int(a[4]), p))
            cur = p
        last_q = q_ctrl
    if segs:
        subs.append((segs, False))
    return subs


def _split_arc(p0, rx, ry, rot, large, sweep, p1):
    """An arc cut at its quarter points, so its top and bottom are segment ends."""
    if p0 == p1:
        return []
    rx, ry = abs(rx), abs(ry)
    if rx == 0 or ry == 0:
        return [('L', p0, p1)]
    phi = math.radians(rot)
    cp, sp = math.cos(phi), math.sin(phi)
    dx, dy = (p0[0] - p1[0]) / 2, (p0[1] - p1[1]) / 2
    x1, y1 = cp * dx + sp * dy, -sp * dx + cp * dy
    lam = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry)
    if lam > 1:
        rx, ry = rx * math.sqrt(lam), ry * math.sqrt(lam)
    num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1
    den = rx * rx * y1 * y1 + ry * ry * x1 * x1
    k = math.sqrt(max(0.0, num / den)) if den else 0.0
    if large == sweep:
        k = -k
    cx1, cy1 = k * rx * y1 / ry, -k * ry * x1 / rx
    cx = cp * cx1 - sp * cy1 + (p0[0] + p1[0]) / 2
    cy = sp * cx1 + cp * cy1 + (p0[1] + p1[1]) / 2
    t0 = math.atan2((y1 - cy1) / ry, (x1 - cx1) / rx)
    t1 = math.atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx)
    dt = t1 - t0
    if sweep and dt < 0:
        dt += 2 * math.pi
    elif not sweep and dt > 0:
        dt -= 2 * math.pi
    # cut where the angle crosses a multiple of 90 degrees (the axis ends when unrotated)
    cuts = []
    q = math.pi / 2
    if dt > 0:
        m = math.floor(t0 / q + 1e-9) + 1
        while m * q < t0 + dt - 1e-6:
            cuts.append(m * q)
            m += 1
    else:
        m = math.ceil(t0 / q - 1e-9) - 1
        while m * q > t0 + dt + 1e-6:
            cuts.append(m * q)
            m -= 1
    pts = [p0]
    for t in cuts:
        ex, ey = rx * math.cos(t), ry * math.sin(t)
        pts.append((cp * ex - sp * ey + cx, sp * ex + cp * ey + cy))
    pts.append(p1)
    angles = [t0] + cuts + [t0 + dt]
    out = []
    for j in range(len(pts) - 1):
        big = 1 if abs(angles[j + 1] - angles[j]) > math.pi else 0
        out.append(('A', pts[j], rx, ry, rot, big, sweep, pts[j + 1], (cx, cy)))
    return out


def _end(seg):
    return seg[7] if seg[0] == 'A' else seg[-1]


def points(seg):
    """The end and control points of a segment; arcs are cut at their quarter points, so their
    ends bound them."""
    if seg[0] == 'A':
        return [seg[1], seg[7]]
    return list(seg[1:])


def bbox(subs):
    xs, ys = [], []
    for segs, _ in subs:
        for seg in segs:
            for x, y in points(seg):
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return min(xs), min(ys), max(xs), max(ys)


def _cmd(seg):
    k = seg[0]
    if k == 'L':
        return 'L%s %s' % (f(seg[2][0]), f(seg[2][1]))
    if k == 'C':
        return 'C%s %s %s %s %s %s' % tuple(map(f, (seg[2][0], seg[2][1], seg[3][0], seg[3][1], seg[4][0], seg[4][1])))
    if k == 'Q':
        return 'Q%s %s %s %s' % tuple(map(f, (seg[2][0], seg[2][1], seg[3][0], seg[3][1])))
    return 'A%s %s %s %d %d %s %s' % (f(seg[2]), f(seg[3]), f(seg[4]), seg[5], seg[6], f(seg[7][0]), f(seg[7][1]))


def emit(segs):
    """Path data of one open run of segments."""
    x, y = segs[0][1]
    return 'M%s %s' % (f(x), f(y)) + ''.join(_cmd(s) for s in segs)


def _arc_tangent(seg, p):
    rot = math.radians(seg[4])
    cp, sp = math.cos(rot), math.sin(rot)
    dx, dy = p[0] - seg[8][0], p[1] - seg[8][1]
    lx, ly = (cp * dx + sp * dy) / seg[2], (-sp * dx + cp * dy) / seg[3]
    tx, ty = -ly * seg[2], lx * seg[3]
    if not seg[6]:
        tx, ty = -tx, -ty
    return _unit((cp * tx - sp * ty, sp * tx + cp * ty))


def _tangents(seg):
    """Unit directions at the start and the end of a segment."""
    if seg[0] == 'A':
        return _arc_tangent(seg, seg[1]), _arc_tangent(seg, seg[7])
    pts = list(seg[1:])
    a = next(((p[0] - pts[0][0], p[1] - pts[0][1]) for p in pts[1:] if p != pts[0]), (0, 0))
    b = next(((pts[-1][0] - p[0], pts[-1][1] - p[1]) for p in reversed(pts[:-1]) if p != pts[-1]), (0, 0))
    return _unit(a), _unit(b)


def _unit(v):
    n = math.hypot(v[0], v[1])
    return (v[0] / n, v[1] / n) if n else (0.0, 0.0)


def _smooth_at(prev, nxt):
    a = _tangents(prev)[1]
    b = _tangents(nxt)[0]
    return a[0] * b[0] + a[1] * b[1] > 0.995


def _cut(segs, need_smooth):
    """A closed run of segments cut at its top and bottom into two open runs; None when it has no
    cut that keeps the look (`need_smooth`: cut only where the outline has no corner)."""
    n = len(segs)
    if n < 2:
        return None
    starts = [s[1] for s in segs]
    cx = (min(p[0] for p in starts) + max(p[0] for p in starts)) / 2
    top = min(range(n), key=lambda j: (round(starts[j][1], 3), abs(starts[j][0] - cx)))
    bot = max(range(n), key=lambda j: (round(starts[j][1], 3), -abs(starts[j][0] - cx)))
    if top == bot:
        return None
    if need_smooth and not (_smooth_at(segs[top - 1], segs[top]) and _smooth_at(segs[bot - 1], segs[bot])):
        return None
    return [[segs[(top + j) % n] for j in range((bot - top) % n)],
            [segs[(bot + j) % n] for j in range((top - bot) % n)]]


def _sample(seg, k=8):
    kind = seg[0]
    if kind == 'A':
        (x0, y0), (x1, y1) = seg[1], seg[7]
        cx, cy = seg[8]
        rot = math.radians(seg[4])
        cp, sp = math.cos(rot), math.sin(rot)

        def ang(x, y):
            dx, dy = x - cx, y - cy
            return math.atan2((-sp * dx + cp * dy) / seg[3], (cp * dx + sp * dy) / seg[2])
        a0, a1 = ang(x0, y0), ang(x1, y1)
        da = a1 - a0
        if seg[6] and da < 0:
            da += 2 * math.pi
        elif not seg[6] and da > 0:
            da -= 2 * math.pi
        out = []
        for i in range(k + 1):
            t = a0 + da * i / k
            ex, ey = seg[2] * math.cos(t), seg[3] * math.sin(t)
            out.append((cp * ex - sp * ey + cx, sp * ex + cp * ey + cy))
        return out
    p = seg[1:]
    out = []
    for i in range(k + 1):
        t = i / k
        if kind == 'L':
            out.append((p[0][0] + (p[1][0] - p[0][0]) * t, p[0][1] + (p[1][1] - p[0][1]) * t))
        elif kind == 'Q':
            u = 1 - t
            out.append((u * u * p[0][0] + 2 * u * t * p[1][0] + t * t * p[2][0],
                        u * u * p[0][1] + 2 * u * t * p[1][1] + t * t * p[2][1]))
        else:
            u = 1 - t
            a, b, c, e = u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t
            out.append((a * p[0][0] + b * p[1][0] + c * p[2][0] + e * p[3][0],
                        a * p[0][1] + b * p[1][1] + c * p[2][1] + e * p[3][1]))
    return out


def _steps(seg, band):
    """Enough samples along a segment that no row band between them is skipped."""
    pts = points(seg)
    if seg[0] == 'A':
        span = abs(seg[1][1] - seg[7][1]) + min(seg[2], seg[3])
    else:
        span = sum(abs(b[1] - a[1]) for a, b in zip(pts, pts[1:]))
    return max(4, min(400, int(2 * span / band) + 1))


class _Rows:
    """Each row band's leftmost and rightmost covered x, the part of a shape nanosvg blends."""
    N = 64

    def __init__(self, vb):
        self.y0, self.h = vb[1], vb[3] / self.N
        self.lo = [None] * self.N
        self.hi = [None] * self.N

    def add_points(self, pts, pad):
        for x, y in pts:
            b0 = max(0, int((y - pad - self.y0) / self.h))
            b1 = min(self.N - 1, int((y + pad - self.y0) / self.h))
            for b in range(b0, b1 + 1):
                if self.lo[b] is None or x - pad < self.lo[b]:
                    self.lo[b] = x - pad
                if self.hi[b] is None or x + pad > self.hi[b]:
                    self.hi[b] = x + pad

    def add(self, other):
        for b in range(self.N):
            if other.lo[b] is not None:
                if self.lo[b] is None or other.lo[b] < self.lo[b]:
                    self.lo[b] = other.lo[b]
                if self.hi[b] is None or other.hi[b] > self.hi[b]:
                    self.hi[b] = other.hi[b]

    def area(self):
        return sum(h - l for l, h in zip(self.lo, self.hi) if l is not None) * self.h

    def growth(self, other):
        """How much more area this would cover with `other` added."""
        g = 0.0
        for b in range(self.N):
            ol = other.lo[b]
            if ol is None:
                continue
            sl = self.lo[b]
            if sl is None:
                g += other.hi[b] - ol
            else:
                g += max(self.hi[b], other.hi[b]) - min(sl, ol) - (self.hi[b] - sl)
        return g * self.h


def _box(segs, pad):
    pts = [p for s in segs for p in points(s)]
    return (min(p[0] for p in pts) - pad, min(p[1] for p in pts) - pad,
            max(p[0] for p in pts) + pad, max(p[1] for p in pts) + pad)


def _overlap(a, b):
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def _clusters(items):
    """Items (box, payload, tag) joined wherever their boxes touch, but for the two runs of one
    cut outline (the same tag), which only meet end to end."""
    groups = []
    for box, load, tag in items:
        joined = [g for g in groups if any(_overlap(box, b) and (tag is None or tag != t) for b, _, t in g)]
        merged = [(box, load, tag)]
        for g in joined:
            merged = g + merged
            groups.remove(g)
        groups.append(merged)
    return groups


# What one more shape costs nanosvg whatever its size (its pass over every row of the picture),
# as a part of the picture's area.
SHAPE_COST = 0.0135


def plan(d, vb, stroke_width=None, see_through=False):
    """`d` drawn as several shapes whose rows are narrower, or None when one shape is as cheap.
    A fill (`stroke_width` None) is only parted between subpaths whose boxes lie apart, so holes
    stay with their outlines; a line is also cut at the top and bottom of each closed subpath.
    See-through parts never overlap one another, so nothing is painted twice."""
    subs = parse(d)
    if not subs:
        return None
    pad = (stroke_width or 0) / 2.0
    runs = []  # (segments, closed, tag)
    # see-through runs meet with square ends, which would also cut the round ends of open lines
    may_cut = stroke_width and not (see_through and any(not c for _, c in subs))
    for k, (segs, closed) in enumerate(subs):
        if not segs:
            continue
        cut = _cut(segs, see_through) if (may_cut and closed) else None
        if cut:
            runs += [(r, False, k) for r in cut if r]
        else:
            runs.append((segs, closed, None))
    if len(runs) < 2:
        return None
    items = []
    for segs, closed, tag in runs:
        rows = _Rows(vb)
        for s in segs:
            rows.add_points(_sample(s, _steps(s, rows.h)), pad)
        items.append((_box(segs, pad + 0.5), ([(segs, closed)], rows), tag))
    if see_through or not stroke_width:
        units = []
        for g in _clusters(items):
            rows = _Rows(vb)
            parts = []
            for _, (p, r), _t in g:
                parts += p
                rows.add(r)
            units.append((parts, rows))
        # keep the drawing order of the subpaths within each part
        order = {id(segs): k for k, (segs, _, _t) in enumerate(runs)}
        for parts, _ in units:
            parts.sort(key=lambda pc: order[id(pc[0])])
        units.sort(key=lambda u: order[id(u[0][0][0])])
    else:
        units = [load for _, load, _t in items]
    if len(units) < 2:
        return None
    whole = _Rows(vb)
    for _, r in units:
        whole.add(r)
    fixed = SHAPE_COST * vb[2] * vb[3]
    groups = []  # [parts, rows]
    for parts, rows in units:
        best, best_cost = None, fixed + rows.area()
        for g in groups:
            c = g[1].growth(rows)
            if c < best_cost:
                best, best_cost = g, c
        if best is None:
            groups.append([list(parts), rows])
        else:
            best[0].extend(parts)
            best[1].add(rows)
    if len(groups) < 2:
        return None
    cut = any(t is not None for _, _, t in runs)
    total = sum(g[1].area() for g in groups) + fixed * (len(groups) - 1)
    if total > whole.area() - fixed * 0.5:
        return None
    return ([''.join(emit(segs) + ('Z' if closed else '') for segs, closed in g[0]) for g in groups], cut,
            total + fixed)


def cost(d, vb, stroke_width=None):
    """About what nanosvg spends on `d` as one shape, in the picture's area units: the rows it
    blends and the pass every shape makes."""
    rows = _Rows(vb)
    pad = (stroke_width or 0) / 2.0
    for segs, _ in parse(d) or []:
        for s in segs:
            rows.add_points(_sample(s, _steps(s, rows.h)), pad)
    return rows.area() + SHAPE_COST * vb[2] * vb[3]


def box(d, pad=0):
    subs = parse(d)
    b = subs and bbox(subs)
    return b and (b[0] - pad, b[1] - pad, b[2] + pad, b[3] + pad)


def overlap(a, b):
    return _overlap(a, b)


def _reverse(seg):
    k = seg[0]
    if k == 'L':
        return ('L', seg[2], seg[1])
    if k == 'Q':
        return ('Q', seg[3], seg[2], seg[1])
    if k == 'C':
        return ('C', seg[4], seg[3], seg[2], seg[1])
    return ('A', seg[7], seg[2], seg[3], seg[4], seg[5], 1 - seg[6], seg[1], seg[8])


def _moved(seg, dy):
    mv = lambda p: (p[0], p[1] + dy)  # noqa: E731
    if seg[0] == 'A':
        return ('A', mv(seg[1])) + seg[2:7] + (mv(seg[7]), mv(seg[8]))
    return (seg[0],) + tuple(mv(p) for p in seg[1:])


def _turn(segs):
    """Twice the signed area of a closed run through its segments' ends (its winding)."""
    pts = [s[1] for s in segs]
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(pts, pts[1:] + pts[:1]))


def _patch(x, y0, y1, half, turn):
    """A thin box over a vertical seam, wound like the shape it joins (`turn`), so nonzero filling
    adds it rather than cutting it out: two halves that only meet there leave a faint line where
    each covers part of a pixel, and over an opaque fill one copy of that pixel more is unseen."""
    if turn > 0:
        return 'M%s %sH%sV%sH%sZ' % (f(x - half), f(y0), f(x + half), f(y1), f(x - half))
    return 'M%s %sV%sH%sV%sZ' % (f(x - half), f(y0), f(y1), f(x + half), f(y0))


def drop(d, dy, seam=0):
    """The part of a copy of the convex outline `d`, moved down by dy, that shows below it: the
    crescent between its lower edge and that edge moved down, as a left and a right half that meet
    on a vertical line through its lowest point. A whole copy under the shape would be blended
    across every row it spans. `seam` > 0 (for an opaque shadow) covers the meeting line with a
    box that wide either side."""
    segs, starts, cx = _closed_outline(d, 'a drop shadow')
    n = len(segs)
    left = min(range(n), key=lambda j: (round(starts[j][0], 3), -starts[j][1]))
    right = max(range(n), key=lambda j: (round(starts[j][0], 3), starts[j][1]))
    low = max(range(n), key=lambda j: (round(starts[j][1], 3), -abs(starts[j][0] - cx)))

    def chain(a, b, avoid):
        """Segments from start point a to start point b, the way round that keeps off `avoid`."""
        ahead = [(a + j) % n for j in range((b - a) % n)]
        if avoid not in ahead[1:]:
            return [segs[j] for j in ahead]
        return [_reverse(segs[(a - 1 - j) % n]) for j in range((a - b) % n)]

    halves, turns = [], []
    for a, b, avoid in ((left, low, right), (low, right, left)):
        run = chain(a, b, avoid)
        back = [_reverse(_moved(s, dy)) for s in reversed(run)]
        pb = starts[b]
        halves.append(emit(run) + 'L%s %s' % (f(pb[0]), f(pb[1] + dy)) + ''.join(_cmd(s) for s in back) + 'Z')
        turns.append(_turn(run + [('L', pb, (pb[0], pb[1] + dy))] + back))
    if seam:
        x, y = starts[low]
        halves[0] += _patch(x, y - seam, y + dy, seam, turns[0])
    return halves


def _closed_outline(d, what):
    """The one closed outline of `d` as segments (horizontal lines cut at their middles), the
    segments' start points, and the outline's middle x."""
    subs = parse(d)
    assert subs and len(subs) == 1 and subs[0][1], '%s needs one closed outline: %s' % (what, d[:60])
    segs = _with_mid_points(subs[0][0])
    starts = [s[1] for s in segs]
    return segs, starts, (min(p[0] for p in starts) + max(p[0] for p in starts)) / 2


def _with_mid_points(segs):
    """Horizontal lines cut in two, so a rounded box's top and bottom middles are segment ends."""
    out = []
    for s in segs:
        if s[0] == 'L' and abs(s[1][1] - s[2][1]) < 1e-6 and abs(s[1][0] - s[2][0]) > 1e-6:
            m = ((s[1][0] + s[2][0]) / 2, s[1][1])
            out += [('L', s[1], m), ('L', m, s[2])]
        else:
            out.append(s)
    return out


def _sides(d):
    """A convex closed outline as its left and its right side, each from top to bottom."""
    segs, starts, cx = _closed_outline(d, 'a band')
    n = len(segs)
    top = min(range(n), key=lambda j: (round(starts[j][1], 3), abs(starts[j][0] - cx)))
    bot = max(range(n), key=lambda j: (round(starts[j][1], 3), -abs(starts[j][0] - cx)))
    one = [segs[(top + j) % n] for j in range((bot - top) % n)]
    other = [_reverse(segs[(top - 1 - j) % n]) for j in range((top - bot) % n)]
    mid = lambda run: sum(s[1][0] for s in run) / len(run)  # noqa: E731
    return (one, other) if mid(one) < mid(other) else (other, one)


def band(outer, inner, seam=0.75):
    """The ring between two convex outlines, one inside the other, as a left and a right half
    that meet on vertical lines through their tops and bottoms: the outer shape filled whole under
    the inner one would be blended across every row, hidden middle and all. The ring is taken to
    be opaque: a box `seam` wide either side covers each meeting line."""
    out, turns = [], []
    sides_o, sides_i = _sides(outer), _sides(inner)
    for o, i in zip(sides_o, sides_i):
        back = [_reverse(s) for s in reversed(i)]
        out.append(emit(o) + 'L%s %s' % (f(back[0][1][0]), f(back[0][1][1])) + ''.join(_cmd(s) for s in back) + 'Z')
        turns.append(_turn(o + back))
    if seam:
        o, i = sides_o[0], sides_i[0]
        (xt, yt), (xb, yb) = o[0][1], _end(o[-1])
        out[0] += _patch(xt, yt, i[0][1][1], seam, turns[0]) + _patch(xb, _end(i[-1])[1], yb, seam, turns[0])
    return out


def tight_box(d):
    """The box of the outline itself, as nanosvg measures a shape for a gradient in its box's
    percent (control points left out)."""
    xs, ys = [], []
    for segs, _ in parse(d) or []:
        for s in segs:
            for x, y in _sample(s, 64):
                xs.append(x)
                ys.append(y)
    return min(xs), min(ys), max(xs), max(ys)


def curve_points(seg, k=16):
    """Points along a segment, its ends included."""
    return _sample(seg, k)
