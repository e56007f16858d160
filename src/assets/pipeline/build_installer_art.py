"""Builds the picture on the left of the Windows installer's welcome and finish pages: the
game's icon drawing and its name on the blue-to-red gradient of the board's background.

NSIS stretches one bitmap to the page's picture, which grows with the screen's scale, so the
picture is drawn at three scales, each at its exact pixel size: 164x314 (100 %, 96 DPI),
246x471 (150 %, 144 DPI) and 328x628 (200 %). The installer shows the one that fits. Own work,
under the game's licence; nothing is recorded in the credits, which list what the game embeds.

usage: build_installer_art.py OUT_DIR
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

from build_backgrounds import gradient
from build_icon import FONT, draw_master

BASE_SIZE = (164, 314)
SCALES = (100, 150, 200)


def sidebar(master, percent):
    width, height = (round(edge * percent / 100) for edge in BASE_SIZE)
    image = gradient(width, height).convert("RGBA")
    icon_edge = round(width * 0.78)
    icon = master.resize((icon_edge, icon_edge), Image.LANCZOS)
    image.alpha_composite(icon, ((width - icon_edge) // 2, round(height * 0.12)))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, round(22 * percent / 100))
    left, top, right, bottom = draw.textbbox((0, 0), "Zenthoria", font=font)
    draw.text(((width - (right - left)) / 2 - left, round(height * 0.12) + icon_edge + 12 * percent / 100),
              "Zenthoria", font=font, fill=(255, 255, 255, 255))
    return image.convert("RGB")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    master = draw_master()
    for percent in SCALES:
        sidebar(master, percent).save(os.path.join(out, f"sidebar-{percent}.bmp"))


if __name__ == "__main__":
    main()
