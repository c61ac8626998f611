"""Activate to popup on GNOME Shell 43 (headless, the AppIndicator extension)
with Qt's Wayland platform: from the shell's Activate call on the program's
item (a double click on the icon) until the program asks the compositor for
the command menu's popup, against the program's own pause before a popup.

    python3 bench/desktop/gnome_popup_bench.py [--bin build/bin] [--runs 5]

The call is seen in the rig's dbus-monitor record, the request in the
program's WAYLAND_DEBUG stream, both as they arrive. Run as root, like the
tests.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

from clipmaven_rig import store_text  # noqa: E402
from gnome_rig import GnomeDesktop, environment_missing, wait_for  # noqa: E402
from sway_menu_bench import PopupWatch  # noqa: E402

PAUSE = 0.100  # the tray program's own pause before a popup
GOAL = PAUSE + 0.050


def box_centre(box):
    return box["x"] + box["width"] // 2, box["y"] + box["height"] // 2


def time_activate_to_popup(bin_folder, runs):
    times = []
    desktop = GnomeDesktop()
    try:
        desktop.start()
        store = Path(desktop.home) / "config" / "clipmaven" / "settings.ini"
        store.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
        entry = Path(desktop.home) / "texts" / "entry.txt"
        entry.parent.mkdir(parents=True, exist_ok=True)
        entry.write_text("entry\n", encoding="utf-8")
        store.write_text(store_text({"Count": {"Number": "1"},
                                     "Text1": {"Name": "Entry", "Path": str(entry)},
                                     "Options": {"Sound": "No Audio Verification",
                                                 "Mouse": "0"}}), encoding="utf-8")
        desktop.env["QT_QPA_PLATFORM"] = "wayland"
        desktop.env["WAYLAND_DEBUG"] = "client"
        tray = desktop.spawn([str(bin_folder / "mavtray")], stderr=subprocess.PIPE)
        watch = PopupWatch(tray.stderr)
        icon = desktop.wait_for_status_icon()
        for _ in range(runs):
            activations = desktop.calls().count("Activate")
            desktop.double_click(*box_centre(icon))
            activated = wait_for(
                lambda: time.perf_counter() if desktop.calls().count("Activate") > activations
                else None, interval=0.001, what="the Activate call")
            shown = watch.next_popup_after(activated - PAUSE)
            times.append(shown - activated)
            desktop.key("Escape")
            watch.wait_for_end_after(shown)
        tray.terminate()
        tray.wait(timeout=10)
    finally:
        desktop.stop()
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=str(Path(__file__).resolve().parents[2] / "build" / "bin"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    missing = environment_missing()
    if missing:
        print(f"Activate to popup on GNOME: skipped ({missing})")
        return
    os.environ.pop("CLIPMAVEN_EVENT_LOG", None)
    times = time_activate_to_popup(Path(args.bin), args.runs)
    print(f"{'Activate to popup, GNOME, Qt Wayland platform':<52} median "
          f"{statistics.median(times) * 1000:8.1f} ms   (min {min(times) * 1000:.1f}, "
          f"max {max(times) * 1000:.1f}, n={len(times)})   goal <= pause + 50 ms = "
          f"{GOAL * 1000:.0f} ms", flush=True)


if __name__ == "__main__":
    main()
