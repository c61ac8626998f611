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
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from desktop_rig import VirtualDesktop, wait_for  # noqa: E402
from tray_desktop_bench import entries, stop, write_store  # noqa: E402

DELETABLE = 2000
HELD_OPEN = 20000
HOLDERS = 2  # the per-process limit of open files may be below 20,000

HOLDER = """
import resource, sys
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
folder, first, count = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
held = [open(f"{folder}/held{n}.txt", "rb") for n in range(first, first + count)]
print("ready", flush=True)
sys.stdin.read()
"""


def summary(name, values, unit="ms", scale=1000.0):
    median = statistics.median(values) * scale
    print(f"{name:<48} median {median:9.1f} {unit}   (min {min(values) * scale:.1f}, "
          f"max {max(values) * scale:.1f}, n={len(values)})", flush=True)
    return median


def hold_open(folder, count):
    """Processes that hold `count` files of a folder open until stopped."""
    for n in range(count):
        (folder / f"held{n}.txt").write_bytes(b"held")
    share = count // HOLDERS
    holders = []
    for k in range(HOLDERS):
        holder = subprocess.Popen([sys.executable, "-c", HOLDER, str(folder), str(k * share),
                                   str(share)], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        if holder.stdout.readline().strip() != b"ready":
            raise RuntimeError("a holder could not open its files")
        holders.append(holder)
    return holders


def add_deletable(folder):
    for n in range(DELETABLE):
        (folder / f"file{n:04d}.tmp").write_bytes(b"temporary")


def time_start(bin_folder, runs, loaded, written_out=False):
    times = []
    for _ in range(runs):
        with VirtualDesktop() as desktop:
            write_store(desktop, entries(desktop, 1))
            temp = Path(desktop.env["TMPDIR"])
            holders = []
            if loaded:
                add_deletable(temp)
                held = desktop.home / "held"
                held.mkdir()
                holders = hold_open(held, HELD_OPEN)
            if written_out:
                os.sync()
            started = time.perf_counter()
            tray = desktop.spawn([str(bin_folder / "mavtray")])
            wait_for(desktop.tray_icons, interval=0.005, what="the icon")
            times.append(time.perf_counter() - started)
            left = len(list(temp.glob("*.tmp")))
            stop(tray)
            for holder in holders:
                holder.stdin.close()
                holder.wait(timeout=30)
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

    empty = summary("start to icon shown, empty temporary folder",
                    time_start(bin_folder, args.runs, loaded=False))
    cached = summary(f"{DELETABLE:,} *.tmp just written, {HELD_OPEN:,} files open",
                     time_start(bin_folder, args.runs, loaded=True))
    print(f"{'ratio to the empty folder (goal: under 2)':<48} {cached / empty:9.2f}")
    written = summary(f"{DELETABLE:,} *.tmp written out, {HELD_OPEN:,} files open",
                      time_start(bin_folder, args.runs, loaded=True, written_out=True))
    print(f"{'ratio to the empty folder':<48} {written / empty:9.2f}")
    deleting = summary(f"find -delete of {DELETABLE:,} written-out *.tmp",
                       time_find_delete(args.runs))
    print(f"{'clean-up beyond the empty start, to find -delete':<48} "
          f"{(written - empty) / deleting:9.2f}")

if __name__ == "__main__":
    main()
