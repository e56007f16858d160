"""Review sheets of the built pictures, for looking at them by eye (not embedded):
tiles.png (the tile strip at twice its size, ten tiles a row, numbered) and rewards.png (the
sixteen reward pictures as numbered thumbnails).

usage: contact_sheets.py DATA_DIR OUT_DIR
"""

import os
import sys

from PIL import Image, ImageDraw

TILE = 60


def tile_sheet(strip, scale=2, columns=10):
    count = strip.width // TILE
    cell = TILE * scale + 8
    rows = (count + columns - 1) // columns
    sheet = Image.new("RGB", (columns * cell, rows * (cell + 12)), (90, 90, 90))
    draw = ImageDraw.Draw(sheet)
    for index in range(count):
        tile = strip.crop((index * TILE, 0, (index + 1) * TILE, TILE))
        x, y = (index % columns) * cell + 4, (index // columns) * (cell + 12) + 4
        sheet.paste(tile.resize((TILE * scale, TILE * scale), Image.NEAREST), (x, y))
        draw.text((x, y + TILE * scale + 1), str(index), fill="white")
    return sheet


def reward_sheet(paths, width=320, columns=4):
    height = width * 3 // 4
    rows = (len(paths) + columns - 1) // columns
    sheet = Image.new("RGB", (columns * (width + 8), rows * (height + 22)), "white")
    draw = ImageDraw.Draw(sheet)
    for index, path in enumerate(paths):
        picture = Image.open(path)
        label = f"{os.path.basename(path)} {picture.width}x{picture.height}"
        picture = picture.resize((width, height), Image.LANCZOS)
        x, y = (index % columns) * (width + 8), (index // columns) * (height + 22)
        sheet.paste(picture, (x, y))
        draw.text((x + 2, y + height + 4), label, fill="black")
    return sheet


def main():
    data, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    strip = os.path.join(data, "PICTURE", "TileStrip.bmp")
    if os.path.exists(strip):
        tile_sheet(Image.open(strip).convert("RGB")).save(os.path.join(out, "tiles.png"))
    rewards = [os.path.join(data, "JPEG", f"IMG{n}.jpg") for n in range(1, 17)]
    reward_sheet(rewards).save(os.path.join(out, "rewards.png"))


if __name__ == "__main__":
    main()
