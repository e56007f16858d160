"""Checks the built assets' format facts by reading their headers: JPEG coding, size and
components, WAVE coding and exact sample counts, the tile strip's BMP layout, the images of the
program's icon and of the Windows icon beside it (WINDOWS_ICON). Prints one line per file;
exits non-zero when any check fails.

usage: check_assets.py DATA_DIR WINDOWS_ICON
"""

import os
import struct
import sys

from build_rewards import REWARDS
from build_sounds import CUES, samples

PICTURES = {"ScreenImg.jpg": (880, 670), "MenuImg.jpg": (200, 600), "scrimg.jpg": (880, 670)}


def jpeg_facts(blob):
    """(has JFIF APP0, SOF marker, precision, height, width, components)."""
    if blob[:2] != b"\xff\xd8":
        raise ValueError("no SOI")
    jfif, at = False, 2
    while at + 4 <= len(blob):
        if blob[at] != 0xFF:
            raise ValueError(f"bad marker at {at}")
        marker = blob[at + 1]
        (length,) = struct.unpack_from(">H", blob, at + 2)
        if marker == 0xE0 and blob[at + 4:at + 9] == b"JFIF\0":
            jfif = True
        if marker in (0xC0, 0xC1, 0xC2):
            precision, height, width, components = struct.unpack_from(">BHHB", blob, at + 4)
            return jfif, marker, precision, height, width, components
        at += 2 + length
    raise ValueError("no SOF")


def wave_facts(blob):
    """Chunk map of a RIFF WAVE file: {id: bytes}."""
    if blob[:4] != b"RIFF" or blob[8:12] != b"WAVE":
        raise ValueError("not RIFF WAVE")
    chunks, at = {}, 12
    while at + 8 <= len(blob):
        ident, size = struct.unpack_from("<4sI", blob, at)
        chunks[ident.decode("ascii")] = blob[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    return chunks


def check_jpeg(path, width, height, progressive):
    jfif, marker, precision, h, w, components = jpeg_facts(open(path, "rb").read())
    want = 0xC2 if progressive else 0xC0
    assert jfif, "no JFIF APP0"
    assert marker == want, f"SOF{marker - 0xC0}, expected SOF{want - 0xC0}"
    assert (precision, components) == (8, 3), f"{precision} bits, {components} components"
    assert (w, h) == (width, height), f"{w}x{h}, expected {width}x{height}"
    return f"{w}x{h} {'progressive' if marker == 0xC2 else 'baseline'}"


def check_wave(path, coding, rate, seconds):
    chunks = wave_facts(open(path, "rb").read())
    tag, channels, file_rate, _, block_align, bits = struct.unpack_from("<HHIIHH", chunks["fmt "])
    count = samples(rate, seconds)
    assert channels == 1 and file_rate == rate, f"{channels} ch {file_rate} Hz"
    if "ms-adpcm" in coding:
        (per_block,) = struct.unpack_from("<H", chunks["fmt "], 18)
        assert (tag, bits, block_align, per_block) == (2, 4, 512, 1012), \
            f"tag {tag} bits {bits} align {block_align} per block {per_block}"
        (stored,) = struct.unpack("<I", chunks["fact"])
        blocks = (count + 1011) // 1012
        assert len(chunks["data"]) == 512 * blocks, f"{len(chunks['data'])} data bytes"
    else:
        assert (tag, bits, block_align) == (1, 8, 1), f"tag {tag} bits {bits}"
        stored = len(chunks["data"])
    assert stored == count, f"{stored} samples, expected {count}"
    return f"tag {tag} {rate} Hz {stored} samples"


def check_bmp(path):
    blob = open(path, "rb").read()
    assert blob[:2] == b"BM"
    (offset,) = struct.unpack_from("<I", blob, 10)
    header, width, height, planes, bpp, compression, image_size = struct.unpack_from(
        "<IiiHHII", blob, 14)
    assert (header, width, height, planes, bpp, compression) == (40, 3060, 60, 1, 24, 0)
    assert len(blob) - offset == 9180 * 60
    return f"{width}x{height} {bpp} bpp, {header}-byte header"


def icon_entries(path):
    blob = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", blob, 0)
    assert (reserved, kind) == (0, 1)
    return blob, [struct.unpack_from("<BBBBHHII", blob, 6 + 16 * i) for i in range(count)]


def check_sixteen_colours(blob, entry):
    w, h, colours, _, planes, bpp, size, offset = entry
    assert (w, h, colours, bpp) == (32, 32, 16, 4), f"{w}x{h} {colours} colours {bpp} bpp"
    header, bw, bh, _, bbpp = struct.unpack_from("<IiiHH", blob, offset)
    assert (header, bw, bh, bbpp) == (40, 32, 64, 4)
    # 16 palette entries, 4-bit XOR rows of 16 bytes, 1-bit AND rows of 4 bytes.
    assert size == 40 + 64 + 32 * 16 + 32 * 4
    assert offset + size <= len(blob)


def check_main_icon(path):
    blob, entries = icon_entries(path)
    assert len(entries) == 1, f"{len(entries)} images"
    check_sixteen_colours(blob, entries[0])
    return "one image, 32x32 16 colours"


def check_windows_icon(path):
    blob, entries = icon_entries(path)
    # First the 16-colour image, for screens of 16 colours.
    check_sixteen_colours(blob, entries[0])
    # Then full colour at every size Windows draws; 256 pixels (0 in the directory) as PNG.
    sizes = []
    for w, h, colours, _, planes, bpp, size, offset in entries[1:]:
        edge = w or 256
        assert (w, h, colours, bpp) == (w, w, 0, 32), f"{edge}px: {colours} colours {bpp} bpp"
        if edge == 256:
            assert blob[offset:offset + 8] == b"\x89PNG\r\n\x1a\n", "256px not PNG"
        else:
            header, bw, bh, _, bbpp = struct.unpack_from("<IiiHH", blob, offset)
            assert (header, bw, bh, bbpp) == (40, edge, 2 * edge, 32), f"{edge}px bitmap"
            assert size == 40 + edge * edge * 4 + edge * ((edge + 31) // 32 * 4)
        assert offset + size <= len(blob)
        sizes.append(edge)
    assert sizes == [16, 20, 24, 32, 40, 48, 64, 256], sizes
    return "32x32 16 colours; full colour " + ", ".join(map(str, sizes))


def main():
    data, windows_icon = sys.argv[1], sys.argv[2]
    checks = []
    for number, (_, _, size, progressive, _) in REWARDS.items():
        checks.append((f"JPEG/IMG{number}.jpg", check_jpeg, (*size, progressive)))
    for name, (width, height) in PICTURES.items():
        checks.append((f"PICTURE/{name}", check_jpeg, (width, height, True)))
    for name, (coding, rate, seconds) in CUES.items():
        checks.append((f"WAVE/{name}.wav", check_wave, (coding, rate, seconds)))
    checks.append(("PICTURE/TileStrip.bmp", check_bmp, ()))
    checks.append(("ICON/MAINICON.ico", check_main_icon, ()))
    checks.append((windows_icon, check_windows_icon, ()))
    failed = 0
    for relative, check, args in checks:
        try:
            print(f"ok   {relative}: {check(os.path.join(data, relative), *args)}")
        except (AssertionError, ValueError, OSError, KeyError) as error:
            print(f"FAIL {relative}: {error}")
            failed += 1
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
