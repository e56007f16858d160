"""Builds the seven WAVE cues into <data>/WAVE.

Clicks, the wrong-pair buzz, the fanfare and the "too late" phrase are synthesised with sox;
the three laughs are variants of Tux Paint's giggle. Each cue is cut to exactly
round(seconds x rate) samples and written in its embedded coding.

usage: build_sounds.py DATA_DIR WORK_DIR
"""

import os
import sys

from credits_log import record
from sox_synth import arrange, noise_burst, run, tone, vibrato

GIGGLE = "/usr/share/tuxpaint/sounds/giggle.wav"

PCM8 = ["-e", "unsigned-integer", "-b", 8]
ADPCM = ["-e", "ms-adpcm", "-b", 4]

# name: (coding, rate, seconds)
CUES = {
    "ID_CLICK1": (PCM8, 11025, 0.117),
    "ID_CLICK2": (ADPCM, 22050, 0.325),
    "ID_LAUGH0": (ADPCM, 22050, 1.672),
    "ID_LAUGH1": (ADPCM, 22050, 0.836),
    "ID_LAUGH2": (ADPCM, 22050, 1.161),
    "ID_FIN": (ADPCM, 22050, 1.858),
    "ID_FIN2": (PCM8, 22050, 4.989),
}

# Peak level in dBFS. Dense tones (the buzz, the trombone) sound louder than the laughs and
# the fanfare at the same peak, so they peak lower.
PEAK_DB = {"ID_CLICK2": -5, "ID_FIN2": -3}

# A soft brass: sawtooth partials with the edge taken off and the low end warmed.
BRASS = ["lowpass", 2600, "lowpass", 3800, "bass", 3]


def samples(rate, seconds):
    """round(seconds x rate), halves rounded up, computed on whole milliseconds."""
    return (round(seconds * 1000) * rate + 500) // 1000


def card_click(work, rate, seconds):
    """A sharp snap of the card's edge over a short, dull knock on the table."""
    snap = f"{work}/click-snap.wav"
    knock = f"{work}/click-knock.wav"
    noise_burst(snap, rate, 0.012, effects=["highpass", 1500])
    tone(knock, rate, 0.045, ["900:560"], wave="sine", attack=0.001, release=0.044,
         effects=["lowpass", 2500])
    return [(snap, 0.002, 1.0), (knock, 0.0, 0.7)]


def wrong_pair(work, rate, seconds):
    """A dull two-step buzz, the second lower: "bu-bzzz"."""
    first = f"{work}/wrong-1.wav"
    second = f"{work}/wrong-2.wav"
    tone(first, rate, 0.11, ["233:220", "240:226"], wave="square", attack=0.005,
         release=0.03, effects=["lowpass", 1400])
    tone(second, rate, 0.19, ["160:140", "165:145"], wave="square", attack=0.005,
         release=0.09, effects=["lowpass", 1200])
    return [(first, 0.005, 0.9), (second, 0.125, 1.0)]


def fanfare(work, rate, seconds):
    """Ta-ta-ta, taa, ta-taaaa: a triplet, a major chord, the dominant and the tonic held."""
    hits = [
        (0.00, 0.12, ["G4", "C5", "E5"]),
        (0.14, 0.12, ["G4", "C5", "E5"]),
        (0.28, 0.12, ["G4", "C5", "E5"]),
        (0.42, 0.30, ["C5", "E5", "G5"]),
        (0.76, 0.14, ["B4", "D5", "G5"]),
        (0.92, seconds - 0.92, ["C4", "G4", "C5", "E5", "G5"]),
    ]
    parts = []
    for index, (start, length, chord) in enumerate(hits):
        held = index == len(hits) - 1
        path = f"{work}/fanfare-{index}.wav"
        effects = [*BRASS, *(vibrato(length, 12, 5.5, start=0.25) if held else [])]
        tone(path, rate, length, chord, attack=0.025, release=0.45 if held else 0.04,
             effects=effects)
        parts.append((path, start, 1.0))
    return parts


def too_late(work, rate, seconds):
    """A muted trombone falling by semitones: wah, wah, wah, waaaah.

    Each note is a dark, muted tone with a brighter copy swelling in and out over it, which
    is what a plunger mute opening and closing does to the sound.
    """
    steps = [(0.10, 0.55, "G3"), (0.80, 0.55, "F#3"), (1.50, 0.55, "F3"), (2.20, 2.55, "E3")]
    parts = []
    for index, (start, length, pitch) in enumerate(steps):
        last = index == len(steps) - 1
        # The pitch sags as each short note closes; the long one wobbles.
        slide = vibrato(length, 28, 4.5, start=0.35) if last else [
            "bend", f"{length - 0.18:.3f},-60,0.15"]
        muted = f"{work}/toolate-{index}-muted.wav"
        tone(muted, rate, length, [pitch, pitch], attack=0.05, release=0.9 if last else 0.16,
             effects=["lowpass", 600, "lowpass", 900, "bass", 6, *slide])
        opened = f"{work}/toolate-{index}-open.wav"
        tone(opened, rate, length, [pitch, pitch], attack=0.4 if last else 0.14,
             release=1.6 if last else 0.3, effects=["lowpass", 1800, "lowpass", 2400, *slide])
        parts += [(muted, start, 1.0), (opened, start, 0.7)]
    return parts


def giggle(work, rate, seconds, name, trim, tempo, cents, effects=()):
    """A variant of the giggle: a stretch of it, played at another speed and pitch."""
    path = f"{work}/{name}-giggle.wav"
    # The recording starts with a click and carries 8-bit hiss above 5 kHz: cut both.
    run(GIGGLE, "-c", 1, "-r", rate, "-e", "floating-point", "-b", 32, path,
        "trim", *trim, "highpass", 90, "lowpass", 5200, "tempo", "-s", tempo,
        "pitch", cents, *effects, "fade", "q", 0.01, 0, 0.08)
    return [(path, 0.0, 1.0)]


DESIGNS = {
    "ID_CLICK1": card_click,
    "ID_CLICK2": wrong_pair,
    # A full giggle, a little slower and lower.
    "ID_LAUGH0": lambda w, r, s: giggle(w, r, s, "laugh0", (0.025, 1.33), 0.82, -120),
    # The first titters, quick and high.
    "ID_LAUGH1": lambda w, r, s: giggle(w, r, s, "laugh1", (0.025, 0.99), 1.25, 380),
    # The second half, slow and low: a chuckle.
    "ID_LAUGH2": lambda w, r, s: giggle(w, r, s, "laugh2", (0.36, 0.95), 0.86, -520),
    "ID_FIN": fanfare,
    "ID_FIN2": too_late,
}


def build_cue(name, data_dir, work):
    coding, rate, seconds = CUES[name]
    mixed = f"{work}/{name}-mix.wav"
    arrange(mixed, rate, seconds, DESIGNS[name](work, rate, seconds))
    target = os.path.join(data_dir, "WAVE", f"{name}.wav")
    count = samples(rate, seconds)
    # -G guards the final conversion against clipping.
    run("-G", mixed, "-c", 1, *coding, "-r", rate, target, "norm", PEAK_DB.get(name, -1),
        "pad", 0, seconds, "trim", 0, f"{count}s")


def credit(name, work):
    asset = f"WAVE/{name}.wav"
    if name.startswith("ID_LAUGH"):
        record(work, asset, package="tuxpaint-data", path=GIGGLE,
               author="Tux Paint project (Bill Kendrick et al.)", licence="GPL-2+",
               origin="https://tuxpaint.org/",
               note="trimmed, filtered, tempo and pitch changed with sox")
    else:
        record(work, asset, package="sox", author="own work", licence="own work",
               note="synthesised with sox synth")


def main():
    data_dir, work = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(data_dir, "WAVE"), exist_ok=True)
    os.makedirs(work, exist_ok=True)
    for name in CUES:
        build_cue(name, data_dir, work)
        credit(name, work)


if __name__ == "__main__":
    main()
