"""Benchmark of the tray program's temporary-folder clean-up on a virtual X
desktop: start to icon shown with an empty temporary folder, against the
same start with 2,000 deletable "*.tmp" files in it while other programs
hold 20,000 files open; the files just written (still in the page cache),
and written out to the disk (as at a login). The yardstick is the file
system's own cost of deleting the same written-out files with
`find -delete`, which the clean-up pays too.

    python3 bench/desktop/temp_cleanup_bench.py [--bin build/bin] [--runs 5]
"""

import argparse
import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from desktop_rig import VirtualDesktop, wait_for  # noqa: E402
from tray_desktop_bench import (OpenFileHolders, entries, median_ms, row, stop,  # noqa: E402
                                write_store)

DELETABLE = 2000
HELD_OPEN = 20000


def add_deletable(folder):
    for n in range(DELETABLE):
        (folder / f"file{n:04d}.tmp").write_bytes(b"temporary")


def time_start(bin_folder, runs, loaded, written_out=False):
    times = []
    for _ in range(runs):
        with VirtualDesktop() as desktop:
            write_store(desktop, entries(desktop, 1))
            temp = Path(desktop.env["TMPDIR"])
            holders = None
            if loaded:
                add_deletable(temp)
                held = desktop.home / "held"
                held.mkdir()
                holders = OpenFileHolders(held, HELD_OPEN)
            if written_out:
                os.sync()
            started = time.perf_counter()
            tray = desktop.spawn([str(bin_folder / "mavtray")])
            wait_for(desktop.tray_icons, interval=0.005, what="the icon")
            times.append(time.perf_counter() - started)
            left = len(list(temp.glob("*.tmp")))
            stop(tray)
            if holders:
                holders.close()
            if left:
                raise RuntimeError(f"{left} *.tmp files were not deleted")
    return times


def time_find_delete(runs):
    times = []
    for _ in range(runs):
        with VirtualDesktop() as desktop:
            temp = Path(desktop.env["TMPDIR"])
            add_deletable(temp)
            os.sync()
            started = time.perf_counter()
            subprocess.run(["find", str(temp), "-name", "*.tmp", "-delete"], check=True)
            times.append(time.perf_counter() - started)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bin", default=str(Path(__file__).resolve().parents[2] / "build" / "bin"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bin_folder = Path(args.bin)
    os.environ.pop("CLIPMAVEN_EVENT_LOG", None)

    empty = time_start(bin_folder, args.runs, loaded=False)
    row("start to icon shown, empty temporary folder", empty)
    cached = time_start(bin_folder, args.runs, loaded=True)
    row(f"{DELETABLE:,} *.tmp just written, {HELD_OPEN:,} files open", cached, empty,
        goal="< 2")
    written = time_start(bin_folder, args.runs, loaded=True, written_out=True)
    row(f"{DELETABLE:,} *.tmp written out, {HELD_OPEN:,} files open", written, empty)
    deleting = time_find_delete(args.runs)
    row(f"find -delete of {DELETABLE:,} written-out *.tmp", deleting)
    beyond = (median_ms(written) - median_ms(empty)) / median_ms(deleting)
    print(f"{'clean-up beyond the empty start, to find -delete':<58} {beyond:9.2f}")


if __name__ == "__main__":
    main()
