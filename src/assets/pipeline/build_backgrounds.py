"""Builds the three window backgrounds in PICTURE/: ScreenImg.jpg (board background: a blue to
red gradient with two credit lines at the lower left), MenuImg.jpg (the side panel: dark blue
with a bevelled edge) and scrimg.jpg (reward background: the gradient with a bevelled panel
along the right edge, behind the two buttons). All are progressive RGB JPEGs.

usage: build_backgrounds.py DATA_DIR WORK_DIR
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

from build_rewards import save_jpeg
from credits_log import record

TOP_BLUE = (16, 48, 192)
BOTTOM_RED = (192, 24, 24)
PANEL_BLUE = (20, 42, 128)
PANEL_LIGHT = (120, 146, 222)
PANEL_DARK = (6, 12, 50)
CREDIT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CREDIT_LINES = ["Zenthoria  -  a game by Korbelin Oltrasque",
                "Pictures and sounds: see CREDITS.md"]


def gradient(width, height):
    image = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(image)
    for y in range(height):
        mix = y / (height - 1)
        colour = tuple(round(a + (b - a) * mix) for a, b in zip(TOP_BLUE, BOTTOM_RED))
        draw.line([(0, y), (width - 1, y)], fill=colour)
    return image


def mix(a, b, amount):
    return tuple(round(x + (y - x) * amount) for x, y in zip(a, b))


def bevelled_panel(image, box, width=6):
    """A raised panel: flat dark blue, light edges top and left, dark bottom and right, each
    edge shading off towards the face."""
    left, top, right, bottom = box
    draw = ImageDraw.Draw(image)
    draw.rectangle(box, fill=PANEL_BLUE)
    for i in range(width):
        fade = i / width
        light, dark = mix(PANEL_LIGHT, PANEL_BLUE, fade), mix(PANEL_DARK, PANEL_BLUE, fade)
        draw.line([(left + i, bottom - i), (left + i, top + i), (right - i, top + i)], fill=light)
        draw.line([(left + i + 1, bottom - i), (right - i, bottom - i), (right - i, top + i + 1)],
                  fill=dark)
    return image


def screen_image():
    image = gradient(880, 670)
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(CREDIT_FONT, 13)
    # Below the card area (which ends at y 619), at the left.
    for index, line in enumerate(CREDIT_LINES):
        y = 627 + index * 19
        draw.text((21, y + 1), line, font=font, fill=(60, 8, 16))  # shadow
        draw.text((20, y), line, font=font, fill=(255, 255, 255))
    return image


def reward_background():
    image = gradient(880, 670)
    # Behind the Save and Back buttons (x 712..851, y 552..647), along the right edge.
    return bevelled_panel(image, (672, 8, 871, 661))


def main():
    data, work = sys.argv[1], sys.argv[2]
    folder = os.path.join(data, "PICTURE")
    os.makedirs(folder, exist_ok=True)
    pictures = {
        "ScreenImg.jpg": screen_image(),
        "MenuImg.jpg": bevelled_panel(Image.new("RGB", (200, 600)), (0, 0, 199, 599)),
        "scrimg.jpg": reward_background(),
    }
    notes = {
        "ScreenImg.jpg": "gradient drawn by the pipeline; credit lines set in DejaVu Sans Bold",
        "MenuImg.jpg": "bevelled panel drawn by the pipeline",
        "scrimg.jpg": "gradient and bevelled panel drawn by the pipeline",
    }
    for name, picture in pictures.items():
        save_jpeg(picture, os.path.join(folder, name), progressive=True, quality=90)
        with_text = name == "ScreenImg.jpg"
        record(work, f"PICTURE/{name}", package="fonts-dejavu-core" if with_text else "",
               path=CREDIT_FONT if with_text else "", author="own drawing",
               licence="own work", note=notes[name])

if __name__ == "__main__":
    main()
