"""Press to menu shown on StatusNotifierItem hosts against trayer (XEmbed),
in one run on the same machine.

    python3 bench/desktop/sni_menu_bench.py [--bin build/bin] [--runs 10]

For each host: the right button (the entry menu; drawn by the host from the
exported menu on xfce4-panel, lxqt-panel and plasmashell, by the program on
trayer) and the left button (the command menu, the program's own popup
everywhere), from the press until a new popup window is viewable. Prints the medians and
the ratio of each host to trayer.
"""

import argparse
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from clipmaven_rig import store_text  # noqa: E402
from desktop_rig import VirtualDesktop, wait_for  # noqa: E402
from sni_rig import LXQT, PLASMA, XFCE, SniDesktop  # noqa: E402

RIGHT, LEFT = 3, 1


def write_store(desktop, count):
    folder = desktop.home / "texts"
    folder.mkdir(exist_ok=True)
    sections = {"Count": {"Number": str(count)}, "Options": {"Sound": "No Audio Verification"}}
    for n in range(1, count + 1):
        path = folder / f"entry{n}.txt"
        path.write_text(f"entry {n}\n", encoding="utf-8")
        sections[f"Text{n}"] = {"Name": f"Entry {n:02d}", "Path": str(path)}
    store = Path(desktop.env["XDG_CONFIG_HOME"]) / "clipmaven" / "settings.ini"
    store.parent.mkdir(parents=True, exist_ok=True)
    store.write_text(store_text(sections), encoding="utf-8")


def press_to_menu(desktop, icon, button, runs):
    times = []
    desktop.move_pointer(*icon.centre)
    for _ in range(runs):
        before = {menu.id for menu in desktop.popup_menus()}
        started = time.perf_counter()
        desktop.run(["xdotool", "click", str(button)])
        wait_for(lambda: desktop.popup_menus(exclude=before), interval=0.002, what="the menu")
        times.append(time.perf_counter() - started)
        desktop.key("Escape")
        wait_for(lambda: not desktop.popup_menus(exclude=before), what="the menu to close")
        time.sleep(0.3)  # a press at the very moment a menu closes is taken by the closing
    return times


def measure(desktop, find_icon, bin_folder, runs):
    write_store(desktop, 20)
    tray = desktop.spawn([str(bin_folder / "mavtray")])
    icon = find_icon()
    result = {button: press_to_menu(desktop, icon, button, runs) for button in (RIGHT, LEFT)}
    tray.terminate()
    tray.wait(timeout=10)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin", type=Path,
                        default=Path(__file__).resolve().parents[2] / "build" / "bin")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()

    results = {}
    with VirtualDesktop() as desktop:
        results["trayer"] = measure(desktop, desktop.wait_for_tray_icon, args.bin, args.runs)
    for host in (XFCE, LXQT, PLASMA):
        with SniDesktop(host) as desktop:
            results[host.name] = measure(desktop, desktop.wait_for_host_icon, args.bin, args.runs)

    base = {button: statistics.median(results["trayer"][button]) for button in (RIGHT, LEFT)}
    print(f"press to menu shown, median of {args.runs} presses (ms)")
    for name, times in results.items():
        cells = []
        for button, label in ((RIGHT, "right"), (LEFT, "left")):
            median = statistics.median(times[button])
            cells.append(f"{label} {median * 1000:6.1f} ({median / base[button]:.2f}x)")
        print(f"  {name:12s} " + "   ".join(cells))


if __name__ == "__main__":
    main()
