#!/usr/bin/env python3
"""Writes the princess figure prefabs from the figure layout drawn by the artist.

The names, which part hangs where and which figure has which part come from the anatomy file
(content/figure/anatomy.json); pictures and rectangles from the artist's layout. The base figure
carries the dress-up room's names; every other figure is an instance of it with overrides (renamed
layers, the dress under the head, the hair cross-fade layer), so no figure is copied by hand
between scenes.

    python3 tools/content/make_figures.py
"""
import json
import os

import anatomy
from scenekit import write_prefab

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")
IDLE = "anim/princess_idle.controller.json"

ANATOMY = anatomy.load()
BASE = ANATOMY.base["prefab"]
BASE_FIGURE = ANATOMY.base["figure"]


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
        "name": ANATOMY.base["name"],
        "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [frame["w"], frame["h"]]},
        "children": [],
    }
    nodes[""] = (root, root_rect)
    for layer in layout["layers"]:
        key = layer["key"]
        if not ANATOMY.has(key, BASE_FIGURE):
            continue  # drawn for another figure (the contest's dress, the salon's cross-fade)
        path = layer["path"]
        parent_path = path.rsplit("/", 1)[0] if "/" in path else ""
        parent, parent_rect = nodes[parent_path]
        name = ANATOMY.name(key, BASE_FIGURE)
        picture = layer.get("picture", "")
        if key in skin:
            picture = skin[key]
        if key in ("EyeOutlineLeft", "EyeOutlineRight"):
            picture = girl["eye"]
        if key in ("EyeBrowLeft", "EyeBrowRight"):
            picture = girl["brow"]
        if key == "MouthHolder":
            picture = girl["mouth"]
        node = {"name": name, "rect": rect_in(parent_rect, layer["rect"]), "children": []}
        if layer.get("flipX"):
            node["scale"] = [-1, 1]
        if picture:
            image = {"type": "Image", "sprite": picture, "raycastTarget": False}
            if layer.get("tinted"):
                image["color"] = [1, 0.56, 0.66, 0.55] if key == "Blush" else [0.85, 0.64, 0.94, 0.7]
            node["components"] = [image]
        # The second lash style and the lipstick show only once chosen.
        if key in ("EyeLash2Left", "EyeLash2Right", "MouthOpenHappyLipStick"):
            node["active"] = False
        if key == ANATOMY.keys()[0] and os.path.exists(os.path.join(CONTENT, IDLE)):
            node["components"] = [{"type": "Animator", "controller": IDLE}]
        parent["children"].append(node)
        nodes[path] = (node, layer["rect"])
    for node, _ in nodes.values():
        if not node["children"]:
            del node["children"]
    return root


def layer(layout, key):
    return next(l for l in layout["layers"] if l["key"] == key)


def overrides(layout, figure):
    """What `figure` changes on the base figure: its own spellings, the parts only it has (hidden
    until used, drawn right after the part before them), and the parts it hangs elsewhere (drawn
    first there)."""
    result = {}
    for key in ANATOMY.keys():
        if ANATOMY.has(key, BASE_FIGURE) and ANATOMY.has(key, figure):
            name = ANATOMY.name(key, figure)
            if name != ANATOMY.name(key, BASE_FIGURE):
                result[ANATOMY.path(key, BASE_FIGURE)] = {"name": name}
    for key in ANATOMY.keys():
        if ANATOMY.has(key, figure) and not ANATOMY.has(key, BASE_FIGURE):
            parent = ANATOMY.tree_parent(key)
            parent_path = ANATOMY.path(parent, BASE_FIGURE)
            added = layer(layout, key)
            result.setdefault(parent_path, {"children": []})["children"].append({
                "name": ANATOMY.name(key, figure),
                "active": False,
                "rect": rect_in(layer(layout, parent)["rect"], added["rect"]),
                "components": [{"type": "Image", "sprite": added["picture"], "raycastTarget": False}],
            })
            siblings = [c["name"] for c in find(build_base(layout), parent_path)["children"]]
            before = ANATOMY.children(parent)[ANATOMY.children(parent).index(key) - 1]
            result[parent_path + "/" + ANATOMY.name(key, figure)] = {
                "siblingIndex": siblings.index(ANATOMY.name(before, BASE_FIGURE)) + 1}
    for key in ANATOMY.keys():
        if ANATOMY.has(key, figure) and ANATOMY.moved(key, figure):
            result[ANATOMY.path(key, BASE_FIGURE)] = {
                "parent": ANATOMY.path(ANATOMY.parent(key, figure), BASE_FIGURE), "siblingIndex": 0}
    return result


def variants(layout):
    docs = {}
    for figure, f in ANATOMY.figures.items():
        doc = {"prefab": BASE, "name": f["name"]}
        changes = overrides(layout, figure)
        if changes:
            doc["overrides"] = changes
        docs[os.path.basename(f["prefab"])] = doc
    return docs


def find(node, path):
    for part in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == part)
    return node


# Each princess blinks on her own rhythm: (cycle length, [(when, how long)] the eyes close, head sway).
BLINKS = [
    (4.0, [(3.55, 0.27)], 1.5),
    (5.2, [(1.3, 0.25), (4.5, 0.22)], 1.0),
    (3.4, [(2.05, 0.3)], 2.0),
    (4.6, [(0.8, 0.2), (1.12, 0.2)], 1.2),
]
EYES = ("Legs/Body/Neck/Head/EyesHolder/EyeHolderLeft/EyeOpenLeft", "Legs/Body/Neck/Head/EyesHolder/EyeHolderRight/EyeOpenRight")


def blink_controller(i):
    """The idle loop of the i-th princess in the selection: the same state as every figure's, on
    a cycle and with blinks of her own, so the princesses never blink all at once."""
    length, blinks, sway = BLINKS[i]
    keys = [[0, 1]]
    for t, d in blinks:
        keys += [[round(t, 3), 1], [round(t + d * 0.35, 3), [1, 0.1]], [round(t + d * 0.6, 3), [1, 0.1]], [round(t + d, 3), 1]]
    keys.append([length, 1])
    return {
        "comment": "Written by tools/content/make_figures.py: the selection's princess %d idles and blinks on her own rhythm." % i,
        "defaultState": "PrincessIdleBlinking",
        "states": [{"name": "PrincessIdleBlinking", "clip": "idle", "loop": True}],
        "clips": {"idle": {"length": length, "tracks": [
            {"target": EYES[0], "property": "scale", "keys": keys},
            {"target": EYES[1], "property": "scale", "keys": keys},
            {"target": "Legs/Body/Neck/Head", "property": "rotation", "interpolation": "easeInOut",
             "keys": [[0, 0], [round(length / 4, 3), sway], [round(length * 3 / 4, 3), -sway], [length, 0]]},
        ]}},
    }


def blink_path(i):
    return "anim/princess_idle_%d.controller.json" % i


def write(name, doc):
    write_prefab("prefabs/princess/" + name, doc)


def main():
    layout = load_layout()
    write(os.path.basename(BASE), build_base(layout))
    for name, doc in variants(layout).items():
        write(name, doc)
    for i in range(len(layout["princesses"])):
        with open(os.path.join(CONTENT, blink_path(i)), "w") as f:
            json.dump(blink_controller(i), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
