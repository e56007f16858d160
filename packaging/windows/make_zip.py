"""Packs a folder into a zip whose bytes depend only on the files' names and contents and on the
release's time: entries in name order, every one dated SOURCE_DATE_EPOCH (in UTC, as a zip keeps
no time zone), fixed permissions, no extra fields. COMMENT becomes the zip's own comment, which
unpacking tools show.

usage: make_zip.py ZIP_FILE FOLDER COMMENT
"""

import os
import sys
import time
import zipfile

UNIX = 3
DIRECTORY_ATTRIBUTE = 0x10


def release_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    seconds = int(epoch) if epoch else int(time.time())
    # A zip dates nothing before 1980.
    return time.gmtime(max(seconds, 315532800))[:6]


def entry(name, when, mode):
    info = zipfile.ZipInfo(name, date_time=when)
    info.create_system = UNIX
    info.external_attr = mode << 16
    return info


def main(zip_file, folder, comment):
    when = release_time()
    top = os.path.basename(os.path.normpath(folder))
    temporary = zip_file + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        archive.comment = comment.encode("ascii")
        directory = entry(top + "/", when, 0o40755)
        directory.external_attr |= DIRECTORY_ATTRIBUTE
        archive.writestr(directory, b"")
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                sys.exit(f"make_zip.py: {path} is not a file; the release folder holds files only")
            mode = 0o100755 if name.endswith(".exe") else 0o100644
            with open(path, "rb") as source:
                archive.writestr(entry(f"{top}/{name}", when, mode), source.read(),
                                 compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(temporary, zip_file)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
