"""The make-up salon: the chosen princess large before the mirror and vanity, the five category
buttons down the left, the item list that unfolds on the right with its reset and close buttons,
the check button once something is chosen, and the way back to the map.

MakeUpManager (on the root "MakeUpManager") finds the figure's layers by their paths and fills the
list from the item templates written here (prefabs/makeup/).
"""
import anatomy
from scenekit import *

ANATOMY = anatomy.load()
SALON = ANATOMY.figures["salon"]

HAIR_ITEM = "prefabs/makeup/HairItem.prefab.json"
COLOR_ITEM = "prefabs/makeup/ColorItem.prefab.json"
LASHES_ITEM = "prefabs/makeup/LashesItem.prefab.json"
LIPSTICK_ITEM = "prefabs/makeup/LipstickItem.prefab.json"

OUTLINE = [0.78, 0.36, 0.6, 1]

# The list: two entries a line, each cell 180 x 200 with 20 between them and around them.
CELL = (180, 200)
GAP = 20
FIRST = (-(CELL[0] + GAP) / 2, -(GAP + CELL[1] / 2))

CATEGORIES = [
    ("ButtonHair", "art/ui/cat_hair.svg", "Hair", "OpenHairCategory"),
    ("ButtonBlush", "art/ui/cat_blush.svg", "Blush", "OpenBlushCategory"),
    ("ButtonEyeShadow", "art/ui/cat_eyeshadow.svg", "Eye shadow", "OpenEyeShadowsCategory"),
    ("ButtonEyeLashes", "art/ui/cat_lashes.svg", "Lashes", "OpenEyeLashesCategory"),
    ("ButtonLipstick", "art/ui/cat_lipstick.svg", "Lipstick", "OpenLipstickCategory"),
]


def mm(method, arg=None):
    return call("Canvas", "MenuManager", method, arg)


def item_template(name, icon_size, icon_picture="", icon_color=None):
    """An entry of the list: the frame takes the tap, child 0 shows the item, child 1 is the lock."""
    icon = image(icon_picture, color=icon_color, preserveAspect=True) if icon_picture else image("")
    return node(name, TOP, FIRST, CELL, components=[image("art/ui/item_frame.svg", raycast=True), button()],
                children=[node("Icon", CENTER, (0, 0), icon_size, components=[icon]),
                          node("Lock", TOP_RIGHT, (-30, -34), (56, 67), components=[image("art/ui/lock.svg")])])


def templates():
    return {
        HAIR_ITEM: item_template("HairItem", (150, 180)),
        COLOR_ITEM: item_template("ColorItem", (140, 140), "art/ui/icon_compact_tint.svg"),
        LASHES_ITEM: item_template("LashesItem", (150, 150)),
        LIPSTICK_ITEM: item_template("LipstickItem", (120, 160)),
    }


def princess():
    morph = ANATOMY.path("HairFrontMorph", "salon")
    # The cross-fade layer is on and clear: the fade only changes its colour. The salon is about
    # her face: she leaves her bag outside.
    return prefab(SALON["prefab"], SALON["name"], pos=(0, -150), scale=0.9, overrides={
        morph: {"active": True, "components": {"Image": {"color": [1, 1, 1, 0]}}},
        ANATOMY.path("Bag", "salon"): {"active": False}})


def categories():
    buttons = []
    for i, (name, icon, label, opener) in enumerate(CATEGORIES):
        buttons.append(node(name, LEFT, (125, 175 - i * 145), (150, 156),
                            components=[image(icon, raycast=True),
                                        button([mm("PlayButtonClick"), call("MakeUpManager", "MakeUpManager", opener)])],
                            children=[node("Label", RIGHT, (12, 0), (290, 70), pivot=[0, 0.5],
                                           components=[text(label, 44, WHITE, outline=OUTLINE, align=0)])]))
    shelf = node("Shelf", LEFT, (25, -115), (485, 740), pivot=[0, 0.5],
                 components=[image("art/ui/panel.svg", color=[1, 1, 1, 0.55])])
    return node("Categories", stretch=True, children=[shelf] + buttons)


def item_select_scroll():
    content = {"name": "Content",
               "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 600]},
               "components": [{"type": "ItemList", "lanes": 2, "spacing": [GAP, GAP], "padding": GAP}]}
    viewport = {"name": "Viewport",
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 20], "size": [-40, -240]},
                "components": [image("", color=[1, 1, 1, 0.35], raycast=True), {"type": "Mask", "showMaskGraphic": True},
                               {"type": "ScrollRect", "content": "Canvas/InterfaceHolder/ItemSelectScroll/Viewport/Content",
                                "horizontal": False}],
                "children": [content]}
    manager = lambda method: call("MakeUpManager", "MakeUpManager", method)
    # The panel starts just below the banner.
    return node("ItemSelectScroll", RIGHT, (-30, 20), (460, 840), pivot=[1, 0.5], scale=[0, 1],
                components=[image("art/ui/panel.svg", raycast=True),
                            {"type": "Animator", "controller": "anim/scroll_menu.controller.json"}],
                children=[viewport,
                          picture_button("Reset", "art/ui/btn_reset.svg", [mm("PlayButtonClick")], BOTTOM, (0, 78), (120, 125)),
                          picture_button("ButtonClose", "art/ui/btn_close.svg", [mm("PlayButtonClick"), manager("CloseSelectScroll")],
                                         TOP_RIGHT, (-45, -58), (100, 104))])


def scene(standard_overlays, menu_manager):
    girl = "Canvas/" + SALON["holder"]
    controller = {"type": "MakeUpManager", "hairsItem": HAIR_ITEM, "lipstickItem": LIPSTICK_ITEM,
                  "eyeShadowAndBlushItem": COLOR_ITEM, "mascaraItem": LASHES_ITEM,
                  "choiceSparkles": girl + "/ChoiceSparkles"}
    to_map = [mm("PlayButtonClick"), mm("LoadSceneWithTransition", "Map")]
    return [
        canvas([
            background("art/backgrounds/salon.svg"),
            node(SALON["holder"], stretch=True, children=[
                princess(),
                node("ChoiceSparkles", CENTER, (0, 280), components=[
                    {"type": "ParticleEffect", "effect": "fx/magic.fx.json", "playOnAwake": False}])]),
            categories(),
            node("InterfaceHolder", stretch=True, children=[item_select_scroll()]),
            picture_button("CheckBtn", "art/ui/btn_check.svg", to_map, BOTTOM_RIGHT, (-570, 100), (150, 156), active=False),
            picture_button("ButtonMap", "art/ui/btn_map.svg", to_map, TOP_LEFT, (110, CORNER_Y), (150, 156)),
        ] + standard_overlays, components=[menu_manager]),
        {"name": "MakeUpManager", "components": [controller]},
    ]


def write(standard_overlays, menu_manager):
    for path, doc in templates().items():
        write_prefab(path, doc)
    write_scene("MakeUpSalon", scene(standard_overlays, menu_manager))
