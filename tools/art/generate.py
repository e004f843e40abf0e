"""Writes every SVG of content/art/ and the layout files.

    python3 tools/art/generate.py            # write the art
    python3 tools/art/generate.py --preview  # also write PNG previews to /tmp/tiara_art_preview
"""
import json
import sys as _sys
_sys.dont_write_bytecode = True
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
CONTENT = os.path.join(ROOT, 'content')
PREVIEW = '/tmp/tiara_art_preview'

from svgkit import Svg  # noqa: E402

DOCS = {}


def write(rel, svg, width=None, height=None):
    """rel is relative to content/, e.g. art/princess/p0/head.svg."""
    DOCS[rel] = svg
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(svg.text(width, height))
    return rel


def write_json(rel, data):
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        json.dump(data, fh, indent=2)
        fh.write('\n')


def main():
    import princess
    import wardrobe
    import jewelry
    import ui
    import backgrounds
    import catalogues
    import salon
    import dressup
    import workshop
    ctx = {'docs': DOCS}
    princess.build(write, write_json, ctx)
    wardrobe.build(write, write_json, ctx)
    jewelry.build(write, write_json, ctx)
    ui.build(write, write_json, ctx)
    backgrounds.build(write, write_json, ctx)
    catalogues.build(write, write_json, ctx)
    salon.build(write, write_json, ctx)
    dressup.build(write, write_json, ctx)
    workshop.build(write, write_json, ctx)
    if '--preview' in sys.argv:
        import previews
        previews.build(DOCS, ctx, PREVIEW)
    total = sum(os.path.getsize(os.path.join(CONTENT, r)) for r in DOCS)
    print('%d SVG files, %.1f KB' % (len(DOCS), total / 1024.0))


if __name__ == '__main__':
    main()
