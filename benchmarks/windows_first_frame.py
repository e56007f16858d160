"""Times process start to the first painted frame of a Windows program under Wine, by watching
the screen.

A program's frame counts as painted when the pixel in the middle of its top-left card cell (50, 50
in the window) shows something other than the empty screen's black. Both programs are placed with
that point inside their window. Runs alternate between the programs so that machine noise hits
both alike.
"""

import argparse
import os
import statistics
import subprocess
import time

from Xlib import X, display, error


def pixel_at(root, x, y):
    image = root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    return image.data[:3]


def find_window(disp):
    """Returns the top-left corner of the mapped top-level window, once there is one."""
    root = disp.screen().root
    for child in root.query_tree().children:
        try:
            if child.get_attributes().map_state != X.IsViewable:
                continue
            geometry = child.get_geometry()
        except error.XError:
            continue  # a window that went away while we looked
        if geometry.width >= 800:
            return geometry.x, geometry.y
    return None


def time_to_first_frame(disp, command, timeout=20.0):
    root = disp.screen().root
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        corner = None
        while time.perf_counter() - start < timeout:
            if corner is None:
                corner = find_window(disp)
            if corner is not None:
                if pixel_at(root, corner[0] + 50, corner[1] + 50) != b"\x00\x00\x00":
                    return time.perf_counter() - start
            time.sleep(0.001)
        raise RuntimeError(f"no frame from {command[-1]} within {timeout} s")
    finally:
        process.terminate()
        process.wait()
        # Let the server drop the window before the next run looks for one.
        while find_window(disp) is not None:
            time.sleep(0.005)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--program", action="append", required=True,
                        help="name=path of a program to start")
    parser.add_argument("--wrapper", default=None,
                        help="a program that runs each one, such as Wine's loader")
    args = parser.parse_args()
    programs = [entry.split("=", 1) for entry in args.program]
    prefix = [args.wrapper] if args.wrapper else []
    disp = display.Display(os.environ["DISPLAY"])

    times = {name: [] for name, _ in programs}
    for name, path in programs:  # one warm-up run each: the first start pays for the disk cache
        time_to_first_frame(disp, prefix + [path])
    for _ in range(args.runs):
        for name, path in programs:
            times[name].append(time_to_first_frame(disp, prefix + [path]))

    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        print(f"{name:8s} median {medians[name] * 1000:7.1f} ms   "
              f"min {min(values) * 1000:7.1f} ms   max {max(values) * 1000:7.1f} ms   "
              f"({len(values)} runs)")
    if len(programs) == 2:
        first, second = programs[0][0], programs[1][0]
        print(f"ratio {first}/{second}: {medians[first] / medians[second]:.2f}")


if __name__ == "__main__":
    main()
