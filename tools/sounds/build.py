"""Builds every sound of the game into content/sounds/ and writes content/sounds/README.md.

Effects and music come from the synthesiser in this folder; voice lines from festival's natural
US English voice (cmu_us_slt_arctic_hts, Debian festvox-us-slt-hts), raised in pitch with sox for
a young voice, warmed and laid over a chime. Everything is mono Ogg Vorbis (oggenc -q 3).
Run through make_sounds.sh.
"""

import argparse
import math
import concurrent.futures
import os
import shutil
import subprocess
import sys

import effects
import music
import synth as s

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "sounds")

EFFECT_SR = 44100
MUSIC_SR = 22050
VORBIS_QUALITY = "3"
EFFECT_PEAK_DB = -1.0
MUSIC_PEAK_DB = -6.0

# A bright, friendly young voice: festival's HTS voice, raised by PITCH_CENTS and a touch faster.
FESTIVAL_VOICE = "(voice_cmu_us_slt_arctic_hts)"
PITCH_CENTS = "380"
TEMPO = "1.06"

# (file, text spoken, chime laid under it, where the voice starts in s, what it is)
VOICES = [
    ("GameName", "Tiara Atelier!", "title", 0.40, "the game's name, over a harp glissando and bells"),
    ("Model1", "Princess Rosalind!", "shout", 0.05, "name of the first princess"),
    ("Model2", "Princess Amara!", "shout", 0.05, "name of the second princess"),
    ("Model3", "Princess Nia!", "shout", 0.05, "name of the third princess"),
    ("Model4", "Princess Lucia!", "shout", 0.05, "name of the fourth princess"),
    ("MakeUpRoom", "Make-up salon!", "room", 0.22, "room name, after a two-bell chime"),
    ("DressUpRoom", "Dress-up room!", "room", 0.22, "room name, after a two-bell chime"),
    ("NecklaceRoom", "Necklace workshop!", "room", 0.22, "room name, after a two-bell chime"),
    ("BraceletRoom", "Bracelet workshop!", "room", 0.22, "room name, after a two-bell chime"),
    ("EarringsRoom", "Earrings workshop!", "room", 0.22, "room name, after a two-bell chime"),
    ("TiaraRoom", "Tiara workshop!", "room", 0.22, "room name, after a two-bell chime"),
    ("ChooseNecklaceModel", "Choose a necklace!", "choose", 0.20, "prompt, after a little harp run"),
    ("ChooseBraceletModel", "Choose a bracelet!", "choose", 0.20, "prompt, after a little harp run"),
    ("ChooseEarringsModel", "Choose your earrings!", "choose", 0.20, "prompt, after a little harp run"),
    ("ChooseTiaraModel", "Choose a tiara!", "choose", 0.20, "prompt, after a little harp run"),
    # The sound player's list of wardrobe cheers; DressUpShout.ogg is the first of them for a
    # player that holds a single clip under the table name.
    ("DressUpShout", "Wow!", "shout", 0.0, "wardrobe cheer (same line as shouts/Shout1)"),
    ("shouts/Shout1", "Wow!", "shout", 0.0, "wardrobe cheer"),
    ("shouts/Shout2", "So pretty!", "shout", 0.0, "wardrobe cheer"),
    ("shouts/Shout3", "Beautiful!", "shout", 0.0, "wardrobe cheer"),
    ("shouts/Shout4", "Gorgeous!", "shout", 0.0, "wardrobe cheer"),
    ("shouts/Shout5", "Amazing!", "shout", 0.0, "wardrobe cheer"),
    ("shouts/Shout6", "Lovely!", "shout", 0.0, "wardrobe cheer"),
]

# (file, reverb amount for sox, what it is). Tool sounds stay dry: they are played back to
# back while a tool works, and a reverb tail would be cut at every repeat.
EFFECTS = [
    ("ButtonClick", 0, "soft rounded click of every button"),
    ("ToolTake", 12, "upward bloop and glint when a tool is picked up"),
    ("MoveMenu", 15, "whoosh of the menu scroll arrows"),
    ("MainStoneIconClick", 25, "crystal ting of a main-stone icon"),
    ("ColorIconClick", 15, "water-drop plip of a colour icon"),
    ("ColorChosen", 35, "rising bell sparkle when a stone colour is chosen"),
    ("SideStonesAndClothesChosen", 30, "fabric swish and two chimes for side stones, base colours and clothes"),
    ("MakeUpChosen", 40, "magic-wand twinkle when make-up is applied"),
    ("MainStoneDecorationFinished", 45, "ta-da: arpeggio landing on a ringing chord"),
    ("Hammering", 0, "two light hammer taps on metal, repeats evenly while hammering"),
    ("Welding", 0, "soft sizzle with crackles, repeats smoothly while welding"),
    ("RustRemoval", 0, "two brush strokes with a clean glint, repeats while scrubbing"),
]

MUSIC = [
    ("MenuMusic", "menu loop: music box melody, harp arpeggios, soft pad and bass, shaker (C major, 100 bpm)"),
    ("GameplayMusic", "gameplay loop: marimba melody, off-beat plucks, bass, soft kick, snap and shaker (G major, 120 bpm)"),
]


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def decoded_peak(ogg, work):
    wav = os.path.join(work, os.path.basename(ogg) + ".check.wav")
    run(["sox", "-D", ogg, "-b", "16", wav])
    buf, _ = s.read_wav(wav)
    return s.peak(buf)


def encode(buf, sr, name, peak_db, work):
    """Encodes buf to content/sounds/<name>.ogg with its decoded peak at peak_db: lossy coding
    moves the peaks of noisy sounds, so the level is corrected from the decoded file."""
    dst = os.path.join(OUT, name + ".ogg")
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    wav = os.path.join(work, name.replace("/", "_") + ".wav")
    target = 10.0 ** (peak_db / 20.0)
    gain_db = peak_db
    for _ in range(4):
        s.write_wav(wav, s.normalise(buf, gain_db), sr)
        # A fixed stream serial keeps rebuilds byte-identical.
        run(["oggenc", "-Q", "-q", VORBIS_QUALITY, "--serial", "1", "-t", os.path.basename(name),
             "-a", "Tiara Atelier", "-o", dst, wav])
        error_db = 20.0 * math.log10(decoded_peak(dst, work) / target)
        if abs(error_db) < 0.2:
            break
        gain_db -= error_db
    return dst


def trim_tail(buf, sr, floor_db=-60.0, keep=0.01):
    limit = 10.0 ** (floor_db / 20.0) * s.peak(buf)
    end = len(buf)
    while end > 0 and abs(buf[end - 1]) < limit:
        end -= 1
    return buf[:min(len(buf), end + int(keep * sr))]


def sox_reverb(buf, sr, amount, work, name):
    """Runs buf through sox's reverb, padded first so the tail has room to ring out."""
    if amount <= 0:
        return buf
    dry = os.path.join(work, name.replace("/", "_") + ".dry.wav")
    wet = os.path.join(work, name.replace("/", "_") + ".wet.wav")
    level = s.normalise(buf + s.silence(0.6, sr), -6.0)
    s.write_wav(dry, level, sr)
    run(["sox", "-R", "-D", dry, wet, "reverb", str(amount), "50", "40", "0", "0", "-3"])
    out, _ = s.read_wav(wet)
    return out


def build_effect(name, amount, work):
    sr = EFFECT_SR
    # A few milliseconds of lead-in: the codec's pre-echo of an attack on the very first
    # sample would otherwise make the file start with a click.
    buf = s.silence(0.004, sr) + effects.EFFECTS[name](sr)
    wet = sox_reverb(buf, sr, amount, work, name)
    if amount > 0:
        wet = s.fade(trim_tail(wet, sr), 0.0, 0.03, sr)
    return encode(wet, sr, name, EFFECT_PEAK_DB, work)


def build_voice(name, text, chime, start, work):
    sr = EFFECT_SR
    base = os.path.join(work, name.replace("/", "_"))
    raw, warm, line = base + ".tts.wav", base + ".voice.wav", base + ".txt"
    with open(line, "w") as fh:
        fh.write(text + "\n")
    run(["text2wave", "-eval", FESTIVAL_VOICE, line, "-o", raw])
    # Cut the lead-in silence, raise the pitch for a young voice, lift it to 44.1 kHz, take the
    # rumble off, add a little body and presence, then a small room.
    run(["sox", "-R", "-D", raw, "-r", str(sr), warm,
         "silence", "1", "0.005", "-45d",
         "pitch", PITCH_CENTS, "tempo", "-s", TEMPO,
         "highpass", "140", "lowpass", "9000",
         "equalizer", "250", "1q", "+2", "equalizer", "3000", "1.5q", "+1.5",
         "gain", "-n", "-6", "pad", "0", "0.5",
         "reverb", "22", "60", "30", "0", "5", "-5"])
    voice, _ = s.read_wav(warm)
    voice = trim_tail(voice, sr, floor_db=-55.0, keep=0.02)
    offset = int(start * sr)
    under = effects.CHIMES[chime](sr, (offset + len(voice)) / sr)
    out = s.silence(max(len(under), offset + len(voice)) / sr, sr)
    s.mix_into(out, under, gain=0.35)
    s.mix_into(out, voice, offset=offset)
    out = s.fade(trim_tail(out, sr), 0.002, 0.05, sr)
    return encode(out, sr, name, EFFECT_PEAK_DB, work)


def build_music(name, work):
    sr = MUSIC_SR
    loop = music.MUSIC[name](sr)
    n = loop.length
    # Reverb over three copies; the middle one is exactly one period of the endless signal.
    three = os.path.join(work, name + ".x3.wav")
    wet = os.path.join(work, name + ".wet.wav")
    s.write_wav(three, s.normalise(loop.buf, -8.0) * 3, sr)
    run(["sox", "-R", "-D", three, wet, "reverb", "30", "50", "60", "0", "8", "-6",
         "trim", f"{n}s", f"{n}s"])
    buf, _ = s.read_wav(wet)
    return encode(buf, sr, name, MUSIC_PEAK_DB, work)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--work", default=os.path.join(ROOT, "build", "sounds"),
                        help="folder for intermediate WAV files")
    parser.add_argument("--jobs", type=int, default=6)
    args = parser.parse_args()
    for tool in ("sox", "text2wave", "oggenc"):
        if shutil.which(tool) is None:
            sys.exit(f"make_sounds: '{tool}' is not installed "
                     "(Debian packages sox, festival, festvox-us-slt-hts, vorbis-tools)")
    os.makedirs(args.work, exist_ok=True)
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(build_music, name, args.work) for name, _ in MUSIC]
        jobs += [pool.submit(build_effect, name, amount, args.work) for name, amount, _ in EFFECTS]
        jobs += [pool.submit(build_voice, name, text, chime, start, args.work)
                 for name, text, chime, start, _ in VOICES]
        for job in concurrent.futures.as_completed(jobs):
            print("built", os.path.relpath(job.result(), ROOT))


if __name__ == "__main__":
    main()
