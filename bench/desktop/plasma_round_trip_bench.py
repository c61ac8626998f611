"""Where press to menu goes on plasmashell: from the press until the
program is called (Activate for the left button; AboutToShow of the exported
menu for the right one, whose menu Plasma draws itself), which is Plasma's
own round trip through the session bus, and from that call until the menu's
window is viewable (for the left button the program's own popup, with its
100 ms pause), against trayer's press to menu in the same run.

    python3 bench/desktop/plasma_round_trip_bench.py [--bin build/bin] [--runs 10]

The call is seen in the rig's dbus-monitor record as it arrives (polled
every millisecond).
"""

import argparse
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent))

from desktop_rig import VirtualDesktop, wait_for  # noqa: E402
from sni_menu_bench import LEFT, RIGHT, measure, write_store  # noqa: E402
from sni_rig import PLASMA, SniDesktop  # noqa: E402

CALLS = {LEFT: "Activate", RIGHT: "AboutToShow"}


def split_press_to_menu(desktop, icon, button, runs):
    to_call, to_menu = [], []
    desktop.move_pointer(*icon.centre)
    for _ in range(runs):
        before = {menu.id for menu in desktop.popup_menus()}
        calls = desktop.calls().count(CALLS[button])
        started = time.perf_counter()
        desktop.run(["xdotool", "click", str(button)])
        called = wait_for(lambda: time.perf_counter()
                          if desktop.calls().count(CALLS[button]) > calls else None,
                          interval=0.001, what=f"the {CALLS[button]} call")
        wait_for(lambda: desktop.popup_menus(exclude=before), interval=0.002, what="the menu")
        shown = time.perf_counter()
        to_call.append(called - started)
        to_menu.append(shown - called)
        desktop.key("Escape")
        wait_for(lambda: not desktop.popup_menus(exclude=before), what="the menu to close")
        time.sleep(0.3)  # a press at the very moment a menu closes is taken by the closing
    return to_call, to_menu


def spread(values):
    return (f"median {statistics.median(values) * 1000:6.1f} ms (min {min(values) * 1000:.1f}, "
            f"max {max(values) * 1000:.1f})")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", type=Path,
                        default=Path(__file__).resolve().parents[2] / "build" / "bin")
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    with VirtualDesktop() as desktop:
        trayer = measure(desktop, desktop.wait_for_tray_icon, args.bin, args.runs)
    with SniDesktop(PLASMA) as desktop:
        write_store(desktop, 20)
        tray = desktop.spawn([str(args.bin / "mavtray")])
        icon = desktop.wait_for_host_icon()
        for button, label in ((RIGHT, "right"), (LEFT, "left")):
            to_call, to_menu = split_press_to_menu(desktop, icon, button, args.runs)
            total = [a + b for a, b in zip(to_call, to_menu)]
            base = statistics.median(trayer[button])
            print(f"plasmashell, {label} button: press to menu {spread(total)}, "
                  f"{statistics.median(total) / base:.2f} x trayer's {base * 1000:.1f} ms", flush=True)
            print(f"  press to the {CALLS[button]} call (Plasma's round trip)    {spread(to_call)}",
                  flush=True)
            print(f"  {CALLS[button]} call to menu shown                              "
                  f"{spread(to_menu)}   ratio to trayer {statistics.median(to_menu) / base:.2f}",
                  flush=True)
        tray.terminate()
        tray.wait(timeout=10)


if __name__ == "__main__":
    main()
