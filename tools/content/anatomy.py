"""The princess figure's parts and the figures the scenes show, read from content/figure/anatomy.json.

The art layout (tools/art/princess.py), the figure prefabs (make_figures.py) and the scenes
(make_scenes.py) ask this module for names and paths instead of spelling them; the game's
game/princess/Figure.h names the same parts, and a test keeps it in step with the file.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FILE = os.path.join(ROOT, "content", "figure", "anatomy.json")


class Anatomy:
    def __init__(self, doc):
        self.doc = doc
        self.figures = doc["figures"]
        self.base = doc["base"]
        self._parts = {}     # key -> part
        self._parent = {}    # key -> parent key in the tree (None for the top)
        self._order = []     # keys in tree order

        def walk(part, parent):
            self._parts[part["key"]] = part
            self._parent[part["key"]] = parent
            self._order.append(part["key"])
            for child in part.get("children", []):
                walk(child, part["key"])

        walk(doc["parts"], None)

    def keys(self):
        """Every part's key, in tree order (parents before children, children in drawing order)."""
        return list(self._order)

    def children(self, key):
        return [c["key"] for c in self._parts[key].get("children", [])]

    def tree_parent(self, key):
        return self._parent[key]

    def has(self, key, figure):
        part = self._parts.get(key)
        return part is not None and figure in part.get("figures", self.figures)

    def name(self, key, figure):
        part = self._parts[key]
        return part.get("names", {}).get(figure, part.get("name", key))

    def parent(self, key, figure):
        """The part `key` hangs below in `figure`."""
        return self._parts[key].get("under", {}).get(figure, self._parent[key])

    def moved(self, key, figure):
        """True when the part hangs below another part in `figure` than in the tree."""
        return self.parent(key, figure) != self._parent[key]

    def path(self, key, figure):
        """The part's slash path below the figure root in `figure`."""
        names = []
        while key is not None:
            names.append(self.name(key, figure))
            key = self.parent(key, figure)
        return "/".join(reversed(names))

    def instance_name(self, figure, index=0):
        """The name of the figure's root object; numbered figures take `index` (counted from 0)."""
        f = self.figures[figure]
        return f["name"] + (str(f["numberedFrom"] + index) if "numberedFrom" in f else "")

    def root(self, figure, index=0):
        """The figure's root below "Canvas"."""
        holder = self.figures[figure]["holder"]
        name = self.instance_name(figure, index)
        return holder + "/" + name if holder else name


def load():
    with open(FILE) as f:
        return Anatomy(json.load(f))
