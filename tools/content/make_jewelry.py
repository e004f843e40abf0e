#!/usr/bin/env python3
"""Writes the jewelry piece, main-stone and sticker prefabs from the jewelry layout drawn by the artist.

A piece's tree (names the workshop and the look loader find by path):
    <piece>                         the piece's frame
      JewBase                       the body picture (its colour is the base colour)
        SideStones1 / SideStones2   one picture per side-stone slot
        MainStones                  one slot per main stone, each with a placeholder picture
      Impurities                    inactive until the piece is placed for repair
        Rust / Dents / BrokenPlaces one node per impurity, each with a trigger area
      SecondEarring                 earring pairs only: the same tree again, beside the first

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


def image(picture, raycast=False, **extra):
    c = {"type": "Image", "sprite": picture, "raycastTarget": raycast}
    c.update(extra)
    return c


def earring_tree(piece, layout, frame, name, offset=(0, 0)):
    """One piece (or one earring) with its base, slots and impurities."""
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
    groups = []
    for key, node_name in (("rust", "Rust"), ("dents", "Dents"), ("brokenPlaces", "BrokenPlaces")):
        children = []
        for i, imp in enumerate(piece["impurities"][key]):
            children.append({
                "name": f"{node_name}{i}",
                "rect": place(frame, imp["rect"]),
                "components": [image(imp["picture"]), trigger_area(imp["rect"])],
            })
        groups.append({"name": node_name, "rect": {"stretch": True}, "children": children})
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
        second = earring_tree(piece, layout, frame, "SecondEarring", (off["x"], off["y"]))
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
                    {"name": "Pattern", "rect": {"stretch": True}, "components": [image("")]},
                    {"name": "Stickers", "rect": {"stretch": True}},
                ],
            },
            {"name": "Shine", "rect": {"stretch": True}, "components": [image(shape["shine"])]},
        ],
    }


def sticker_prefab():
    def button(name, picture, pos):
        return {
            "name": name,
            "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": pos, "size": [56, 56]},
            "components": [image(picture, raycast=True), {"type": "Button"}],
        }

    return {
        "name": "Sticker",
        "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [80, 80]},
        "components": [image("art/jewelry/stickers/sticker_00_heart.svg", raycast=True)],
        "children": [
            {
                "name": "StickerControlRect",
                "rect": {"stretch": True},
                "components": [image("art/ui/sticker_frame.svg")],
                "children": [
                    button("Resize", "art/ui/btn_resize.svg", [40, -40]),
                    button("Apply", "art/ui/btn_check.svg", [40, 40]),
                    button("Delete", "art/ui/btn_close.svg", [-40, 40]),
                ],
            }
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
    write("Sticker.prefab.json", sticker_prefab())


if __name__ == "__main__":
    main()
