"""Lays out the folder that the Windows zip and installer ship: the stripped game, its icon in
full colour (which the Start-menu shortcut and the Apps entry show), its licences, the credits as
the plain list and as a page a browser shows, and the README, every text with Windows line ends
and every file dated at the release's time (SOURCE_DATE_EPOCH), so that two builds of one commit
lay out the same bytes.

The game is signed (SIGN_TOOL, which does nothing without a key) after stripping, before the zip
and the installer take it.

usage: stage_release.py STAGE_DIR GAME_EXE STRIP_TOOL SOURCE_DIR README_TXT SIGN_TOOL ICON_FILE
"""

import os
import shutil
import subprocess
import sys
import time

from credits_page import credits_page

# Licence texts of the embedded art that the game's own licence does not cover, as files beside
# the game: on Windows there is no shared folder of licence texts to point to.
EXTRA_LICENCES = {"LICENSE-LGPL-2.1.txt": "LGPL-2.1", "LICENSE-Apache-2.0.txt": "Apache-2.0"}


def windows_lines(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n")


def write_text(path, text):
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write(windows_lines(text))


def read_text(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def release_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    return int(epoch) if epoch else int(time.time())


def main(stage_dir, game_exe, strip_tool, source_dir, readme, sign_tool, icon_file):
    if os.path.isdir(stage_dir):
        shutil.rmtree(stage_dir)
    os.makedirs(stage_dir)

    when = release_time()
    # strip dates the executable's header at SOURCE_DATE_EPOCH, or else at the present moment.
    subprocess.run([strip_tool, "--strip-all", "-o", os.path.join(stage_dir, "zenthoria.exe"),
                    game_exe], check=True, env=dict(os.environ, SOURCE_DATE_EPOCH=str(when)))
    subprocess.run([sign_tool, os.path.join(stage_dir, "zenthoria.exe")], check=True,
                   env=dict(os.environ, SOURCE_DATE_EPOCH=str(when)))
    shutil.copyfile(icon_file, os.path.join(stage_dir, "zenthoria.ico"))
    write_text(os.path.join(stage_dir, "LICENSE.txt"),
               read_text(os.path.join(source_dir, "LICENSE")))
    for name, licence in EXTRA_LICENCES.items():
        write_text(os.path.join(stage_dir, name),
                   read_text(os.path.join(source_dir, "packaging", "licenses", licence)))
    credits = read_text(os.path.join(source_dir, "CREDITS.md"))
    write_text(os.path.join(stage_dir, "CREDITS.md"), credits)
    write_text(os.path.join(stage_dir, "CREDITS.html"), credits_page(credits))
    write_text(os.path.join(stage_dir, "README.txt"), read_text(readme))

    for name in os.listdir(stage_dir):
        os.utime(os.path.join(stage_dir, name), (when, when))
    os.utime(stage_dir, (when, when))


if __name__ == "__main__":
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    main(*sys.argv[1:])
