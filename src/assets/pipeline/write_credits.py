"""Writes CREDITS.md from the credits that the build steps collected, with the Debian version
of every package used.

usage: write_credits.py WORK_DIR CREDITS_FILE
"""

import subprocess
import sys

from credits_log import read_all

SECTIONS = [
    ("Reward pictures", "JPEG/"),
    ("Card tiles", "PICTURE/TileStrip.bmp"),
    ("Window backgrounds", "PICTURE/"),
    ("Sound cues", "WAVE/"),
    ("Icon", "ICON/"),
    ("Fonts", "FONT/"),
]

HEADER = """# Credits

Every picture, sound, icon and font that Zenthoria embeds, with where it came from. All of
them are built from Debian packages by `src/assets/pipeline/build-assets`, which writes the
files in `src/assets/data/` and this list. Items marked "own work" were drawn or synthesised
by that pipeline and are under the game's own licence, GPL-3.0-or-later. The fonts are
embedded only in the Linux game: the Windows game uses Windows' own Tahoma.

Licence texts: in the Windows release, beside the game: `LICENSE.txt` (the GPL, version 3,
which also covers the GPL-2.0-or-later works), `LICENSE-LGPL-2.1.txt` and
`LICENSE-Apache-2.0.txt`. In the source, `LICENSE` and `packaging/licenses/`. On Debian
systems, under `/usr/share/common-licenses/` (GPL-2, GPL-3, LGPL-2.1, Apache-2.0, CC0-1.0),
and the game's `/usr/share/doc/zenthoria/copyright` lists every file's licence. CC0-1.0:
https://creativecommons.org/publicdomain/zero/1.0/ . The emoji pictures are from Google's
Noto Emoji, Copyright 2013-2017 Google Inc., licensed under the Apache License 2.0
(https://www.apache.org/licenses/LICENSE-2.0); they were rendered, cropped and scaled.
"""

FOOTER = """
## Rebuilding

    src/assets/pipeline/build-assets

It installs the source packages it needs with apt-get when they are missing (so it runs as
root or with sudo), rebuilds every file in `src/assets/data/`, the icons in `packaging/icons/`
and the Windows icon and installer art in `packaging/windows/`, rewrites this file and checks
each file's format (JPEG coding and size, WAVE coding and exact sample count, the tile strip's
bitmap layout, the icons' images). The files are committed, so building the game does not need
the pipeline.
"""


def versions(packages):
    found = {}
    for package in packages:
        result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                                capture_output=True, text=True, check=False)
        found[package] = result.stdout.strip() if result.returncode == 0 else "?"
    return found


def cell(text):
    return text.replace("|", "\\|")


def table(entries, version_of):
    lines = ["| file | source package (version) | source file | author | licence | origin | note |",
             "|---|---|---|---|---|---|---|"]
    for e in entries:
        package = f"{e['package']} {version_of[e['package']]}" if e["package"] else "-"
        origin = e["origin"] or "-"
        lines.append("| " + " | ".join(cell(x) for x in (
            e["asset"], package, e["path"] or "-", e["author"] or "-", e["licence"] or "-",
            origin, e["note"] or "")) + " |")
    return "\n".join(lines)


def main():
    work, target = sys.argv[1], sys.argv[2]
    entries = read_all(work)
    version_of = versions(sorted({e["package"] for e in entries if e["package"]}))
    parts = [HEADER]
    used = set()
    for title, prefix in SECTIONS:
        chosen = [e for e in entries if e["asset"].startswith(prefix) and id(e) not in used]
        if not chosen:
            continue
        used.update(id(e) for e in chosen)
        parts.append(f"\n## {title}\n\n{table(chosen, version_of)}\n")
    parts.append(FOOTER)
    with open(target, "w", encoding="utf-8") as out:
        out.write("".join(parts))


if __name__ == "__main__":
    main()
