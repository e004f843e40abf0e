"""Preview sheets: the whole princess composed from her layers, and item contact sheets."""
import os
from svgkit import Svg, f
import preview
import princess as pz
import figure as fg


def fit(doc, x, y, w, h):
    vx, vy, vw, vh = doc.vb
    k = min(w / vw, h / vh)
    ox = x + (w - vw * k) / 2
    oy = y + (h - vh * k) / 2
    return 'translate(%s %s) scale(%s) translate(%s %s)' % (f(ox), f(oy), f(k), f(-vx), f(-vy))


def compose(docs, look, prefix='cmp', bg='#fdf3f7'):
    s = Svg(0, 0, fg.FRAME_W, fg.FRAME_H, prefix)
    s.rect(0, 0, fg.FRAME_W, fg.FRAME_H, 0, bg)

    def walk(node):
        key, name, pic, children = node
        rel = look.get(key)
        if rel:
            doc = docs[rel]
            tint = look.get('_tint', {}).get(key)
            op = None
            if tint:
                doc = tinted(doc, tint[0])
                op = tint[1]
            if key in pz.FLIP:
                s.merge(doc, 'translate(%d 0) scale(-1 1)' % (2 * fg.AXIS), op)
            elif key in look.get('_anchors', {}):
                r = fg.RECTS[key]
                s.merge(doc, fit(doc, *r))
            else:
                s.merge(doc, None, op)
        for c in children:
            walk(c)

    walk(pz.TREE)
    return s


def sheet(docs, rels, cols=5, cell=220, bg='#fff7fb'):
    rows = (len(rels) + cols - 1) // cols
    s = Svg(0, 0, cols * cell, rows * cell, 'sh')
    s.rect(0, 0, cols * cell, rows * cell, 0, bg)
    for i, rel in enumerate(rels):
        x, y = (i % cols) * cell, (i // cols) * cell
        s.rect(x + 4, y + 4, cell - 8, cell - 8, 16, '#ffffff', '#f0d6e4', 2)
        s.merge(docs[rel], fit(docs[rel], x + 12, y + 12, cell - 24, cell - 24))
    return s


def out(s, dirname, name):
    os.makedirs(dirname, exist_ok=True)
    svg_path = os.path.join(dirname, name + '.svg')
    with open(svg_path, 'w') as fh:
        fh.write(s.text())
    return svg_path, os.path.join(dirname, name + '.png')


def build(docs, ctx, dirname):
    pairs = []
    for i, pr in enumerate(ctx['princesses']):
        look = ctx['look'](i) if 'look' in ctx else base_look(ctx, i)
        pairs.append(out(compose(docs, look, 'c%d' % i), dirname, 'princess_%d' % i))
    for name, rels, cols, cell in ctx.get('sheets', []):
        pairs.append(out(sheet(docs, rels, cols, cell), dirname, name))
    for rel in ctx.get('singles', []):
        name = rel.replace('/', '_').replace('.svg', '')
        pairs.append((os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', rel),
                      os.path.join(dirname, name + '.png')))
    preview.render(pairs)
    print('previews in', dirname)


def base_look(ctx, i):
    pp = ctx['pic_paths'](i)
    pr = ctx['princesses'][i]
    look = dict(Legs=pp['legs'], Body=pp['body'], Neck=pp['neck'], Head=pp['head'],
                EyeOutlineLeft=pp['eye'], EyeOutlineRight=pp['eye'], EyeBrowLeft=pp['brow'], EyeBrowRight=pp['brow'],
                HairFront=ctx['hair_path'](pr['hair']),
                EyeShadowLeft='art/princess/eyeshadow.svg', EyeShadowRight='art/princess/eyeshadow.svg',
                Blush='art/princess/blush.svg')
    look['_tint'] = dict(Blush=pr['blush'], EyeShadowLeft=pr['shadow'], EyeShadowRight=pr['shadow'])
    return look


def tinted(doc, colour):
    """What the game shows when it multiplies a white picture by a colour."""
    import copy
    t = copy.copy(doc)
    t.defs = [d.replace('#ffffff', colour) for d in doc.defs]
    t.body = [b.replace('#ffffff', colour) for b in doc.body]
    return t
