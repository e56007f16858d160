"""Measures desktop programs side by side under Xvfb: start-up, idle wake-ups, memory, click.

Each run starts one program and measures, in this order:
  start    process start to the complete board on screen: every sampled row of every card cell
           shows what the settled window shows there (not merely the first painted pixel)
  wakeups  context switches a second of all the program's threads from 1 s to 4 s after the
           board is complete (voluntary and involuntary, from /proc/PID/task/*/status), and the
           busiest thread
  threads  how many threads the program has while idle
  memory   PSS, private dirty and RSS (/proc/PID/smaps_rollup) at the end of that idle time.
           PSS shares each library page among all processes mapping it, so other programs on
           the machine move it; private dirty and RSS do not depend on them
  click    a synthetic press (XTest) on a card to the first change of that card's pixels
Programs that have the game's board controls (the "use" option) are then played:
  use      "Start a new game", the other level chosen and "Change the game level", 20 presses on
           cards; then memory 10 s and 30 s after the last press, and the wake-ups between the two

Runs alternate between the programs, one round at a time and each round led by another program,
so that machine noise hits them alike; only the ratios from one such run are worth comparing.
Every run of the "fresh" kind gets a config folder of its own (a first run) and only measures
start-up; every "steady" run reuses one that a run already used and measures everything. To show
how far two runs of one build differ, name the same program twice: the first two programs' spread
is printed as the noise band beside every ratio.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from Xlib import X, display, error
from Xlib.ext import xtest

# Where the cards of the game and of the yardstick window lie, unless told otherwise: a 10 x 10
# grid of 60-pixel cells from (20, 20) in the window.
GRID_CORNER = 20
CELL = 60
CELLS = 10

IDLE_SETTLE_SECONDS = 1.0
IDLE_SECONDS = 3.0

# The board window's controls, as its layout places them: the middle of each.
NEW_GAME_BUTTON = (680 + 80, 96 + 20)
CHANGE_LEVEL_BUTTON = (680 + 80, 152 + 20)
LEVEL_PANEL = (680, 208)
EASY_RADIO = (LEVEL_PANEL[0] + 8 + 24, LEVEL_PANEL[1] + 14 + 8)
USE_PRESSES = 20
# Memory after use is read this long after the last press.
AFTER_USE_READINGS = (10.0, 30.0)


class Program:
    def __init__(self, spec):
        # name=path[,cells=X:Y:CELL:COLUMNS:ROWS][,click=X:Y][,use]
        name, rest = spec.split("=", 1)
        parts = rest.split(",")
        self.name = name
        self.command = [parts[0]]
        self.grid = (GRID_CORNER, GRID_CORNER, CELL, CELLS, CELLS)
        self.click = (GRID_CORNER + CELL // 2, GRID_CORNER + CELL // 2)
        self.playable = False
        for option in parts[1:]:
            if option == "use":
                self.playable = True
                continue
            key, value = option.split("=", 1)
            numbers = tuple(int(v) for v in value.split(":"))
            if key == "cells":
                self.grid = numbers
            elif key == "click":
                self.click = numbers
        self.reference = None

    def sampled_rows(self):
        """(x, y, width) of one row through the middle of each row of card cells."""
        x, y, cell, columns, rows = self.grid
        return [(x, y + cell * row + cell // 2, cell * columns) for row in range(rows)]


def find_window(disp):
    """The largest mapped top-level window as (window, x, y, width, height), or None."""
    best = None
    for child in disp.screen().root.query_tree().children:
        try:
            if child.get_attributes().map_state != X.IsViewable:
                continue
            geometry = child.get_geometry()
        except error.XError:
            continue  # a window that went away while we looked
        area = geometry.width * geometry.height
        if area >= 200 * 200 and (best is None or area > best[3] * best[4]):
            best = (child, geometry.x, geometry.y, geometry.width, geometry.height)
    return best


def grab_row(root, x, y, width):
    return root.get_image(x, y, width, 1, X.ZPixmap, 0xFFFFFFFF).data


def grab_rows(root, corner, rows):
    return [grab_row(root, corner[0] + x, corner[1] + y, width) for x, y, width in rows]


def task_switches(pid):
    """{thread id: (name, context switches so far)} for every thread of the process."""
    switches = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
        except OSError:
            continue  # a thread that ended while we looked
        count = int(fields["voluntary_ctxt_switches"]) + int(fields["nonvoluntary_ctxt_switches"])
        switches[tid] = (fields["Name"].strip(), count)
    return switches


def wakeups_between(before, after, seconds):
    """Wake-ups a second of all threads, and the busiest thread as ("name/tid", rate)."""
    per_thread = {}
    for tid, (name, count) in after.items():
        per_thread[f"{name}/{tid}"] = (count - before.get(tid, (name, 0))[1]) / seconds
    busiest = max(per_thread.items(), key=lambda item: item[1])
    return sum(per_thread.values()), busiest


def memory_mib(pid):
    """(PSS, private dirty, RSS) in MiB."""
    fields = {}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                fields[parts[0].rstrip(":")] = int(parts[1])
    return fields["Pss"] / 1024.0, fields["Private_Dirty"] / 1024.0, fields["Rss"] / 1024.0


def wait_for_window(disp, process, start, timeout):
    while time.perf_counter() - start < timeout:
        if process.poll() is not None:
            raise RuntimeError(f"program ended with {process.returncode} before showing a window")
        found = find_window(disp)
        if found is not None:
            return found
        time.sleep(0.001)
    raise RuntimeError("no window")


def measure_idle(pid):
    time.sleep(IDLE_SETTLE_SECONDS)
    before = task_switches(pid)
    began = time.perf_counter()
    time.sleep(IDLE_SECONDS)
    after = task_switches(pid)
    total, busiest = wakeups_between(before, after, time.perf_counter() - began)
    return total, busiest, len(after)


def press_until_changed(disp, root, corner, point, name, timeout):
    """Presses at a card's point; seconds until the pixel row through it changed."""
    x, y = point
    row_x = x - CELL // 2
    xtest.fake_input(disp, X.MotionNotify, x=corner[0] + x, y=corner[1] + y)
    disp.sync()
    time.sleep(0.2)
    # Read after the pointer came: a window may mark the card under it.
    before = grab_row(root, corner[0] + row_x, corner[1] + y, CELL)
    start = time.perf_counter()
    xtest.fake_input(disp, X.ButtonPress, 1)
    disp.flush()
    try:
        while time.perf_counter() - start < timeout:
            if grab_row(root, corner[0] + row_x, corner[1] + y, CELL) != before:
                return time.perf_counter() - start
        raise RuntimeError(f"{name}: the card did not change after a press")
    finally:
        xtest.fake_input(disp, X.ButtonRelease, 1)
        park_pointer(disp)


def click_control(disp, corner, point):
    """A full click (press and release) on a control."""
    xtest.fake_input(disp, X.MotionNotify, x=corner[0] + point[0], y=corner[1] + point[1])
    disp.sync()
    time.sleep(0.05)
    xtest.fake_input(disp, X.ButtonPress, 1)
    disp.sync()
    time.sleep(0.02)
    xtest.fake_input(disp, X.ButtonRelease, 1)
    park_pointer(disp)


def wait_for_rows(root, corner, rows, done, what, timeout):
    began = time.perf_counter()
    while not done(grab_rows(root, corner, rows)):
        if time.perf_counter() - began > timeout:
            raise RuntimeError(what)
        time.sleep(0.005)


def card_point(card):
    """The middle of a card of the top five rows, which both levels deal."""
    row, column = divmod(card, CELLS)
    return (GRID_CORNER + CELL * column + CELL // 2, GRID_CORNER + CELL * row + CELL // 2)


def play(disp, root, corner, program, timeout):
    """What a player does in a first minute: a new game, the other level, a few turns."""
    rows = program.sampled_rows()
    # The click measure left a card face up: a new game turns it down again.
    click_control(disp, corner, NEW_GAME_BUTTON)
    wait_for_rows(root, corner, rows[:1], lambda now: now == program.reference[:1],
                  f"{program.name}: no new game", timeout)
    # The game starts on HARD; the bottom half of the board empties when EASY takes over.
    click_control(disp, corner, EASY_RADIO)
    time.sleep(0.1)
    click_control(disp, corner, CHANGE_LEVEL_BUTTON)
    wait_for_rows(root, corner, rows[-1:], lambda now: now != program.reference[-1:],
                  f"{program.name}: the level did not change", timeout)
    for card in range(USE_PRESSES):
        press_until_changed(disp, root, corner, card_point(card), program.name, timeout)
        time.sleep(0.05)


def measure_after_use(disp, root, corner, program, pid, timeout):
    play(disp, root, corner, program, timeout)
    last_press = time.perf_counter()
    readings = []
    switches = []
    for seconds in AFTER_USE_READINGS:
        time.sleep(max(0.0, last_press + seconds - time.perf_counter()))
        readings.append(memory_mib(pid))
        switches.append((time.perf_counter(), task_switches(pid)))
    (began, before), (ended, after) = switches[0], switches[-1]
    wakeups, _ = wakeups_between(before, after, ended - began)
    return {"pss_10s": readings[0][0], "pss_30s": readings[1][0],
            "pss_used": max(reading[0] for reading in readings),
            "dirty_used": max(reading[1] for reading in readings),
            "rss_used": max(reading[2] for reading in readings),
            "wakeups_used": wakeups}


def park_pointer(disp):
    """Moves the pointer off every window: a card under it may be drawn highlighted."""
    screen = disp.screen()
    xtest.fake_input(disp, X.MotionNotify, x=screen.width_in_pixels - 1,
                     y=screen.height_in_pixels - 1)
    disp.sync()


def run_once(disp, program, config_dir, work_dir, full, timeout=20.0):
    """Start-up alone, or (full) every measure; None for the warm-up run."""
    root = disp.screen().root
    environment = dict(os.environ, XDG_CONFIG_HOME=config_dir)
    start = time.perf_counter()
    process = subprocess.Popen(program.command, cwd=work_dir, env=environment,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = wait_for_window(disp, process, start, timeout)
        corner = window[1:3]
        rows = program.sampled_rows()
        if program.reference is None:  # the warm-up run: learn what the settled board shows
            time.sleep(2.0)
            program.reference = grab_rows(root, corner, rows)
            return None
        while grab_rows(root, corner, rows) != program.reference:
            if time.perf_counter() - start > timeout:
                raise RuntimeError(f"{program.name}: the board was never complete")
            time.sleep(0.0005)
        result = {"start": time.perf_counter() - start}
        if not full:
            return result
        wakeups, busiest, threads = measure_idle(process.pid)
        pss, dirty, rss = memory_mib(process.pid)
        result.update(wakeups=wakeups, busiest=busiest, threads=threads, pss=pss, dirty=dirty,
                      rss=rss)
        result["click"] = press_until_changed(disp, root, corner, program.click, program.name,
                                              timeout)
        if program.playable:
            result.update(measure_after_use(disp, root, corner, program, process.pid, timeout))
            result["pss_growth"] = result["pss_used"] - result["pss"]
            result["dirty_growth"] = result["dirty_used"] - result["dirty"]
        return result
    finally:
        process.terminate()
        process.wait()
        # Let the server drop the window before the next run looks for one.
        while find_window(disp) is not None:
            time.sleep(0.005)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--program", action="append", required=True,
                        help="name=path[,cells=X:Y:CELL:COLUMNS:ROWS][,click=X:Y][,use]; the first "
                             "one is compared with the others, and the second, when it is the same "
                             "program, gives the noise band; use: it has the game's board controls")
    args = parser.parse_args()
    programs = [Program(spec) for spec in args.program]
    disp = display.Display(os.environ["DISPLAY"])
    park_pointer(disp)

    scratch = tempfile.mkdtemp(prefix="window-measures-")
    began = time.perf_counter()
    try:
        steady_configs = {}
        for program in programs:  # learns the settled board, and leaves a used config folder
            steady_configs[program.name] = tempfile.mkdtemp(dir=scratch)
            run_once(disp, program, steady_configs[program.name], scratch, full=False)
        results = {(p.name, kind): [] for p in programs for kind in ("fresh", "steady")}
        for round_number in range(args.rounds):
            # Whoever runs first in a round runs on a machine that has been quiet the longest:
            # each round starts with another program.
            shift = round_number % len(programs)
            ordered = programs[shift:] + programs[:shift]
            for kind in ("fresh", "steady"):
                for program in ordered:
                    if kind == "fresh":
                        config = tempfile.mkdtemp(dir=scratch)
                    else:
                        config = steady_configs[program.name]
                    results[(program.name, kind)].append(
                        run_once(disp, program, config, scratch, full=kind == "steady"))
                    if kind == "fresh":
                        shutil.rmtree(config)
            minutes = (time.perf_counter() - began) / 60
            print(f"round {round_number + 1} of {args.rounds} done ({minutes:.1f} min)", flush=True)
        report(programs, results)
    finally:
        shutil.rmtree(scratch)


MEASURES = [
    # key, kind, label, scale, unit, in the ratios
    ("start", "fresh", "start to complete board, fresh config", 1000, "ms", True),
    ("start", "steady", "start to complete board, used config", 1000, "ms", True),
    ("wakeups", "steady", "idle wake-ups per second, 1-4 s", 1, "/s", True),
    ("threads", "steady", "threads while idle", 1, "", True),
    ("click", "steady", "press to the card changed on screen", 1000, "ms", True),
    ("pss", "steady", "PSS at ~5 s", 1, "MiB", True),
    ("dirty", "steady", "private dirty at ~5 s", 1, "MiB", True),
    ("rss", "steady", "RSS at ~5 s", 1, "MiB", True),
    ("pss_10s", "steady", "PSS 10 s after use", 1, "MiB", True),
    ("pss_30s", "steady", "PSS 30 s after use", 1, "MiB", True),
    ("pss_used", "steady", "PSS after use, larger of 10/30 s", 1, "MiB", True),
    ("dirty_used", "steady", "private dirty after use, larger", 1, "MiB", True),
    ("rss_used", "steady", "RSS after use, larger", 1, "MiB", True),
    ("pss_growth", "steady", "PSS growth, ~5 s to after use", 1, "MiB", False),
    ("dirty_growth", "steady", "private dirty growth, same", 1, "MiB", False),
    ("wakeups_used", "steady", "wake-ups per second 10-30 s after use", 1, "/s", True),
]


def report(programs, results):
    def median(name, kind, key):
        values = [r[key] for r in results[(name, kind)] if key in r]
        return statistics.median(values) if values else None

    names = [p.name for p in programs]
    rounds = len(results[(names[0], "fresh")])
    label_width = 42
    print(f"\nmedians of {rounds} interleaved rounds (after use: only programs with the game's "
          "controls; n/a for the others)")
    print(f"{'':{label_width}s}" + "".join(f"{name:>14s}" for name in names))
    for key, kind, label, scale, unit, _ in MEASURES:
        cells = []
        for name in names:
            value = median(name, kind, key)
            cells.append(f"{'n/a':>14s}" if value is None else f"{value * scale:11.1f} {unit:2s}")
        print(f"{label:{label_width}s}" + "".join(cells))

    twin = noise_twin(programs)
    others = [name for name in names[1:] if name != twin]
    if twin is None:
        print(f"\nratios {names[0]} / other (no noise band: name the first program twice for one)")
    else:
        print(f"\nratios {names[0]} / other; noise band: how far {names[0]} / {twin}, two runs of "
              "one build, is from 1")
    for key, kind, label, _, _, in_ratios in MEASURES:
        if not in_ratios:
            continue
        base = median(names[0], kind, key)
        ratios = [f"{name} {ratio_text(base, median(name, kind, key))}" for name in others]
        if twin is not None:
            again = median(twin, kind, key)
            band = f"±{abs(base / again - 1) * 100:.1f} %" if base and again else "n/a"
            ratios.append(f"noise band {band}")
        print(f"{label:{label_width}s}" + "   ".join(ratios))

    print("\nbusiest thread while idle 1-4 s (wake-ups per second), per run of the used config")
    for name in names:
        busiest = [f"{thread} {rate:.0f}" for thread, rate in
                   (r["busiest"] for r in results[(name, "steady")])]
        print(f"{name:14s} " + ", ".join(busiest))

    playable = [p.name for p in programs if p.playable]
    if playable:
        print("\nPSS per run of the used config, MiB: at ~5 s -> 10 s / 30 s after use")
        for name in playable:
            runs = [f"{r['pss']:.1f}->{r['pss_10s']:.1f}/{r['pss_30s']:.1f}"
                    for r in results[(name, "steady")]]
            print(f"{name:14s} " + ", ".join(runs))


def ratio_text(value, other):
    return f"{value / other:5.2f}" if value and other else "  n/a"


def noise_twin(programs):
    """The name of the second program when it runs what the first one runs."""
    if len(programs) > 1 and programs[1].command == programs[0].command:
        return programs[1].name
    return None


if __name__ == "__main__":
    main()
