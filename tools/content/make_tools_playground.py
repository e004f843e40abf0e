#!/usr/bin/env python3
"""Writes the tool bench, content/scenes/ToolsPlayground.scene.json: one tool of each kind of target
condition over a necklace with a few spots to mend, for trying the toolkit and for play scripts.

    python3 tools/content/make_tools_playground.py
    build/release/bin/tiara-atelier --scene ToolsPlayground

| tool     | meets its spots by | spots (condition)                            | while it works            |
|----------|--------------------|----------------------------------------------|---------------------------|
| Cloth    | rubbing            | rust (FadeOut: wiped away as it is rubbed)   | "RustRemoval"             |
| Hammer   | staying            | dents (FinishAfterPeriodOfTime, 0.8 s)       | "Hammering", swing, chips |
| Welder   | staying            | cracks (FadeIn: a bead of weld comes)        | "Welding", sparks         |
| Tweezers | touching           | empty settings (DragToPlace: a stone is set) |                           |
| Polisher | staying            | the big stone (RightAmountOfTime, 1 to 2.2 s)| "RustRemoval"             |

A spot that is done sparkles and chimes; a tool that is done goes home, gets a check mark in the
tray and lights one of the five stars at the top; the fifth star brings "Well done!".

A held tool hangs 1.2 world units above the finger (so the finger does not hide it) and works with
its tip. "Canvas/FingerSpots/<spot>" marks where a finger goes to bring a tool's tip onto each spot;
it draws nothing and takes no taps, and play scripts drag and rub to it.
"""
from make_scenes import standard_overlays
from scenekit import *

SCENE = "ToolsPlayground"
SERVICES = "prefabs/shell/GameServices.prefab.json"
LAYOUT = load_json("art/jewelry/layout.json")
PIECE = LAYOUT["pieces"]["necklace_00"]

UNITS_PER_WORLD = 108
HELD_ABOVE_FINGER = 1.2 * UNITS_PER_WORLD
GRAB_SCALE = 1.15

SCALE = 1.75                       # the necklace's frame (500 x 400) drawn 875 x 700
PIECE_AT = (-90, 30)
PIECE_SIZE = (PIECE["frame"]["w"] * SCALE, PIECE["frame"]["h"] * SCALE)
TRAY_X = 745
TOOL_SIZE = 140                    # tool pictures are 200 x 200
TOP_LIMIT_Y = 430

CHIME = "MainStoneIconClick"
GOLD_TINT = [1, 0.86, 0.5, 1]
DULL_STONE = [0.62, 0.7, 0.86, 1]
OUTLINE = [0.78, 0.36, 0.6, 1]


def effects():
    return {"type": "OtherBasicEffects"}


def mm(method, arg=None):
    return call("Canvas", "MenuManager", method, arg)


def fx(target, method, arg=None):
    return call(target, "OtherBasicEffects", method, arg)


def particles(name, effect, loop=False, pos=(0, 0)):
    return node(name, CENTER, pos, (10, 10),
                components=[{"type": "ParticleEffect", "effect": effect, "playOnAwake": False, "loop": loop}])


def in_piece(rect):
    """A rectangle of the piece's frame (origin top left, y down) as a position and size in the piece."""
    w, h = rect["w"] * SCALE, rect["h"] * SCALE
    x = rect["x"] * SCALE + w / 2 - PIECE_SIZE[0] / 2
    y = PIECE_SIZE[1] / 2 - (rect["y"] * SCALE + h / 2)
    return (round(x, 1), round(y, 1)), (round(w, 1), round(h, 1))


def on_canvas(pos):
    return (PIECE_AT[0] + pos[0], PIECE_AT[1] + pos[1])


# --- the tools ------------------------------------------------------------------------------

class Tool:
    def __init__(self, name, picture, slot_y, tip, radius, label, sound=""):
        self.name, self.picture, self.slot_y, self.label, self.sound = name, picture, slot_y, label, sound
        k = TOOL_SIZE / 200.0
        # The tip in the tool's own units, from the middle of its picture (y up).
        self.tip = (round((tip[0] - 100) * k, 1), round((100 - tip[1]) * k, 1))
        self.radius = radius
        self.targets = []
        self.extra_events = {}

    def path(self, child=""):
        return "Canvas/Tools/" + self.name + ("/" + child if child else "")

    def finger_spot(self, target_pos):
        """Where the finger goes to bring this tool's tip onto a point of the canvas."""
        return (round(target_pos[0] - self.tip[0] * GRAB_SCALE, 1),
                round(target_pos[1] - HELD_ABOVE_FINGER - self.tip[1] * GRAB_SCALE, 1))


TOOLS = [
    Tool("Cloth", "art/ui/tool_cloth.svg", 372, (100, 105), 58, "Cloth", "RustRemoval"),
    Tool("Hammer", "art/ui/tool_hammer.svg", 186, (100, 54), 44, "Hammer", "Hammering"),
    Tool("Welder", "art/ui/tool_welder.svg", 0, (150, 40), 26, "Welder", "Welding"),
    Tool("Tweezers", "art/ui/tool_tweezers.svg", -186, (58, 152), 24, "Tweezers"),
    Tool("Polisher", "art/ui/tool_polisher.svg", -372, (100, 56), 48, "Polisher", "RustRemoval"),
]
CLOTH, HAMMER, WELDER, TWEEZERS, POLISHER = TOOLS
# The hammer swings and knocks chips off, the welder throws sparks, while they stay on a spot.
# A tool leaving a spot hears onTriggerExit; a spot that is done disconnects the tool without it, so
# the spot's own completion stops the work too.
HAMMER_STOPS = [call(HAMMER.path("Picture"), "Animator", "Rebind"), fx(HAMMER.path("Tip"), "StopParticles")]
WELDER_STOPS = [fx(WELDER.path("Tip"), "StopParticles")]
HAMMER.extra_events = {
    "onTriggerEnter": [fx(HAMMER.path("Picture"), "Effect_PlayAnimation", "Hammering"), fx(HAMMER.path("Tip"), "PlayParticles")],
    "onTriggerExit": HAMMER_STOPS,
}
WELDER.extra_events = {
    "onTriggerEnter": [fx(WELDER.path("Tip"), "PlayParticles")],
    "onTriggerExit": WELDER_STOPS,
}
TIP_EFFECTS = {"Hammer": "fx/hammer_hit.fx.json", "Welder": "fx/weld_sparks.fx.json"}


def tool_node(t):
    done = [fx("Canvas/Tray/%s/Check" % t.name, "Effect_SoftAppear", 0.1),
            call("Canvas/Progress", "BasicEffects_ItemGroupManager", "Effect_DeactivateOneByOneForward", False),
            mm("PlaySound", "ColorChosen")]
    events = {
        "itemDone": done,
        "onBeginDrag": [mm("PlaySound", "ToolTake"), fx(t.path("Glow"), "Effect_SoftAppear", 0.2)],
        "onEndDrag": [fx(t.path("Glow"), "Effect_SoftDisappear", 0.2)],
    }
    for key, calls in t.extra_events.items():
        events[key] = events.get(key, []) + calls
    drag = {"type": "ItemDrag", "targetsToBeDone": len(t.targets), "targets": t.targets,
            "backToStartPosition": True, "scaleWhenGrabbed": True, "scaleVector": [GRAB_SCALE, GRAB_SCALE, 1],
            "soundToPlay": t.sound}
    drag.update(events)
    picture = [image(t.picture, raycast=True, preserveAspect=True)]
    if t.name == "Hammer":
        picture += [{"type": "Animator", "controller": "anim/tool_hammer.controller.json"}, effects()]
    children = [
        node("Glow", CENTER, (0, 0), (TOOL_SIZE * 1.5, TOOL_SIZE * 1.5), active=False,
             components=[image("art/ui/tool_glow.svg"), effects()]),
        node("Picture", stretch=True, components=picture),
    ]
    if t.name in TIP_EFFECTS:
        children.append(node("Tip", CENTER, t.tip, (10, 10), components=[effects()],
                             children=[particles("Effect", TIP_EFFECTS[t.name], loop=True)]))
    return node(t.name, CENTER, (TRAY_X, t.slot_y + 18), (TOOL_SIZE, TOOL_SIZE), children=children, components=[
        {"type": "CircleCollider2D", "radius": t.radius, "offset": list(t.tip), "isTrigger": True},
        {"type": "Rigidbody2D", "bodyType": 0, "gravityScale": 0},
        drag, effects()])


# --- the spots on the piece -----------------------------------------------------------------

SPOTS = []       # (name, tool, canvas position) for the finger spots


def spot(tool, name, pos, size, picture, condition, done_calls, color=None, children=None, glint=True):
    """A target: a picture with a trigger area and its condition; done, it sparkles and chimes."""
    path = "Canvas/Piece/" + name
    calls = list(done_calls)
    if glint:
        calls.append(fx("Canvas/Piece/%sGlint" % name, "PlayParticles"))
    calls.append(mm("PlaySound", CHIME))
    condition = dict(condition)
    condition["event_TargetDone"] = calls
    tool.targets.append(path)
    SPOTS.append((name, tool, on_canvas(pos)))
    nodes = [node(name, CENTER, pos, size, children=children, components=[
        image(picture, color), {"type": "BoxCollider2D", "size": list(size), "isTrigger": True}, condition, effects()])]
    if glint:
        nodes.append(node(name + "Glint", CENTER, pos, (10, 10), components=[effects()],
                          children=[particles("Burst", "fx/stars_burst.fx.json")]))
    return nodes


def piece_children():
    imp = PIECE["impurities"]
    out = [node("Body", stretch=True, components=[image(PIECE["JewBase"]["picture"], GOLD_TINT)])]
    # Rust: wiped away by rubbing, a little more at every stroke.
    for i, r in enumerate(imp["rust"], 1):
        pos, size = in_piece(r["rect"])
        out += spot(CLOTH, "Rust%d" % i, pos, size, r["picture"],
                    {"type": "TargetCondition_FadeOut", "effectTriggerEnum": 2, "fadeAmount": 30}, [])
    # Dents: knocked flat by staying on them with the hammer, then they fade away.
    for i, r in enumerate(imp["dents"], 1):
        pos, size = in_piece(r["rect"])
        name = "Dent%d" % i
        out += spot(HAMMER, name, pos, size, r["picture"],
                    {"type": "TargetCondition_FinishAfterPeriodOfTime", "effectTriggerEnum": 1, "periodOfTime": 0.8},
                    [fx("Canvas/Piece/" + name, "Effect_SoftDisappear", 0.05)] + HAMMER_STOPS)
    # Cracks: the welder brings a bead of gold over each; once it is whole the crack fades away.
    for i, r in enumerate(imp["brokenPlaces"], 1):
        pos, size = in_piece(r["rect"])
        crack = "Crack%d" % i
        out.append(node(crack, CENTER, pos, size, components=[image(r["picture"]), effects()]))
        out += spot(WELDER, "Break%d" % i, pos, size, "art/ui/weld_bead.svg",
                    {"type": "TargetCondition_FadeIn", "effectTriggerEnum": 1, "fadeAmount": 25},
                    [fx("Canvas/Piece/" + crack, "Effect_SoftDisappear", 0.05)] + WELDER_STOPS, color=[1, 1, 1, 0])
    # Two empty settings: the tweezers set a stone in each at a touch.
    slots = PIECE["sideStones1"]
    for i, k in enumerate((0, len(slots) - 1), 1):
        pos, size = in_piece(slots[k])
        stone = "Stone%d" % i
        out.append(node(stone, CENTER, pos, size, active=False,
                        components=[image("art/jewelry/stones/side_01_ruby.svg"), effects()]))
        out += spot(TWEEZERS, "Setting%d" % i, pos, (size[0] * 1.5, size[1] * 1.5), "art/ui/spot_ring.svg",
                    {"type": "TargetCondition_DragToPlace"},
                    [fx("Canvas/Piece/" + stone, "Effect_SoftAppear", 0.1),
                     fx("Canvas/Piece/Setting%d" % i, "Effect_SoftDisappear", 0.1),
                     mm("PlaySound", "SideStonesAndClothesChosen")])
    # The big stone: polished just long enough it shines; too long and it turns hot and must cool.
    pos, size = in_piece(PIECE["mainStones"][0])
    shape = LAYOUT["mainStoneShapes"][0]
    stone_path = "Canvas/Piece/MainStone/"
    out += spot(POLISHER, "MainStone", pos, size, shape["color"], {
        "type": "TargetCondition_RightAmountOfTime", "effectTriggerEnum": 1, "minTime": 1.0, "maxTime": 2.2,
        "event_BecameGoodDone": [fx(stone_path + "Shine", "Effect_SoftAppear", 0.08), mm("PlaySound", "ColorChosen")],
        "event_BecameOverDone": [fx(stone_path + "Hot", "Effect_SoftAppear", 0.08)],
        "event_TargetFail": [fx(stone_path + "Shine", "Effect_SoftDisappear", 0.1),
                             fx(stone_path + "Hot", "Effect_SoftDisappear", 0.05), mm("PlaySound", "MoveMenu")],
    }, [], color=DULL_STONE, children=[
        node("Shine", stretch=True, active=False, components=[image(shape["shine"]), effects()]),
        node("Hot", stretch=True, active=False, components=[image(shape["mask"], [1, 0.35, 0.2, 0.7]), effects()]),
    ])
    return out


# --- the rest of the bench --------------------------------------------------------------------

def tray():
    slots = []
    for t in TOOLS:
        slots.append(node(t.name, CENTER, (0, t.slot_y), (300, 190), children=[
            node("Label", BOTTOM, (0, 2), (280, 46), components=[text(t.label, 36, INK)]),
            node("Check", TOP_RIGHT, (-46, -52), (70, 72), active=False,
                 components=[image("art/ui/btn_check.svg"), effects()]),
        ]))
    return node("Tray", CENTER, (TRAY_X, 0), (320, 1000), components=[image("art/ui/tool_tray.svg")], children=slots)


def progress():
    """Five stars, one for each tool; a grey cover hides each until its tool is done."""
    stars, covers = [], []
    for i in range(5):
        x = (i - 2) * 110
        stars.append(node("Star%d" % (i + 1), CENTER, (x, 0), (96, 96), components=[image("art/ui/star.svg")]))
        covers.append(node("Cover%d" % (i + 1), CENTER, (x, 0), (96, 96),
                           components=[image("art/ui/star.svg", [0.62, 0.56, 0.68, 1])]))
    items = ["Canvas/Progress/Cover%d" % (i + 1) for i in range(5)]
    group = {"type": "BasicEffects_ItemGroupManager", "items": items, "finishedGroupOfItems": [
        fx("Canvas/WellDone", "Effect_SoftAppear", 0.05), fx("Canvas/WellDone", "PlayParticles"),
        mm("PlaySound", "MainStoneDecorationFinished")]}
    return node("Progress", CENTER, (PIECE_AT[0], 478), (600, 110), components=[group], children=stars + covers)


def well_done():
    # Above the necklace, on a soft glow, so the mended piece stays in view.
    return node("WellDone", CENTER, (PIECE_AT[0], 250), (820, 300), active=False,
                components=[image("art/ui/tool_glow.svg"), effects()], children=[
                    particles("Confetti", "fx/confetti.fx.json", pos=(0, 300)),
                    node("Label", stretch=True, components=[text("Well done!", 120, WHITE, outline=OUTLINE)])])


def finger_spots():
    return node("FingerSpots", stretch=True, children=[
        node(name, CENTER, tool.finger_spot(pos), (8, 8)) for name, tool, pos in SPOTS])


def playground():
    piece = node("Piece", CENTER, PIECE_AT, PIECE_SIZE, children=piece_children())
    return [
        {"prefab": SERVICES},
        canvas([
            background("art/backgrounds/workshop.svg"),
            node("TopLimit", CENTER, (0, TOP_LIMIT_Y), (10, 10)),
            progress(),
            piece,
            node("Hint", BOTTOM, (PIECE_AT[0], 70), (1150, 70),
                 components=[text("Drag each tool onto the spots it mends!", 50, WHITE, outline=OUTLINE)]),
            well_done(),
            tray(),
            node("Tools", stretch=True, children=[tool_node(t) for t in TOOLS]),
            finger_spots(),
        ] + standard_overlays(), components=[{"type": "MenuManager"}]),
    ]


def main():
    write_scene(SCENE, playground())


if __name__ == "__main__":
    main()
