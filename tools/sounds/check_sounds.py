"""Checks every built sound and writes content/sounds/README.md from what it measured.

For each file: it decodes (soxi and sox stat read it, sox decodes it to PCM), its peak sits
where it should (effects and voices near -1 dBFS, music lower), no sample clips, it starts and
ends quietly (no click when it starts or stops), and the music loops join without a step at the
seam. Exits non-zero on any fault.
"""

import math
import os
import subprocess
import sys
import tempfile

import build
import synth as s

# Every name the sound player accepts, plus the three sources it plays by their own calls.
TABLE_NAMES = [
    "GameName", "Model1", "Model2", "Model3", "Model4", "MakeUpRoom", "DressUpRoom", "NecklaceRoom",
    "BraceletRoom", "EarringsRoom", "TiaraRoom", "ChooseNecklaceModel", "ChooseBraceletModel",
    "ChooseEarringsModel", "ChooseTiaraModel", "Hammering", "Welding", "RustRemoval", "ToolTake",
    "MoveMenu", "MainStoneIconClick", "ColorIconClick", "ColorChosen", "SideStonesAndClothesChosen",
    "MainStoneDecorationFinished", "MakeUpChosen", "DressUpShout",
]
OWN_CALLS = ["ButtonClick", "MenuMusic", "GameplayMusic"]
MAX_TOTAL_BYTES = 6 * 1024 * 1024


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -math.inf


def soxi(path, flag):
    return subprocess.run(["soxi", flag, path], check=True, capture_output=True, text=True).stdout.strip()


def sox_stat(path):
    res = subprocess.run(["sox", path, "-n", "stat"], check=True, capture_output=True, text=True)
    stats = {}
    for line in res.stderr.splitlines():
        if ":" in line:
            key, _, value = line.partition(":")
            try:
                stats[key.strip()] = float(value.split()[0])
            except (ValueError, IndexError):
                pass
    return stats


def decode(path, work):
    wav = os.path.join(work, "decoded.wav")
    subprocess.run(["sox", "-D", path, "-b", "16", wav], check=True, capture_output=True)
    return s.read_wav(wav)


def measure(path, work):
    stat = sox_stat(path)
    buf, sr = decode(path, work)
    n = len(buf)
    peak = s.peak(buf)
    rms = math.sqrt(sum(v * v for v in buf) / n)
    clipped = sum(1 for v in buf if abs(v) >= 32767 / 32768)
    steps = sorted(abs(buf[i + 1] - buf[i]) for i in range(n - 1))
    return {
        "seconds": float(soxi(path, "-D")),
        "rate": int(soxi(path, "-r")),
        "channels": int(soxi(path, "-c")),
        "bytes": os.path.getsize(path),
        "peak_db": db(peak),
        "rms_db": db(rms),
        "stat_max": max(abs(stat.get("Maximum amplitude", 0)), abs(stat.get("Minimum amplitude", 0))),
        "clipped": clipped,
        "first": buf[0],
        "last": buf[-1],
        "edge": max(abs(buf[0]), abs(buf[-1])),
        "tail": max(abs(v) for v in buf[-int(0.003 * sr):]),
        "seam": abs(buf[-1] - buf[0]),
        "step99": steps[int(0.99 * (len(steps) - 1))],
        "step_max": steps[-1],
        "samples": n,
        "sr": sr,
    }


def check(name, kind, m, faults):
    def fault(what):
        faults.append(f"{name}.ogg: {what}")

    if m["channels"] != 1:
        fault(f"{m['channels']} channels, expected mono")
    if m["clipped"]:
        fault(f"{m['clipped']} clipped samples")
    if m["stat_max"] >= 1.0:
        fault(f"sox stat maximum amplitude {m['stat_max']:.4f}")
    if kind == "music":
        if not -9.0 <= m["peak_db"] <= -4.0:
            fault(f"music peak {m['peak_db']:.1f} dBFS, expected about -6")
        if not 30.0 <= m["seconds"] <= 60.0:
            fault(f"loop of {m['seconds']:.1f} s, expected 30 to 60")
        # Across the seam the wave should move no more than it does between ordinary neighbours.
        if m["seam"] > m["step99"]:
            fault(f"seam step {m['seam']:.5f} above the 99th percentile step {m['step99']:.5f}")
    else:
        if not -2.0 <= m["peak_db"] <= -0.3:
            fault(f"peak {m['peak_db']:.1f} dBFS, expected about -1")
        if m["edge"] > 0.01:
            fault(f"first or last sample at {m['edge']:.3f} of full scale (a click)")
        if m["tail"] > 0.05:
            fault(f"still at {m['tail']:.3f} of full scale in its last 3 ms (cut off)")


def write_readme(rows, total):
    lines = [
        "# Sounds",
        "",
        "Every sound of the game, one mono Ogg Vorbis file each (quality 3). The file name is the name",
        "the sound player is asked for; `ButtonClick`, `MenuMusic` and `GameplayMusic` are the sources",
        "it plays through its own calls, and `shouts/` holds the list of wardrobe cheers, one of which",
        "plays at random on a wardrobe choice.",
        "",
        "Effects and music are synthesised by `tools/sounds/` (Python standard library only); voice",
        "lines are festival's natural US English voice (`cmu_us_slt_arctic_hts`), raised in pitch with",
        "sox for a young voice (+" + build.PITCH_CENTS + " cents, tempo " + build.TEMPO + ") and warmed (high-pass, low-pass, a",
        "little body and presence, a small room), laid over a synthesised chime. Effects and",
        "voices peak at -1 dBFS, the music at -6 dBFS so that voices stand over it.",
        "",
        "The princess names (Rosalind, Amara, Nia, Lucia) follow the princesses of the catalogue; if their names",
        "change, change the texts in `tools/sounds/build.py` and rebuild.",
        "",
        "## Regenerating",
        "",
        "    tools/sounds/make_sounds.sh",
        "",
        "needs `sox`, festival's `text2wave` with the voice `festvox-us-slt-hts`, and `oggenc` (Debian:",
        "sox, festival, festvox-us-slt-hts, vorbis-tools) and Python 3.",
        "It rebuilds every file here, writes intermediate WAV files under `build/sounds/`, then checks",
        "each file (decodes, no clipping, level, quiet start and end, seamless music loops) and",
        "rewrites this README. The build is deterministic: the same tools give the same files.",
        "",
        "## Files",
        "",
        "| File | Kind | Length | Peak / RMS dBFS | What it is |",
        "|---|---|---|---|---|",
    ]
    for name, kind, desc, m in rows:
        lines.append(f"| `{name}.ogg` | {kind} | {m['seconds']:.2f} s | {m['peak_db']:.1f} / "
                     f"{m['rms_db']:.1f} | {desc} |")
    lines += [
        "",
        f"Total: {len(rows)} files, {total / 1024:.0f} KiB.",
        "",
        "## Notes for the sound player",
        "",
        "- `MenuMusic` and `GameplayMusic` are exact loops (set the source to loop); the sample after",
        "  the last one is the first one. The music is rendered at 22050 Hz, everything else at 44100 Hz.",
        "- `Hammering`, `Welding` and `RustRemoval` are asked for on every physics step while a tool",
        "  works and are not restarted while playing, so each clip is built to follow itself back to",
        "  back without a gap or a click; they need not loop.",
        "- `DressUpShout.ogg` holds the same cheer as `shouts/Shout1.ogg`, for a player that keeps one",
        "  clip under the table name; the list of cheers is `shouts/Shout1.ogg` to `Shout6.ogg`.",
        "",
    ]
    with open(os.path.join(build.OUT, "README.md"), "w") as f:
        f.write("\n".join(lines))


def main():
    entries = [(n, "music", d) for n, d in build.MUSIC]
    entries += [(n, "effect", d) for n, _, d in build.EFFECTS]
    entries += [(n, "voice", f"says \"{t}\": {d}") for n, t, _, _, d in build.VOICES]
    faults = []
    names = {n for n, _, _ in entries}
    for required in TABLE_NAMES + OWN_CALLS:
        if required not in names:
            faults.append(f"{required}.ogg: not built")
    shouts = [n for n in names if n.startswith("shouts/")]
    if len(shouts) < 3:
        faults.append(f"only {len(shouts)} wardrobe cheers, expected at least 3")
    rows = []
    total = 0
    with tempfile.TemporaryDirectory() as work:
        for name, kind, desc in entries:
            path = os.path.join(build.OUT, name + ".ogg")
            if not os.path.exists(path):
                faults.append(f"{name}.ogg: missing")
                continue
            m = measure(path, work)
            check(name, kind, m, faults)
            rows.append((name, kind, desc, m))
            total += m["bytes"]
            seam = f" seam {m['seam']:.5f} (p99 step {m['step99']:.5f})" if kind == "music" else ""
            print(f"{name:32s} {m['seconds']:6.2f} s {m['rate']:5d} Hz peak {m['peak_db']:6.1f} "
                  f"rms {m['rms_db']:6.1f} edge {m['edge']:.4f} tail {m['tail']:.4f} {m['bytes'] / 1024:6.1f} KiB{seam}")
    if total > MAX_TOTAL_BYTES:
        faults.append(f"total {total / 1024 / 1024:.2f} MiB exceeds {MAX_TOTAL_BYTES / 1024 / 1024:.0f} MiB")
    print(f"total {total / 1024:.0f} KiB in {len(rows)} files")
    write_readme(rows, total)
    for f in faults:
        print("FAULT", f)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
