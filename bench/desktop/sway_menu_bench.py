"""Press to menu shown: sway + Xwayland + waybar against trayer on Xvfb, in
the same run.

    python3 bench/desktop/sway_menu_bench.py [--bin build/bin] [--runs 10]
        [--pointer build/bin/clipmaven-pointer]

Both open the entry menu of 20 entries with the left button ("Options"/
"Mouse" = 1). The time runs from the press until the X server maps the menu's
window (xev's stream of the root window); on sway it includes what waybar and the
session bus add (the item's Activate) and the window that learns the
pointer's position under Xwayland. With Qt's Wayland platform it runs until
the program asks the compositor for the menu's popup (the get_popup request in
the program's WAYLAND_DEBUG stream), after the full-screen window has learnt
where the pointer is. Run as root, like the tests (sway runs as nobody).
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

from clipmaven_rig import store_text  # noqa: E402
from desktop_rig import VirtualDesktop, wait_for  # noqa: E402
from sway_rig import SwayDesktop  # noqa: E402


def entry_store(desktop, write, count=20):
    sections = {"Count": {"Number": str(count)},
                "Options": {"Mouse": "1", "Sound": "No Audio Verification"}}
    for n in range(1, count + 1):
        path = desktop.home / "texts" / f"entry{n}.txt"
        write(path, f"entry {n}\n")
        sections[f"Text{n}"] = {"Name": f"Entry {n:02d}", "Path": str(path)}
    write(Path(desktop.env["XDG_CONFIG_HOME"]) / "clipmaven" / "settings.ini",
          store_text(sections))


def plain_write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


class MapWatch:
    """Times the mapping of override-redirect top-levels (the menus) as
    they happen, from xev's stream of the root window's substructure."""

    def __init__(self, desktop):
        self.maps = []
        self.process = desktop.spawn(["xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.process.stdout:
            if line.startswith(b"MapNotify"):
                self.pending = True
            elif getattr(self, "pending", False) and b"override YES" in line:
                self.maps.append(time.perf_counter())
                self.pending = False

    def next_map_after(self, started):
        return wait_for(lambda: next((t for t in self.maps if t > started), None),
                        interval=0.002, what="the menu mapped")


def menus(desktop):
    return [menu for menu in desktop.popup_menus()
            if (menu.width, menu.height) != (desktop.width, desktop.height)]


def time_trayer(bin_folder, runs):
    times = []
    with VirtualDesktop() as desktop:
        entry_store(desktop, plain_write)
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        icon = desktop.wait_for_tray_icon()
        desktop.move_pointer(*icon.centre)
        watch = MapWatch(desktop)
        for _ in range(runs):
            started = time.perf_counter()
            desktop.run(["xdotool", "click", "1"])
            times.append(watch.next_map_after(started) - started)
            wait_for(lambda: menus(desktop), what="the menu")
            desktop.key("Escape")
            wait_for(lambda: not menus(desktop), what="the menu to close")
            time.sleep(0.3)  # a press at the very moment a menu closes is taken by the closing
        tray.terminate()
        tray.wait(timeout=10)
    return times


def time_sway(bin_folder, runs):
    times = []
    with SwayDesktop() as desktop:
        entry_store(desktop, desktop.write_file)
        tray = desktop.spawn([str(desktop.program(bin_folder / "mavtray"))])
        x, y = desktop.wait_for_tray_icon()
        watch = MapWatch(desktop)
        for _ in range(runs):
            desktop.pointer_steps("move", x - 1, y, "move", x, y)
            started = time.perf_counter()
            desktop.pointer_steps("click", "left")
            times.append(watch.next_map_after(started) - started)
            wait_for(lambda: menus(desktop), what="the menu")
            desktop.key("Escape")
            wait_for(lambda: not menus(desktop), what="the menu to close")
            time.sleep(0.3)
        tray.terminate()
        tray.wait(timeout=10)
    return times


class PopupWatch:
    """Times a Wayland program's popup requests and their ends as they
    happen, from its WAYLAND_DEBUG stream."""

    def __init__(self, stream):
        self.popups = []
        self.ends = []
        self.reader = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self.reader.start()

    def _read(self, stream):
        for line in stream:
            if b"-> xdg_surface@" in line and b".get_popup(" in line:
                self.popups.append(time.perf_counter())
            elif b"-> xdg_popup@" in line and b".destroy(" in line:
                self.ends.append(time.perf_counter())

    def next_popup_after(self, started):
        return wait_for(lambda: next((t for t in self.popups if t > started), None),
                        interval=0.002, what="the menu's popup")

    def wait_for_end_after(self, started):
        wait_for(lambda: any(t > started for t in self.ends), what="the menu to close")


def time_sway_wayland(bin_folder, runs):
    times = []
    with SwayDesktop() as desktop:
        entry_store(desktop, desktop.write_file)
        desktop.env["QT_QPA_PLATFORM"] = "wayland"
        desktop.env["WAYLAND_DEBUG"] = "client"
        tray = desktop.spawn([str(desktop.program(bin_folder / "mavtray"))],
                             stderr=subprocess.PIPE)
        watch = PopupWatch(tray.stderr)
        x, y = desktop.wait_for_tray_icon()
        for _ in range(runs):
            desktop.pointer_steps("move", x - 1, y, "move", x, y)
            started = time.perf_counter()
            desktop.pointer_steps("click", "left")
            shown = watch.next_popup_after(started)
            times.append(shown - started)
            desktop.key("Escape")
            watch.wait_for_end_after(shown)
            time.sleep(0.3)
        tray.terminate()
        tray.wait(timeout=10)
    return times


def summary(name, values):
    median = statistics.median(values) * 1000
    print(f"{name:<52} median {median:8.1f} ms   (min {min(values) * 1000:.1f}, "
          f"max {max(values) * 1000:.1f}, n={len(values)})")
    return median


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    root = Path(__file__).resolve().parents[2]
    parser.add_argument("--bin", default=str(root / "build" / "bin"))
    parser.add_argument("--pointer", default=str(root / "build" / "bin" / "clipmaven-pointer"))
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    os.environ["CLIPMAVEN_POINTER"] = args.pointer
    os.environ.pop("CLIPMAVEN_EVENT_LOG", None)
    bin_folder = Path(args.bin)
    trayer = summary("press to menu shown, trayer (XEmbed) on Xvfb", time_trayer(bin_folder, args.runs))
    sway = summary("press to menu shown, waybar on sway (Xwayland)", time_sway(bin_folder, args.runs))
    print(f"{'ratio sway / trayer':<52} {sway / trayer:8.2f}")
    wayland = summary("press to menu shown, waybar on sway (Qt's Wayland)",
                      time_sway_wayland(bin_folder, args.runs))
    print(f"{'ratio sway (Wayland) / trayer':<52} {wayland / trayer:8.2f}")


if __name__ == "__main__":
    main()
