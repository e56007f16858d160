"""Writes the Debian package's machine-readable copyright file (copyright-format 1.0) from
CREDITS.md: the game under the GPL, version 3 or later, and every embedded file with its authors
and licence as the credits list them. A file made of several works (the tile strip) names all of
their licences, and its comment tells which part is whose.

usage: make_copyright.py CREDITS_MD COPYRIGHT_YEAR VENDOR OUTPUT
"""

import re
import sys

# The credits' licence column, as the copyright format's short names.
LICENCES = [
    (re.compile(r"^own work; the glyph is under the DejaVu fonts licence$"), "GPL-3+ and Bitstream-Vera"),
    (re.compile(r"^own work"), "GPL-3+"),
    (re.compile(r"^Public domain"), "public-domain"),
    (re.compile(r"^CC0-1\.0"), "CC0-1.0"),
    (re.compile(r"^GPL-2\+"), "GPL-2+"),
    (re.compile(r"^LGPL-2\.1-or-later"), "LGPL-2.1+"),
    (re.compile(r"^Apache-2\.0"), "Apache-2.0"),
]

COMMON = "On Debian systems, the full text of {name} can be found in\n/usr/share/common-licenses/{file}."
LICENCE_TEXTS = {
    "GPL-3+": "This program is free software: you can redistribute it and/or modify it under\n"
              "the terms of the GNU General Public License as published by the Free Software\n"
              "Foundation, either version 3 of the License, or (at your option) any later\n"
              "version.\n.\n" + COMMON.format(name="the GNU General Public License version 3",
                                             file="GPL-3"),
    "GPL-2+": "This work is free software; you can redistribute it and/or modify it under the\n"
              "terms of the GNU General Public License as published by the Free Software\n"
              "Foundation; either version 2 of the License, or (at your option) any later\n"
              "version.\n.\n" + COMMON.format(name="the GNU General Public License version 2",
                                             file="GPL-2"),
    "LGPL-2.1+": "This library is free software; you can redistribute it and/or modify it under\n"
                 "the terms of the GNU Lesser General Public License as published by the Free\n"
                 "Software Foundation; either version 2.1 of the License, or (at your option)\n"
                 "any later version.\n.\n" + COMMON.format(
                     name="the GNU Lesser General Public License version 2.1", file="LGPL-2.1"),
    "Apache-2.0": "Licensed under the Apache License, Version 2.0.\n.\n" + COMMON.format(
        name="the Apache License, Version 2.0", file="Apache-2.0"),
    "CC0-1.0": "To the extent possible under law, the authors have waived all copyright and\n"
               "related or neighbouring rights to this work (Creative Commons CC0 1.0\n"
               "Universal).\n.\n" + COMMON.format(name="CC0 1.0 Universal", file="CC0-1.0"),
    "public-domain": "The authors have released these works into the public domain: they may be\n"
                     "used for any purpose, without conditions.",
    "Bitstream-Vera": """Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream Vera is a
trademark of Bitstream, Inc. (The question mark is a glyph of DejaVu Sans Bold, a
font derived from Bitstream Vera; DejaVu changes are in the public domain.)

Permission is hereby granted, free of charge, to any person obtaining a copy
of the fonts accompanying this license ("Fonts") and associated
documentation files (the "Font Software"), to reproduce and distribute the
Font Software, including without limitation the rights to use, copy, merge,
publish, distribute, and/or sell copies of the Font Software, and to permit
persons to whom the Font Software is furnished to do so, subject to the
following conditions:

The above copyright and trademark notices and this permission notice shall
be included in all copies of one or more of the Font Software typefaces.

The Font Software may be modified, altered, or added to, and in particular
the designs of glyphs or characters in the Fonts may be modified and
additional glyphs or characters may be added to the Fonts, only if the fonts
are renamed to names not containing either the words "Bitstream" or the word
"Vera".

This License becomes null and void to the extent applicable to Fonts or Font
Software that has been modified and is distributed under the "Bitstream
Vera" names.

The Font Software may be sold as part of a larger software package but no
copy of one or more of the Font Software typefaces may be sold by itself.

THE FONT SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS
OR IMPLIED, INCLUDING BUT NOT LIMITED TO ANY WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT OF COPYRIGHT, PATENT,
TRADEMARK, OR OTHER RIGHT. IN NO EVENT SHALL BITSTREAM OR THE GNOME
FOUNDATION BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, INCLUDING
ANY GENERAL, SPECIAL, INDIRECT, INCIDENTAL, OR CONSEQUENTIAL DAMAGES,
WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF
THE USE OR INABILITY TO USE THE FONT SOFTWARE OR FROM OTHER DEALINGS IN THE
FONT SOFTWARE.

Except as contained in this notice, the names of Gnome, the Gnome
Foundation, and Bitstream Inc., shall not be used in advertising or
otherwise to promote the sale, use or other dealings in this Font Software
without prior written authorization from the Gnome Foundation or Bitstream
Inc., respectively. For further information, contact: fonts at gnome dot
org.

Files: debian/*""",
}


def licence_of(text):
    for pattern, name in LICENCES:
        if pattern.search(text):
            return name
    raise SystemExit(f"make_copyright.py: no short name for the licence {text!r} in CREDITS.md")


def rows(credits):
    for line in credits.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split(" | ")]
        if len(cells) != 7 or cells[0] in ("file",) or set(line) <= set("|-"):
            continue
        yield cells


def source_paths(asset):
    """'ICON/MAINICON.ico and packaging/icons/*/zenthoria.png' -> the paths in the source."""
    paths = []
    for part in asset.split(" and "):
        part = re.sub(r" tile \d+$", "", part)
        paths.append(part if part.startswith("packaging/") else f"src/assets/data/{part}")
    return " ".join(paths)


def field(name, lines):
    """A field whose value runs over several lines, each continued with a space, empty lines
    written as a full stop."""
    first, *rest = lines
    return "\n".join([f"{name}: {first}"] + [" " + (line or ".") for line in rest])


def main(credits_path, year, vendor, output):
    credits = open(credits_path, encoding="utf-8").read()
    groups = {}
    for asset, package, _, author, licence, origin, note in rows(credits):
        group = groups.setdefault(source_paths(asset), {"authors": [], "licences": [], "parts": []})
        who = vendor if author in ("own drawing", "own work") else author
        if who not in group["authors"]:
            group["authors"].append(who)
        for name in licence_of(licence).split(" and "):
            if name not in group["licences"]:
                group["licences"].append(name)
        part = re.search(r" tile \d+$", asset)
        detail = "; ".join(x for x in (licence, origin if origin != "-" else "",
                                        package if package != "-" else "", note) if x)
        group["parts"].append(f"{part.group(0).strip() + ': ' if part else ''}{who}, {detail}")

    stanzas = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
               "Upstream-Name: Zenthoria\n"
               f"Upstream-Contact: {vendor}\n"
               "Comment: The embedded pictures and sounds were made from Debian packages by\n"
               " src/assets/pipeline; CREDITS.md names the source of each.",
               f"Files: *\nCopyright: {year} {vendor}\nLicense: GPL-3+"]
    used = {"GPL-3+"}
    for paths, group in groups.items():
        used.update(group["licences"])
        stanzas.append("\n".join([
            f"Files: {paths}",
            field("Copyright", group["authors"]),
            f"License: {' and '.join(group['licences'])}",
            field("Comment", ["Made from:"] + group["parts"]),
        ]))
    for name in LICENCE_TEXTS:
        if name in used:
            stanzas.append(field("License", [name] + LICENCE_TEXTS[name].split("\n")))
    with open(output, "w", encoding="utf-8") as out:
        out.write("\n\n".join(stanzas) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
