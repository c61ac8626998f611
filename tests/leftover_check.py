"""Runs a command (the whole test run) and fails when a process it started is
still running after it ended: an X server, a session bus, a window manager,
a Wine server, a sound server or a panel that a test did not stop.

The check adopts everything the command leaves: it is a child subreaper, so
a process whose parent ends is handed to it rather than to init. What is
left is what descends from it once the command has ended, plus what carries
this run's mark (CLIPMAVEN_TEST_RUN in its environment) in case it escaped;
processes that ran before the command started are never counted, so other
runs on the same machine do not disturb the check. Survivors get a grace
period to end, then are named, killed, and the check fails.

    python3 leftover_check.py [--grace SECONDS] -- COMMAND [ARGUMENT...]
"""

import argparse
import ctypes
import os
import signal
import subprocess
import sys
import time
import uuid
from pathlib import Path

PR_SET_CHILD_SUBREAPER = 36
MARK = "CLIPMAVEN_TEST_RUN"


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    return libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0


def processes():
    """Every process of the machine as pid: (parent pid, start time, state)."""
    found = {}
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
        except OSError:
            continue
        # The command name, in parentheses, may hold blanks.
        fields = stat[stat.rindex(")") + 2:].split()
        found[int(entry.name)] = (int(fields[1]), int(fields[19]), fields[0])
    return found


def marked(pid, run):
    try:
        environ = Path(f"/proc/{pid}/environ").read_bytes()
    except OSError:
        return False
    return f"{MARK}={run}".encode() in environ.split(b"\0")


def command_line(pid):
    try:
        text = Path(f"/proc/{pid}/cmdline").read_bytes().replace(b"\0", b" ").strip()
    except OSError:
        return "?"
    return text.decode(errors="replace") or "?"


def survivors(before, run):
    """The live processes of this run that did not exist before it."""
    table = processes()
    me = os.getpid()

    def descends_from_me(pid):
        seen = set()
        while pid in table and pid not in seen:
            seen.add(pid)
            parent = table[pid][0]
            if parent == me:
                return True
            pid = parent
        return False

    left = []
    for pid, (_, started, state) in table.items():
        if pid == me or state in ("Z", "X") or (pid, started) in before:
            continue
        if descends_from_me(pid) or marked(pid, run):
            left.append(pid)
    return sorted(left)


def reap():
    """Collects the adopted processes that have ended."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def origin(pid):
    """The Wine prefix that a survivor ran in: Wine's system processes name
    none on their command lines."""
    try:
        environment = Path(f"/proc/{pid}/environ").read_bytes().split(b"\0")
    except OSError:
        return ""
    for variable in environment:
        if variable.startswith(b"WINEPREFIX="):
            return f"  ({variable.decode(errors='replace')})"
    return ""


def run_command(argv, run):
    """Runs the command to its end, reaping what is handed over meanwhile;
    its exit code."""
    child = subprocess.Popen(argv, env={**os.environ, MARK: run})
    while True:
        try:
            pid, status = os.waitpid(-1, 0)
        except InterruptedError:
            continue
        if pid == child.pid:
            child.returncode = os.waitstatus_to_exitcode(status)
            return child.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--grace", type=float, default=15.0,
                        help="seconds that survivors get to end (scaled by "
                             "CLIPMAVEN_TEST_TIME_SCALE)")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    argv = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not argv:
        parser.error("no command given")

    if not become_subreaper():
        print("leftover check: cannot adopt orphans here; looking for marked processes only",
              file=sys.stderr)
    run = uuid.uuid4().hex
    before = {(pid, started) for pid, (_, started, _) in processes().items()}
    # Ctrl-C reaches the command; the check stays to clean up after it.
    signal.signal(signal.SIGINT, lambda *_: None)
    returncode = run_command(argv, run)

    try:
        scale = max(1.0, float(os.environ.get("CLIPMAVEN_TEST_TIME_SCALE", "1")))
    except ValueError:
        scale = 1.0
    deadline = time.monotonic() + args.grace * scale
    left = survivors(before, run)
    while left and time.monotonic() < deadline:
        time.sleep(0.2)
        reap()
        left = survivors(before, run)
    if not left:
        return returncode

    print(f"Processes started by the tests are still running ({len(left)}):", file=sys.stderr)
    for pid in left:
        print(f"  {pid}: {command_line(pid)}{origin(pid)}", file=sys.stderr)
    for pid in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    time.sleep(0.5)
    reap()
    return returncode or 1


if __name__ == "__main__":
    sys.exit(main())
