"""The contest: the stage with the player's princess in the middle and a rival on each side, the
"Are you ready?" screen with its big start button, the countdown, confetti and hearts, the like
panels under the three, and the result message with the home, map and camera buttons.

ContestManager (on the root "ContestManager") finds every part below "Canvas" by name; the swaps
put the second object of each pair at sibling position 2 of "Canvas", so the three figures start
at positions 2 to 4 and the like panels right after them. ContestPhoto (on "ContestPhoto") keeps
the photo of the princess on the stage.
"""
import anatomy
from scenekit import *

ANATOMY = anatomy.load()
PLAYER = ANATOMY.figures["contest"]

OUTLINE = [0.78, 0.36, 0.6, 1]
# The stage: the princess in the middle (first place), rival 1 on the left (second), rival 2 on the
# right (third), their feet in the pools of light under the spotlights (art/contest/stage.svg).
PLACES_X = (0, -560, 560)
FEET_Y = -330
FIGURE_SCALE = 0.46
LIKES_Y = -448
# The rivals' faces and skin are their own: two princesses of the selection's art.
RIVAL_FACES = (2, 1)
COMPANIONS = ["prince", "friend", "unicorn", "puppy"]
# Each companion beside the princess, in her figure's units (the figure is drawn at FIGURE_SCALE).
COMPANION_SIZES = {"prince": (400, 600), "friend": (400, 600), "unicorn": (560, 607), "puppy": (420, 480)}


def mm(method, arg=None):
    return call("Canvas", "MenuManager", method, arg)


def figure_y():
    # The figure's rectangle is 1500 high with its pivot in the middle; the feet are at its bottom.
    return FEET_Y + 1500 * FIGURE_SCALE / 2


def rival_face(index, figure_index):
    layout = load_json("art/princess/layout.json")
    p = layout["princesses"][figure_index]
    at = lambda key: ANATOMY.path(key, "rival")
    skin = {at("Legs"): p["legs"], at("Body"): p["body"], at("Neck"): p["neck"], at("Head"): p["head"],
            at("EyeOutlineLeft"): p["eye"], at("EyeOutlineRight"): p["eye"],
            at("EyeBrowLeft"): p["brow"], at("EyeBrowRight"): p["brow"], at("MouthHolder"): p["mouth"]}
    overrides = {path: {"components": {"Image": {"sprite": pic}}} for path, pic in skin.items()}
    # A rival wears what the draw gives her: her lips stay plain, her bag, socks and shoes show.
    overrides[at("MouthOpenHappyLipStick")] = {"active": False}
    for key in ("Bag", "Socks", "ShoeLeft", "ShoeRight", "Dress"):
        overrides[at(key)] = {"active": True}
    return overrides


def companions():
    """The companion beside the princess: one picture each, all hidden until one is chosen."""
    pictures = []
    for name in COMPANIONS:
        w, h = COMPANION_SIZES[name]
        k = 0.78 if name in ("prince", "friend") else 0.62
        pictures.append(node(name.capitalize(), BOTTOM, (0, 0), (w * k, h * k), pivot=[0.5, 0], active=False,
                             components=[image(C("companion_%s.svg" % name), preserveAspect=True)]))
    return node("Companion", BOTTOM, (520, 10), (600, 600), pivot=[0.5, 0], active=False, children=pictures)


def C(name):
    return "art/contest/" + name


def figures():
    player = prefab(PLAYER["prefab"], PLAYER["name"], pos=(PLACES_X[0], figure_y()), scale=FIGURE_SCALE,
                    children=[companions()])
    rival = ANATOMY.figures["rival"]
    rivals = [prefab(rival["prefab"], ANATOMY.instance_name("rival", i), pos=(PLACES_X[i + 1], figure_y()),
                     scale=FIGURE_SCALE, overrides=rival_face(i, RIVAL_FACES[i])) for i in range(2)]
    return [player] + rivals


def like_panel(name, x):
    return node(name, CENTER, (x, LIKES_Y), (380, 108), components=[{"type": "CanvasGroup", "alpha": 0}],
                children=[node("Plate", stretch=True, components=[image(C("like_panel.svg"))]),
                          node("Text", CENTER, (40, 2), (290, 90),
                               components=[text("0 LIKES", 46, [0.88, 0.31, 0.54, 1])])])


def are_you_ready():
    start = [mm("PlayButtonClick"), call("ContestManager", "ContestManager", "WaitForResults")]
    return node("AreYouReady", stretch=True, children=[
        node("Dim", stretch=True, components=[image("", color=[0.25, 0.1, 0.3, 0.35], raycast=True)]),
        node("Panel", CENTER, (0, 40), (860, 560), components=[image("art/ui/popup.svg")], children=[
            node("Title", TOP, (0, -110), (760, 120),
                 components=[text("Are you ready?", 84, WHITE, outline=OUTLINE)]),
            node("Hint", TOP, (0, -205), (760, 70),
                 components=[text("The judges are waiting!", 44)]),
            node("ButtonStart", BOTTOM, (0, 165), (250, 260),
                 components=[image("art/ui/btn_play.svg", raycast=True), button(start),
                             {"type": "Animator", "controller": "anim/button_pulse.controller.json"}]),
        ]),
    ])


def counter_screen():
    return node("CounterScreen", CENTER, (0, 40), (520, 520), active=False,
                components=[{"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/counter_screen.controller.json"}],
                children=[node("Badge", stretch=True, components=[image(C("counter_badge.svg"))]),
                          node("Text", CENTER, (0, -10), (300, 300), components=[text("3", 240, WHITE, outline=OUTLINE)])])


def popups(standard_overlays):
    """The result message carries the way home, the way to the map and the camera."""
    overlays = [dict(o) for o in standard_overlays]
    pop = overlays[0]
    body = "PopUpMessage/AnimationHolder/Body/"
    overrides = dict(pop.get("overrides", {}))
    overrides[body + "ButtonsHolder/ButtonClose"] = dict(
        overrides.get(body + "ButtonsHolder/ButtonClose", {}),
        rect={"anchor": CENTER, "pivot": CENTER, "pos": [-300, 0], "size": [150, 156]})
    overrides[body + "ButtonsHolder"] = {"children": [
        picture_button("ButtonHome", "art/ui/btn_home.svg", [mm("PlayButtonClick"), mm("LoadScene", "HomeScene")],
                       pos=(-100, 0), size=(150, 156)),
        picture_button("ButtonMap", "art/ui/btn_map.svg", [mm("PlayButtonClick"), mm("LoadSceneWithTransition", "Map")],
                       pos=(100, 0), size=(150, 156)),
        picture_button("ButtonCamera", "art/ui/btn_camera.svg", [call("ContestPhoto", "ContestPhoto", "TakePhoto")],
                       pos=(300, 0), size=(150, 156)),
    ]}
    # The place moves up to leave two lines under it for where the photo went, clear of the buttons.
    overrides[body + "ContentHolder/TextBG"] = {
        "rect": {"anchor": TOP, "pivot": CENTER, "pos": [0, -90], "size": [900, 160]}}
    overrides[body + "ContentHolder"] = {"children": [
        node("PhotoSaved", BOTTOM, (0, 78), (900, 100), active=False, components=[text("", 30, [0.42, 0.2, 0.42, 1])])]}
    pop["overrides"] = overrides
    return overlays


def scene(standard_overlays, menu_manager):
    effects = [
        node("Conffetii", CENTER, (0, 120), active=False,
             components=[{"type": "ParticleEffect", "effect": "fx/confetti.fx.json", "playOnAwake": True}]),
        node("HeartsParticles", CENTER, (0, -260),
             components=[{"type": "ParticleEffect", "effect": "fx/hearts.fx.json", "playOnAwake": False}]),
    ]
    flash = node("Flash", stretch=True, active=False,
                 components=[image("", color=WHITE), {"type": "CanvasGroup", "blocksRaycasts": False}])
    to_map = [mm("PlayButtonClick"), mm("LoadSceneWithTransition", "Map")]
    children = (
        [background(C("stage.svg")),
         node("Title", TOP, (0, -(BANNER + 50)), (1100, 90),
              components=[text("Beauty contest", 72, WHITE, outline=OUTLINE)])]
        + figures()
        + [like_panel("FirstPlaceLikes", PLACES_X[0]), like_panel("SecondPlaceLikes", PLACES_X[1]),
           like_panel("ThirdPlaceLikes", PLACES_X[2])]
        + effects
        + [# Where the princess stands in her photo, whichever place she took: in the middle.
           node("PhotoSpot", CENTER, (PLACES_X[0] - 60, figure_y())),
           are_you_ready(), counter_screen(),
           # Over the "Are you ready?" screen: the child may leave before the judging.
           picture_button("ButtonMap", "art/ui/btn_map.svg", to_map, TOP_LEFT, (110, CORNER_Y), (150, 156)),
           flash]
        + popups(standard_overlays))
    manager = {"type": "ContestManager", "firstPlaceAboveScore": 9, "secondPlaceAboveScore": 4}
    hide = ["Canvas/" + ANATOMY.root("rival", 0), "Canvas/" + ANATOMY.root("rival", 1), "Canvas/FirstPlaceLikes",
            "Canvas/SecondPlaceLikes", "Canvas/ThirdPlaceLikes", "Canvas/ButtonMap", "Canvas/Title",
            "Canvas/PopUps", "Canvas/AreYouReady", "Canvas/CounterScreen", "Canvas/HeartsParticles"]
    photo = {"type": "ContestPhoto", "hideForPhoto": hide, "flash": "Canvas/Flash", "shutter": "ContestPhoto",
             "subject": "Canvas/" + PLAYER["name"], "spot": "Canvas/PhotoSpot",
             "savedText": "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/PhotoSaved"}
    return [
        canvas(children, components=[menu_manager]),
        {"name": "ContestManager", "components": [manager]},
        {"name": "ContestPhoto", "components": [
            photo, {"type": "AudioSource", "clip": "sounds/contest/Shutter.ogg", "volume": 1, "loop": False,
                    "playOnAwake": False}]},
    ]


def write(standard_overlays, menu_manager):
    write_scene("Contest", scene(standard_overlays, menu_manager))
