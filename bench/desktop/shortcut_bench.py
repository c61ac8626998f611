"""Benchmarks of the tray program's keyboard shortcuts on a virtual X desktop.

    ./dev bench                       (builds, then runs this after the others)
    python3 bench/desktop/shortcut_bench.py [--bin build/bin] [--runs 10]

- key press to menu shown (the menu shortcut), against the right button's
  press over the icon to menu shown with the program's 100 ms pause taken
  off, in the same run, alternating;
- key press to clipboard owned (the copy shortcut), against the menu road:
  Return on the open entry menu to clipboard owned.

Moments come from X events (bench x_event_clock) on the monotonic clock.
"""

import argparse
import os
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from desktop_rig import VirtualDesktop, wait_for  # noqa: E402
from tray_desktop_bench import PAUSE, EventClock, entries, row, stop, write_store  # noqa: E402

MENU_KEY = "ctrl+alt+v"
COPY_KEY = "ctrl+alt+c"


def start(desktop, bin_folder, count=10):
    sections = entries(desktop, count)
    sections["Highlight"] = {"Number": "0"}
    sections["Options"] = {"Sound": "No Audio Verification", "MenuShortcut": "Ctrl+Alt+V",
                           "CopyShortcut": "Ctrl+Alt+C"}
    write_store(desktop, sections)
    tray = desktop.spawn([str(bin_folder / "mavtray")])
    icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], timeout=300, what="the icon")
    return tray, icon


def close_menu(desktop):
    desktop.key("Escape")
    wait_for(lambda: not desktop.popup_menus(), what="the menu to close")
    time.sleep(0.3)  # a press at the very moment a menu closes is taken by the closing


def time_menu_roads(bin_folder, runs):
    by_key, by_mouse = [], []
    with VirtualDesktop() as desktop:
        tray, icon = start(desktop, bin_folder)
        desktop.move_pointer(*icon.centre)
        clock = EventClock(desktop, bin_folder)
        for _ in range(runs):
            started = time.monotonic()
            desktop.run(["xdotool", "key", "--delay", "0", MENU_KEY])
            by_key.append(clock.next("popup") - started)
            close_menu(desktop)
            started = time.monotonic()
            desktop.run(["xdotool", "click", "3"])
            by_mouse.append(clock.next("popup") - started - PAUSE)
            close_menu(desktop)
        stop(tray)
    return by_key, by_mouse


def time_copy_roads(bin_folder, runs):
    by_key, by_menu = [], []
    with VirtualDesktop() as desktop:
        tray, icon = start(desktop, bin_folder)
        clock = EventClock(desktop, bin_folder)
        for _ in range(runs):
            desktop.set_clipboard("sentinel")
            clock.next("owner")
            started = time.monotonic()
            desktop.run(["xdotool", "key", "--delay", "0", COPY_KEY])
            by_key.append(clock.next("owner") - started)

            desktop.set_clipboard("sentinel")
            clock.next("owner")
            desktop.click(*icon.centre, button=3)
            wait_for(desktop.popup_menus, what="the menu")
            desktop.key("Down")
            started = time.monotonic()
            desktop.run(["xdotool", "key", "--delay", "0", "Return"])
            by_menu.append(clock.next("owner") - started)
            wait_for(lambda: not desktop.popup_menus(), what="the menu to close")
        stop(tray)
    return by_key, by_menu


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=str(Path(__file__).resolve().parents[2] / "build" / "bin"))
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    bin_folder = Path(args.bin)
    os.environ.pop("CLIPMAVEN_EVENT_LOG", None)

    by_key, by_mouse = time_menu_roads(bin_folder, args.runs)
    row("menu shortcut: key press to menu shown", by_key, by_mouse, "<= 1.1")
    row("right press to menu shown (pause taken off; yardstick)", by_mouse)
    by_key, by_menu = time_copy_roads(bin_folder, args.runs)
    row("copy shortcut: key press to clipboard owned", by_key, by_menu)
    row("menu road: Return on the entry to clipboard owned (yardstick)", by_menu)


if __name__ == "__main__":
    main()
