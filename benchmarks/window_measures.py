"""Measures desktop programs side by side under Xvfb: start-up, idle wake-ups, memory, click.

Each run starts one program and measures, in this order:
  start    process start to the complete board on screen: every sampled row of every card cell
           shows what the settled window shows there (not merely the first painted pixel)
  wakeups  context switches a second of all the program's threads over a few idle seconds
           (voluntary and involuntary, from /proc/PID/task/*/status), and the busiest thread
  threads  how many threads the program has while idle
  pss      proportional set size (/proc/PID/smaps_rollup) while idle
  click    a synthetic press (XTest) on a card to the first change of that card's pixels

Runs alternate between the programs, one round at a time and each round led by another program,
so that machine noise hits them alike; only the ratios from one such run are worth comparing. Every run of the "fresh" kind gets a
config folder of its own (a first run), every "steady" run reuses one that a run already used.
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


class Program:
    def __init__(self, spec):
        # name=path[,cells=X:Y:CELL:COLUMNS:ROWS][,click=X:Y]
        name, rest = spec.split("=", 1)
        parts = rest.split(",")
        self.name = name
        self.command = [parts[0]]
        self.grid = (GRID_CORNER, GRID_CORNER, CELL, CELLS, CELLS)
        self.click = (GRID_CORNER + CELL // 2, GRID_CORNER + CELL // 2)
        for option in parts[1:]:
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


def pss_kib(pid):
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    raise RuntimeError("no Pss line")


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
    seconds = time.perf_counter() - began
    per_thread = {}
    for tid, (name, count) in after.items():
        per_thread[f"{name}/{tid}"] = (count - before.get(tid, (name, 0))[1]) / seconds
    total = sum(per_thread.values())
    busiest = max(per_thread.items(), key=lambda item: item[1])
    return total, busiest, len(after)


def measure_click(disp, root, corner, program, timeout):
    x, y = program.click
    row_x = x - CELL // 2
    before = grab_row(root, corner[0] + row_x, corner[1] + y, CELL)
    xtest.fake_input(disp, X.MotionNotify, x=corner[0] + x, y=corner[1] + y)
    disp.sync()
    time.sleep(0.2)
    start = time.perf_counter()
    xtest.fake_input(disp, X.ButtonPress, 1)
    disp.flush()
    try:
        while time.perf_counter() - start < timeout:
            if grab_row(root, corner[0] + row_x, corner[1] + y, CELL) != before:
                return time.perf_counter() - start
        raise RuntimeError(f"{program.name}: the card did not change after a press")
    finally:
        xtest.fake_input(disp, X.ButtonRelease, 1)
        park_pointer(disp)


def park_pointer(disp):
    """Moves the pointer off every window: a card under it may be drawn highlighted."""
    screen = disp.screen()
    xtest.fake_input(disp, X.MotionNotify, x=screen.width_in_pixels - 1,
                     y=screen.height_in_pixels - 1)
    disp.sync()


def run_once(disp, program, config_dir, work_dir, timeout=20.0):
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
        wakeups, busiest, threads = measure_idle(process.pid)
        result.update(wakeups=wakeups, busiest=busiest, threads=threads,
                      pss=pss_kib(process.pid) / 1024.0)
        result["click"] = measure_click(disp, root, corner, program, timeout)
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
                        help="name=path[,cells=X:Y:CELL:COLUMNS:ROWS][,click=X:Y]; the first one is "
                             "compared with the others")
    args = parser.parse_args()
    programs = [Program(spec) for spec in args.program]
    disp = display.Display(os.environ["DISPLAY"])
    park_pointer(disp)

    scratch = tempfile.mkdtemp(prefix="window-measures-")
    try:
        steady_configs = {}
        for program in programs:  # learns the settled board, and leaves a used config folder
            steady_configs[program.name] = tempfile.mkdtemp(dir=scratch)
            run_once(disp, program, steady_configs[program.name], scratch)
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
                    results[(program.name, kind)].append(run_once(disp, program, config, scratch))
                    if kind == "fresh":
                        shutil.rmtree(config)
            print(f"round {round_number + 1} of {args.rounds} done", flush=True)
        report(programs, results)
    finally:
        shutil.rmtree(scratch)


def report(programs, results):
    def median(name, kind, key):
        return statistics.median(r[key] for r in results[(name, kind)])

    measures = [("start", "fresh", "start to complete board, fresh config", 1000, "ms"),
                ("start", "steady", "start to complete board, used config", 1000, "ms"),
                ("wakeups", "steady", "idle wake-ups per second", 1, "/s"),
                ("threads", "steady", "threads while idle", 1, ""),
                ("pss", "steady", "PSS while idle", 1, "MiB"),
                ("click", "steady", "press to the card changed on screen", 1000, "ms")]
    names = [p.name for p in programs]
    rounds = len(results[(names[0], "fresh")])
    print(f"\nmedians of {rounds} interleaved rounds")
    print(f"{'':40s}" + "".join(f"{name:>14s}" for name in names))
    for key, kind, label, scale, unit in measures:
        values = [median(name, kind, key) * scale for name in names]
        print(f"{label:40s}" + "".join(f"{v:11.1f} {unit:2s}" for v in values))
    print(f"\nratios {names[0]} / other")
    for key, kind, label, _, _ in measures:
        base = median(names[0], kind, key)
        ratios = []
        for name in names[1:]:
            other = median(name, kind, key)
            ratios.append(f"{name} {base / other:6.2f}" if other else f"{name}    n/a")
        print(f"{label:40s}  " + "   ".join(ratios))
    print("\nbusiest thread while idle (wake-ups per second), per run of the used config")
    for name in names:
        busiest = [f"{thread} {rate:.0f}" for thread, rate in
                   (r["busiest"] for r in results[(name, "steady")])]
        print(f"{name:14s} " + ", ".join(busiest))


if __name__ == "__main__":
    main()
