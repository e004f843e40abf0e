"""Small mono synthesiser for the game's sounds: plain Python, standard library only.

Signals are lists of floats in -1..1. Everything random takes an explicit seed so that
a rebuild produces the same samples.
"""

import math
import random
import struct
import wave

TAU = 2.0 * math.pi


def midi_to_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def silence(seconds, sr):
    return [0.0] * int(round(seconds * sr))


def mix_into(dst, src, offset=0, gain=1.0, wrap=False):
    """Adds src into dst starting at offset; with wrap, what runs past the end continues at
    the start, so a loop's last notes ring on into its first bar."""
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(offset + i) % n] += v * gain
        return dst
    end = min(n, offset + len(src))
    for i in range(max(0, offset), end):
        dst[i] += src[i - offset] * gain
    return dst


def extend_to(buf, length):
    if len(buf) < length:
        buf.extend([0.0] * (length - len(buf)))
    return buf


def scale(buf, gain):
    return [v * gain for v in buf]


def peak(buf):
    return max((abs(v) for v in buf), default=0.0)


def normalise(buf, peak_db):
    p = peak(buf)
    if p == 0.0:
        return buf
    return scale(buf, 10.0 ** (peak_db / 20.0) / p)


def fade(buf, fade_in, fade_out, sr):
    """Raised-cosine fades so that clips start and end at exactly zero."""
    n = len(buf)
    a = min(n, int(fade_in * sr))
    b = min(n, int(fade_out * sr))
    for i in range(a):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(b):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return buf


def tail_fade(buf, sr):
    """Fades out the last fifth of a decaying note (10 to 150 ms), so a note cut off while
    still ringing ends smoothly instead of with a click."""
    length = min(0.15, max(0.01, 0.2 * len(buf) / sr))
    return fade(buf, 0.0, length, sr)


# --- oscillators -------------------------------------------------------------------------

def partials_tone(freq, seconds, sr, partials, attack=0.002, amp=1.0):
    """Sum of sine partials, each (ratio, level, decay time constant in s) with its own
    exponential decay: bells, music boxes, marimbas and taps all come out of this."""
    n = int(seconds * sr)
    out = [0.0] * n
    att = max(1, int(attack * sr))
    nyquist = 0.45 * sr
    for ratio, level, decay in partials:
        f = freq * ratio
        if f >= nyquist:
            continue
        w = TAU * f / sr
        k = math.exp(-1.0 / (decay * sr))
        g = level * amp
        # Rotating phasor: one multiply per sample instead of a sin() call.
        c, s = math.cos(w), math.sin(w)
        x, y = 1.0, 0.0
        for i in range(n):
            out[i] += y * g
            g *= k
            x, y = x * c - y * s, x * s + y * c
    for i in range(min(att, n)):
        out[i] *= i / att
    return tail_fade(out, sr)


def bell(freq, seconds, sr, decay=0.6, amp=1.0):
    return partials_tone(freq, seconds, sr, [
        (1.0, 1.0, decay), (2.0, 0.25, decay * 0.5), (2.76, 0.30, decay * 0.35),
        (5.40, 0.12, decay * 0.18), (8.93, 0.05, decay * 0.1)], attack=0.001, amp=amp)


def music_box(freq, seconds, sr, amp=1.0):
    return partials_tone(freq, seconds, sr, [
        (1.0, 1.0, 0.9), (2.0, 0.30, 0.35), (3.0, 0.10, 0.2), (4.2, 0.06, 0.08)],
        attack=0.002, amp=amp)


def marimba(freq, seconds, sr, amp=1.0):
    return partials_tone(freq, seconds, sr, [
        (1.0, 1.0, 0.32), (4.0, 0.22, 0.06), (9.9, 0.05, 0.02)], attack=0.0015, amp=amp)


def wavetable(harmonics, size=2048):
    """One cycle of sum(level * sin(k x)); harmonics is a list of (k, level)."""
    return [sum(l * math.sin(TAU * k * i / size) for k, l in harmonics) for i in range(size)]


def table_voice(table, freq, seconds, sr, attack, release, amp=1.0, detune_cents=0.0,
                vibrato_hz=0.0, vibrato_cents=0.0):
    """Sustained note read from a wavetable, with linear attack and raised-cosine release
    after `seconds`; a second copy detuned by detune_cents gives a soft chorus."""
    size = len(table)
    total = int((seconds + release) * sr)
    hold = int(seconds * sr)
    att = max(1, int(attack * sr))
    rel = max(1, total - hold)
    out = [0.0] * total
    copies = [(freq, 1.0)]
    if detune_cents:
        r = 2.0 ** (detune_cents / 1200.0)
        copies = [(freq * r, 0.5), (freq / r, 0.5)]
    for f, g in copies:
        phase = 0.0
        inc = f * size / sr
        vib = TAU * vibrato_hz / sr
        vdepth = 2.0 ** (vibrato_cents / 1200.0) - 1.0
        for i in range(total):
            if i < att:
                e = i / att
            elif i < hold:
                e = 1.0
            else:
                e = 0.5 + 0.5 * math.cos(math.pi * (i - hold) / rel)
            out[i] += table[int(phase) % size] * e * g * amp
            step = inc
            if vdepth:
                step *= 1.0 + vdepth * math.sin(vib * i)
            phase += step
    return out


def sweep(f0, f1, seconds, sr, curve=1.0, amp=1.0, shape="sine"):
    """Sine (or triangle) whose pitch glides from f0 to f1; curve > 1 glides late."""
    n = int(seconds * sr)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = (i / n) ** curve
        f = f0 * (f1 / f0) ** t
        phase += f / sr
        p = phase % 1.0
        if shape == "tri":
            v = 4.0 * abs(p - 0.5) - 1.0
        else:
            v = math.sin(TAU * p)
        out[i] = v * amp
    return out


def pluck(freq, seconds, sr, seed, brightness=0.5, damping=0.996, amp=1.0):
    """Karplus-Strong string: a burst of noise in a delay line, softened each pass."""
    rng = random.Random(seed)
    period = max(2, int(round(sr / freq)))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    # Pre-filter the excitation: a darker burst sounds like a harp, not a banjo.
    for _ in range(int((1.0 - brightness) * 6)):
        line = [0.5 * (line[i] + line[i - 1]) for i in range(period)]
    n = int(seconds * sr)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        cur = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = damping * 0.5 * (cur + nxt)
        out[i] = cur * amp
        idx = (idx + 1) % period
    # A pluck that starts on a full-scale noise sample clicks; 1.5 ms of ramp keeps the pick.
    ramp = min(n, int(0.0015 * sr))
    for i in range(ramp):
        out[i] *= i / ramp
    return tail_fade(out, sr)


# --- noise and filters -------------------------------------------------------------------

def noise(seconds, sr, seed, amp=1.0):
    rng = random.Random(seed)
    return [rng.uniform(-amp, amp) for _ in range(int(seconds * sr))]


def lowpass(buf, cutoff, sr):
    """One-pole low-pass; cutoff may be a number or a function of the sample index."""
    out = [0.0] * len(buf)
    y = 0.0
    fixed = not callable(cutoff)
    if fixed:
        a = 1.0 - math.exp(-TAU * cutoff / sr)
    for i, x in enumerate(buf):
        if not fixed:
            a = 1.0 - math.exp(-TAU * cutoff(i) / sr)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(buf, cutoff, sr):
    low = lowpass(buf, cutoff, sr)
    return [x - l for x, l in zip(buf, low)]


def bandpass(buf, centre, q, sr, block=32):
    """State-variable band-pass; centre may follow a function of the sample index
    (coefficients are refreshed every `block` samples)."""
    out = [0.0] * len(buf)
    low = band = 0.0
    damp = 1.0 / q
    f = 0.0
    for i, x in enumerate(buf):
        if i % block == 0:
            fc = centre(i) if callable(centre) else centre
            f = 2.0 * math.sin(math.pi * min(fc, sr * 0.2) / sr)
        high = x - low - damp * band
        band += f * high
        low += f * band
        out[i] = band
    return out


def biquad(buf, kind, freq, sr, q=0.707, passes=1):
    """RBJ low-pass, high-pass or band-pass (constant peak gain); passes > 1 cascades the
    same section for steeper skirts."""
    w = TAU * freq / sr
    cw, alpha = math.cos(w), math.sin(w) / (2.0 * q)
    if kind == "low":
        b0 = b2 = (1.0 - cw) / 2.0
        b1 = 1.0 - cw
    elif kind == "high":
        b0 = b2 = (1.0 + cw) / 2.0
        b1 = -(1.0 + cw)
    elif kind == "band":
        b0, b1, b2 = alpha, 0.0, -alpha
    else:
        raise ValueError(f"biquad kind '{kind}' is not low, high or band")
    a0, a1, a2 = 1.0 + alpha, -2.0 * cw, 1.0 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    for _ in range(passes):
        out = [0.0] * len(buf)
        x1 = x2 = y1 = y2 = 0.0
        for i, x in enumerate(buf):
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out[i] = y
        buf = out
    return buf


def envelope(n, points, sr):
    """Piecewise-linear envelope through (time s, level) points, held after the last."""
    out = [0.0] * n
    pts = [(int(t * sr), v) for t, v in points]
    for (i0, v0), (i1, v1) in zip(pts, pts[1:]):
        span = max(1, i1 - i0)
        for i in range(max(0, i0), min(n, i1)):
            out[i] = v0 + (v1 - v0) * (i - i0) / span
    last_i, last_v = pts[-1]
    for i in range(max(0, last_i), n):
        out[i] = last_v
    return out


def multiply(buf, env):
    return [a * b for a, b in zip(buf, env)]


# --- files ------------------------------------------------------------------------------

def write_wav(path, buf, sr):
    """16-bit mono WAV. Values are clamped, but callers normalise first, so nothing clips."""
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for v in buf:
        v = max(-1.0, min(1.0, v))
        frames += pack(int(round(v * 32767.0)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))


def read_wav(path):
    """Returns (samples as floats of the first channel, sample rate)."""
    with wave.open(path, "rb") as w:
        sr = w.getframerate()
        ch = w.getnchannels()
        width = w.getsampwidth()
        raw = w.readframes(w.getnframes())
    if width != 2:
        raise ValueError(f"{path}: expected 16-bit samples, got {8 * width}-bit")
    count = len(raw) // 2
    values = struct.unpack(f"<{count}h", raw)
    return [v / 32768.0 for v in values[::ch]], sr
