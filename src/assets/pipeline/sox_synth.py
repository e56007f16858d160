"""Small helpers that drive sox to synthesise notes and lay them out in time.

Work files are 32-bit float, mono, at the cue's own sample rate, so the final conversion to the
embedded format is the only lossy step.
"""

import os
import subprocess

# -R: repeatable output (fixed seeds); -D: no dither, so silence stays silent in 8-bit files.
SOX = ["sox", "-R", "-D", "-V1"]


def run(*args):
    subprocess.run([*SOX, *map(str, args)], check=True)


def float_format(rate, channels=1):
    return ["-r", rate, "-c", channels, "-e", "floating-point", "-b", 32]


def tone(path, rate, seconds, freqs, wave="sawtooth", attack=0.02, release=0.08, effects=()):
    """A note or chord: one partial of the given wave per frequency, mixed to one channel.

    A frequency may be a sweep such as "220:180". Effects run after the mixdown, before the
    amplitude envelope.
    """
    partials = []
    for freq in freqs:
        partials += [wave, freq]
    mixdown = ["remix", "-"] if len(freqs) > 1 else []
    run("-n", *float_format(rate, len(freqs)), path, "synth", seconds, *partials, *mixdown,
        "gain", -6, *effects, "fade", "q", attack, seconds, release)


def noise_burst(path, rate, seconds, effects=()):
    run("-n", *float_format(rate), path, "synth", seconds, "whitenoise", "gain", -6, *effects,
        "fade", "q", 0.001, seconds, seconds * 0.9)


def vibrato(seconds, depth_cents, speed_hz, start=0.0):
    """bend arguments that wobble the pitch around the note from `start` to `seconds`.

    Each bend is (delay after the previous bend, cents, duration); the first swing goes only
    halfway so the pitch swings around the note itself rather than above it.
    """
    half = 1.0 / (2 * speed_hz)
    args, at, sign = [], start, 1
    while at + half <= seconds:
        cents = depth_cents if not args else 2 * depth_cents
        delay = start if not args else 0
        args.append(f"{delay:.4f},{sign * cents},{half:.4f}")
        at += half
        sign = -sign
    return ["bend", *args] if args else []


def arrange(path, rate, seconds, parts):
    """Mixes (file, start in seconds, volume) parts into one track of exactly `seconds`."""
    inputs = []
    for index, (part, start, volume) in enumerate(parts):
        shifted = f"{path}.part{index}.wav"
        run(part, shifted, "pad", start, 0)
        inputs += ["-v", volume, shifted]
    mix = ["-m"] if len(parts) > 1 else []
    run(*mix, *inputs, *float_format(rate), path, "pad", 0, seconds, "trim", 0, seconds)
    for index in range(len(parts)):
        os.remove(f"{path}.part{index}.wav")
