#!/usr/bin/env python3
"""Writes the game's scenes and their shared prefabs (pop-ups, overlays, the services).

Every scene's root is "Canvas" with a MenuManager; the parts shared between scenes are prefab
instances, and what an instance must know of its scene (which MenuManager its buttons call) is
given as an override, as an editor would store it.

    python3 tools/content/make_scenes.py
"""
import anatomy
import make_figures
from rooms import contest, dressup, groom, salon, workshop
from scenekit import *

ANATOMY = anatomy.load()

SERVICES = "prefabs/shell/GameServices.prefab.json"
POPUPS = "prefabs/shell/PopUps.prefab.json"
TRANSITION = "prefabs/shell/Transition.prefab.json"
LOADING_MENU = "prefabs/shell/LoadingMenu.prefab.json"
DAILY_REWARD = "prefabs/side/DailyReward.prefab.json"

# The services draw above the scenes and the banner (800), below an ad (900): only the loading
# overlay among them draws anything.
SERVICES_SORTING = 850

# One source per sound name the player knows, by its field on the SoundManager.
SOUNDS = [
    ("buttonClick", "ButtonClick", 0.9, False),
    ("menuMusic", "MenuMusic", 0.5, True),
    ("gameplayMusic", "GameplayMusic", 0.45, True),
    ("nameOfGameSound", "GameName", 1, False),
    ("model1Name", "Model1", 1, False),
    ("model2Name", "Model2", 1, False),
    ("model3Name", "Model3", 1, False),
    ("tiaraRoomSound", "TiaraRoom", 1, False),
    ("braceletRoomSound", "BraceletRoom", 1, False),
    ("makeUpRoomSound", "MakeUpRoom", 1, False),
    ("earringRoomSound", "EarringsRoom", 1, False),
    ("necklaceRoomSound", "NecklaceRoom", 1, False),
    ("dressUpRoomSound", "DressUpRoom", 1, False),
    ("chooseNecklaceModel", "ChooseNecklaceModel", 1, False),
    ("chooseBraceletModel", "ChooseBraceletModel", 1, False),
    ("chooseEarringModel", "ChooseEarringsModel", 1, False),
    ("chooseTiaraModel", "ChooseTiaraModel", 1, False),
    ("hammeringSound", "Hammering", 0.9, False),
    ("weldingSound", "Welding", 0.8, False),
    ("rustRemovalSound", "RustRemoval", 0.9, False),
    ("toolTakeSound", "ToolTake", 0.9, False),
    ("moveMenuSound", "MoveMenu", 0.8, False),
    ("mainStoneIconClickSound", "MainStoneIconClick", 0.9, False),
    ("colorIconClickSound", "ColorIconClick", 0.9, False),
    ("colorChosenSound", "ColorChosen", 0.9, False),
    ("returnToJewelryAfterMainStoneDecorationSound", "MainStoneDecorationFinished", 1, False),
    ("sideStonesAndClothesChangeSound", "SideStonesAndClothesChosen", 0.9, False),
    ("makeUpChosenSound", "MakeUpChosen", 0.9, False),
]
SHOUTS = ["Shout%d" % i for i in range(1, 7)]
# Sources added after the first release go after the shouts, so every earlier child keeps its place.
LATER_SOUNDS = [("model4Name", "Model4", 1, False)]


def sound_source(name, clip, volume, loop):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "volume": volume, "loop": loop}]}


def services_prefab():
    sources = [sound_source(clip, "sounds/%s.ogg" % clip, vol, loop) for _, clip, vol, loop in SOUNDS]
    shouts = [sound_source(s, "sounds/shouts/%s.ogg" % s, 1, False) for s in SHOUTS]
    manager = {"type": "SoundManager"}
    later = [sound_source(clip, "sounds/%s.ogg" % clip, vol, loop) for _, clip, vol, loop in LATER_SOUNDS]
    for field, clip, _, _ in SOUNDS + LATER_SOUNDS:
        manager[field] = "SoundManager/" + clip
    manager["dressUpShouts"] = ["SoundManager/Shouts/" + s for s in SHOUTS]
    return {
        "name": "GameServices",
        "components": [{"type": "Canvas", "sortingOrder": SERVICES_SORTING}],
        "children": [
            {"name": "GlobalVariables", "components": [{"type": "GlobalVariables"}]},
            {"name": "SoundManager", "components": [manager],
             "children": sources + [{"name": "Shouts", "children": shouts}] + later},
            {"name": "AdsManager", "components": [{"type": "AdsManager"}]},
            {"name": "StartInterstitial", "components": [{"type": "StartInterstitial"}]},
            fake_loading(),
            {"name": "TimeQuit", "components": [{"type": "TimeQuit"}]},
        ],
    }


def fake_loading():
    """The overlay over the return from an ad: its first child is the overlay, whose first two
    children are what shows (the splash's sky and the loading card). It takes every tap meant for
    the game below while it shows."""
    card = node("Loading", CENTER, (0, 0), (900, 640), children=[
        node("Logo", CENTER, (0, 70), (720, 450), components=[image("art/ui/logo.svg", preserveAspect=True)]),
        node("Label", CENTER, (0, -230), (900, 110), components=[text("Loading...", 72, WHITE, outline=[0.78, 0.36, 0.6, 1])]),
        node("Sparkles", CENTER, (0, 70), components=[{"type": "ParticleEffect", "effect": "fx/sparkles.fx.json", "playOnAwake": True, "loop": True}]),
    ])
    return node("FakeLoading", stretch=True, components=[{"type": "FakeLoading"}], children=[
        node("Overlay", stretch=True, active=False, children=[
            node("Background", stretch=True, components=[image("art/backgrounds/splash.svg", raycast=True)]),
            card])])


def panel_body(size, children):
    return node("AnimationHolder", size=size, children=[
        node("Body", stretch=True, components=[image("art/ui/popup.svg", raycast=True)], children=children)])


def popup(name, controller, body, active=False, extra=None):
    return node(name, stretch=True, active=active,
                components=[{"type": "CanvasGroup"}, {"type": "Animator", "controller": controller},
                            {"type": "Menu"}] + (extra or []),
                children=[node("Dim", stretch=True, components=[image("", color=[0.25, 0.1, 0.3, 0.55], raycast=True)]),
                          body])


def popups_prefab():
    message = popup("PopUpMessage", "anim/popup.controller.json", panel_body((1040, 660), [
        node("HeaderHolder", TOP, (0, -95), (900, 120), children=[
            node("TextHeader", stretch=True, components=[text("Message", 68, WHITE, outline=[0.78, 0.36, 0.6, 1])])]),
        node("ContentHolder", CENTER, (0, -10), (900, 300), children=[
            node("TextBG", stretch=True, children=[
                node("TextHeader", stretch=True, components=[text("", 52)]),
                node("TextMessage", stretch=True, components=[text("", 52)])])]),
        node("ButtonsHolder", BOTTOM, (0, 110), (900, 170), children=[
            picture_button("ButtonClose", "art/ui/btn_check.svg", [], size=(150, 156))]),
    ]))
    dialog = popup("PopUpDialog", "anim/popup.controller.json", panel_body((1040, 660), [
        node("HeaderHolder", TOP, (0, -95), (900, 120), children=[
            node("TextHeader", stretch=True, components=[text("Question", 68, WHITE, outline=[0.78, 0.36, 0.6, 1])])]),
        node("ContentHolder", CENTER, (0, -10), (900, 300), children=[
            node("TextBG", stretch=True, children=[node("TextHeader", stretch=True, components=[text("", 52)])])]),
        node("ButtonsHolder", BOTTOM, (0, 110), (900, 170), children=[
            picture_button("ButtonYes", "art/ui/btn_yes.svg", [], pos=(-150, 0), size=(150, 156)),
            picture_button("ButtonNo", "art/ui/btn_no.svg", [], pos=(150, 0), size=(150, 156))]),
    ]))
    stars = []
    for n in range(1, 6):
        stars.append(node("StarBG%d" % n, CENTER, (-300 + (n - 1) * 150, 0), (130, 130),
                          components=[image("art/ui/star.svg", color=[0.85, 0.78, 0.88, 1], raycast=True),
                                      button([call("PopUpRate", "Rate", "RateClicked", n)])],
                          children=[node("Star", stretch=True, components=[image("art/ui/star.svg", enabled=False)])]))
    rate = popup("PopUpRate", "anim/popup.controller.json", panel_body((1100, 700), [
        node("HeaderHolder", TOP, (0, -95), (960, 120), children=[
            node("TextHeader", stretch=True, components=[text("Do you like the game?", 64, WHITE, outline=[0.78, 0.36, 0.6, 1])])]),
        node("ContentHolder", CENTER, (0, 10), (960, 320), children=[
            node("TextMessage", TOP, (0, -40), (960, 80), components=[text("Tap a star to rate it!", 48)]),
            node("StarsHolder", CENTER, (0, -50), (800, 150), children=stars)]),
        node("ButtonsHolder", BOTTOM, (0, 95), (900, 140), children=[
            node("ButtonNoThanks", CENTER, (0, 0), (360, 110),
                 components=[image("art/ui/panel.svg", color=[0.97, 0.5, 0.69, 1], raycast=True),
                             button([call("PopUpRate", "Rate", "NoThanks")])],
                 children=[node("Label", stretch=True, components=[text("No, thanks", 46, WHITE)])])]),
    ]), extra=[{"type": "Rate"}])
    return node("PopUps", stretch=True, children=[message, dialog, rate])


def popups_instance():
    """The pop-ups of a scene: their buttons close them through the scene's MenuManager."""
    close = lambda target: [call("Canvas", "MenuManager", "ClosePopUpMenu", "Canvas/PopUps/" + target)]
    body = "AnimationHolder/Body/ButtonsHolder/"
    return prefab(POPUPS, "PopUps", size=(1920, 1080), overrides={
        "PopUpMessage/" + body + "ButtonClose": {"components": {"Button": {"onClick": close("PopUpMessage")}}},
        "PopUpDialog/" + body + "ButtonNo": {"components": {"Button": {"onClick": close("PopUpDialog")}}},
    })


# The transition and the loading overlay fade over each other: their logos share one place, so
# the fade shows a single logo.
OVERLAY_LOGO_POS, OVERLAY_LOGO_SIZE = (0, 60), (720, 460)


def transition_prefab():
    return node("Transition", stretch=True, active=False,
                components=[{"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/transition.controller.json"},
                            image("art/backgrounds/splash.svg", raycast=True)],
                children=[node("Logo", CENTER, OVERLAY_LOGO_POS, OVERLAY_LOGO_SIZE, components=[image("art/ui/logo.svg", preserveAspect=True)]),
                          node("Sparkles", CENTER, OVERLAY_LOGO_POS, components=[{"type": "ParticleEffect", "effect": "fx/sparkles.fx.json", "playOnAwake": True, "loop": True}])])


def loading_menu_prefab():
    return node("LoadingMenu", stretch=True, active=False, children=[
        node("AnimationHolder", stretch=True,
             components=[{"type": "CanvasGroup"}, {"type": "Animator", "controller": "anim/loading.controller.json"},
                         {"type": "AnimEvents"}, image("art/backgrounds/splash.svg", raycast=True)],
             children=[node("Logo", CENTER, OVERLAY_LOGO_POS, OVERLAY_LOGO_SIZE, components=[image("art/ui/logo.svg", preserveAspect=True)]),
                       node("Label", CENTER, (0, -260), (900, 100), components=[text("Loading...", 64, WHITE, outline=[0.78, 0.36, 0.6, 1])])])])


def daily_reward_prefab():
    days = []
    for d in range(1, 7):
        x = -375 + (d - 1) * 150
        days.append(node("Day%d" % d, CENTER, (x, 20), (140, 170),
                         components=[{"type": "Animator", "controller": "anim/daily_reward_day.controller.json"}],
                         children=[node("Image", stretch=True, components=[image("art/ui/day_%d.svg" % d, color=[0.8, 0.8, 0.8, 0.9])])]))
    # Authored active and transparent: the reward logic finds it at the start of the scene, and its
    # animator hides it until it arrives.
    return node("DailyReward", stretch=True,
                components=[{"type": "CanvasGroup", "alpha": 0}, {"type": "Animator", "controller": "anim/daily_reward.controller.json"}],
                children=[
                    node("Dim", stretch=True, components=[image("", color=[0.25, 0.1, 0.3, 0.5], raycast=True)]),
                    node("AnimationHolder", size=(1120, 720), children=[
                        node("Body", stretch=True, components=[image("art/ui/popup.svg", raycast=True)], children=[
                            node("Title", TOP, (0, -90), (980, 110), components=[text("Daily reward!", 70, WHITE, outline=[0.78, 0.36, 0.6, 1])]),
                            node("Days", CENTER, (0, 30), (960, 200), children=days),
                            node("CoinsHolder", CENTER, (0, -150), (420, 110), children=[
                                node("AnimationHolder", stretch=True, children=[
                                    node("Coin", LEFT, (60, 0), (96, 96), components=[image("art/ui/coin.svg")]),
                                    node("Text", CENTER, (40, 0), (280, 100), components=[text("0", 64)])])]),
                            node("ButtonCollect", BOTTOM, (0, 80), (160, 166),
                                 components=[image("art/ui/btn_check.svg", raycast=True), button([]),
                                             {"type": "Animator", "controller": "anim/button_pulse.controller.json"}]),
                        ])]),
                    node("DayOne", CENTER, (-375, 20), (1, 1), components=[{"type": "Animator", "controller": "anim/daily_reward_day.controller.json"}]),
                ])


def menu_manager(disabled=None):
    mm = {"type": "MenuManager"}
    if disabled:
        mm["disabledObjects"] = disabled
    return mm


def standard_overlays():
    return [popups_instance(), prefab(TRANSITION, "Transition", size=(1920, 1080), active=False),
            prefab(LOADING_MENU, "LoadingMenu", size=(1920, 1080), active=False)]


def title_logo(pos=(0, 250), size=(860, 540)):
    return node("Logo", CENTER, pos, size, components=[image("art/ui/logo.svg", preserveAspect=True),
                                                        {"type": "Animator", "controller": "anim/button_pulse.controller.json"}])


def progress_bar(name="ProgressBar", pos=(0, -330)):
    return node("ProgressFrame", CENTER, pos, (900, 90), components=[image("art/ui/progress_frame.svg")], children=[
        node(name, CENTER, (0, 0), (860, 60), components=[image("art/ui/progress_fill.svg", filled=True, fillAmount=0)])])


# --- scenes ---------------------------------------------------------------------------------

def intro_scene():
    bar = progress_bar("IntroBar")
    return [
        {"prefab": SERVICES},
        canvas([
            background("art/backgrounds/splash.svg"),
            title_logo((0, 120)),
            bar,
            node("BlackBg", stretch=True, components=[image("", color=[0.1, 0.05, 0.12, 0.85], raycast=True, enabled=False)]),
        ], components=[menu_manager(), {"type": "StartInterstitialIntro",
                                        "progressBar": "Canvas/ProgressFrame/IntroBar", "blackBg": "Canvas/BlackBg"}]),
    ]


def loading_scene():
    return [canvas([background("art/backgrounds/splash.svg"), title_logo((0, 120)), progress_bar("Bar")],
                   components=[menu_manager(), {"type": "LoadingSplash", "bar": "Canvas/ProgressFrame/Bar"}])]


def splash_scene():
    return [canvas([
        background("art/backgrounds/splash.svg"),
        title_logo((0, 120)),
        progress_bar(),
        node("Sparkles", CENTER, (0, 120), components=[{"type": "ParticleEffect", "effect": "fx/sparkles.fx.json", "playOnAwake": True, "loop": True}]),
    ], components=[menu_manager(), {"type": "SplashScene"}])]


def sound_toggle(name, mark, on, off, method, pos):
    """A settings button: its child `mark` is the off mark (its picture shows while the setting is
    off), and the mark's child "IconOff" shows the same for the sound player's own switch."""
    return node(name, TOP_RIGHT, pos, (150, 156),
                components=[image(on, raycast=True), button([call("Canvas", "SoundSettings", method)])],
                children=[node(mark, stretch=True, components=[image(off, enabled=False)],
                               children=[node("IconOff", stretch=True, active=False, components=[image(off)])])])


def home_scene():
    return [canvas([
        background("art/backgrounds/home.svg"),
        node("MainMenu", stretch=True, children=[
            node("Logo", CENTER, (0, 236), (900, 200), components=[image("art/ui/title.svg", preserveAspect=True),
                                                                    {"type": "Animator", "controller": "anim/button_pulse.controller.json"}]),
            node("ButtonPlay", CENTER, (0, -300), (300, 312),
                 components=[image("art/ui/btn_play.svg", raycast=True),
                             button([call("Canvas", "MenuManager", "PlayButtonClick"),
                                     call("Canvas", "MenuManager", "LoadSceneWithTransition", "GirlChoose")]),
                             {"type": "Animator", "controller": "anim/button_pulse.controller.json"}]),
            node("Sparkles", CENTER, (0, -300), components=[{"type": "ParticleEffect", "effect": "fx/sparkles.fx.json", "playOnAwake": True, "loop": True}]),
            sound_toggle("ButtonSound", "SoundOnOff", "art/ui/btn_sound_on.svg", "art/ui/btn_sound_off.svg", "SoundOnOff", (-110, CORNER_Y)),
            sound_toggle("ButtonMusic", "MusicOnOff", "art/ui/btn_music_on.svg", "art/ui/btn_music_off.svg", "MusicOnOff", (-280, CORNER_Y)),
        ]),
        {"prefab": DAILY_REWARD, "rect": {"stretch": True}, "overrides": {
            "AnimationHolder/Body/ButtonCollect": {"components": {"Button": {"onClick": [
                call("Canvas", "DailyRewards", "Collect")]}}}}},
    ] + standard_overlays(), components=[
        menu_manager(), {"type": "SoundSettings"}, {"type": "SystemBack"},
        {"type": "DailyRewards", "moneyText": "Canvas/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text",
         "collectButton": "Canvas/DailyReward/AnimationHolder/Body/ButtonCollect"}])]


def princess_look(i, layout, girls):
    """The overrides that dress the selection figure as princess i: her skin, face and defaults."""
    p = layout["princesses"][i]
    g = girls["characters"][i]
    at = lambda key: ANATOMY.path(key, "selection")
    skin = {
        at("Legs"): p["legs"], at("Body"): p["body"], at("Neck"): p["neck"], at("Head"): p["head"],
        at("EyeOutlineLeft"): p["eye"], at("EyeOutlineRight"): p["eye"],
        at("EyeBrowLeft"): p["brow"], at("EyeBrowRight"): p["brow"],
        at("MouthHolder"): p["mouth"],
    }
    overrides = {path: {"components": {"Image": {"sprite": pic}}} for path, pic in skin.items()}
    overrides[at("AnimationHolder")] = {"components": {"Animator": {"controller": make_figures.blink_path(i)}}}
    if not g["defaultBag"]:
        overrides[at("Bag")] = {"active": False}
    else:
        overrides[at("Bag")] = {"components": {"Image": {"sprite": g["defaultBag"]}}}
    return overrides


def selection_dress(i, girls):
    g = girls["characters"][i]
    return g["defaultDress"] or girls["dresses"][(i * 3 + 1) % len(girls["dresses"])]["sprite"]


def girl_choose_scene():
    layout = load_json("art/princess/layout.json")
    girls = load_json("catalogues/girls.json")
    figures = []
    # Each princess says her own name when she is tapped.
    voices = ["Model1", "Model2", "Model3", "Model4"]
    selection = ANATOMY.figures["selection"]
    for i, p in enumerate(layout["princesses"]):
        dress = selection_dress(i, girls)
        overrides = princess_look(i, layout, girls)
        root = "Canvas/" + ANATOMY.root("selection", i)
        figures.append(prefab(
            # Below the title, which sits below the banner.
            selection["prefab"], ANATOMY.instance_name("selection", i), pos=(-690 + i * 460, -62),
            scale=0.54, overrides=overrides,
            components=[image("art/ui/panel.svg", color=[1, 1, 1, 0], raycast=True),
                        {"type": "GirlChooseOnClick", "girlIndex": i, "girlDress": dress, "soundToPlay": voices[i]},
                        {"type": "EventTrigger", "pointerClick": [call(root, "GirlChooseOnClick", "OnPointerClick")]}],
            children=[node("Particle", CENTER, (0, 100), components=[{"type": "ParticleEffect", "effect": "fx/stars_burst.fx.json"}]),
                      # her name under her feet (the figure is drawn at 0.56, hence the large type)
                      node("Name", BOTTOM, (0, -56), (700, 110), components=[text(p["name"], 96, WHITE, outline=[0.78, 0.36, 0.6, 1])])]))
    return [canvas([
        background("art/backgrounds/selection.svg"),
        node("Title", TOP, (0, -(BANNER + 55)), (1400, 100), components=[text("Choose your princess!", 76, WHITE, outline=[0.78, 0.36, 0.6, 1])]),
        node(selection["holder"], stretch=True, children=figures),
        picture_button("ButtonHome", "art/ui/btn_home.svg", [call("Canvas", "MenuManager", "PlayButtonClick"),
                                                             call("Canvas", "MenuManager", "LoadScene", "HomeScene")],
                       TOP_LEFT, (110, CORNER_Y), (150, 156)),
    ] + standard_overlays(), components=[menu_manager(), {"type": "GirlChooseScene"}])]


def map_scene():
    """The map: the four places on the background's buildings, each label, the chosen princess and the
    jewelry buttons on the spots the background leaves free for them (art/backgrounds/map_places.json),
    all below the demo banner's band."""
    layout = load_json("art/backgrounds/map_places.json")
    places, labels, spots = layout["places"], layout["labels"], layout["spots"]

    def screen(x, y):
        return (x - 960, 540 - y)

    def at(key):
        return screen(places[key]["x"], places[key]["y"])

    def label_of(key):
        # relative to its place, the label's parent
        return (labels[key]["x"] - places[key]["x"], places[key]["y"] - labels[key]["y"])

    label = lambda value, size=50: text(value, size, WHITE, outline=[0.78, 0.36, 0.6, 1])

    def place_button(name, key, calls, icon, value):
        return node(name, CENTER, at(key), (230, 238),
                    components=[image(icon, raycast=True), button(calls),
                                {"type": "Animator", "controller": "anim/button_pulse.controller.json"}],
                    children=[node("Label", CENTER, label_of(key), (420, 70), components=[label(value)])])

    mm = lambda method, arg=None: call("Canvas", "MenuManager", method, arg)
    wx, wy = places["workshop"]["x"], places["workshop"]["y"]
    block = spots["jewelry"]
    jewelry = []
    for i, (kind, icon, value) in enumerate([("Necklace", "cat_necklace", "Necklace"), ("Tiara", "cat_tiara", "Tiara"),
                                             ("Bracelet", "cat_bracelet", "Bracelet"), ("Earrings", "cat_earrings", "Earrings")]):
        # a block beside the workshop, clear of its roof, the river and the contest stage
        x = block["x"] + (i % block["columns"]) * block["dx"]
        y = block["y"] + (i // block["columns"]) * block["dy"]
        jewelry.append(node("Button" + kind, CENTER, (x - wx, wy - y), (160, 166),
                            components=[image("art/ui/%s.svg" % icon, raycast=True),
                                        button([mm("PlayButtonClick"), mm("SetJewelryType", i), mm("SetInterstitialToLoad", 2),
                                                mm("PlaySound", kind + "Room" if kind != "Earrings" else "EarringsRoom"),
                                                mm("LoadSceneWithTransition", "JewelryWorkshop")])],
                            children=[node("Label", BOTTOM, (0, -28), (190, 50), components=[label(value, 38)])]))
    # The chosen princess stands on the map: one figure per princess, the chosen one shown.
    figure_layout = load_json("art/princess/layout.json")
    girls = load_json("catalogues/girls.json")
    selection = ANATOMY.figures["selection"]
    dress_at = ANATOMY.path("Dress", "selection")
    hair_at = ANATOMY.path("HairFront", "selection")
    figures = []
    for i, p in enumerate(figure_layout["princesses"]):
        g = girls["characters"][i]
        overrides = princess_look(i, figure_layout, girls)
        overrides[dress_at] = {"components": {"Image": {"sprite": selection_dress(i, girls)}}}
        if g["defaultHair"]:
            overrides[hair_at] = {"components": {"Image": {"sprite": g["defaultHair"]}}}
        figures.append(prefab(selection["prefab"], p["name"], scale=0.3, overrides=overrides))
    ps = spots["princess"]
    return [canvas([
        background("art/backgrounds/map.svg"),
        node("Places", stretch=True, children=[
            place_button("ButtonSalon", "salon", [mm("PlayButtonClick"), mm("PlaySound", "MakeUpRoom"), mm("SetInterstitialToLoad", 2),
                                                  mm("LoadSceneWithTransition", "MakeUpSalon")], "art/ui/cat_lipstick.svg", "Salon"),
            node("Workshop", CENTER, at("workshop"), (370, 310), children=[
                node("Label", CENTER, label_of("workshop"), (480, 70), components=[label("Jewelry workshop", 46)])] + jewelry),
            place_button("ButtonDressUp", "dressup", [mm("PlayButtonClick"), mm("PlaySound", "DressUpRoom"), mm("SetInterstitialToLoad", 2),
                                                      mm("LoadSceneWithTransition", "DressUpRoom")], "art/ui/cat_dress.svg", "Dress-up room"),
            place_button("ButtonContest", "contest", [mm("PlayButtonClick"), mm("SetInterstitialToLoad", 3),
                                                      mm("LoadSceneWithTransition", "Contest")], "art/ui/star.svg", "Contest"),
            node("ChosenPrincess", CENTER, screen(ps["x"], ps["y"]), (210, 450), components=[{"type": "ChosenPrincess"}],
                 children=figures),
        ]),
        picture_button("ButtonHome", "art/ui/btn_home.svg", [mm("PlayButtonClick"), mm("LoadScene", "HomeScene")],
                       TOP_LEFT, (110, CORNER_Y), (150, 156)),
    ] + standard_overlays(), components=[menu_manager(), {"type": "SystemBack"}])]


def main():
    write_prefab(SERVICES, services_prefab())
    write_prefab(POPUPS, popups_prefab())
    write_prefab(TRANSITION, transition_prefab())
    write_prefab(LOADING_MENU, loading_menu_prefab())
    write_prefab(DAILY_REWARD, daily_reward_prefab())
    write_scene("Intro", intro_scene())
    write_scene("Loading", loading_scene())
    write_scene("Splash", splash_scene())
    write_scene("HomeScene", home_scene())
    write_scene("GirlChoose", girl_choose_scene())
    write_scene("Map", map_scene())
    salon.write(standard_overlays(), menu_manager())
    dressup.write(standard_overlays(), menu_manager())
    workshop.write(standard_overlays(), menu_manager())
    contest.write(standard_overlays(), menu_manager())
    groom.write(standard_overlays(), menu_manager())


if __name__ == "__main__":
    main()
