"""The jewelry workshop, one scene for the four kinds of piece (the map's button says which): the
workbench with the piece large on its velvet stand, the tool rack on the left (cloth, hammer,
welder), the decoration buttons that slide in from the right once the piece is mended, the row of
choices below the piece, the main-stone menu with the big stone on its cushion, and the way back.

JewelryMakerManager (on the root "JewelryMakerManager") finds everything by the paths below
"Canvas" that its header names; the tools' completions, the buttons and the pop-ups' close buttons
are wired here. This file also writes the workshop's choice templates (prefabs/jewelry/choices/)
and its sticker (prefabs/jewelry/Sticker.prefab.json), which every scene builds stickers from.

Slides: the tool rack ("JewelryMakerMenu/Items") is in view at world x 0 and slides to -15, the
decoration buttons ("JewelryMakerMenu/DecorationItems") wait at world x 15 and slide to 0. Each of
the two is a panel whose pivot is the middle of the screen, so those x positions put the panel
where it is drawn here (a world unit is 108 canvas units).

A held tool hangs 1.2 world units above the finger, so the finger does not hide it, and mends what
is under the finger: a ring shows the spot while the tool is held (and a play script drags a tool
straight onto a spot).
"""
import json
import os

from scenekit import *

SCENE = "JewelryWorkshop"
SERVICES = "prefabs/shell/GameServices.prefab.json"
CATALOGUE = load_json("catalogues/jewelry.json")
CONTROLLER = "JewelryMakerManager"

UNITS_PER_WORLD = 108
SLIDE = 15 * UNITS_PER_WORLD            # the slides' world x 15, in canvas units
BANNER = 100
CORNER_Y = -(BANNER + 100)
OUTLINE = [0.78, 0.36, 0.6, 1]
DIM = [0.25, 0.1, 0.3, 0.55]

# --- the stand and the piece -----------------------------------------------------------------
PIECE_AT = (0, 40)                     # the holder's place; pieces are centred on it
PIECE_SCALE = 1.5                      # a necklace's 500 x 400 frame is drawn 750 x 600
STAND_FOOT = -230                      # where the stands stand on the workbench's cushion
STANDS = [  # name, picture, size, x
    ("NecklaceStand", "art/jewelry/stands/necklace_stand.svg", (760, 600), 0),
    ("TiaraStand", "art/jewelry/stands/tiara_stand.svg", (820, 520), 0),
    ("BraceletStand", "art/jewelry/stands/bracelet_stand.svg", (820, 420), 0),
    # The second earring hangs 240 units beside the first: the pair's middle is right of the holder.
    ("EarringsStand", "art/jewelry/stands/earrings_stand.svg", (700, 595), 120 * PIECE_SCALE),
]
TOP_LIMIT_Y = 300

# --- the tool rack (left) ----------------------------------------------------------------------
RACK_AT, RACK_SIZE = (-780, -130), (300, 700)
TOOL_SIZE = 200
GRAB_SCALE = 1.15
HELD_ABOVE = 1.2 * UNITS_PER_WORLD / GRAB_SCALE   # the finger, in a held tool's own units


AIM_RADIUS = 45                        # the area under the finger a held tool mends


class Tool:
    def __init__(self, name, picture, slot_y, sound, done, extra=None):
        self.name, self.picture, self.slot_y, self.sound, self.done = name, picture, slot_y, sound, done
        self.extra = extra or {}
        # Small enough to be on one spot at a time: a tool touching two would leave the first and
        # never take up the second.
        self.area = {"type": "CircleCollider2D", "isTrigger": True, "radius": AIM_RADIUS,
                     "offset": [0, round(-HELD_ABOVE, 1)]}

    def path(self, child=""):
        return "Canvas/JewelryMakerMenu/Items/" + self.name + ("/" + child if child else "")


def mm(method, arg=None):
    return call("Canvas", "MenuManager", method, arg)


def manager(method, arg=None):
    return call(CONTROLLER, CONTROLLER, method, arg)


def fx(target, method, arg=None):
    return call(target, "OtherBasicEffects", method, arg)


HAMMER_PATH = "Canvas/JewelryMakerMenu/Items/ItemHammer/Picture"
TOOLS = [
    Tool("ItemCloth", "art/ui/tool_cloth.svg", 230, "RustRemoval", "JewelryCleaned"),
    Tool("ItemHammer", "art/ui/tool_hammer.svg", 0, "Hammering", "HammeringDone", {
        "onTriggerEnter": [fx(HAMMER_PATH, "Effect_PlayAnimation", "Hammering")],
        "onTriggerExit": [call(HAMMER_PATH, "Animator", "Rebind")]}),
    Tool("ItemWelder", "art/ui/tool_welder.svg", -230, "Welding", "JewelryWelded"),
]


def tool_node(t):
    events = {
        "itemDone": [fx(t.path("Check"), "Effect_SoftAppear", 0.1), mm("PlaySound", "ColorChosen"),
                     manager(t.done)],
        "onBeginDrag": [mm("PlaySound", "ToolTake"), fx(t.path("Glow"), "Effect_SoftAppear", 0.2),
                        fx(t.path("Aim"), "Effect_SoftAppear", 0.2)],
        "onEndDrag": [fx(t.path("Glow"), "Effect_SoftDisappear", 0.2), fx(t.path("Aim"), "Effect_SoftDisappear", 0.2)],
    }
    for key, calls in t.extra.items():
        events[key] = events.get(key, []) + calls
    drag = {"type": "ItemDrag", "backToStartPosition": True, "scaleWhenGrabbed": True,
            "scaleVector": [GRAB_SCALE, GRAB_SCALE, 1], "soundToPlay": t.sound}
    drag.update(events)
    picture = [image(t.picture, raycast=True, preserveAspect=True)]
    if t.name == "ItemHammer":
        picture += [{"type": "Animator", "controller": "anim/tool_hammer.controller.json"}, {"type": "OtherBasicEffects"}]
    return node(t.name, CENTER, (0, t.slot_y), (TOOL_SIZE, TOOL_SIZE), components=[
        t.area, {"type": "Rigidbody2D", "bodyType": 0, "gravityScale": 0}, drag, {"type": "OtherBasicEffects"}],
        children=[
            node("Glow", CENTER, (0, 0), (TOOL_SIZE * 1.4, TOOL_SIZE * 1.4), active=False,
                 components=[image("art/ui/tool_glow.svg"), {"type": "OtherBasicEffects"}]),
            node("Picture", stretch=True, components=picture),
            node("Check", TOP_RIGHT, (-20, -24), (76, 78), active=False,
                 components=[image("art/ui/btn_check.svg"), {"type": "OtherBasicEffects"}]),
            node("Aim", CENTER, (0, round(-HELD_ABOVE, 1)), (AIM_RADIUS * 2, AIM_RADIUS * 2), active=False,
                 components=[image("art/ui/spot_ring.svg"), {"type": "OtherBasicEffects"}]),
        ])


def centred_panel(name, at, size, picture, children, shown_x=0):
    """A panel drawn at `at` whose pivot is the middle of the screen, so that its world x is 0 where
    it is drawn here; `shown_x` (canvas units) moves it that far right of there."""
    pivot = [round((0 - (at[0] - size[0] / 2)) / size[0], 4), round((0 - (at[1] - size[1] / 2)) / size[1], 4)]
    return node(name, CENTER, (shown_x, 0), size, pivot=pivot, components=[image(picture)], children=children)


def tool_rack():
    return centred_panel("Items", RACK_AT, RACK_SIZE, "art/ui/tool_rack.svg", [tool_node(t) for t in TOOLS])


# --- the decoration buttons (right) and their row of choices ---------------------------------
DECO_AT, DECO_SIZE = (790, 55), (300, 750)
DECO_FRAME = 40                        # the panel picture's border
ROW_AT, ROW_SIZE = (-20, -420), (1180, 230)
CELL, GAP = 170, 18


def labelled_button(name, icon, label, calls, pos, size=(130, 135), label_size=36):
    """A round picture button with its word under it, in the plum of the panels' labels."""
    return node(name, CENTER, pos, size, components=[image(icon, raycast=True), button([mm("PlayButtonClick")] + calls)],
                children=[node("Label", BOTTOM, (0, -24), (280, 48), components=[text(label, label_size, INK)])])


def choices_row(owner_path, at, size):
    """A scrolling row of choices: "DecorationChoices" pops open (its animator), the content
    "ChoicesHolder" lays its entries out in a line."""
    scroll = owner_path + "/DecorationChoices/DecorationChoicesScroll"
    content = {"name": "ChoicesHolder",
               "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "pos": [0, 0], "size": [size[0] - 60, 0]},
               "components": [{"type": "ItemList", "horizontal": True, "spacing": [GAP, GAP], "padding": GAP}]}
    viewport = {"name": "DecorationChoicesScroll",
                "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [-60, -40]},
                "components": [image("", color=[1, 1, 1, 0.01], raycast=True), {"type": "Mask", "showMaskGraphic": False},
                               {"type": "ScrollRect", "content": scroll + "/ChoicesHolder", "vertical": False}],
                "children": [content]}
    return node("DecorationChoices", CENTER, at, size, scale=[0, 0],
                components=[image("art/ui/choice_bar.svg"),
                            {"type": "Animator", "controller": "anim/decoration_choices.controller.json"}],
                children=[viewport])


DECORATION_BUTTONS = [
    ("BtnBaseColor", "art/ui/cat_basecolor.svg", "Colour", [manager("OpenBaseColorsMenu")]),
    ("BtnSideStones1", "art/ui/cat_sidestones.svg", "Stones 1", [manager("OpenSideStones1SelectMenu")]),
    ("BtnSideStones2", "art/ui/cat_sidestones.svg", "Stones 2", [manager("OpenSideStones2SelectMenu")]),
    ("BtnMainStone", "art/ui/cat_mainstone.svg", "Big stone",
     [manager("OpenMainStoneDecorationMenu"), manager("OpenMainStoneShapesSelectMenu"), mm("PlaySound", "MainStoneIconClick")]),
]


def decoration_items():
    inner = DECO_SIZE[1] - 2 * DECO_FRAME
    slot = inner / len(DECORATION_BUTTONS)
    buttons = [labelled_button(name, icon, label, calls, (0, round(inner / 2 - (i + 0.5) * slot + 20)), (110, 114), 32)
               for i, (name, icon, label, calls) in enumerate(DECORATION_BUTTONS)]
    row_pos = (ROW_AT[0] - DECO_AT[0], ROW_AT[1] - DECO_AT[1])
    row = choices_row("Canvas/JewelryMakerMenu/DecorationItems", row_pos, ROW_SIZE)
    return centred_panel("DecorationItems", DECO_AT, DECO_SIZE, "art/ui/decoration_panel.svg", buttons + [row],
                         shown_x=SLIDE)


# --- the piece-choice pop-up ----------------------------------------------------------------
PIECE_SLOTS = max(len(CATALOGUE[k]) for k in ("necklacePieces", "tiaraPieces", "braceletPieces", "earringPieces"))
POPUP = "Canvas/JewelryMakerMenu/ChooseJewelryPiecePopUp"


def piece_popup():
    spacing = 250
    xs = [(i - (PIECE_SLOTS - 1) / 2) * spacing for i in range(PIECE_SLOTS)]
    frames = [node("Frame%d" % i, CENTER, (x, -30), (236, 236), components=[image("art/ui/item_frame.svg")]) for i, x in enumerate(xs)]
    pieces = [node("Piece%d" % i, CENTER, (x, -30), (200, 200),
                   components=[image("art/ui/cat_necklace.svg", raycast=True, preserveAspect=True),
                               button([mm("PlayButtonClick")])],
                   children=[node("LockImage", TOP_RIGHT, (-8, -14), (62, 74), components=[image("art/ui/lock.svg")])])
              for i, x in enumerate(xs)]
    body = node("Body", stretch=True, components=[image("art/ui/popup.svg", raycast=True)], children=[
        node("Title", TOP, (0, -100), (1100, 110), components=[text("Pick a piece to mend!", 68, WHITE, outline=OUTLINE)]),
        node("Frames", stretch=True, children=frames),
        node("Pieces", stretch=True, children=pieces),
        picture_button("CloseButton", "art/ui/btn_close.svg", [mm("PlayButtonClick"), mm("ClosePopUpMenu", POPUP)],
                       TOP_RIGHT, (-70, -70), (110, 114)),
    ])
    return node("ChooseJewelryPiecePopUp", stretch=True, active=False,
                components=[{"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/popup.controller.json"},
                            {"type": "Menu"}],
                children=[node("Dim", stretch=True, components=[image("", color=DIM, raycast=True)]),
                          node("AnimationHolder", size=(1460, 680), children=[body])])


def tutorial_popup():
    rows = [("art/ui/tool_cloth.svg", "Rub the rust away with the cloth"),
            ("art/ui/tool_hammer.svg", "Hold the hammer on the dents"),
            ("art/ui/tool_welder.svg", "Hold the welder on the cracks")]
    lines = []
    for i, (icon, label) in enumerate(rows):
        y = 130 - i * 130
        lines.append(node("Step%d" % (i + 1), CENTER, (0, y), (900, 120), children=[
            node("Icon", LEFT, (60, 0), (120, 120), components=[image(icon, preserveAspect=True)]),
            node("Text", LEFT, (560, 0), (780, 110), components=[text(label, 48, INK, align=0)])]))
    close = "Canvas/PopUps/PopUpTutorial"
    body = node("Body", stretch=True, components=[image("art/ui/popup.svg", raycast=True)], children=[
        node("HeaderHolder", TOP, (0, -95), (900, 120), children=[
            node("TextHeader", stretch=True, components=[text("Mend the piece!", 68, WHITE, outline=OUTLINE)])]),
        node("ContentHolder", CENTER, (0, -20), (900, 420), children=lines),
        node("ButtonsHolder", BOTTOM, (0, 100), (900, 170), children=[
            picture_button("ButtonClose", "art/ui/btn_check.svg", [mm("PlayButtonClick"), mm("ClosePopUpMenu", close)],
                           size=(150, 156))]),
    ])
    return node("PopUpTutorial", stretch=True, active=False,
                components=[{"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/popup.controller.json"},
                            {"type": "Menu"}],
                children=[node("Dim", stretch=True, components=[image("", color=DIM, raycast=True)]),
                          node("AnimationHolder", size=(1100, 760), children=[body])])


# --- the main-stone menu ----------------------------------------------------------------------
STONE_AT = (-330, -10)
STONE_SCALE = 2.7                      # the stone's 200 x 200 drawn 540 x 540
STICKER_REACH = 60                     # how far from the stone's middle a sticker's centre may go (stone units)
FIRST_SHAPE = CATALOGUE["mainStoneShapes"][0]["stoneTemplate"]
STONE_ROW_AT, STONE_ROW_SIZE = (430, -90), (840, 230)
STONE_BUTTONS = [
    ("BtnShape", "art/ui/cat_mainstone.svg", "Shape", "OpenMainStoneShapesSelectMenu"),
    ("BtnColor", "art/ui/cat_basecolor.svg", "Colour", "OpenMainStoneColorsSelectMenu"),
    ("BtnPattern", "art/ui/cat_pattern.svg", "Pattern", "OpenMainStonePatternsSelectMenu"),
    ("BtnStickers", "art/ui/cat_sticker.svg", "Stickers", "OpenMainStoneStickersSelectMenu"),
]


def main_stone_menu():
    reach = STICKER_REACH * STONE_SCALE
    limits = [("TopLimitStickerDrag", (0, reach)), ("BottomLimitStickerDrag", (0, -reach)),
              ("LeftLimitStickerDrag", (-reach, 0)), ("RigthtLimitStickerDrag", (reach, 0))]
    buttons = [labelled_button(name, icon, label, [manager(method), mm("PlaySound", "MainStoneIconClick")],
                               (STONE_ROW_AT[0] - 300 + i * 200, 160))
               for i, (name, icon, label, method) in enumerate(STONE_BUTTONS)]
    items = node("DecorationItems", stretch=True, children=buttons + [
        choices_row("Canvas/MainStoneDecorationMenu/DecorationItems", STONE_ROW_AT, STONE_ROW_SIZE)])
    finish = labelled_button("BtnFinish", "art/ui/btn_check.svg", "Done!",
                             [mm("PlaySound", "MainStoneDecorationFinished"), manager("MainStoneDecorationFinished")],
                             (STONE_ROW_AT[0], -320), (160, 166), 44)
    return node("MainStoneDecorationMenu", stretch=True, active=False, components=[
        {"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/main_stone_menu.controller.json"}, {"type": "Menu"}],
        children=[
            node("Dim", stretch=True, components=[image("", color=DIM, raycast=True)]),
            node("Panel", CENTER, (0, -70), (1800, 840), components=[image("art/ui/panel.svg", raycast=True)]),
            node("Title", CENTER, (STONE_ROW_AT[0], 290), (820, 80),
                 components=[text("Design the big stone!", 56, INK)]),
            node("StoneCushion", CENTER, STONE_AT, (700, 700), components=[image("art/jewelry/stands/stone_cushion.svg")]),
            node("MainStoneHolder", CENTER, STONE_AT, (200, 200), scale=[STONE_SCALE, STONE_SCALE],
                 children=[prefab(FIRST_SHAPE, "MainStone", size=(200, 200))]),
        ] + [node(name, CENTER, (STONE_AT[0] + dx, STONE_AT[1] + dy), (8, 8)) for name, (dx, dy) in limits]
        + [items, finish])


# --- the sticker -----------------------------------------------------------------------------
STICKER = "prefabs/jewelry/Sticker.prefab.json"
STICKER_SIZE = 64
# A world unit of distance between the resize handle and the sticker's middle gives `minWidth` of
# size, and the handle sits on the corner of the controls: at the stone's scale that makes the
# controls' corner follow the finger (minWidth = sqrt(2) * 108 / STONE_SCALE).
STICKER_MIN = round(2 ** 0.5 * UNITS_PER_WORLD / STONE_SCALE, 3)
STICKER_MAX = 170
STICKER_BUTTON = 40


def sticker_prefab():
    half = STICKER_MIN / 2
    shown = STICKER_SIZE / STICKER_MIN          # the controls fit the sticker it starts at
    keep = round(1 / shown, 4)                   # ... and its buttons keep their size

    def handle(name, picture, pos, components):
        return {"name": name, "scale": [keep, keep],
                "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": pos, "size": [STICKER_BUTTON, STICKER_BUTTON]},
                "components": [image(picture, raycast=True)] + components}

    sticker = lambda method: [call(".", "Sticker", method)]
    return {
        "name": "Sticker",
        "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [STICKER_SIZE, STICKER_SIZE]},
        "components": [image("art/jewelry/stickers/sticker_00_heart.svg", raycast=True, preserveAspect=True),
                       {"type": "Sticker", "minWidth": STICKER_MIN, "minHeight": STICKER_MIN,
                        "maxWidth": STICKER_MAX, "maxHeight": STICKER_MAX}],
        "children": [{
            "name": "StickerControlRect", "active": False, "scale": [round(shown, 4), round(shown, 4)],
            "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [STICKER_MIN, STICKER_MIN]},
            "components": [image("art/ui/sticker_frame.svg"), {"type": "CanvasGroup"}],
            "children": [
                handle("Resize", "art/ui/btn_resize.svg", [half, -half],
                       [{"type": "EventTrigger", "drag": sticker("PointerDragRotateAndScale")}]),
                handle("Apply", "art/ui/btn_check.svg", [half, half], [button(sticker("Apply"))]),
                handle("Delete", "art/ui/btn_close.svg", [-half, half], [button(sticker("Delete"))]),
            ],
        }],
    }


# --- the choice templates --------------------------------------------------------------------
CHOICES = "prefabs/jewelry/choices/"


def choice_template(name, icon_picture="", icon_size=130):
    """A choice: the frame takes the tap, child 0 shows the item, child 1 is the lock."""
    icon = image(icon_picture, preserveAspect=True) if icon_picture else image("", preserveAspect=True)
    return node(name, LEFT, (GAP + CELL / 2, 0), (CELL, CELL),
                components=[image("art/ui/item_frame.svg", raycast=True), button()],
                children=[node("Icon", CENTER, (0, 0), (icon_size, icon_size), components=[icon]),
                          node("Lock", TOP_RIGHT, (-26, -30), (52, 62), components=[image("art/ui/lock.svg")])])


TEMPLATES = {
    "baseColorChoiceTemplate": ("BaseColorChoice", "art/ui/icon_metal_tint.svg", 130),
    "sideStoneChoiceTemplate": ("SideStoneChoice", "", 110),
    "mainStoneShapeChoiceTemplate": ("MainStoneShapeChoice", "", 130),
    "mainStoneColorChoiceTemplate": ("MainStoneColorChoice", "art/ui/icon_gem_tint.svg", 130),
    "mainStonePatternChoiceTemplate": ("MainStonePatternChoice", "", 120),
    "mainStoneStickerChoiceTemplate": ("MainStoneStickerChoice", "", 120),
}


def template_path(field):
    return CHOICES + TEMPLATES[field][0] + ".prefab.json"


# --- the scene -------------------------------------------------------------------------------

def stand():
    stands = []
    for name, picture, size, x in STANDS:
        stands.append(node(name, CENTER, (x, STAND_FOOT + size[1] / 2), size, components=[image(picture)]))
    holder = node("JewerlyHolder", CENTER, PIECE_AT, (10, 10), scale=[PIECE_SCALE, PIECE_SCALE])
    return node("JewelryStand", stretch=True, children=stands + [holder])


def interface():
    to_map = [mm("PlayButtonClick"), mm("LoadSceneWithTransition", "Map")]
    change = [mm("PlayButtonClick"), mm("ShowPopUpMenu", POPUP), mm("EnableObject", POPUP + "/AnimationHolder/Body/CloseButton")]
    kinds = [("BtnChangeNecklace", "cat_necklace"), ("BtnChangeTiara", "cat_tiara"),
             ("BtnChangeBracelet", "cat_bracelet"), ("BtnChangeEarrings", "cat_earrings")]
    buttons = [picture_button("BtnMap", "art/ui/btn_map.svg", to_map, TOP_LEFT, (110, CORNER_Y), (150, 156))]
    buttons += [picture_button(name, "art/ui/%s.svg" % icon, change, TOP_LEFT, (280, CORNER_Y), (150, 156))
                for name, icon in kinds]
    buttons.append(picture_button("BtnCheck", "art/ui/btn_check.svg",
                                  [mm("PlaySound", "MainStoneDecorationFinished")] + to_map[1:],
                                  BOTTOM_RIGHT, (-130, 120), (190, 197), active=False))
    return node("Interface", stretch=True, children=buttons)


def controller():
    c = {"type": CONTROLLER, "jewelryData": "catalogues/jewelry.json",
         "jewelryHolder": "Canvas/JewelryMakerMenu/JewelryStand/JewerlyHolder",
         "choicesHolder": "Canvas/JewelryMakerMenu/DecorationItems/DecorationChoices/DecorationChoicesScroll/ChoicesHolder",
         "mainStoneHolder": "Canvas/MainStoneDecorationMenu/MainStoneHolder",
         "mainStoneDecorationChoicesHolder":
             "Canvas/MainStoneDecorationMenu/DecorationItems/DecorationChoices/DecorationChoicesScroll/ChoicesHolder",
         "stickerTemplate": STICKER, "transparentSprite": "art/ui/transparent.svg", "canvas": "Canvas"}
    for field in TEMPLATES:
        c[field] = template_path(field)
    return {"name": CONTROLLER, "components": [c]}


def scene(standard_overlays, menu_manager):
    overlays = [dict(o) for o in standard_overlays]
    # The workshop's tutorial is one more pop-up under "PopUps".
    popups = next(o for o in overlays if o.get("name") == "PopUps")
    popups["children"] = popups.get("children", []) + [tutorial_popup()]
    menu = node("JewelryMakerMenu", stretch=True, children=[
        stand(), tool_rack(), decoration_items(), interface(), piece_popup()])
    return [
        canvas([
            background("art/backgrounds/workshop.svg"),
            node("TopLimit", CENTER, (0, TOP_LIMIT_Y), (10, 10)),
            menu,
            main_stone_menu(),
        ] + overlays, components=[menu_manager]),
        controller(),
    ]


def write(standard_overlays, menu_manager):
    for field, (name, icon, size) in TEMPLATES.items():
        write_prefab(template_path(field), choice_template(name, icon, size))
    write_prefab(STICKER, sticker_prefab())
    write_scene(SCENE, scene(standard_overlays, menu_manager))
