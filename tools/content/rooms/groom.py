"""The companion choice before the contest ("GroomChoose", after the dress-up room): four cards, a
prince, a princess friend, a unicorn and a puppy; a tap marks one, and the button on leads to the
contest, where the chosen companion walks in beside the princess.

GroomChooseManager (on the root "GroomChooseManager") finds the cards under "Canvas/Companions";
the order of the cards is the order of the contest's companions (rooms/contest.py).
"""
from scenekit import *
from rooms import contest

OUTLINE = [0.78, 0.36, 0.6, 1]
NAMES = {"prince": "Prince", "friend": "Best friend", "unicorn": "Unicorn", "puppy": "Puppy"}
CARD = (340, 440)
STEP = 400


def mm(method, arg=None):
    return call("Canvas", "MenuManager", method, arg)


def card(i, name):
    w, h = contest.COMPANION_SIZES[name]
    k = min(280 / w, 330 / h)
    chooser = [mm("PlayButtonClick"), call("GroomChooseManager", "GroomChooseManager", "ChooseCompanion", i)]
    return node(name.capitalize(), CENTER, (-1.5 * STEP + i * STEP, -40), CARD,
                components=[image(contest.C("companion_card.svg"), raycast=True), button(chooser),
                            {"type": "Animator", "controller": "anim/button_pulse.controller.json"}],
                children=[node("Picture", BOTTOM, (0, 60), (w * k, h * k), pivot=[0.5, 0],
                               components=[image(contest.C("companion_%s.svg" % name), preserveAspect=True)]),
                          node("Name", BOTTOM, (0, -44), (380, 70),
                               components=[text(NAMES[name], 50, WHITE, outline=OUTLINE)]),
                          node("Chosen", TOP_RIGHT, (-16, -16), (110, 114), active=False,
                               components=[image(contest.C("chosen_mark.svg"))])])


def scene(standard_overlays, menu_manager):
    cards = [card(i, name) for i, name in enumerate(contest.COMPANIONS)]
    to_contest = [mm("PlayButtonClick"), mm("SetInterstitialToLoad", 3), mm("LoadSceneWithTransition", "Contest")]
    return [
        canvas([
            background("art/backgrounds/selection.svg"),
            node("Title", TOP, (0, -(BANNER + 55)), (1500, 100),
                 components=[text("Who walks with you to the contest?", 70, WHITE, outline=OUTLINE)]),
            node("Companions", stretch=True, children=cards),
            node("ChoiceSparkles", CENTER, (0, 0),
                 components=[{"type": "ParticleEffect", "effect": "fx/stars_burst.fx.json", "playOnAwake": False}]),
            picture_button("ButtonNext", "art/ui/btn_next.svg", to_contest, BOTTOM_RIGHT, (-130, 110), (170, 177),
                           active=False),
            picture_button("ButtonMap", "art/ui/btn_map.svg", [mm("PlayButtonClick"), mm("LoadSceneWithTransition", "Map")],
                           TOP_LEFT, (110, CORNER_Y), (150, 156)),
        ] + standard_overlays, components=[menu_manager, {"type": "SystemBack"}]),
        {"name": "GroomChooseManager", "components": [
            {"type": "GroomChooseManager", "choiceSparkles": "Canvas/ChoiceSparkles"}]},
    ]


def write(standard_overlays, menu_manager):
    write_scene("GroomChoose", scene(standard_overlays, menu_manager))
