#!/usr/bin/env python3
"""Writes the jewelry piece and main-stone prefabs from the jewelry layout drawn by the artist.

A piece's tree (names the workshop and the look loader find by path):
    <piece>                         the piece's frame
      JewBase                       the body picture (its colour is the base colour)
        SideStones1 / SideStones2   one picture per side-stone slot
        MainStones                  one slot per main stone, each with a placeholder picture
      Impurities                    inactive until the piece is placed for repair
        Rust / Dents / BrokenPlaces one node per impurity, each with a trigger area and the target
                                    condition of the tool that mends it (REPAIR)
        Sparkles                    one burst of stars per impurity, played when it is mended
      SecondEarring                 earring pairs only: the same tree again, beside the first

The sticker the workshop puts on a main stone is the workshop's own (tools/content/rooms/workshop.py).

    python3 tools/content/make_jewelry.py
"""
import json
import os

from scenekit import write_prefab

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")


def trigger_area(rect):
    """The trigger area a repair tool touches, a circle inside the impurity's picture."""
    return {"type": "CircleCollider2D", "isTrigger": True, "radius": round(min(rect["w"], rect["h"]) * 0.42, 1)}


def place(parent, r):
    """A rectangle of the piece frame (y down) placed in its parent's rectangle."""
    cx = r["x"] + r["w"] / 2 - parent["x"]
    cy = r["y"] + r["h"] / 2 - parent["y"]
    return {"anchor": [0, 1], "pivot": [0.5, 0.5], "pos": [round(cx, 2), round(-cy, 2)], "size": [r["w"], r["h"]]}


# How each tool meets its impurities and what shows while it works on one: the cloth rubs rust away
# stroke by stroke; the hammer knocks a dent flat and the welder closes a crack while it stays on it,
# chips and sparks flying. Every impurity fades out as it is mended, then sparkles.
REPAIR = {
    "Rust": ({"type": "TargetCondition_FadeOut", "effectTriggerEnum": 2, "fadeAmount": 30}, None),
    "Dents": ({"type": "TargetCondition_FadeOut", "effectTriggerEnum": 1, "fadeAmount": 25}, "fx/hammer_hit.fx.json"),
    "BrokenPlaces": ({"type": "TargetCondition_FadeOut", "effectTriggerEnum": 1, "fadeAmount": 25},
                     "fx/weld_sparks.fx.json"),
}
# Dents are shading on bright metal; a darker tint lets a child see where to knock.
TINT = {"Dents": [0.55, 0.5, 0.68, 1]}
# A pattern-less stone shows this clear picture: an empty one would fill the stone.
CLEAR = "art/ui/transparent.svg"


def particles(name, effect, loop):
    return {"name": name, "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [10, 10]},
            "components": [{"type": "ParticleEffect", "effect": effect, "playOnAwake": False, "loop": loop}]}


def image(picture, raycast=False, **extra):
    c = {"type": "Image", "sprite": picture, "raycastTarget": raycast}
    c.update(extra)
    return c


def earring_tree(piece, layout, frame, name, offset=(0, 0), at=""):
    """One piece (or one earring) with its base, slots and impurities; `at` is its path from the
    prefab's root."""
    ox, oy = offset
    base_rect = piece["JewBase"]["rect"]
    side_default = layout["sideStoneDefault"]
    placeholder = layout["mainStonePlaceholder"]

    def slots(group, rects, picture):
        return {
            "name": group,
            "rect": {"stretch": True},
            "children": [
                {"name": f"{group[:-1]}{i}", "rect": place(base_rect, r), "components": [image(picture)]}
                for i, r in enumerate(rects)
            ],
        }

    jew_base = {
        "name": "JewBase",
        "rect": place(frame, base_rect),
        "components": [image(piece["JewBase"]["picture"])],
        "children": [
            slots("SideStones1", piece["sideStones1"], side_default),
            slots("SideStones2", piece["sideStones2"], side_default),
            slots("MainStones", piece["mainStones"], placeholder),
        ],
    }
    groups, sparkles = [], []
    for key, node_name in (("rust", "Rust"), ("dents", "Dents"), ("brokenPlaces", "BrokenPlaces")):
        condition, working = REPAIR[node_name]
        children = []
        for i, imp in enumerate(piece["impurities"][key]):
            spot = f"{node_name}{i}"
            burst = at + "Impurities/Sparkles/" + spot
            done = [{"target": burst, "component": "OtherBasicEffects", "method": "PlayParticles"}]
            children.append({
                "name": spot,
                "rect": place(frame, imp["rect"]),
                "components": [image(imp["picture"], **({"color": TINT[node_name]} if node_name in TINT else {})),
                               trigger_area(imp["rect"]),
                               dict(condition, event_TargetDone=done), {"type": "OtherBasicEffects"}],
                "children": [particles("Effect", working, True)] if working else [],
            })
            sparkles.append({"name": spot, "rect": dict(place(frame, imp["rect"]), size=[10, 10]),
                             "components": [{"type": "OtherBasicEffects"}],
                             "children": [particles("Burst", "fx/stars_burst.fx.json", False)]})
        groups.append({"name": node_name, "rect": {"stretch": True}, "children": children})
    groups.append({"name": "Sparkles", "rect": {"stretch": True}, "children": sparkles})
    impurities = {"name": "Impurities", "active": False, "rect": {"stretch": True}, "children": groups}
    return {
        "name": name,
        "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [ox, -oy], "size": [frame["w"], frame["h"]]},
        "children": [jew_base, impurities],
    }


def jewelry_component(kind="Jewelry", at=""):
    """The piece's display component, naming its holders by their paths from the prefab's root."""
    return {"type": kind, "mainStonesHolder": at + "JewBase/MainStones",
            "sideStones1Holder": at + "JewBase/SideStones1", "sideStones2Holder": at + "JewBase/SideStones2"}


def piece_prefab(key, piece, layout):
    frame = {"x": 0, "y": 0, "w": piece["frame"]["w"], "h": piece["frame"]["h"]}
    root = earring_tree(piece, layout, frame, key)
    root["components"] = [jewelry_component()]
    if piece["kind"] == "earrings":
        off = piece["secondEarring"]["offset"]
        second = earring_tree(piece, layout, frame, "SecondEarring", (off["x"], off["y"]), "SecondEarring/")
        # The second earring hangs beside the first, inside the pair's own frame.
        second["rect"] = {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [off["x"], -off["y"]],
                          "size": [frame["w"], frame["h"]]}
        second["components"] = [jewelry_component(at="SecondEarring/")]
        root["children"].append(second)
        root["components"] = [dict(jewelry_component("JewelryEarring"), secondEarring="SecondEarring")]
    return root


def stone_prefab(shape):
    frame = shape["frame"]
    return {
        "name": "MainStone_" + shape["name"],
        "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [frame["w"], frame["h"]]},
        "children": [
            {"name": "Color", "rect": {"stretch": True}, "components": [image(shape["color"])]},
            {
                "name": "Mask",
                "rect": {"stretch": True},
                "components": [image(shape["mask"]), {"type": "Mask", "showMaskGraphic": False}],
                "children": [
                    {"name": "Pattern", "rect": {"stretch": True}, "components": [image(CLEAR)]},
                    {"name": "Stickers", "rect": {"stretch": True}},
                ],
            },
            {"name": "Shine", "rect": {"stretch": True}, "components": [image(shape["shine"])]},
        ],
    }


def write(name, doc):
    write_prefab("prefabs/jewelry/" + name, doc)


def main():
    with open(os.path.join(CONTENT, "art", "jewelry", "layout.json")) as f:
        layout = json.load(f)
    for key, piece in layout["pieces"].items():
        write(os.path.basename(piece["prefab"]), piece_prefab(key, piece, layout))
    for shape in layout["mainStoneShapes"]:
        write(os.path.basename(shape["prefab"]), stone_prefab(shape))


if __name__ == "__main__":
    main()
