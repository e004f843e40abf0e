"""Small helpers that keep the scene generators readable: nodes, rectangles, pictures, texts, buttons.

Canvas coordinates: the 1920 x 1080 reference screen; `pos` is the node's offset from its anchor
point in its parent, y up (so a node anchored at the top with pos [0, -100] sits 100 units below it).
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

CENTER = [0.5, 0.5]
TOP = [0.5, 1]
BOTTOM = [0.5, 0]
LEFT = [0, 0.5]
RIGHT = [1, 0.5]
TOP_LEFT = [0, 1]
TOP_RIGHT = [1, 1]
BOTTOM_LEFT = [0, 0]
BOTTOM_RIGHT = [1, 0]

# The demo banner is a smart banner across the top of the screen, this tall in canvas units
# (DemoAdsSdk::kBannerHeight); nothing a child looks at or taps goes under it, in any scene.
BANNER = 100
# The corner buttons (156 units tall) sit just below the banner.
CORNER_Y = -(BANNER + 100)

INK = [0.42, 0.2, 0.42, 1]       # the plum of titles and labels
WHITE = [1, 1, 1, 1]


def node(name, anchor=CENTER, pos=(0, 0), size=(100, 100), pivot=CENTER, children=None, components=None,
         active=True, scale=None, rotation=None, stretch=False):
    n = {"name": name}
    if not active:
        n["active"] = False
    if stretch:
        n["rect"] = {"stretch": True}
    else:
        n["rect"] = {"anchor": list(anchor), "pivot": list(pivot), "pos": list(pos), "size": list(size)}
    if scale is not None:
        n["scale"] = scale
    if rotation is not None:
        n["rotation"] = rotation
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite, color=None, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color is not None:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size=56, color=INK, outline=None, align=None, bold=True):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold}
    if outline:
        c["outline"] = outline
    if align is not None:
        c["alignment"] = align
    return c


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(calls=None, **extra):
    b = {"type": "Button"}
    if calls:
        b["onClick"] = calls
    b.update(extra)
    return b


def picture_button(name, sprite, calls, anchor=CENTER, pos=(0, 0), size=(160, 166), children=None, active=True):
    return node(name, anchor, pos, size, components=[image(sprite, raycast=True), button(calls)],
                children=children, active=active)


def background(sprite):
    return node("Background", stretch=True, components=[image(sprite, raycast=True)])


def canvas(children, components=None, sorting=0):
    comps = [{"type": "Canvas", "sortingOrder": sorting}] if sorting else [{"type": "Canvas"}]
    return {"name": "Canvas", "components": comps + (components or []), "children": children}


def prefab(path, name=None, anchor=CENTER, pos=(0, 0), size=None, scale=None, overrides=None, active=True,
           components=None, children=None):
    n = {"prefab": path}
    if name:
        n["name"] = name
    rect = {"anchor": list(anchor), "pivot": [0.5, 0.5], "pos": list(pos)}
    if size:
        rect["size"] = list(size)
    n["rect"] = rect
    if scale is not None:
        n["scale"] = scale
    if not active:
        n["active"] = False
    if overrides:
        n["overrides"] = overrides
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def generator():
    """The script that is writing content now, as a path from the repository's root. Every file written
    here names it under "generatedBy", so nobody edits a generated file by hand."""
    return os.path.relpath(os.path.abspath(sys.argv[0]), ROOT).replace(os.sep, "/")


def write_scene(name, roots):
    path = os.path.join(CONTENT, "scenes", name + ".scene.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"generatedBy": generator(), "roots": roots}, f, indent=1)
        f.write("\n")


def write_prefab(rel, doc):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"generatedBy": generator(), **doc}, f, indent=1)
        f.write("\n")


def load_json(rel):
    with open(os.path.join(CONTENT, rel)) as f:
        return json.load(f)
