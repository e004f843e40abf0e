"""The dress-up room: a wardrobe with the chosen princess large on the rug in the middle, the four
category buttons down the left, the item list that unfolds on the right with its reset and close
buttons, the ways home and to the map at the top left, and at the bottom right the check button
(once something is chosen) and the way on toward the contest.

DressUpGameManager (on the root "DressUpGameManager") finds the figure's layers by their paths and
fills the list from the item templates written here (prefabs/dressup/). Each clothing layer of the
figure gets its change effect here: the bounce of anim/clothing_change and a child "Particle" with
the sparkles of a change.
"""
import anatomy
from scenekit import *

ANATOMY = anatomy.load()
ROOM = ANATOMY.figures["dressUp"]

DRESS_ITEM = "prefabs/dressup/DressItem.prefab.json"
SOCKS_ITEM = "prefabs/dressup/SocksItem.prefab.json"
SHOES_ITEM = "prefabs/dressup/ShoesItem.prefab.json"
BAG_ITEM = "prefabs/dressup/BagItem.prefab.json"

HANGER = "art/ui/dressup_hanger.svg"
TALL_FRAME = "art/ui/dressup_frame_tall.svg"
SELECTED = "art/ui/dressup_selected.svg"

OUTLINE = [0.78, 0.36, 0.6, 1]
MANAGER = "DressUpGameManager"
INTERFACE = "Canvas/MenuHolder/AnimationHolder/DressUpInterface"

# The list: two entries a line, GAP between them and around them; dresses hang in taller cells.
GAP = 20
DRESS_CELL = (200, 270)
CELL = (180, 190)

# The list's panel, right of the princess, from just below the banner down to the corner buttons.
PANEL = (500, 770)
PANEL_POS = (-30, 35)

CATEGORIES = [
    ("DressesCategory", "art/ui/cat_dress.svg", "Dresses", "OpenDressCategory"),
    ("SocksCategory", "art/ui/cat_socks.svg", "Socks", "OpenSocksCategory"),
    ("ShoesCategory", "art/ui/cat_shoes.svg", "Shoes", "OpenShoesCategory"),
    ("BagsCategory", "art/ui/cat_bags.svg", "Bags", "OpenBagsCategory"),
]

# The clothing layers and where a change's sparkles start on each, from the layer's centre (the bag
# hangs in the left part of its frame).
CLOTHING = [("Dress", (0, 0)), ("Socks", (0, -40)), ("ShoeLeft", (0, 0)), ("ShoeRight", (0, 0)), ("Bag", (-28, 0))]


def mm(method, arg=None):
    return call("Canvas", "MenuManager", method, arg)


def manager(method, arg=None):
    return call(MANAGER, MANAGER, method, arg)


def first(cell):
    """Where the first entry sits in the content node: the left lane of the top line."""
    return (-(cell[0] + GAP) / 2, -(GAP + cell[1] / 2))


def lock():
    return node("Lock", TOP_RIGHT, (-28, -32), (56, 67), components=[image("art/ui/lock.svg")])


def item_template(name, icon_size):
    """An entry of the list: the frame takes the tap, child 0 shows the item, child 1 is the lock."""
    return node(name, TOP, first(CELL), CELL, components=[image("art/ui/item_frame.svg", raycast=True), button()],
                children=[node("Icon", CENTER, (0, 0), icon_size, components=[image("", preserveAspect=True)]), lock()])


def dress_template():
    """A dress hangs on its hanger: child 0 is the hanger, the dress's picture its first child."""
    dress = node("Dress", TOP, (0, -8), (118, 243), pivot=[0.5, 1], components=[image("", preserveAspect=True)])
    hanger = node("Hanger", TOP, (0, -34), (150, 52), components=[image(HANGER)], children=[dress])
    return node("DressItem", TOP, first(DRESS_CELL), DRESS_CELL,
                components=[image(TALL_FRAME, raycast=True), button()], children=[hanger, lock()])


def templates():
    return {
        DRESS_ITEM: dress_template(),
        SOCKS_ITEM: item_template("SocksItem", (120, 170)),
        SHOES_ITEM: item_template("ShoesItem", (124, 142)),
        BAG_ITEM: item_template("BagItem", (140, 160)),
    }


def princess():
    """The room's figure, each clothing layer with its change effect."""
    overrides = {}
    for key, (dx, dy) in CLOTHING:
        overrides[ANATOMY.path(key, "dressUp")] = {
            "addComponents": [{"type": "Animator", "controller": "anim/clothing_change.controller.json"}],
            "children": [node("Particle", CENTER, (dx, dy), (10, 10), active=False, components=[
                {"type": "ParticleEffect", "effect": "fx/magic.fx.json", "playOnAwake": False}])]}
    return prefab(ROOM["prefab"], ROOM["name"], pos=(-30, -12), scale=0.62, overrides=overrides)


def categories():
    buttons = []
    for i, (name, icon, label, opener) in enumerate(CATEGORIES):
        selected = node("psSelected", CENTER, (0, 0), (200, 206), active=False, components=[image(SELECTED)], children=[
            node("Sparkles", CENTER, components=[{"type": "ParticleEffect", "effect": "fx/sparkles.fx.json",
                                                   "playOnAwake": True, "loop": True}])])
        buttons.append(node(name, LEFT, (130, 160 - i * 165), (160, 166),
                            components=[image(icon, raycast=True),
                                        button([mm("PlayButtonClick"), manager(opener)])],
                            children=[selected,
                                      node("Label", RIGHT, (14, 0), (260, 70), pivot=[0, 0.5],
                                           components=[text(label, 46, WHITE, outline=OUTLINE, align=0)])]))
    shelf = node("Shelf", LEFT, (25, -95), (430, 690), pivot=[0, 0.5],
                 components=[image("art/ui/panel.svg", color=[1, 1, 1, 0.8])])
    return node("CategorySelect", stretch=True, children=[shelf] + buttons)


def item_select_scroll():
    content_path = INTERFACE + "/ItemSelectScroll/Viewport/Content"
    content = {"name": "Content",
               "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 600]},
               "components": [{"type": "ItemList", "lanes": 2, "spacing": [GAP, GAP], "padding": GAP}]}
    viewport = {"name": "Viewport",
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, -50], "size": [-40, -140]},
                "components": [image("", color=[1, 1, 1, 0.35], raycast=True), {"type": "Mask", "showMaskGraphic": True},
                               {"type": "ScrollRect", "content": content_path, "horizontal": False}],
                "children": [content]}
    return node("ItemSelectScroll", RIGHT, PANEL_POS, PANEL, pivot=[1, 0.5], scale=[0, 1],
                components=[image("art/ui/panel.svg", raycast=True),
                            {"type": "Animator", "controller": "anim/scroll_menu.controller.json"}],
                children=[viewport,
                          picture_button("Reset", "art/ui/btn_reset.svg", [mm("PlayButtonClick")], TOP_LEFT, (70, -58), (96, 100)),
                          picture_button("ButtonClose", "art/ui/btn_close.svg", [mm("PlayButtonClick"), manager("CloseSelectScroll")],
                                         TOP_RIGHT, (-70, -58), (96, 100))])


def scene(standard_overlays, menu_manager):
    controller = {"type": MANAGER, "dressItemScrollTemplate": DRESS_ITEM, "socksItemScrollTemplate": SOCKS_ITEM,
                  "shoesItemScrollTemplate": SHOES_ITEM, "bagItemScrollTemplate": BAG_ITEM}
    click = mm("PlayButtonClick")
    check = picture_button("CheckButton", "art/ui/btn_check.svg", [click, manager("BackToMap")], BOTTOM_RIGHT, (-290, 100),
                           (150, 156), active=False)
    check["components"].append({"type": "Animator", "controller": "anim/button_pulse.controller.json"})
    return [
        canvas([
            background("art/backgrounds/dressup.svg"),
            node("MainMenu", stretch=True, children=[node("AnimationHolder", stretch=True, children=[princess()])]),
            node("MenuHolder", stretch=True, children=[node("AnimationHolder", stretch=True, children=[
                node("DressUpInterface", stretch=True, children=[categories(), item_select_scroll()]),
                check])]),
            picture_button("ButtonHome", "art/ui/btn_home.svg", [click, manager("BackToHome")], TOP_LEFT, (110, CORNER_Y), (150, 156)),
            picture_button("ButtonMap", "art/ui/btn_map.svg", [click, manager("BackToMap")], TOP_LEFT, (280, CORNER_Y), (150, 156)),
            picture_button("ButtonNext", "art/ui/btn_next.svg", [click, manager("LoadNextLevel")], BOTTOM_RIGHT, (-110, 100),
                           (150, 156)),
        ] + standard_overlays, components=[menu_manager]),
        {"name": MANAGER, "components": [controller]},
    ]


def write(standard_overlays, menu_manager):
    for path, doc in templates().items():
        write_prefab(path, doc)
    write_scene("DressUpRoom", scene(standard_overlays, menu_manager))
