"""Rasterise SVG files to PNG with SDL_image, the same nanosvg the game uses.

    python3 tools/art/preview.py in.svg:out.png [more pairs]
"""
import ctypes
import sys


def load():
    sdl = ctypes.CDLL('libSDL2-2.0.so.0')
    img = ctypes.CDLL('libSDL2_image-2.0.so.0')
    img.IMG_Load.restype = ctypes.c_void_p
    img.IMG_Load.argtypes = [ctypes.c_char_p]
    img.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    sdl.SDL_GetError.restype = ctypes.c_char_p
    return sdl, img


def render(pairs):
    sdl, img = load()
    bad = 0
    for src, dst in pairs:
        surf = img.IMG_Load(src.encode())
        if not surf:
            print('cannot rasterise %s: %s' % (src, sdl.SDL_GetError().decode()))
            bad += 1
            continue
        img.IMG_SavePNG(surf, dst.encode())
        sdl.SDL_FreeSurface(surf)
    return bad


if __name__ == '__main__':
    sys.exit(1 if render([a.split(':', 1) for a in sys.argv[1:]]) else 0)
