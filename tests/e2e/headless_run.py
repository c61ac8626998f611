"""Starts a program on a virtual X display with a notification area, takes a
screenshot once it shows something, and prints the screenshot's path.

The program and whatever it starts (the Setup program) are stopped before the
display, so that none of them sees its X server go away under it.

Used by `./dev run` on machines without a desktop.
"""

import argparse
import os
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


def group_alive(group):
    try:
        os.killpg(group, 0)
    except ProcessLookupError:
        return False
    return True


def stop_group(program):
    """Asks the program and the processes it started (its session's process
    group) to end, and waits until they have."""
    group = program.pid
    if group_alive(group):
        os.killpg(group, signal.SIGTERM)
    program.wait()
    try:
        wait_for(lambda: not group_alive(group), timeout=10, what="the program's processes to end")
    except RigError:
        os.killpg(group, signal.SIGKILL)


def give_runtime_folder(desktop):
    """Without a login session there is no XDG_RUNTIME_DIR; the program gets a
    private one for the run instead of Qt's warning and fallback."""
    if "XDG_RUNTIME_DIR" not in desktop.env:
        runtime = desktop.home / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        desktop.env["XDG_RUNTIME_DIR"] = str(runtime)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--shot", required=True)
    parser.add_argument("--wait", action="store_true",
                        help="keep the program running until Ctrl-C")
    args = parser.parse_args()
    return apart_from_the_terminal(lambda: run(args))


def apart_from_the_terminal(work):
    """Ctrl-C reaches the terminal's whole foreground process group, and the
    X server ends on it at once. So the desktop runs in a child process with a
    session of its own, and Ctrl-C or SIGTERM here asks that child to end."""
    sys.stdout.flush()
    child = os.fork()
    if child == 0:
        os.setsid()
        signal.signal(signal.SIGTERM, end_once)
        try:
            code = work()
        except SystemExit as ending:
            code = ending.code or 0
        sys.stdout.flush()
        sys.stderr.flush()
        os._exit(code)
    signal.signal(signal.SIGTERM, lambda *_: os.kill(child, signal.SIGTERM))
    while True:
        try:
            _, status = os.waitpid(child, 0)
            return os.waitstatus_to_exitcode(status)
        except KeyboardInterrupt:
            os.kill(child, signal.SIGTERM)


def end_once(*_):
    """Ends the run; a second request while it stops is not let cut that short."""
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    sys.exit(0)


def run(args):
    try:
        with VirtualDesktop(isolated=False) as desktop:
            give_runtime_folder(desktop)
            program = desktop.spawn([args.program], stdout=None, stderr=None,
                                    start_new_session=True)
            try:
                return show(desktop, program, args)
            finally:
                stop_group(program)
    finally:
        print("Stopped mavtray and the virtual display.", flush=True)


def show(desktop, program, args):
    try:
        shown = wait_for(lambda: something_shows(desktop), timeout=60,
                         what="the program to show itself")
    except RigError as error:
        print(f"The program did not show itself: {error}", file=sys.stderr)
        return 1
    time.sleep(0.3)  # let the first frame paint before the picture is taken
    path = desktop.screenshot(args.shot)
    print(f"mavtray is running on the virtual display {desktop.display}; it shows {shown}.")
    print(f"Screenshot: {path}", flush=True)
    if args.wait:
        print("Press Ctrl-C to stop mavtray and the virtual display.", flush=True)
        program.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
