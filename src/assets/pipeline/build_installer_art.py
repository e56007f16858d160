"""Builds the picture on the left of the Windows installer's welcome and finish pages: the
game's icon drawing and its name on the blue-to-red gradient of the board's background.

NSIS stretches one bitmap to the page's picture, whose size follows the dialog font's metrics:
164x314 at 100 % (96 DPI), about 245x458 at 150 % (144 DPI) under Wine. A stretch by a few
pixels would blur the art, so the 150 % picture is shown unstretched, cut to the control at the
bottom: it is drawn taller than needed, its art placed from the top. The 200 % one is stretched
to the control at any other scale. Own work, under the game's licence; nothing is recorded in the
credits, which list what the game embeds.

usage: build_installer_art.py OUT_DIR
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

from build_backgrounds import gradient
from build_icon import FONT, draw_master

BASE_SIZE = (164, 314)
# Per scale in per cent: the picture's height, beyond the scaled 314 where it is cut to fit.
HEIGHTS = {100: 314, 150: 500, 200: 628}


def sidebar(master, percent):
    width, height = round(BASE_SIZE[0] * percent / 100), HEIGHTS[percent]
    icon_top = round(BASE_SIZE[1] * percent / 100 * 0.12)
    image = gradient(width, round(BASE_SIZE[1] * percent / 100)).convert("RGBA")
    image = image.crop((0, 0, width, height))
    # Below the scaled height the gradient's last colour goes on.
    last = image.getpixel((0, round(BASE_SIZE[1] * percent / 100) - 1))
    for y in range(round(BASE_SIZE[1] * percent / 100), height):
        ImageDraw.Draw(image).line([(0, y), (width - 1, y)], fill=last)
    icon_edge = round(width * 0.78)
    icon = master.resize((icon_edge, icon_edge), Image.LANCZOS)
    image.alpha_composite(icon, ((width - icon_edge) // 2, icon_top))
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(FONT, round(22 * percent / 100))
    left, top, right, bottom = draw.textbbox((0, 0), "Zenthoria", font=font)
    draw.text(((width - (right - left)) / 2 - left, icon_top + icon_edge + 12 * percent / 100),
              "Zenthoria", font=font, fill=(255, 255, 255, 255))
    return image.convert("RGB")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    master = draw_master()
    for percent in HEIGHTS:
        sidebar(master, percent).save(os.path.join(out, f"sidebar-{percent}.bmp"))


if __name__ == "__main__":
    main()
