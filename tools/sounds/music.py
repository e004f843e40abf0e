"""The two music loops, rendered as exact loops: every note that rings past the loop's end
continues at its start, so the file can be repeated with no seam.

Notes are (beat within the bar, length in beats, MIDI note).
"""

import random

import synth as s

# Chord roots around the third octave; the triad is root, third, fifth.
CHORDS = {
    "C": (48, [0, 4, 7]),
    "Dm": (50, [0, 3, 7]),
    "D": (50, [0, 4, 7]),
    "Em": (52, [0, 3, 7]),
    "F": (53, [0, 4, 7]),
    "G": (55, [0, 4, 7]),
    "Am": (57, [0, 3, 7]),
    "Bm": (47, [0, 3, 7]),
}

MENU = {
    "bpm": 100,
    "chords": ["C", "Am", "F", "G", "C", "Em", "F", "G",
               "Am", "F", "C", "G", "F", "G", "C", "C"],
    "melody": [
        [(0, 1, 76), (1, 1, 79), (2, 1.5, 84), (3.5, 0.5, 83)],
        [(0, 1.5, 81), (1.5, 0.5, 79), (2, 2, 76)],
        [(0, 1, 77), (1, 1, 81), (2, 1, 84), (3, 1, 81)],
        [(0, 2, 79), (2, 1, 74), (3, 1, 77)],
        [(0, 1, 76), (1, 0.5, 79), (1.5, 0.5, 81), (2, 1, 79), (3, 1, 76)],
        [(0, 1.5, 79), (1.5, 0.5, 76), (2, 2, 71)],
        [(0, 1, 72), (1, 1, 77), (2, 1, 81), (3, 1, 79)],
        [(0, 1, 74), (1, 1, 79), (2, 2, 83)],
        [(0, 1.5, 84), (1.5, 0.5, 83), (2, 1, 81), (3, 1, 76)],
        [(0, 1, 77), (1, 1, 81), (2, 2, 84)],
        [(0, 1, 79), (1, 1, 76), (2, 1, 72), (3, 1, 76)],
        [(0, 2, 74), (2, 1, 79), (3, 1, 83)],
        [(0, 1, 81), (1, 1, 84), (2, 1, 81), (3, 1, 77)],
        [(0, 1, 79), (1, 1, 83), (2, 1, 86), (3, 1, 83)],
        [(0, 1.5, 84), (1.5, 0.5, 79), (2, 1, 76), (3, 1, 74)],
        [(0, 3, 72)],
    ],
}

_GAME_A = [
    [(0, 0.5, 71), (0.5, 0.5, 74), (1, 1, 79), (2, 0.5, 78), (2.5, 0.5, 79), (3, 1, 81)],
    [(0, 1.5, 83), (1.5, 0.5, 79), (2, 2, 76)],
    [(0, 0.5, 76), (0.5, 0.5, 79), (1, 1, 84), (2, 0.5, 83), (2.5, 0.5, 81), (3, 1, 79)],
    [(0, 2, 81), (2, 1, 78), (3, 1, 74)],
    [(0, 0.5, 71), (0.5, 0.5, 74), (1, 1, 79), (2, 0.5, 78), (2.5, 0.5, 79), (3, 1, 81)],
    [(0, 1, 83), (1, 1, 86), (2, 1, 83), (3, 1, 79)],
    [(0, 1, 81), (1, 0.5, 84), (1.5, 0.5, 83), (2, 1, 81), (3, 1, 78)],
]

GAMEPLAY = {
    "bpm": 120,
    "chords": ["G", "Em", "C", "D", "G", "Em", "C", "D",
               "C", "D", "Bm", "Em", "C", "D", "G", "D",
               "G", "Em", "C", "D", "G", "Em", "C", "G"],
    "melody": _GAME_A + [
        [(0, 1.5, 81), (1.5, 0.5, 78), (2, 2, 74)],
        [(0, 1, 76), (1, 0.5, 76), (1.5, 0.5, 79), (2, 1.5, 84), (3.5, 0.5, 83)],
        [(0, 1, 81), (1, 1, 78), (2, 1, 74), (3, 1, 78)],
        [(0, 1, 83), (1, 0.5, 81), (1.5, 0.5, 83), (2, 2, 86)],
        [(0, 1.5, 83), (1.5, 0.5, 81), (2, 1, 79), (3, 1, 76)],
        [(0, 1, 84), (1, 1, 83), (2, 1, 81), (3, 1, 79)],
        [(0, 1, 78), (1, 1, 79), (2, 2, 81)],
        [(0, 1.5, 79), (1.5, 0.5, 74), (2, 1, 79), (3, 1, 83)],
        [(0, 2, 81), (2, 0.5, 78), (2.5, 0.5, 76), (3, 1, 74)],
    ] + _GAME_A + [
        [(0, 3, 79)],
    ],
}


def triad(chord, octave_shift=0):
    root, steps = CHORDS[chord]
    return [root + 12 * octave_shift + k for k in steps]


class Loop:
    def __init__(self, piece, sr):
        self.sr = sr
        self.beat = 60.0 / piece["bpm"]
        self.bars = len(piece["chords"])
        self.length = int(round(self.bars * 4 * self.beat * sr))
        self.buf = [0.0] * self.length

    def at(self, bar, beat):
        return int(round((bar * 4 + beat) * self.beat * self.sr))

    def add(self, sig, bar, beat, gain):
        s.mix_into(self.buf, sig, self.at(bar, beat), gain, wrap=True)


def drums(loop, bar, rng, kick_gain, snap_gain, shaker_gain):
    sr = loop.sr
    if kick_gain:
        for beat in (0, 2):
            kick = s.sweep(140.0, 48.0, 0.22, sr, curve=0.4)
            kick = s.multiply(kick, s.envelope(len(kick), [(0, 0), (0.003, 1.0), (0.08, 0.5), (0.22, 0.0)], sr))
            loop.add(kick, bar, beat, kick_gain)
    if snap_gain:
        for beat in (1, 3):
            snap = s.bandpass(s.noise(0.12, sr, seed=rng.randrange(1 << 30)), 1800.0, 1.4, sr)
            snap = s.multiply(snap, s.envelope(len(snap), [(0, 0), (0.002, 1.0), (0.12, 0.0)], sr))
            loop.add(snap, bar, beat, snap_gain)
    for k in range(8):
        shk = s.highpass(s.noise(0.07, sr, seed=rng.randrange(1 << 30)), 5000.0, sr)
        shk = s.multiply(shk, s.envelope(len(shk), [(0, 0), (0.012, 1.0), (0.07, 0.0)], sr))
        accent = 1.0 if k % 2 else 0.55
        loop.add(shk, bar, k * 0.5, shaker_gain * accent * rng.uniform(0.85, 1.0))


PAD_TABLE = s.wavetable([(1, 1.0), (2, 0.22), (3, 0.1), (4, 0.05)])
BASS_TABLE = s.wavetable([(1, 1.0), (2, 0.35), (3, 0.12)])


def pad(loop, bar, chord, gain):
    for note in triad(chord, 1):
        sig = s.table_voice(PAD_TABLE, s.midi_to_hz(note), 4 * loop.beat - 0.1, loop.sr,
                            attack=0.35, release=0.6, detune_cents=6.0, vibrato_hz=4.5, vibrato_cents=4.0)
        loop.add(sig, bar, 0, gain)


def render_menu(sr):
    piece = MENU
    loop = Loop(piece, sr)
    rng = random.Random(1)
    arp = [0, 7, 12, 16, 19, 16, 12, 7]
    for bar, chord in enumerate(piece["chords"]):
        root, steps = CHORDS[chord]
        for beat, length, note in piece["melody"][bar]:
            sig = s.music_box(s.midi_to_hz(note), max(1.6, length * loop.beat + 0.8), sr)
            loop.add(sig, bar, beat, 0.42 * rng.uniform(0.9, 1.0))
        # Harp arpeggio on the chord; minor chords take a minor third in the pattern.
        third = steps[1]
        for k, step in enumerate(arp):
            step = {4: third, 16: third + 12}.get(step, step)
            sig = s.pluck(s.midi_to_hz(root + step), 1.2, sr, seed=rng.randrange(1 << 30),
                          brightness=0.45, damping=0.996)
            loop.add(sig, bar, k * 0.5, 0.16 * (1.0 if k % 2 == 0 else 0.8))
        pad(loop, bar, chord, 0.045)
        bass = s.table_voice(BASS_TABLE, s.midi_to_hz(root - 12), 2 * loop.beat, sr, attack=0.02, release=0.3)
        loop.add(bass, bar, 0, 0.22)
        bass = s.table_voice(BASS_TABLE, s.midi_to_hz(root - 12 + 7), 1.6 * loop.beat, sr, attack=0.02, release=0.3)
        loop.add(bass, bar, 2, 0.16)
        drums(loop, bar, rng, kick_gain=0.0, snap_gain=0.0, shaker_gain=0.035)
    return loop


def render_gameplay(sr):
    piece = GAMEPLAY
    loop = Loop(piece, sr)
    rng = random.Random(2)
    for bar, chord in enumerate(piece["chords"]):
        root, _ = CHORDS[chord]
        for beat, length, note in piece["melody"][bar]:
            f = s.midi_to_hz(note)
            vel = rng.uniform(0.88, 1.0)
            loop.add(s.marimba(f, max(1.0, length * loop.beat + 0.6), sr), bar, beat, 0.45 * vel)
            loop.add(s.bell(f, 1.2, sr, decay=0.35), bar, beat, 0.08 * vel)
        # Off-beat chord plucks keep the step light.
        for beat in (0.5, 1.5, 2.5, 3.5):
            for k, note in enumerate(triad(chord, 1)):
                sig = s.pluck(s.midi_to_hz(note), 0.45, sr, seed=rng.randrange(1 << 30),
                              brightness=0.4, damping=0.99)
                loop.add(sig, bar, beat + 0.008 * k, 0.07)
        pad(loop, bar, chord, 0.03)
        for beat, step, length in [(0, 0, 1.0), (1.5, 0, 0.5), (2, 7, 1.0), (3, 12, 0.7)]:
            sig = s.pluck(s.midi_to_hz(root - 12 + step), length * loop.beat + 0.25, sr,
                          seed=rng.randrange(1 << 30), brightness=0.25, damping=0.997)
            sig = s.fade(sig, 0.0, 0.08, sr)
            loop.add(sig, bar, beat, 0.4)
        drums(loop, bar, rng, kick_gain=0.3, snap_gain=0.07, shaker_gain=0.045)
    return loop


MUSIC = {
    "MenuMusic": render_menu,
    "GameplayMusic": render_gameplay,
}
