"""Builds the game icon: two cards, the back one face down (a question mark on blue), the
front one face up showing a golden star.

ICON/MAINICON.ico, the program's own icon, holds one 32x32 image in 16 colours (4 bits a pixel
with a 1-bit AND mask). WINDOWS_ICON, the icon of the Windows installer, its uninstaller, the
Start-menu shortcut and the Apps entry, holds that image first, then the same drawing in full
colour at every size Windows draws those at: 16, 20, 24, 32, 40, 48 and 64 pixels as 32-bit
bitmaps with alpha, 256 pixels as PNG; Windows picks the image that fits the place and the
screen's scale. Both files are written byte by byte, since Pillow cannot write a 4-bit entry.
The same drawing goes to ICONS_DIR/<N>x<N>/zenthoria.png for the desktop's icon theme.

usage: build_icon.py DATA_DIR WORK_DIR ICONS_DIR WINDOWS_ICON
"""

import io
import math
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

from credits_log import record

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
THEME_SIZES = (16, 32, 48, 64, 128, 256)
MASTER = 1024
OUTLINE = (10, 14, 40, 255)


def card(width, height, face, border):
    layer = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    radius = width // 8
    draw.rounded_rectangle((0, 0, width - 1, height - 1), radius, fill=OUTLINE)
    edge = max(1, width // 22)
    draw.rounded_rectangle((edge, edge, width - 1 - edge, height - 1 - edge), radius - edge,
                           fill=border)
    inset = edge * 3
    draw.rounded_rectangle((inset, inset, width - 1 - inset, height - 1 - inset),
                           max(1, radius - inset), fill=face)
    return layer, draw


def star_points(cx, cy, outer, inner):
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        radius = outer if i % 2 == 0 else inner
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def draw_master(size=MASTER):
    canvas = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    width, height = round(size * 0.50), round(size * 0.70)

    back, draw = card(width, height, (22, 42, 128, 255), (140, 166, 236, 255))
    font = ImageFont.truetype(FONT, round(height * 0.62))
    left, top, right, bottom = draw.textbbox((0, 0), "?", font=font)
    draw.text(((width - (right - left)) / 2 - left, (height - (bottom - top)) / 2 - top), "?",
              font=font, fill=(255, 255, 255, 255))
    back = back.rotate(12, resample=Image.BICUBIC, expand=True)
    canvas.alpha_composite(back, (round(size * 0.03), round(size * 0.10)))

    front, draw = card(width, height, (244, 248, 255, 255), (190, 206, 236, 255))
    centre = (width / 2, height / 2)
    draw.polygon(star_points(*centre, width * 0.40, width * 0.17), fill=(200, 90, 0, 255))
    draw.polygon(star_points(*centre, width * 0.33, width * 0.135), fill=(255, 200, 20, 255))
    front = front.rotate(-10, resample=Image.BICUBIC, expand=True)
    canvas.alpha_composite(front, (size - front.width - round(size * 0.02), round(size * 0.06)))
    return canvas


def scaled(master, size):
    return master.resize((size, size), Image.LANCZOS)


# The icon's 16 colours: the drawing's own colours and a few in-between shades for smooth
# edges. Entry 0 is black: a transparent pixel is black in the colour bits and set in the AND
# mask, so the screen shows through unchanged.
ICON_PALETTE = [
    (0, 0, 0), (10, 14, 40), (22, 42, 128), (140, 166, 236),
    (70, 96, 182), (255, 255, 255), (244, 248, 255), (190, 206, 236),
    (255, 200, 20), (200, 90, 0), (236, 146, 12), (96, 106, 150),
    (206, 216, 244), (48, 58, 100), (170, 180, 204), (246, 226, 150),
]


def sixteen_colours(image):
    """(palette, 32x32 palette indices, 32x32 opaque flags) of a 32x32 RGBA image."""
    opaque = [a >= 128 for a in image.getchannel("A").getdata()]
    rgb = Image.new("RGB", image.size, (0, 0, 0))
    rgb.paste(image, mask=image.getchannel("A").point(lambda a: 255 if a >= 128 else 0))
    palette_image = Image.new("P", (1, 1))
    palette_image.putpalette([c for colour in ICON_PALETTE for c in colour] * 16)
    quantised = rgb.quantize(palette=palette_image, dither=Image.Dither.NONE)
    indices = [index if shown else 0 for index, shown in zip(quantised.getdata(), opaque)]
    return ICON_PALETTE, indices, opaque


def sixteen_colour_entry(image):
    """The 32x32 4-bit image of an .ico file: header, palette, colour rows, AND mask rows."""
    size = 32
    palette, indices, opaque = sixteen_colours(image)
    colour_rows, mask_rows = [], []
    for y in reversed(range(size)):  # BMP rows run bottom-up
        row = indices[y * size:(y + 1) * size]
        colour_rows.append(bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2)))
        bits = 0
        for x in range(size):
            bits = (bits << 1) | (0 if opaque[y * size + x] else 1)
        mask_rows.append(bits.to_bytes(4, "big"))  # 32 bits: already a 4-byte-aligned row
    pixels = b"".join(colour_rows) + b"".join(mask_rows)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    # The height counts the colour bitmap and the mask together.
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    return (size, 16, 4), info + colours + pixels


def full_colour_entry(image):
    """A 32-bit image with alpha; its AND mask marks the fully transparent pixels for the
    programs that still draw through the mask."""
    size = image.width
    rgba = list(image.getdata())
    colour_rows, mask_rows = [], []
    mask_stride = (size + 31) // 32 * 4
    for y in reversed(range(size)):
        row = rgba[y * size:(y + 1) * size]
        colour_rows.append(b"".join(bytes((b, g, r, a)) for r, g, b, a in row))
        bits = 0
        for _, _, _, a in row:
            bits = (bits << 1) | (1 if a == 0 else 0)
        bits <<= mask_stride * 8 - size
        mask_rows.append(bits.to_bytes(mask_stride, "big"))
    pixels = b"".join(colour_rows) + b"".join(mask_rows)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return (size, 0, 32), info + pixels


def png_entry(image):
    """The 256-pixel image, PNG-compressed as Windows Vista and later read it."""
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return (image.width, 0, 32), out.getvalue()


def ico_bytes(entries):
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for (size, colours, bpp), data in entries:
        # 256 is written as 0 in the directory's one byte.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bpp,
                                 len(data), offset)
        offset += len(data)
    return directory + b"".join(data for _, data in entries)


FULL_COLOUR_SIZES = (16, 20, 24, 32, 40, 48, 64)
PNG_SIZE = 256


def main_icon(master):
    return ico_bytes([sixteen_colour_entry(scaled(master, 32))])


def windows_icon(master):
    entries = [sixteen_colour_entry(scaled(master, 32))]
    entries += [full_colour_entry(scaled(master, size)) for size in FULL_COLOUR_SIZES]
    entries.append(png_entry(scaled(master, PNG_SIZE)))
    return ico_bytes(entries)


def main():
    data, work, icons, windows_icon_path = sys.argv[1:5]
    master = draw_master()
    os.makedirs(os.path.join(data, "ICON"), exist_ok=True)
    with open(os.path.join(data, "ICON", "MAINICON.ico"), "wb") as out:
        out.write(main_icon(master))
    with open(windows_icon_path, "wb") as out:
        out.write(windows_icon(master))
    for size in THEME_SIZES:
        folder = os.path.join(icons, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        scaled(master, size).save(os.path.join(folder, "zenthoria.png"), optimize=True)
    record(work, "ICON/MAINICON.ico and packaging/windows/zenthoria.ico and "
           "packaging/icons/*/zenthoria.png",
           package="fonts-dejavu-core", path=FONT, author="own drawing",
           licence="own work", note="two cards drawn by the pipeline; question mark glyph from "
           "DejaVu Sans Bold")


if __name__ == "__main__":
    main()
