"""Idle resident memory of the tray program on a virtual X desktop (trayer),
against the minimal Qt tray program (bench/desktop/minimal_tray.cpp) in the
same session: with 1 entry and with 32,767 entries, min/median/max over the
runs, and which shared libraries the idle program holds.

    python3 bench/desktop/memory_bench.py [--bin build/bin] [--runs 5] [--maps]
"""

import argparse
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

from desktop_rig import VirtualDesktop, wait_for  # noqa: E402
from tray_desktop_bench import entries, resident_kib, stop, write_store  # noqa: E402

SETTLE = 1.0  # seconds for both programs to become idle after the icon shows


def libraries(pid):
    """The shared objects a process has mapped, by file name."""
    names = set()
    for line in Path(f"/proc/{pid}/maps").read_text().splitlines():
        fields = line.split()
        if len(fields) >= 6 and ".so" in fields[5]:
            names.add(Path(fields[5]).name)
    return sorted(names)


def idle_resident(bin_folder, count):
    """The idle tray program's and the yardstick's resident KiB, and the
    tray program's libraries."""
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, count))
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        wait_for(desktop.tray_icons, timeout=300, what="the icon")
        minimal = desktop.spawn([str(bin_folder / "minimal_tray")])
        wait_for(lambda: len(desktop.tray_icons()) == 2, what="the yardstick's icon")
        time.sleep(SETTLE)
        figures = resident_kib(tray.pid), resident_kib(minimal.pid), libraries(tray.pid)
        stop(tray)
        stop(minimal)
    return figures


def spread(values):
    return f"min {min(values) / 1024:.1f}, median {statistics.median(values) / 1024:.1f}, " \
           f"max {max(values) / 1024:.1f} MB"


def report(name, ours, yardstick, goal):
    ratios = [a / b for a, b in zip(ours, yardstick)]
    print(f"{name:<44} {spread(ours)}", flush=True)
    print(f"{'  minimal Qt tray program (yardstick)':<44} {spread(yardstick)}", flush=True)
    print(f"{'  ratio':<44} min {min(ratios):.2f}, median {statistics.median(ratios):.2f}, "
          f"max {max(ratios):.2f}   goal {goal}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=str(Path(__file__).resolve().parents[2] / "build" / "bin"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--maps", action="store_true", help="list the idle program's libraries")
    args = parser.parse_args()
    bin_folder = Path(args.bin)
    for count, goal in ((1, "<= 1.10"), (32767, "<= 1.6")):
        results = [idle_resident(bin_folder, count) for _ in range(args.runs)]
        report(f"idle resident memory, {count:,} {'entry' if count == 1 else 'entries'}",
               [r[0] for r in results],
               [r[1] for r in results], goal)
        if args.maps and count == 1:
            print("  libraries of the idle program: " + " ".join(results[0][2]), flush=True)


if __name__ == "__main__":
    main()
