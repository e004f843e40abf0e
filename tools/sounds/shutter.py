"""The contest camera's shutter: a short bright click, a soft whirr and a second click, mono at
44100 Hz, written as sounds/contest/Shutter.ogg (Python standard library, then oggenc -q 3).

    python3 tools/sounds/shutter.py
"""
import math
import os
import random
import struct
import subprocess
import tempfile
import wave

RATE = 44100
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
OUT = os.path.join(ROOT, 'content', 'sounds', 'contest', 'Shutter.ogg')


def click(t, at, length=0.012, pitch=3200):
    x = t - at
    if x < 0 or x > length:
        return 0.0
    env = math.exp(-x / (length / 4))
    return env * (0.6 * math.sin(2 * math.pi * pitch * x) + 0.4 * (random.random() * 2 - 1))


def whirr(t, start=0.03, end=0.16):
    if t < start or t > end:
        return 0.0
    x = (t - start) / (end - start)
    env = math.sin(math.pi * x) ** 2
    return 0.18 * env * math.sin(2 * math.pi * (900 + 500 * x) * t) * (0.7 + 0.3 * math.sin(2 * math.pi * 60 * t))


def main():
    random.seed(7)  # the same file every time
    n = int(RATE * 0.26)
    samples = []
    for i in range(n):
        t = i / RATE
        v = click(t, 0.004) + 0.8 * click(t, 0.17, pitch=2600) + whirr(t)
        fade = min(1.0, i / 40.0, (n - i) / 400.0)
        samples.append(max(-1.0, min(1.0, v * fade * 0.89)))
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'shutter.wav')
        with wave.open(wav, 'wb') as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b''.join(struct.pack('<h', int(s * 32767)) for s in samples))
        os.makedirs(os.path.dirname(OUT), exist_ok=True)
        subprocess.run(['oggenc', '-Q', '-q', '3', '-o', OUT, wav], check=True)
    print(os.path.relpath(OUT, ROOT))


if __name__ == '__main__':
    main()
