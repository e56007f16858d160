"""Builds PICTURE/TileStrip.bmp: 51 tiles of 60x60 side by side, tile 0 the card back and
tiles 1..50 the card faces (animals, autos, cartoon figures, girls).

Faces are Tux Paint photo cut-outs and public-domain/CC0 gcompris photos of animals, and Noto
Color Emoji for vehicles, cartoon figures and girls. A cut-out or emoji is cropped to its
content, fitted into 52x52 on a light card and sharpened a little; a photo fills the card.

usage: build_tiles.py DATA_DIR WORK_DIR
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from credits_log import record
from gcompris_photos import Photo

TILE = 60
FACE_BOX = 52
STAMPS = "/usr/share/tuxpaint/stamps"
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_SIZE = 109  # the only size of the font's colour bitmaps
BACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Kinds: ("stamp", path under the Tux Paint stamps), ("emoji", code points, name),
# ("photo", archive, photo, crop box in the photo's pixels).
FACES = [
    # Animals
    ("stamp", "animals/mammals/elephant.png"),
    ("stamp", "animals/mammals/equines/zebra.png"),
    ("stamp", "animals/mammals/giraffe.png"),
    ("stamp", "animals/birds/penguin.png"),
    ("stamp", "animals/birds/rooster.png"),
    ("stamp", "animals/birds/duck.png"),
    ("stamp", "animals/mammals/rodents/squirrel.png"),
    ("stamp", "animals/mammals/cats/tiger.png"),
    ("stamp", "animals/marsupials/koala.png"),
    ("stamp", "animals/birds/tucan.png"),
    ("stamp", "animals/mammals/aquatic/dolphin.png"),
    ("stamp", "animals/amphibians/frog.png"),
    ("stamp", "animals/mammals/camel/dromedary.png"),
    ("stamp", "animals/fish/seahorse.png"),
    ("stamp", "animals/mammals/bears/bear.png"),
    ("photo", "erase", "red_panda.webp", (520, 60, 1460, 1000)),
    ("photo", "explore_world_animals", "panda.webp", (180, 110, 500, 430)),
    ("photo", "explore_farm_animals", "cat.webp", (170, 90, 430, 350)),
    ("photo", "erase", "kingfisher.webp", (450, 80, 1250, 880)),
    ("photo", "explore_world_animals", "hedgehog.webp", (190, 40, 880, 730)),
    # Autos
    ("stamp", "vehicles/auto/beetle.png"),
    ("stamp", "vehicles/auto/sportscar2.png"),
    ("stamp", "vehicles/auto/truck.png"),
    ("emoji", "1F695", "taxi"),
    ("emoji", "1F699", "sport utility vehicle"),
    ("emoji", "1F693", "police car"),
    ("emoji", "1F691", "ambulance"),
    ("emoji", "1F692", "fire engine"),
    ("emoji", "1F68C", "bus"),
    ("emoji", "1F69C", "tractor"),
    ("emoji", "1F3CE", "racing car"),
    ("emoji", "1F69A", "delivery truck"),
    ("emoji", "1F3CD", "motorcycle"),
    # Cartoons
    ("emoji", "1F984", "unicorn"),
    ("emoji", "1F47B", "ghost"),
    ("emoji", "1F916", "robot"),
    ("emoji", "1F47D", "alien"),
    ("emoji", "1F921", "clown"),
    ("emoji", "1F383", "jack-o-lantern"),
    ("emoji", "26C4", "snowman"),
    ("emoji", "1F432", "dragon face"),
    ("stamp", "animals/mammals/bears/cartoon/teddy_bear.png"),
    # Girls
    ("emoji", "1F467", "girl"),
    ("emoji", "1F478", "princess"),
    ("emoji", "1F469 200D 1F9B0", "woman with red hair"),
    ("emoji", "1F475", "old woman"),
    ("emoji", "1F483", "woman dancing"),
    ("emoji", "1F471 200D 2640 FE0F", "woman with blond hair"),
    ("emoji", "1F470", "person with veil"),
    ("emoji", "1F9DC 200D 2640 FE0F", "mermaid"),
]

# Who made each stamp, from the upstream changelog of tuxpaint-stamps; the package as a whole
# is GPL-2+. Stamps the changelog does not name are credited to the project.
CHILDSPLAY = ("Childsplay (Stas Zytkiewicz), adapted for Tux Paint by Pere Pujal i "
              "Carabantes")
STAMP_AUTHORS = {
    "animals/fish/seahorse.png": ("NOAA photo library, United States government",
                                  "GPL-2+ (photo in the public domain)"),
    "animals/birds/rooster.png": ("John O'Sullivan or Childsplay (Stas Zytkiewicz): upstream "
                                  "credits a rooster to both", "GPL-2+"),
    "vehicles/auto/beetle.png": ("Caroline Ford", "GPL-2+"),
    "animals/mammals/bears/cartoon/teddy_bear.png": ("Anna Bujak (Google Code-in)", "GPL-2+"),
    "vehicles/auto/sportscar2.png": ("Tux Paint project (Bill Kendrick et al.)", "GPL-2+"),
    "vehicles/auto/truck.png": ("Tux Paint project (Bill Kendrick et al.)", "GPL-2+"),
}

CARD_TOP = (246, 250, 255)
CARD_BOTTOM = (214, 228, 246)
BACK_BLUE = (22, 42, 128)


def bevel(tile, light, dark, width):
    """Light edge along the top and left, dark along the bottom and right."""
    draw = ImageDraw.Draw(tile)
    last = TILE - 1
    for i in range(width):
        draw.line([(i, last - i), (i, i), (last - i, i)], fill=light)
        draw.line([(i + 1, last - i), (last - i, last - i), (last - i, i + 1)], fill=dark)
    return tile


def card_back():
    tile = Image.new("RGB", (TILE, TILE), BACK_BLUE)
    draw = ImageDraw.Draw(tile)
    font = ImageFont.truetype(BACK_FONT, 40)
    left, top, right, bottom = draw.textbbox((0, 0), "?", font=font)
    at = ((TILE - (right - left)) / 2 - left, (TILE - (bottom - top)) / 2 - top)
    draw.text((at[0] + 1, at[1] + 1), "?", font=font, fill=(8, 14, 52))  # soft shadow
    draw.text(at, "?", font=font, fill=(255, 255, 255))
    return bevel(tile, (128, 156, 232), (6, 12, 52), 3)


def blank_card():
    """The face side: a pale sky-blue wash with a soft bevel."""
    tile = Image.new("RGB", (TILE, TILE))
    draw = ImageDraw.Draw(tile)
    for y in range(TILE):
        mix = y / (TILE - 1)
        draw.line([(0, y), (TILE - 1, y)],
                  fill=tuple(round(a + (b - a) * mix) for a, b in zip(CARD_TOP, CARD_BOTTOM)))
    return bevel(tile, (255, 255, 255), (150, 166, 196), 2)


def content_only(image):
    """Crops a transparent picture to the pixels that show."""
    box = image.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
    return image.crop(box) if box else image


def fit(image, box):
    scale = min(box / image.width, box / image.height)
    size = (max(1, round(image.width * scale)), max(1, round(image.height * scale)))
    # Scale with premultiplied alpha so transparent pixels' colours do not bleed into edges.
    return image.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def sharpen(image):
    return image.filter(ImageFilter.UnsharpMask(radius=1.0, percent=60, threshold=2))


def on_card(picture):
    tile = blank_card()
    picture = sharpen(fit(content_only(picture), FACE_BOX))
    tile.paste(picture, ((TILE - picture.width) // 2, (TILE - picture.height) // 2), picture)
    return tile


def emoji_picture(code_points):
    text = "".join(chr(int(code, 16)) for code in code_points.split())
    font = ImageFont.truetype(EMOJI_FONT, EMOJI_SIZE)
    canvas = Image.new("RGBA", (EMOJI_SIZE * 2, EMOJI_SIZE * 2), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((EMOJI_SIZE // 4, EMOJI_SIZE // 4), text, font=font,
                                embedded_color=True)
    return canvas


def photo_tile(photo, box):
    tile = blank_card()
    inner = TILE - 6
    picture = sharpen(photo.image.crop(box).resize((inner, inner), Image.LANCZOS))
    tile.paste(picture, (3, 3))
    return tile


def face_tile(face, work, index):
    asset = f"PICTURE/TileStrip.bmp tile {index}"
    kind = face[0]
    if kind == "stamp":
        path = os.path.join(STAMPS, face[1])
        author, licence = STAMP_AUTHORS.get(face[1], (CHILDSPLAY, "GPL-2+"))
        record(work, asset, package="tuxpaint-stamps-default", path=path, author=author,
               licence=licence, origin="https://tuxpaint.org/")
        return on_card(Image.open(path).convert("RGBA"))
    if kind == "emoji":
        record(work, asset, package="fonts-noto-color-emoji", path=EMOJI_FONT,
               author="Google Inc.", licence="Apache-2.0 (emoji art); font OFL-1.1",
               origin="https://github.com/googlefonts/noto-emoji", note=f"{face[2]} (U+{face[1]})")
        return on_card(emoji_picture(face[1]))
    photo = Photo(face[1], face[2])
    record(work, asset, **photo.credit, note="cropped to the animal and scaled")
    return photo_tile(photo, face[3])


def main():
    data, work = sys.argv[1], sys.argv[2]
    assert len(FACES) == 50 and len(set(FACES)) == 50
    strip = Image.new("RGB", (TILE * (len(FACES) + 1), TILE))
    strip.paste(card_back(), (0, 0))
    record(work, "PICTURE/TileStrip.bmp tile 0", package="fonts-dejavu-core",
           path=BACK_FONT, author="own drawing",
           licence="own work; the glyph is under the DejaVu fonts licence",
           note="card back: question mark on a bevelled blue square")
    for index, face in enumerate(FACES, start=1):
        strip.paste(face_tile(face, work, index), (TILE * index, 0))
    os.makedirs(os.path.join(data, "PICTURE"), exist_ok=True)
    # Pillow writes 24-bit BMP with a 40-byte header, bottom-up rows, no compression.
    strip.save(os.path.join(data, "PICTURE", "TileStrip.bmp"), "BMP")


if __name__ == "__main__":
    main()
