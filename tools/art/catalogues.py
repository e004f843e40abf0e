"""The three catalogue files of content/catalogues/, written from the same item lists as the art."""
from svgkit import rgba
import jewelry as jw

C = 'catalogues/'
EYE_SHADOWS = [('#d9a3f0', 0.7), ('#8fd6b8', 0.7), ('#f7c35c', 0.75), ('#8fb8f7', 0.7), ('#ff9ec4', 0.7),
               ('#c0a0ff', 0.75), ('#ffb38a', 0.7), ('#7fd8e8', 0.7), ('#e8c8a0', 0.65), ('#f08080', 0.7)]
BLUSHES = [('#ff8fa8', 0.55), ('#ff9a7a', 0.5), ('#e8607e', 0.55), ('#ff8fb8', 0.5), ('#ffb0a0', 0.5),
           ('#f06a8a', 0.6), ('#e89ac8', 0.5), ('#ffa07a', 0.55)]
LIP_ALPHA = 1.0


def unlocked(i):
    """Every third item starts locked; the first two of each list are free."""
    return i % 3 != 2


def build(write, write_json, ctx):
    prs = ctx['princesses']
    pp = ctx['pic_paths']
    hairs = [dict(unlocked=unlocked(i), sprite=ctx['hair_path'](i)) for i in range(8)]
    lashes = [dict(type=t, sprite=rel, unlocked=unlocked(i)) for i, (t, rel) in enumerate(ctx['lashes'])]

    def girl(i, p):
        t, lash_rel = ctx['lashes'][p['lash']]
        shoes = ctx['shoes'][p['shoes']] if p['shoes'] >= 0 else ('', '', '')
        return dict(
            eye=pp(i)['eye'], mouth=pp(i)['mouth'], defaultHair=ctx['hair_path'](p['hair']), defaultEyeBrow=pp(i)['brow'],
            defaultEyeLash=dict(type=t, sprite=lash_rel, unlocked=True),
            defaultBlush=rgba(*p['blush']), defaultEyeShadow=rgba(*p['shadow']),
            defaultDress=ctx['dresses'][p['dress']] if p['dress'] >= 0 else '',
            defaultShoes=dict(leftShoe=shoes[0], rightShoe=shoes[1], unlocked=True),
            defaultSocks=ctx['socks'][p['socks']] if p['socks'] >= 0 else '',
            defaultBag=ctx['bags'][p['bag']] if p['bag'] >= 0 else '',
            skin=dict(head=pp(i)['head'], neck=pp(i)['neck'], body=pp(i)['body'], legs=pp(i)['legs']))

    characters = [girl(i, p) for i, p in enumerate(prs)]
    girls = dict(
        selectedGirlIndex=0,
        characters=characters,
        dresses=[dict(unlocked=unlocked(i), sprite=r) for i, r in enumerate(ctx['dresses'])],
        hairs=hairs,
        shoes=[dict(leftShoe=l, rightShoe=r, unlocked=unlocked(i)) for i, (l, r, _) in enumerate(ctx['shoes'])],
        socks=[dict(unlocked=unlocked(i), sprite=r) for i, r in enumerate(ctx['socks'])],
        bags=[dict(unlocked=unlocked(i), sprite=r) for i, r in enumerate(ctx['bags'])],
    )
    write_json(C + 'girls.json', girls)
    ui = ctx['ui']
    makeup = dict(
        selectedGirlIndex=0,
        characters=characters,
        lips=[dict(itemScrollSprite=icon, sprite=pic, color=[1.0, 1.0, 1.0, LIP_ALPHA], unlocked=unlocked(i))
              for i, (pic, icon) in enumerate(ctx['lips'])],
        eyeLashes=lashes,
        eyeShadowColors=[dict(itemScrollSprite=ui['icon_eyeshadow'], sprite='', color=rgba(c, a), unlocked=unlocked(i))
                         for i, (c, a) in enumerate(EYE_SHADOWS)],
        hairs=hairs,
        blushes=[dict(itemScrollSprite=ui['icon_blush'], sprite='', color=rgba(c, a), unlocked=unlocked(i))
                 for i, (c, a) in enumerate(BLUSHES)],
    )
    write_json(C + 'makeup.json', makeup)
    j = ctx['jewelry']

    def pieces(kind):
        names = [n for n in j['order'] if j['pieces'][n]['kind'] == kind]
        return [dict(shape=j['pieces'][n]['icon'], piece=j['pieces'][n]['prefab'], unlocked=unlocked(i)) for i, n in enumerate(names)]

    jewelry = dict(
        earringPieces=pieces('earrings'),
        tiaraPieces=pieces('tiara'),
        braceletPieces=pieces('bracelet'),
        necklacePieces=pieces('necklace'),
        mainStoneShapes=[dict(shape=s['icon'], stoneTemplate=s['prefab'], unlocked=unlocked(i)) for i, s in enumerate(j['shapes'])],
        sideStones=[dict(sideStone=r, unlocked=unlocked(i)) for i, r in enumerate(j['side'])],
        mainStonePatters=[dict(stonePattern=r, unlocked=unlocked(i)) for i, r in enumerate(j['patterns'])],
        baseColors=[dict(baseColor=rgba(c), unlocked=unlocked(i)) for i, c in enumerate(jw.BASE_COLORS)],
        mainStoneStickers=[dict(mainStoneSticker=r, unlocked=unlocked(i)) for i, r in enumerate(j['stickers'])],
        mainStoneColors=[dict(mainStoneColor=rgba(c), unlocked=unlocked(i)) for i, c in enumerate(jw.MAIN_COLORS)],
    )
    write_json(C + 'jewelry.json', jewelry)
    ctx['prefabs'] = [j['pieces'][n]['prefab'] for n in j['order']] + [s['prefab'] for s in j['shapes']]
