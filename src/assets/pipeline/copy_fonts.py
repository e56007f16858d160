"""Copies Wine's Tahoma-compatible fonts to FONT/: the windows' texts are laid out for Tahoma,
and these share its metrics.

usage: copy_fonts.py DATA_DIR WORK_DIR
"""

import os
import shutil
import sys

from credits_log import record

WINE_FONTS = "/usr/share/wine/fonts"


def main():
    data, work = sys.argv[1], sys.argv[2]
    folder = os.path.join(data, "FONT")
    os.makedirs(folder, exist_ok=True)
    for name in ("tahoma.ttf", "tahomabd.ttf"):
        source = os.path.join(WINE_FONTS, name)
        shutil.copyfile(source, os.path.join(folder, name))
        record(work, f"FONT/{name}", package="fonts-wine", path=source,
               author="Wine project authors", licence="LGPL-2.1-or-later",
               origin="https://www.winehq.org/", note="copied unchanged")


if __name__ == "__main__":
    main()
