"""A copy on sway with Xwayland and waybar, until a Wayland program holds all
of it, against wl-copy fed the same file, in the same session.

    python3 bench/desktop/sway_copy_bench.py [--bin build/bin] [--runs 5]
        [--pointer build/bin/clipmaven-pointer]

The tray program runs as it starts there by default (Qt on Xwayland). Its time
runs from the click that chooses the entry in its open menu (through the
rig's virtual pointer, which is already connected) until
`wl-paste --watch` has read the whole text; the yardstick's from starting
`wl-copy` with the file on its input until the same. Cases: a 38 MB entry and
a 1 KB one. Run as root, like the tests (sway runs as nobody).
"""

import argparse
import os
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

from clipmaven_rig import store_text  # noqa: E402
from sway_rig import SwayDesktop, wait_for  # noqa: E402
from sway_menu_bench import menus  # noqa: E402


def text_of(size):
    line = "The quick brown fox jumps over the lazy dog \u2013 0123456789\n"
    copies = max(1, size // len(line.encode()))
    return line * copies


class PasteWatch:
    """wl-paste --watch: reads the whole clipboard at every change and
    reports its size, timed as each read ends."""

    def __init__(self, desktop):
        self.reads = []
        self.process = desktop.spawn(["wl-paste", "--watch", "wc", "-c"], stdout=subprocess.PIPE)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            self.reads.append((time.perf_counter(), int(line.split()[0])))

    def holding(self, size, after):
        return wait_for(lambda: next((t for t, n in self.reads if t > after and n == size), None),
                        interval=0.001, timeout=60, what=f"wl-paste holding {size} bytes")


def time_copies(bin_folder, size, runs):
    ours, theirs = [], []
    text = text_of(size)
    size = len(text.encode())
    with SwayDesktop() as desktop:
        path = desktop.home / "texts" / "entry.txt"
        desktop.write_file(path, text)
        desktop.write_file(
            Path(desktop.env["XDG_CONFIG_HOME"]) / "clipmaven" / "settings.ini",
            store_text({"Count": {"Number": "1"}, "Text1": {"Name": "Entry", "Path": str(path)},
                        "Options": {"Mouse": "1", "Sound": "No Audio Verification"}}))
        tray = desktop.spawn([str(desktop.program(bin_folder / "mavtray"))])
        x, y = desktop.wait_for_tray_icon()
        watch = PasteWatch(desktop)
        for _ in range(runs):
            desktop.set_wayland_clipboard("sentinel")
            desktop.pointer_steps("move", x - 1, y, "move", x, y, "click", "left")
            menu = wait_for(lambda: (menus(desktop) or [None])[0], what="the menu")
            item_x, item_y = menu.x + min(menu.width // 2, 40), menu.y + menu.height // 2
            desktop.pointer_steps("move", item_x, item_y - 1, "move", item_x, item_y)
            started = time.perf_counter()
            desktop.pointer_steps("click", "left")
            ours.append(watch.holding(size, started) - started)
            wait_for(lambda: not menus(desktop), what="the menu to close")
        tray.terminate()
        tray.wait(timeout=10)
        for _ in range(runs):
            desktop.set_wayland_clipboard("sentinel")
            started = time.perf_counter()
            with open(path, "rb") as stdin:
                desktop.spawn(["wl-copy", "--type", "text/plain;charset=utf-8"], stdin=stdin,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            theirs.append(watch.holding(size, started) - started)
        watch.process.terminate()
    return ours, theirs


def spread(values):
    return (f"median {statistics.median(values) * 1000:8.1f} ms   (min {min(values) * 1000:.1f}, "
            f"max {max(values) * 1000:.1f}, n={len(values)})")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    root = Path(__file__).resolve().parents[2]
    parser.add_argument("--bin", default=str(root / "build" / "bin"))
    parser.add_argument("--pointer", default=str(root / "build" / "bin" / "clipmaven-pointer"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    os.environ["CLIPMAVEN_POINTER"] = args.pointer
    os.environ.pop("CLIPMAVEN_EVENT_LOG", None)
    for label, size in (("38 MB", 38 * 1000 * 1000), ("1 KB", 1000)):
        ours, theirs = time_copies(Path(args.bin), size, args.runs)
        print(f"{label + ' copy on sway (Xwayland), click to wl-paste holding it':<62} "
              f"{spread(ours)}", flush=True)
        print(f"{'  wl-copy fed the same file (yardstick)':<62} {spread(theirs)}", flush=True)
        print(f"{'  ratio of the medians':<62} "
              f"{statistics.median(ours) / statistics.median(theirs):8.2f}   goal <= 1.2",
              flush=True)


if __name__ == "__main__":
    main()
