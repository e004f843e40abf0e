"""Times how long SDL_image (the nanosvg the game draws with) takes to rasterise each picture.

    python3 tools/art/timing.py [--size 512] [--runs 15] [--top 15] [--limit 10] [files...]

Each picture is drawn with its longest side at --size pixels, --runs times; the least time of the
runs is the figure (the others are the machine's noise), and min, median and max are printed for
the slowest --top pictures. Exits with status 1 when a picture's least time is above --limit ms.
On a busy machine, compare against an old picture timed in the same run rather than the clock.
"""
import argparse
import ctypes
import glob
import os
import re
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, '..', '..', 'content'))


def rasteriser():
    sdl = ctypes.CDLL('libSDL2-2.0.so.0')
    img = ctypes.CDLL('libSDL2_image-2.0.so.0')
    sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
    sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_char_p, ctypes.c_int]
    sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
    img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]

    def draw(data, w, h):
        rw = sdl.SDL_RWFromConstMem(data, len(data))
        start = time.perf_counter()
        surface = img.IMG_LoadSizedSVG_RW(rw, w, h)
        took = time.perf_counter() - start
        sdl.SDL_RWclose(rw)
        if not surface:
            return None
        sdl.SDL_FreeSurface(surface)
        return took * 1000.0
    return draw


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--size', type=int, default=512)
    ap.add_argument('--runs', type=int, default=15)
    ap.add_argument('--top', type=int, default=15)
    ap.add_argument('--limit', type=float, default=10.0)
    ap.add_argument('files', nargs='*')
    args = ap.parse_args()
    files = args.files or sorted(glob.glob(os.path.join(CONTENT, 'art', '**', '*.svg'), recursive=True))
    draw = rasteriser()
    rows = []
    for path in files:
        data = open(path, 'rb').read()
        view = [float(v) for v in re.search(rb'viewBox="([^"]+)"', data).group(1).split()]
        k = args.size / max(view[2], view[3])
        w, h = max(1, round(view[2] * k)), max(1, round(view[3] * k))
        times = [draw(data, w, h) for _ in range(args.runs)]
        if None in times:
            print('cannot rasterise', path)
            rows.append((float('inf'), 0, 0, path))
            continue
        rows.append((min(times), statistics.median(times), max(times), path))
    rows.sort(reverse=True)
    for least, median, most, path in rows[:args.top]:
        print('%7.2f ms  (median %.2f, max %.2f)  %s' % (least, median, most, os.path.relpath(path, CONTENT)))
    over = [r for r in rows if r[0] > args.limit]
    print('%d pictures, %d above %.1f ms' % (len(rows), len(over), args.limit))
    return 1 if over else 0


if __name__ == '__main__':
    sys.exit(main())
