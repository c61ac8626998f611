"""Starts a program on a virtual X display with a notification area, takes a
screenshot once it shows something, and prints the screenshot's path.

Used by `./dev run` on machines without a desktop.
"""

import argparse
import signal
import sys
import time

from desktop_rig import RigError, VirtualDesktop, wait_for


def something_shows(desktop):
    if desktop.tray_icons():
        return "the tray icon"
    for window in desktop.viewable_top_levels():
        if window.name and window.name not in ("panel", "trayer"):
            return f"the window {window.name!r}"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--shot", required=True)
    parser.add_argument("--wait", action="store_true",
                        help="keep the program running until Ctrl-C")
    args = parser.parse_args()

    with VirtualDesktop(isolated=False) as desktop:
        program = desktop.spawn([args.program], stdout=None, stderr=None)
        try:
            shown = wait_for(lambda: something_shows(desktop), timeout=60,
                             what="the program to show itself")
        except RigError as error:
            print(f"The program did not show itself: {error}", file=sys.stderr)
            return 1
        time.sleep(0.3)  # let the first frame paint before the picture is taken
        path = desktop.screenshot(args.shot)
        print(f"mavtray is running on the virtual display {desktop.display}; it shows {shown}.")
        print(f"Screenshot: {path}")
        if args.wait:
            print("Press Ctrl-C to stop it.")
            try:
                program.wait()
            except KeyboardInterrupt:
                program.send_signal(signal.SIGTERM)
    return 0


if __name__ == "__main__":
    sys.exit(main())
