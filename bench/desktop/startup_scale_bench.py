"""Start-up of the real tray program at scale, on a virtual X desktop.

    python3 bench/desktop/startup_scale_bench.py [--bin build/bin] [--runs 5]

Measures exec to the icon docked in the notification area (Xvfb + trayer)
with 1, 10,000 and 32,767 stored entries (the most the programs allow) and
prints each median beside its ratio to the 1-entry start. The entry menu is
built from one reading of the store, so the goal is under 3 x at 32,767.
"""

import argparse
import os
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from clipmaven_rig import store_text  # noqa: E402
from desktop_rig import VirtualDesktop, wait_for  # noqa: E402

CASES = (1, 10_000, 32_767)


def write_store(desktop, count):
    sections = {"Count": {"Number": str(count)}}
    for n in range(1, count + 1):
        sections[f"Text{n}"] = {"Name": f"Entry number {n:05d}",
                                "Path": str(desktop.home / "texts" / f"entry{n}.txt")}
    sections["Options"] = {"Sound": "No Audio Verification"}
    path = Path(desktop.env["XDG_CONFIG_HOME"]) / "clipmaven" / "settings.ini"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(store_text(sections), encoding="utf-8")


def start_to_icon(program, count, runs):
    times = []
    for _ in range(runs):
        with VirtualDesktop() as desktop:
            write_store(desktop, count)
            started = time.perf_counter()
            tray = desktop.spawn([str(program)])
            wait_for(desktop.tray_icons, timeout=120, interval=0.005, what="the icon")
            times.append(time.perf_counter() - started)
            tray.terminate()
            tray.wait(timeout=10)
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bin", default=str(Path(__file__).resolve().parents[2] / "build" / "bin"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    os.environ.pop("CLIPMAVEN_EVENT_LOG", None)
    program = Path(args.bin) / "mavtray"

    baseline = None
    for count in CASES:
        values = start_to_icon(program, count, args.runs)
        median = statistics.median(values)
        baseline = baseline or median
        print(f"start to icon, {count:>6,} entries: median {median * 1000:8.1f} ms "
              f"(min {min(values) * 1000:.1f}, max {max(values) * 1000:.1f}, n={len(values)})"
              f"   {median / baseline:5.2f} x the 1-entry start")


if __name__ == "__main__":
    main()
