"""Princess layers, per-princess skin pictures and the figure layout file."""
import figure as fg
import hair as hr
from svgkit import rgba

P = 'art/princess/'

# The four princesses: skin tone, eye colour, brow colour and default looks.
PRINCESSES = [
    dict(name='Rosalind', skin=0, iris='#3f8fe0', brow='#b07f3e', hair=0, lash=0, dress=0, shoes=0, socks=0, bag=-1,
         blush=('#ff8fa8', 0.55), shadow=('#d9a3f0', 0.7)),
    dict(name='Amara', skin=1, iris='#35a872', brow='#6b3e26', hair=1, lash=3, dress=2, shoes=1, socks=-1, bag=1,
         blush=('#ff9a7a', 0.5), shadow=('#8fd6b8', 0.7)),
    dict(name='Nia', skin=2, iris='#c47a22', brow='#2a1a16', hair=2, lash=1, dress=-1, shoes=2, socks=1, bag=-1,
         blush=('#e8607e', 0.55), shadow=('#f7c35c', 0.75)),
    dict(name='Lucia', skin=3, iris='#8a62d8', brow='#7e3318', hair=3, lash=2, dress=4, shoes=3, socks=2, bag=4,
         blush=('#ff8fb8', 0.5), shadow=('#8fb8f7', 0.7)),
]

FLIP = {'EyeShadowRight', 'EyeOutlineRight', 'EyeLashRight', 'EyeLash2Right', 'EyeBrowRight'}

# Tree below the figure root, children in the recommended drawing order.
# (key, node name, picture key or None, children)
TREE = ('AnimationHolder', 'AnimationHolder', None, [
    ('Legs', 'Legs', 'legs', [
        ('Socks', 'Socks', 'socks', []),
        ('ShoesHolder', 'ShoesHolder', None, [
            ('ShoeLeft', 'ShoeLeft', 'shoeLeft', []),
            ('ShoeRight', 'ShoeRight', 'shoeRight', []),
        ]),
        ('Body', 'Body', 'body', [
            ('Dress', 'Dress', 'dress', []),
            ('Neck', 'Neck', 'neck', [
                ('Head', 'Head', 'head', [
                    ('HeadDress', 'Dress', 'dress', []),
                    ('HairFront', 'HairFront', 'hair', []),
                    ('HairFrontMorph', 'HairFrontMorph', 'hair', []),
                    ('EyesHolder', 'EyesHolder', None, [
                        ('EyeHolderLeft', 'EyeHolderLeft', None, [
                            ('EyeShadowLeft', 'EyeShadow', 'eyeShadow', []),
                            ('EyeOpenLeft', 'EyeOpenLeft', None, [
                                ('EyeOutlineLeft', 'EyeOutlineLeft', 'eye', []),
                                ('EyeLashesAndLinerLeft', 'EyeLashesAndLiner', None, [
                                    ('EyeLashLeft', 'EyeLash', 'lash1', []),
                                    ('EyeLash2Left', 'EyeLash2', 'lash2', []),
                                ]),
                            ]),
                        ]),
                        ('EyeHolderRight', 'EyeHolderRight', None, [
                            ('EyeShadowRight', 'EyeShadow', 'eyeShadow', []),
                            ('EyeOpenRight', 'EyeOpenRight', None, [
                                ('EyeOutlineRight', 'EyeOutlineRight', 'eye', []),
                                ('EyeLashesAndLinerRight', 'EyeLashesAndLiner', None, [
                                    ('EyeLashRight', 'EyeLash', 'lash1', []),
                                    ('EyeLash2Right', 'EyeLash2', 'lash2', []),
                                ]),
                            ]),
                        ]),
                    ]),
                    ('EyeBrowLeft', 'EyeBrowLeft', 'brow', []),
                    ('EyeBrowRight', 'EyeBrowRight', 'brow', []),
                    ('Blush', 'Blush', 'blush', []),
                    ('MouthHolder', 'MouthHolder', None, [
                        ('MouthOpenHappyLipStick', 'MouthOpenHappyLipStick', 'lipstick', []),
                    ]),
                    ('Necklace', 'Necklace', None, []),
                    ('Tiara', 'Tiara', None, []),
                    ('EarringLeft', 'EarringLeft', None, []),
                    ('EarringRight', 'EarringRight', None, []),
                ]),
            ]),
            ('Bag', 'Bag', 'bag', []),
            ('Bracelet', 'Bracelet', None, []),
        ]),
    ]),
])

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
        write(pp['head'], fg.head(sk, 'p%dh' % i))
        write(pp['body'], fg.body(sk, fg.SLIP[i], 'p%db' % i))
        write(pp['legs'], fg.legs(sk, 'p%dl' % i))
        write(pp['neck'], fg.neck(sk, 'p%dn' % i))
        write(pp['eye'], fg.eye(pr['iris'], 'p%de' % i))
        write(pp['brow'], fg.brow(pr['brow'], 'p%dbr' % i, 1.0 + 0.15 * i, 1.0 - 0.08 * i))
        write(pp['mouth'], fg.mouth_only(sk, 'p%dm' % i))
    write(P + 'eyeshadow.svg', fg.eye_shadow('esh'))
    write(P + 'blush.svg', fg.blush('blu'))
    for stem, fn, pal in hr.HAIR_STYLES:
        write('art/hair/%s.svg' % stem, fn(stem.replace('_', ''), pal))
    ctx['princesses'] = PRINCESSES
    ctx['pic_paths'] = pic_paths
    ctx['hair_path'] = hair_path
    write_json(P + 'layout.json', layout())


def layout():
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
        if key == 'HeadDress':
            e['contestOnly'] = True
        if key == 'Dress':
            e['notInContest'] = True
        if key == 'HairFrontMorph':
            e['salonOnly'] = True
        layers.append(e)
        for c in children:
            walk(c, path)

    walk(TREE, '')
    return dict(
        frame=dict(w=fg.FRAME_W, h=fg.FRAME_H),
        note='Rects are in the figure frame (origin top-left, y down). A layer\'s picture has its rect as viewBox. '
             'Children are listed in drawing order. flipX layers show the left picture mirrored.',
        sceneNames=dict(salon=dict(EyeBrowLeft='EyeBrowLeft', MouthOpenHappyLipStick='MouthOpenHappyLipStick'),
                        dressUpAndContest=dict(EyeBrowLeft='EyeBrowleft', MouthOpenHappyLipStick='MouthOpenHappyLipstick')),
        layers=layers,
        princesses=[dict(index=i, name=p['name'], **pic_paths(i)) for i, p in enumerate(PRINCESSES)],
    )
