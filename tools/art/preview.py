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


class _Surface(ctypes.Structure):
    _fields_ = [('flags', ctypes.c_uint32), ('format', ctypes.c_void_p), ('w', ctypes.c_int), ('h', ctypes.c_int),
                ('pitch', ctypes.c_int), ('pixels', ctypes.c_void_p)]


def drawn_bounds(path, view, scale=0.25):
    """The box (x, y, w, h) in the picture's own units that its opaque pixels cover, found by
    rasterising it small with SDL_image; view is its viewBox (x, y, w, h)."""
    sdl, img = load()
    sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
    img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    sdl.SDL_ConvertSurfaceFormat.restype = ctypes.c_void_p
    sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32]
    w, h = int(round(view[2] * scale)), int(round(view[3] * scale))
    raw = img.IMG_LoadSizedSVG_RW(sdl.SDL_RWFromFile(path.encode(), b'rb'), w, h)
    if not raw:
        return None
    surf = sdl.SDL_ConvertSurfaceFormat(raw, 0x16362004, 0)  # ARGB8888: alpha in the top byte
    sdl.SDL_FreeSurface(raw)
    st = ctypes.cast(surf, ctypes.POINTER(_Surface)).contents
    data = ctypes.string_at(st.pixels, st.pitch * st.h)
    xs, ys = [], []
    for y in range(st.h):
        row = data[y * st.pitch:(y * st.pitch) + st.w * 4]
        cols = [x for x in range(st.w) if row[x * 4 + 3] > 16]
        if cols:
            xs += (cols[0], cols[-1])
            ys.append(y)
    sdl.SDL_FreeSurface(surf)
    if not xs:
        return None
    k = view[2] / float(st.w)
    x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
    return [round(view[0] + x0 * k), round(view[1] + y0 * k), round((x1 - x0) * k), round((y1 - y0) * k)]
