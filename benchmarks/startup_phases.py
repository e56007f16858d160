"""Runs the game and the bare Qt window under callgrind up to their first flush, in turns, and
prints the instructions of each phase of start-up: medians over the runs, in millions.

Started by benchmarks/startup-instructions, inside Xvfb."""

import argparse
import glob
import os
import re
import signal
import statistics
import subprocess
import sys
import time

# Inclusive costs that make up the phases, by the start of the function's name in
# callgrind_annotate's listing. A phase missing from a program's run counts 0.
FUNCTIONS = {
    "main": "???:main ",
    "threads": "./nptl/./nptl/pthread_create.c:start_thread ",
    "platform": "???:QApplication::QApplication(int&, char**, int) ",
    "fonts": "???:zenthoria::ui::RegisterEmbeddedFonts() ",
    "font configuration": "???:FcInitLoadConfigAndFonts ",
    "windows": "???:zenthoria::ui::GameWindows::GameWindows(",
    "show": "???:zenthoria::ui::GameWindows::Show() ",
    "bare show": "???:QWidget::show() ",
    "first paint": "???:QCoreApplication::exec() ",
    "jpeg": "???:zenthoria::assets::DecodeJpeg(",
    "bitmap": "???:zenthoria::ui::DecodeRgbBitmap(",
}

LINE = re.compile(r"^\s*([\d,]+) \([^)]*\)\s+(.*)$")


def inclusive_costs(profile):
    listing = subprocess.run(
        ["callgrind_annotate", "--inclusive=yes", "--threshold=100", profile],
        check=True, capture_output=True, text=True).stdout
    costs = {}
    total = None
    for line in listing.splitlines():
        match = LINE.match(line)
        if not match:
            continue
        value = int(match.group(1).replace(",", ""))
        name = match.group(2)
        if "PROGRAM TOTALS" in name:
            total = value
            continue
        for key, prefix in FUNCTIONS.items():
            if key not in costs and name.startswith(prefix):
                costs[key] = value
    if total is None:
        raise RuntimeError(f"{profile}: no total in callgrind's listing")
    costs["total"] = total
    return costs


def profile_once(program, name, work, timeout=120.0):
    """Runs PROGRAM under callgrind until its first flush has been dumped; returns that dump."""
    pattern = os.path.join(work, f"{name}.%p")
    for stale in glob.glob(os.path.join(work, f"{name}.*")):
        os.remove(stale)
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", "--dump-before=QBackingStore::flush*",
         f"--callgrind-out-file={pattern}", program],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first = os.path.join(work, f"{name}.{process.pid}.1")
    deadline = time.monotonic() + timeout
    while not os.path.exists(first):
        if process.poll() is not None or time.monotonic() > deadline:
            process.kill()
            process.wait()
            raise RuntimeError(f"{name}: no frame was flushed")
        time.sleep(0.2)
    time.sleep(1.0)  # lets callgrind finish writing the dump
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    return first


def phases(costs):
    """The phases of one run, from its inclusive costs."""
    get = lambda key: costs.get(key, 0)
    show = get("show") or get("bare show")
    result = {
        "loading and library set-up, before main()": get("total") - get("main") - get("threads"),
        "the application and its display connection": get("platform"),
        "fonts: the system's font configuration": get("font configuration"),
        "fonts: the game's own fonts registered": get("fonts") - get("font configuration"),
        "both windows built from their layouts": get("windows"),
        "the board shown": show,
        "the first paint, up to its flush": get("first paint"),
        "the rest of main()": get("main") - get("platform") - get("fonts") - get("windows")
        - show - get("first paint"),
        "pictures decoded (worker threads)": get("jpeg") + get("bitmap"),
        "other threads (Qt's event reader)": get("threads") - get("jpeg") - get("bitmap"),
    }
    result["total"] = get("total")
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--baseline", help="an older build's game, measured alongside")
    parser.add_argument("--runs", type=int, default=3)
    arguments = parser.parse_args()
    programs = {"bare Qt": arguments.bare, "game": arguments.game}
    if arguments.baseline:
        programs["baseline"] = arguments.baseline

    # A first start writes the config folder; the runs measured find it there.
    profile_once(arguments.game, "first-start", arguments.work)

    names = list(programs)
    runs = {name: [] for name in names}
    for round_number in range(arguments.runs):
        # The order turns from round to round.
        shift = round_number % len(names)
        for name in names[shift:] + names[:shift]:
            profile = profile_once(programs[name], name.replace(" ", "-"), arguments.work)
            runs[name].append(phases(inclusive_costs(profile)))
        print(f"round {round_number + 1}: " + ", ".join(
            f"{name} {runs[name][-1]['total'] / 1e6:.2f} M" for name in names), file=sys.stderr)

    def median(name, phase):
        return statistics.median(run[phase] for run in runs[name]) / 1e6

    print(f"Instructions from process start to the first frame on screen, millions "
          f"(medians of {arguments.runs} runs each)")
    print(f"{'phase':<48}" + "".join(f"{name:>10}" for name in names) + f"{'game-bare':>10}")
    for phase in runs["game"][0]:
        values = [median(name, phase) for name in names]
        print(f"{phase:<48}" + "".join(f"{value:10.2f}" for value in values) +
              f"{values[1] - values[0]:10.2f}")
    print("spread of the totals over the runs: " + ", ".join(
        f"{name} {(max(r['total'] for r in runs[name]) - min(r['total'] for r in runs[name])) / 1e6:.2f} M"
        for name in names))


if __name__ == "__main__":
    main()
