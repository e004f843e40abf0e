"""Princess layers, per-princess skin pictures and the figure layout file."""
import os
import sys

import figure as fg
import hair as hr
from svgkit import rgba

P = 'art/princess/'

# The four princesses: skin tone, eye colour, brow colour and default looks.
PRINCESSES = [
    dict(name='Rosalind', skin=0, iris='#3f8fe0', brow='#c2904a', hair=0, lash=0, dress=0, shoes=0, socks=0, bag=-1,
         blush=('#ff8fa8', 0.55), shadow=('#d9a3f0', 0.7),
         eye='round', nose='button', mouth='smile', brow_shape=(1.0, 0.8, 2.0), freckles=False),
    dict(name='Amara', skin=1, iris='#35a872', brow='#5a3220', hair=1, lash=3, dress=2, shoes=1, socks=-1, bag=1,
         blush=('#ff9a7a', 0.5), shadow=('#8fd6b8', 0.7),
         eye='almond', nose='side', mouth='grin', brow_shape=(0.8, 1.0, 4.0), freckles=False),
    dict(name='Nia', skin=2, iris='#c47a22', brow='#24140f', hair=2, lash=1, dress=-1, shoes=2, socks=1, bag=-1,
         blush=('#e8607e', 0.55), shadow=('#f7c35c', 0.75),
         eye='big', nose='round', mouth='laugh', brow_shape=(1.2, 1.05, 1.0), freckles=False),
    dict(name='Lucia', skin=3, iris='#8a62d8', brow='#9a4422', hair=3, lash=2, dress=4, shoes=3, socks=2, bag=4,
         blush=('#ff8fb8', 0.5), shadow=('#8fb8f7', 0.7),
         eye='cat', nose='up', mouth='sweet', brow_shape=(0.9, 0.75, 5.0), freckles=True),
]

FLIP = {'EyeShadowRight', 'EyeOutlineRight', 'EyeLashRight', 'EyeLash2Right', 'EyeBrowRight'}

# The figure's parts and their names come from the anatomy file, shared with the content tools.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content'))
import anatomy  # noqa: E402

ANATOMY = anatomy.load()

# The picture each layer shows in the layout, by part key.
PICTURES = {
    'Legs': 'legs', 'Socks': 'socks', 'ShoeLeft': 'shoeLeft', 'ShoeRight': 'shoeRight', 'Body': 'body',
    'Dress': 'dress', 'Neck': 'neck', 'Head': 'head', 'HairFront': 'hair', 'HairFrontMorph': 'hair',
    'EyeShadowLeft': 'eyeShadow', 'EyeOutlineLeft': 'eye', 'EyeLashLeft': 'lash1', 'EyeLash2Left': 'lash2',
    'EyeShadowRight': 'eyeShadow', 'EyeOutlineRight': 'eye', 'EyeLashRight': 'lash1', 'EyeLash2Right': 'lash2',
    'EyeBrowLeft': 'brow', 'EyeBrowRight': 'brow', 'Blush': 'blush', 'MouthOpenHappyLipStick': 'lipstick',
    'Bag': 'bag',
}


def tree():
    """The layout's tree below the figure root: (key, node name, picture key or None, children).
    The layout is drawn with the salon's names. A part that hangs elsewhere in some figures (the
    contest's dress under the head) is drawn there too, as a layer of its own whose key is the new
    parent's key and its own ("HeadDress"), first among that parent's children."""
    def walk(key):
        moved_here = [k for k in ANATOMY.keys()
                      if any(ANATOMY.moved(k, f) and ANATOMY.parent(k, f) == key for f in ANATOMY.figures)]
        children = [(key + k, ANATOMY.name(k, 'salon'), PICTURES.get(k), []) for k in moved_here]
        children += [walk(c) for c in ANATOMY.children(key)]
        return (key, ANATOMY.name(key, 'salon'), PICTURES.get(key), children)
    top = ANATOMY.keys()[0]
    return walk(top)


def figures_with(key):
    return [f for f in ANATOMY.figures if ANATOMY.has(key, f)]


def moved_somewhere(key):
    return key in ANATOMY.keys() and any(ANATOMY.moved(key, f) for f in ANATOMY.figures)


TREE = tree()

EXTRA_RECTS = {
    'AnimationHolder': (0, 0, fg.FRAME_W, fg.FRAME_H),
    'ShoesHolder': (268, 1368, 164, 94),
    'EyesHolder': (230, 282, 240, 126),
    'EyeHolderLeft': (230, 282, 120, 126), 'EyeOpenLeft': (230, 282, 120, 126), 'EyeLashesAndLinerLeft': (230, 282, 120, 126),
    'EyeHolderRight': (350, 282, 120, 126), 'EyeOpenRight': (350, 282, 120, 126), 'EyeLashesAndLinerRight': (350, 282, 120, 126),
    'HeadDress': fg.RECTS['Dress'],
}

TINTED = {'EyeShadowLeft', 'EyeShadowRight', 'Blush'}


def pic_paths(i):
    d = P + 'p%d/' % i
    return dict(head=d + 'head.svg', body=d + 'body.svg', legs=d + 'legs.svg', neck=d + 'neck.svg',
                eye=d + 'eye.svg', brow=d + 'eyebrow.svg', mouth=d + 'mouth.svg')


def hair_path(i):
    return 'art/hair/%s.svg' % hr.HAIR_STYLES[i][0]


def build(write, write_json, ctx):
    for i, pr in enumerate(PRINCESSES):
        sk = fg.SKIN[pr['skin']]
        pp = pic_paths(i)
        write(pp['head'], fg.head(sk, 'p%dh' % i, dict(nose=pr['nose'], freckles=pr['freckles'])))
        write(pp['body'], fg.body(sk, fg.SLIP[i], 'p%db' % i))
        write(pp['legs'], fg.legs(sk, 'p%dl' % i))
        write(pp['neck'], fg.neck(sk, 'p%dn' % i))
        write(pp['eye'], fg.eye(pr['iris'], 'p%de' % i, pr['eye']))
        arch, thick, lift = pr['brow_shape']
        write(pp['brow'], fg.brow(pr['brow'], 'p%dbr' % i, arch, thick, lift))
        write(pp['mouth'], fg.mouth_only(sk, 'p%dm' % i, pr['mouth']))
    write(P + 'eyeshadow.svg', fg.eye_shadow('esh'))
    write(P + 'blush.svg', fg.blush('blu'))
    hair_bounds = {}
    for stem, fn, pal in hr.HAIR_STYLES:
        rel = write('art/hair/%s.svg' % stem, fn(stem.replace('_', ''), pal))
        import preview
        view = fg.RECTS['HairFront']
        drawn = preview.drawn_bounds(os.path.join(os.path.dirname(__file__), '..', '..', 'content', rel), view)
        if drawn:
            hair_bounds[rel] = dict(view=list(view), drawn=drawn)
    ctx['hair_bounds'] = hair_bounds
    ctx['princesses'] = PRINCESSES
    ctx['pic_paths'] = pic_paths
    ctx['hair_path'] = hair_path
    write_json(P + 'layout.json', layout(ctx['hair_bounds']))


def respelled(figure):
    """The parts that figures spell differently, with their names in `figure`."""
    return {k: ANATOMY.name(k, figure) for k in ANATOMY.keys()
            if len({ANATOMY.name(k, f) for f in ANATOMY.figures}) > 1}


def layout(hair_bounds):
    p0 = pic_paths(0)
    pr = PRINCESSES[0]
    defaults = dict(
        legs=p0['legs'], body=p0['body'], neck=p0['neck'], head=p0['head'], eye=p0['eye'], brow=p0['brow'],
        hair=hair_path(pr['hair']), eyeShadow=P + 'eyeshadow.svg', blush=P + 'blush.svg',
        lash1='art/makeup/lashes_00.svg', lash2='art/makeup/lashes_03.svg', lipstick='art/makeup/lipstick_00.svg',
        dress='art/wardrobe/dress_00.svg', bag='art/wardrobe/bag_00.svg', socks='art/wardrobe/socks_00.svg',
        shoeLeft='art/wardrobe/shoes_00_left.svg', shoeRight='art/wardrobe/shoes_00_right.svg')
    layers = []

    def walk(node, parent_path):
        key, name, pic, children = node
        path = name if not parent_path else parent_path + '/' + name
        r = fg.RECTS.get(key) or EXTRA_RECTS[key]
        e = dict(key=key, node=name, path=path, rect=dict(x=r[0], y=r[1], w=r[2], h=r[3]),
                 picture=defaults.get(pic, '') if pic else '')
        if key in FLIP:
            e['flipX'] = True
        if key in TINTED:
            e['tinted'] = True
        if key not in ANATOMY.keys():
            e['contestOnly'] = True  # a moved part's own layer
        if moved_somewhere(key):
            e['notInContest'] = True
        if key in ANATOMY.keys() and figures_with(key) == ['salon']:
            e['salonOnly'] = True
        layers.append(e)
        for c in children:
            walk(c, path)

    walk(TREE, '')
    return dict(
        frame=dict(w=fg.FRAME_W, h=fg.FRAME_H),
        note='Rects are in the figure frame (origin top-left, y down). A layer\'s picture has its rect as viewBox. '
             'Children are listed in drawing order. flipX layers show the left picture mirrored.',
        sceneNames=dict(salon=respelled('salon'), dressUpAndContest=respelled('dressUp')),
        layers=layers,
        princesses=[dict(index=i, name=p['name'], **pic_paths(i)) for i, p in enumerate(PRINCESSES)],
        hairBounds=dict(note='What each hair picture covers of its layer rect (both in the figure frame), so a list '
                             'can show the drawn part centred in its tile.', pictures=hair_bounds),
    )
