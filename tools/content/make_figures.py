#!/usr/bin/env python3
"""Writes the princess figure prefabs from the figure layout drawn by the artist.

The base figure carries the dress-up room's names; every other figure is an instance of it with
overrides (renamed layers, the dress under the head, the hair cross-fade layer), so no figure is
copied by hand between scenes.

    python3 tools/content/make_figures.py
"""
import json
import os

from scenekit import write_prefab

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
BASE = "prefabs/princess/PrincessFigure.prefab.json"
IDLE = "anim/princess_idle.controller.json"

HEAD = "AnimationHolder/Legs/Body/Neck/Head"


def load_layout():
    with open(os.path.join(CONTENT, "art", "princess", "layout.json")) as f:
        return json.load(f)


def rect_in(parent, r):
    """A layer's rectangle placed in its parent layer's rectangle (both in the figure frame, y down)."""
    cx = r["x"] + r["w"] / 2 - parent["x"]
    cy = r["y"] + r["h"] / 2 - parent["y"]
    return {"anchor": [0, 1], "pivot": [0.5, 0.5], "pos": [round(cx, 2), round(-cy, 2)], "size": [r["w"], r["h"]]}


def build_base(layout):
    frame = layout["frame"]
    girl = layout["princesses"][0]
    skin = {"Legs": girl["legs"], "Body": girl["body"], "Neck": girl["neck"], "Head": girl["head"]}
    nodes = {}
    root_rect = {"x": 0, "y": 0, "w": frame["w"], "h": frame["h"]}
    root = {
        "name": "Princess",
        "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [frame["w"], frame["h"]]},
        "children": [],
    }
    nodes[""] = (root, root_rect)
    for layer in layout["layers"]:
        path = layer["path"]
        if layer.get("contestOnly") or layer.get("salonOnly"):
            continue
        parent_path = path.rsplit("/", 1)[0] if "/" in path else ""
        parent, parent_rect = nodes[parent_path]
        name = path.rsplit("/", 1)[-1]
        picture = layer.get("picture", "")
        if name in skin:
            picture = skin[name]
        if name == "EyeOutlineLeft" or name == "EyeOutlineRight":
            picture = girl["eye"]
        if name in ("EyeBrowLeft", "EyeBrowRight"):
            picture = girl["brow"]
        if name == "MouthHolder":
            picture = girl["mouth"]
        node = {"name": name, "rect": rect_in(parent_rect, layer["rect"]), "children": []}
        if layer.get("flipX"):
            node["scale"] = [-1, 1]
        if picture:
            image = {"type": "Image", "sprite": picture, "raycastTarget": False}
            if layer.get("tinted"):
                image["color"] = [1, 0.56, 0.66, 0.55] if name == "Blush" else [0.85, 0.64, 0.94, 0.7]
            node["components"] = [image]
        if name in ("EyeLash2", "MouthOpenHappyLipStick"):
            node["active"] = False
        if name == "AnimationHolder" and os.path.exists(os.path.join(CONTENT, IDLE)):
            node["components"] = [{"type": "Animator", "controller": IDLE}]
        parent["children"].append(node)
        nodes[path] = (node, layer["rect"])
    # The dress-up room's names are the base's names.
    for path, (node, _) in nodes.items():
        if node["name"] == "EyeBrowLeft":
            node["name"] = "EyeBrowleft"
        if node["name"] == "MouthOpenHappyLipStick":
            node["name"] = "MouthOpenHappyLipstick"
    for node, _ in nodes.values():
        if not node["children"]:
            del node["children"]
    return root


def layer(layout, key):
    for l in layout["layers"]:
        if l["path"].endswith("/" + key) and (key != "Dress" or l.get("contestOnly")):
            return l
    raise KeyError(key)


def variants(layout):
    morph = layer(layout, "HairFrontMorph")
    head = next(l for l in layout["layers"] if l["path"] == HEAD)
    salon = {
        "prefab": BASE,
        "name": "PrincessFinalMakeUp",
        "overrides": {
            HEAD + "/EyeBrowleft": {"name": "EyeBrowLeft"},
            HEAD + "/MouthHolder/MouthOpenHappyLipstick": {"name": "MouthOpenHappyLipStick"},
            HEAD: {
                "children": [
                    {
                        "name": "HairFrontMorph",
                        "active": False,
                        "rect": rect_in(head["rect"], morph["rect"]),
                        "components": [{"type": "Image", "sprite": morph["picture"], "raycastTarget": False}],
                    }
                ]
            },
        },
    }
    # The cross-fade layer lies right above the front hair.
    hair_index = [c["name"] for c in find(build_base(layout), HEAD)["children"]].index("HairFront")
    salon["overrides"][HEAD + "/HairFrontMorph"] = {"siblingIndex": hair_index + 1}
    contest = {
        "prefab": BASE,
        "name": "PrincessFinalDressUp",
        "overrides": {"AnimationHolder/Legs/Body/Dress": {"parent": HEAD, "siblingIndex": 0}},
    }
    return {
        "PrincessSalon.prefab.json": salon,
        "PrincessDressUp.prefab.json": {"prefab": BASE, "name": "PrincessFinalDressUp"},
        "PrincessContest.prefab.json": contest,
        "PrincessRival.prefab.json": dict(contest, name="PrincessFinalDressUpRandom"),
        "PrincessSelection.prefab.json": {"prefab": BASE, "name": "Princess"},
    }


def find(node, path):
    for part in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == part)
    return node


def write(name, doc):
    write_prefab("prefabs/princess/" + name, doc)


def main():
    layout = load_layout()
    write("PrincessFigure.prefab.json", build_base(layout))
    for name, doc in variants(layout).items():
        write(name, doc)


if __name__ == "__main__":
    main()
