"""Photos from gcompris-qt-data's resource archives, with the credit that the archive's own
README gives for each file. Only public-domain and CC0 photos are handed out.
"""

import io
import os

from PIL import Image

from qrc_archive import QrcArchive

RCC_DIR = "/usr/share/gcompris-qt/rcc"
PACKAGE = "gcompris-qt-data"
FREE_LICENCES = {"public domain": "Public domain", "cc0-1.0": "CC0-1.0"}

# archive: folder of the photos inside it
ARCHIVES = {
    "erase": "gcompris/src/activities/erase/resource",
    "explore_farm_animals": "gcompris/src/activities/explore_farm_animals/resource/animals",
    "explore_world_animals": "gcompris/src/activities/explore_world_animals/resource/animals",
}


def parse_readme(text):
    """Maps each file named in a gcompris README to its fields (Copyright, License, Source)."""
    credits = {}
    for block in text.split("\n\n"):
        fields, files, in_files = {}, [], False
        for line in block.splitlines():
            key, sep, value = line.partition(":")
            if sep and key in ("Copyright", "License", "Source", "Comments", "Files"):
                in_files = key == "Files"
                if in_files:
                    files += value.split()
                else:
                    fields[key] = value.strip()
            elif in_files and line.strip():
                files.append(line.strip())
        for name in files:
            credits[name] = fields
    return credits


class Photo:
    def __init__(self, archive, name):
        folder = ARCHIVES[archive]
        qrc = QrcArchive(os.path.join(RCC_DIR, f"{archive}.rcc"))
        fields = parse_readme(qrc.read(f"{folder}/README").decode("utf-8"))[name]
        licence = FREE_LICENCES.get(fields["License"].lower())
        if licence is None:
            raise ValueError(f"{archive}/{name}: licence {fields['License']} is not free enough")
        self.image = Image.open(io.BytesIO(qrc.read(f"{folder}/{name}"))).convert("RGB")
        self.credit = {
            "package": PACKAGE,
            "path": f"{RCC_DIR}/{archive}.rcc : {folder.removeprefix('gcompris/')}/{name}",
            "author": fields["Copyright"],
            "licence": licence,
            "origin": fields.get("Source", ""),
        }
