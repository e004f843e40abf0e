"""The game's short effects and the chimes laid under voice lines, rendered dry at 44.1 kHz.

Each effect function takes the sample rate and returns a list of samples; build.py adds the
room (reverb) and sets the level. Sounds stay soft and rounded: the players are children.
"""

import random

import synth as s

PENTATONIC = [0, 2, 4, 7, 9]


def button_click(sr):
    # A rounded wooden "tock": a falling sine with a hint of glass on top.
    body = s.sweep(1400.0, 650.0, 0.09, sr, curve=0.5)
    body = s.multiply(body, s.envelope(len(body), [(0, 0), (0.002, 1.0), (0.02, 0.45), (0.09, 0.0)], sr))
    out = s.silence(0.12, sr)
    s.mix_into(out, body)
    s.mix_into(out, s.bell(2093.0, 0.06, sr, decay=0.02), gain=0.18)
    return s.fade(out, 0.001, 0.02, sr)


def tool_take(sr):
    # "Bloop" upwards as a tool leaves its tray, then a small glint.
    up = s.sweep(320.0, 1050.0, 0.13, sr, curve=0.7, shape="tri")
    up = s.lowpass(up, 2500.0, sr)
    up = s.multiply(up, s.envelope(len(up), [(0, 0), (0.008, 1.0), (0.07, 0.7), (0.13, 0.0)], sr))
    out = s.silence(0.32, sr)
    s.mix_into(out, up)
    s.mix_into(out, s.bell(1318.5, 0.25, sr, decay=0.08), offset=int(0.07 * sr), gain=0.35)
    return s.fade(out, 0.001, 0.04, sr)


def whoosh(seconds, sr, seed, low=450.0, high=2600.0, q=1.6):
    n = int(seconds * sr)

    def centre(i):
        # Up and back down, like a card swept past the ear.
        t = i / n
        return low + (high - low) * (4.0 * t * (1.0 - t))

    air = s.bandpass(s.noise(seconds, sr, seed), centre, q, sr)
    air = s.multiply(air, s.envelope(n, [(0, 0), (seconds * 0.45, 1.0), (seconds, 0.0)], sr))
    return air


def move_menu(sr):
    out = whoosh(0.45, sr, seed=11)
    out = s.lowpass(out, 5000.0, sr)
    return s.fade(out, 0.005, 0.03, sr)


def main_stone_icon_click(sr):
    # A crystal "ting": two high bells a fifth apart, a hair apart in time.
    out = s.silence(0.45, sr)
    s.mix_into(out, s.bell(1760.0, 0.45, sr, decay=0.16))
    s.mix_into(out, s.bell(2637.0, 0.4, sr, decay=0.12), offset=int(0.025 * sr), gain=0.5)
    tick = s.highpass(s.noise(0.006, sr, seed=21), 3000.0, sr)
    s.mix_into(out, tick, gain=0.25)
    return s.fade(out, 0.0005, 0.05, sr)


def color_icon_click(sr):
    # A water-drop "plip": quick upward glide that dies away fast.
    drop = s.sweep(480.0, 1400.0, 0.09, sr, curve=0.35)
    drop = s.multiply(drop, s.envelope(len(drop), [(0, 0), (0.003, 1.0), (0.03, 0.5), (0.09, 0.0)], sr))
    out = s.silence(0.18, sr)
    s.mix_into(out, drop)
    s.mix_into(out, s.bell(2793.8, 0.08, sr, decay=0.025), offset=int(0.03 * sr), gain=0.15)
    return s.fade(out, 0.001, 0.03, sr)


def glints(out, start, seconds, count, low, high, sr, seed, gain):
    """Scatters tiny high bells over a span: the glitter on top of a sparkle."""
    rng = random.Random(seed)
    for _ in range(count):
        t = start + rng.uniform(0.0, seconds)
        f = rng.uniform(low, high)
        s.mix_into(out, s.bell(f, 0.12, sr, decay=0.03), offset=int(t * sr), gain=gain * rng.uniform(0.4, 1.0))
    return out


def shimmer(seconds, sr, seed, gain):
    air = s.biquad(s.biquad(s.noise(seconds, sr, seed), "high", 6000.0, sr), "low", 11000.0, sr)
    air = s.multiply(air, s.envelope(len(air), [(0, 0), (seconds * 0.3, 1.0), (seconds, 0.0)], sr))
    return s.scale(air, gain)


def color_chosen(sr):
    # Upward sparkle on C major: the stone has its new colour.
    out = s.silence(0.95, sr)
    for k, note in enumerate([84, 88, 91, 96]):
        s.mix_into(out, s.bell(s.midi_to_hz(note), 0.7, sr, decay=0.3), offset=int(k * 0.06 * sr), gain=0.55)
    glints(out, 0.12, 0.5, 9, 3500.0, 6500.0, sr, seed=31, gain=0.12)
    s.mix_into(out, shimmer(0.7, sr, seed=32, gain=0.05), offset=int(0.05 * sr))
    return s.fade(out, 0.0005, 0.1, sr)


def side_stones_and_clothes_chosen(sr):
    # A soft swish of fabric and two chimes: something new is on.
    out = s.silence(0.75, sr)
    s.mix_into(out, s.lowpass(whoosh(0.26, sr, seed=41, low=900.0, high=3800.0, q=1.2), 6000.0, sr), gain=0.6)
    s.mix_into(out, s.bell(s.midi_to_hz(91), 0.6, sr, decay=0.22), offset=int(0.12 * sr), gain=0.5)
    s.mix_into(out, s.bell(s.midi_to_hz(98), 0.5, sr, decay=0.2), offset=int(0.2 * sr), gain=0.4)
    return s.fade(out, 0.003, 0.1, sr)


def make_up_chosen(sr):
    # A magic-wand twinkle: a quick run over a high pentatonic scale and a shimmer.
    out = s.silence(1.05, sr)
    rng = random.Random(51)
    notes = [96 + PENTATONIC[i % 5] + 12 * (i // 5) for i in range(8)]
    for k, note in enumerate(notes):
        t = 0.035 + k * 0.055 + rng.uniform(-0.008, 0.008)
        s.mix_into(out, s.bell(s.midi_to_hz(note - 12), 0.5, sr, decay=0.18), offset=int(t * sr),
                   gain=0.35 + 0.02 * k)
    glints(out, 0.3, 0.45, 8, 4000.0, 7000.0, sr, seed=52, gain=0.1)
    s.mix_into(out, shimmer(0.9, sr, seed=53, gain=0.06))
    return s.fade(out, 0.002, 0.15, sr)


def main_stone_decoration_finished(sr):
    # "Ta-da": a pick-up arpeggio landing on a ringing C major chord.
    out = s.silence(1.9, sr)
    for k, note in enumerate([79, 84, 88]):
        s.mix_into(out, s.music_box(s.midi_to_hz(note), 0.5, sr), offset=int(k * 0.085 * sr), gain=0.4)
    land = int(0.3 * sr)
    for note, g in [(72, 0.35), (84, 0.4), (88, 0.32), (91, 0.32), (96, 0.25)]:
        s.mix_into(out, s.bell(s.midi_to_hz(note), 1.55, sr, decay=0.7), offset=land, gain=g)
    glints(out, 0.35, 0.9, 12, 3000.0, 6500.0, sr, seed=61, gain=0.1)
    s.mix_into(out, shimmer(1.2, sr, seed=62, gain=0.04), offset=land)
    return s.fade(out, 0.0005, 0.25, sr)


def tap(freq, sr, seed):
    """A small hammer on a ring: soft thump under a short, bright tink."""
    out = s.silence(0.34, sr)
    thump = s.sweep(190.0, 90.0, 0.05, sr)
    thump = s.multiply(thump, s.envelope(len(thump), [(0, 1.0), (0.05, 0.0)], sr))
    s.mix_into(out, thump, gain=0.45)
    tink = s.partials_tone(freq, 0.34, sr, [
        (1.0, 1.0, 0.07), (1.58, 0.55, 0.05), (2.61, 0.35, 0.035), (3.93, 0.18, 0.02)], attack=0.0005)
    s.mix_into(out, tink, gain=0.7)
    hit = s.highpass(s.noise(0.004, sr, seed), 2500.0, sr)
    s.mix_into(out, hit, gain=0.3)
    return out


def hammering(sr):
    # Two taps in one 0.7 s clip: played back to back while the hammer works, they keep an
    # even beat.
    out = s.silence(0.7, sr)
    s.mix_into(out, tap(1900.0, sr, seed=71))
    s.mix_into(out, tap(1720.0, sr, seed=72), offset=int(0.35 * sr), gain=0.85)
    return s.fade(out, 0.0005, 0.02, sr)


def welding(sr):
    # A friendly sizzle: soft hiss that breathes, with sparse crackles, and a gentle hum.
    seconds = 1.2
    n = int(seconds * sr)
    rng = random.Random(81)
    hiss = s.biquad(s.biquad(s.noise(seconds, sr, seed=82), "high", 1800.0, sr, passes=2),
                    "low", 5500.0, sr, passes=2)
    # Slow random swell of the hiss (a few points, linearly joined).
    pts = [(t * 0.1, 0.55 + 0.45 * rng.random()) for t in range(13)]
    hiss = s.multiply(hiss, s.envelope(n, pts, sr))
    out = s.scale(hiss, 0.6)
    crackle = [0.0] * n
    for _ in range(70):
        i = rng.randrange(n - 200)
        amp = rng.uniform(0.3, 1.0) * (1 if rng.random() < 0.5 else -1)
        for j in range(rng.randrange(20, 120)):
            crackle[i + j] += amp * (0.93 ** j) * (1 if j % 2 == 0 else -0.6)
    crackle = s.biquad(s.biquad(crackle, "high", 1200.0, sr), "low", 6000.0, sr, passes=2)
    s.mix_into(out, crackle, gain=0.9)
    hum = s.partials_tone(220.0, seconds, sr, [(1.0, 1.0, 100.0), (2.0, 0.3, 100.0)])
    s.mix_into(out, hum, gain=0.05)
    return s.fade(out, 0.03, 0.03, sr)


def rust_removal(sr):
    # Two scrubbing strokes of a brush, each brightening as it goes, and a clean glint.
    stroke = 0.5
    out = s.silence(2 * stroke, sr)
    for k in range(2):
        n = int(stroke * sr)
        up = k == 0

        def centre(i, n=n, up=up):
            t = i / n
            return 1300.0 + 1400.0 * (t if up else 1.0 - t)

        grit = s.bandpass(s.noise(stroke, sr, seed=91 + k), centre, 1.1, sr)
        grit = s.biquad(grit, "low", 4500.0, sr, passes=2)
        # Bristles catching: a fast, uneven flutter on the stroke's arc.
        rng = random.Random(93 + k)
        flutter = s.envelope(n, [(t * 0.02, 0.55 + 0.45 * rng.random()) for t in range(26)], sr)
        arc = s.envelope(n, [(0, 0), (stroke * 0.3, 1.0), (stroke * 0.75, 0.85), (stroke, 0.0)], sr)
        grit = s.multiply(s.multiply(grit, flutter), arc)
        s.mix_into(out, grit, offset=k * n)
    s.mix_into(out, s.bell(s.midi_to_hz(100), 0.3, sr, decay=0.08), offset=int(0.82 * sr), gain=0.08)
    return s.fade(out, 0.005, 0.03, sr)


# --- chimes laid under voice lines -------------------------------------------------------

def chime_room(sr, voice_end):
    """Ding-ding before a room's name."""
    out = s.silence(1.2, sr)
    s.mix_into(out, s.bell(s.midi_to_hz(84), 1.0, sr, decay=0.4), gain=0.5)
    s.mix_into(out, s.bell(s.midi_to_hz(91), 1.0, sr, decay=0.4), offset=int(0.11 * sr), gain=0.45)
    return out


def chime_choose(sr, voice_end):
    """A little harp run up before "Choose a ...!"."""
    out = s.silence(1.0, sr)
    for k, note in enumerate([72, 76, 79, 84]):
        s.mix_into(out, s.pluck(s.midi_to_hz(note), 0.8, sr, seed=100 + k, brightness=0.6, damping=0.997),
                   offset=int(k * 0.05 * sr), gain=0.35)
    return out


def chime_title(sr, voice_end):
    """Harp glissando into the game's name; bells and glitter as the name ends."""
    land = voice_end - 0.1
    out = s.silence(land + 1.6, sr)
    notes = [60 + PENTATONIC[i % 5] + 12 * (i // 5) for i in range(11)]
    for k, note in enumerate(notes):
        s.mix_into(out, s.pluck(s.midi_to_hz(note), 1.4, sr, seed=110 + k, brightness=0.6, damping=0.998),
                   offset=int(k * 0.035 * sr), gain=0.3)
    for note, g in [(84, 0.3), (88, 0.25), (91, 0.25), (96, 0.2)]:
        s.mix_into(out, s.bell(s.midi_to_hz(note), 1.6, sr, decay=0.6), offset=int(land * sr), gain=g)
    glints(out, land + 0.05, 0.9, 10, 3000.0, 6500.0, sr, seed=120, gain=0.08)
    return out


def chime_shout(sr, voice_end):
    """A quick sparkle behind a cheer."""
    out = s.silence(0.8, sr)
    glints(out, 0.0, 0.35, 7, 2500.0, 6000.0, sr, seed=130, gain=0.12)
    s.mix_into(out, shimmer(0.6, sr, seed=131, gain=0.03))
    return out


EFFECTS = {
    "ButtonClick": button_click,
    "ToolTake": tool_take,
    "MoveMenu": move_menu,
    "MainStoneIconClick": main_stone_icon_click,
    "ColorIconClick": color_icon_click,
    "ColorChosen": color_chosen,
    "SideStonesAndClothesChosen": side_stones_and_clothes_chosen,
    "MakeUpChosen": make_up_chosen,
    "MainStoneDecorationFinished": main_stone_decoration_finished,
    "Hammering": hammering,
    "Welding": welding,
    "RustRemoval": rust_removal,
}

CHIMES = {
    "room": chime_room,
    "choose": chime_choose,
    "title": chime_title,
    "shout": chime_shout,
}
