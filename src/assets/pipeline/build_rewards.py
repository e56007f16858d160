"""Builds the sixteen reward photographs JPEG/IMG1.jpg .. IMG16.jpg.

Each is a public-domain or CC0 animal photo from gcompris-qt-data, cropped to the target's
proportions around the animal, scaled with Lanczos and saved as an RGB JFIF file.

usage: build_rewards.py DATA_DIR WORK_DIR
"""

import os
import sys

from PIL import Image

from credits_log import record
from gcompris_photos import Photo

# number: (archive, photo, (width, height), progressive, (centre x, centre y) of the crop as
# fractions of the photo)
REWARDS = {
    1: ("explore_farm_animals", "cat.webp", (1024, 768), False, (0.5, 0.5)),
    2: ("explore_world_animals", "lemur.webp", (800, 559), False, (0.5, 0.5)),
    3: ("explore_farm_animals", "dog.webp", (1024, 768), False, (0.5, 0.5)),
    4: ("explore_farm_animals", "sheep.webp", (1024, 768), False, (0.5, 0.45)),
    5: ("explore_farm_animals", "duck.webp", (1024, 768), False, (0.5, 0.5)),
    6: ("explore_world_animals", "kangaroo.webp", (1024, 768), False, (0.5, 0.5)),
    7: ("explore_world_animals", "polar_bear.webp", (1024, 768), False, (0.5, 0.5)),
    8: ("explore_world_animals", "panda.webp", (1024, 768), False, (0.45, 0.5)),
    9: ("explore_world_animals", "hedgehog.webp", (1024, 768), False, (0.5, 0.5)),
    10: ("explore_farm_animals", "owl.webp", (1024, 768), False, (0.62, 0.5)),
    11: ("explore_world_animals", "scarlet_macaw.webp", (1024, 768), False, (0.5, 0.45)),
    12: ("erase", "giraffe.webp", (1024, 768), False, (0.6, 0.5)),
    13: ("erase", "red_panda.webp", (1600, 1200), True, (0.55, 0.5)),
    14: ("erase", "kingfisher.webp", (1024, 768), True, (0.45, 0.5)),
    15: ("erase", "pika.webp", (1024, 768), False, (0.55, 0.5)),
    16: ("explore_farm_animals", "horse.webp", (1024, 768), False, (0.5, 0.5)),
}

QUALITY = 88


def crop_to_aspect(image, width, height, centre):
    """The largest box of width:height proportions, centred near `centre`, inside the image."""
    aspect = width / height
    w, h = image.size
    box_w, box_h = (round(h * aspect), h) if w / h > aspect else (w, round(w / aspect))
    left = min(max(round(centre[0] * w - box_w / 2), 0), w - box_w)
    top = min(max(round(centre[1] * h - box_h / 2), 0), h - box_h)
    return image.crop((left, top, left + box_w, top + box_h))


def save_jpeg(image, path, progressive, quality=QUALITY):
    # RGB always: a grey picture would otherwise become a one-component JPEG.
    image.convert("RGB").save(path, "JPEG", quality=quality, progressive=progressive,
                              optimize=True, subsampling="4:2:0", dpi=(96, 96))


def main():
    data, work = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(data, "JPEG"), exist_ok=True)
    for number, (archive, name, size, progressive, centre) in REWARDS.items():
        photo = Photo(archive, name)
        picture = crop_to_aspect(photo.image, *size, centre).resize(size, Image.LANCZOS)
        save_jpeg(picture, os.path.join(data, "JPEG", f"IMG{number}.jpg"), progressive)
        record(work, f"JPEG/IMG{number}.jpg", **photo.credit,
               note=f"cropped and scaled to {size[0]}x{size[1]}")


if __name__ == "__main__":
    main()
