"""Benchmarks of the real tray program on a virtual X desktop.

    ./dev bench                       (builds, then runs this)
    python3 bench/desktop/tray_desktop_bench.py [--bin build/bin] [--runs 5]

Each case is printed with its yardstick and the ratio between them:
- start to icon shown: 32,767 entries against 1 entry; a temporary folder
  with 2,000 deletable *.tmp files and 20,000 files that other processes
  hold open against an empty one;
- entries of 1 KB, 1 MB and 38 MB, from choosing one until another X client
  holds all of it, with its stages (menu closed, file read, clipboard owned),
  against xclip serving the same bytes;
- one MULTIPLE request for 40 and 500 STRING targets of a 24 MB entry that
  its client never takes: TARGETS answered meanwhile, and memory grown;
- press to menu shown at 10, 1,000 and 10,000 entries, the program's own
  100 ms pause taken off; at 32,767 entries the first press after start;
- a typed key to the entry menu of 32,767 entries drawn with the selection
  moved (letters that move it across 30,000 entries, and Backspace);
- one store change at 32,767 entries (an option; one entry renamed): the
  program's CPU time from the change until the next menu is shown, and its
  resident memory after ten such changes, against a press with no change;
- the idle program's resident memory against a minimal Qt tray program, at
  20 and at 32,767 entries.

Moments come from X events (bench x_event_clock) on the monotonic clock,
not from polling.
"""

import argparse
import os
import queue
import resource
import shutil
import statistics
import subprocess
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from clipmaven_rig import store_text  # noqa: E402
from desktop_rig import VirtualDesktop, wait_for  # noqa: E402

PAUSE = 0.100  # the tray program's own pause before a popup


def write_store(desktop, sections):
    path = Path(desktop.env["XDG_CONFIG_HOME"]) / "clipmaven" / "settings.ini"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(store_text(sections), encoding="utf-8")


def entries(desktop, count, text_of=lambda n: f"entry {n}\n"):
    folder = desktop.home / "texts"
    folder.mkdir(exist_ok=True)
    sections = {"Count": {"Number": str(count)}}
    for n in range(1, count + 1):
        path = folder / f"entry{n}.txt"
        if n <= 50 or count <= 1000:
            path.write_text(text_of(n), encoding="utf-8")
        sections[f"Text{n}"] = {"Name": f"Entry {n:05d}", "Path": str(path)}
    return sections


class EventClock:
    """The x_event_clock helper: reports popups mapped and drawn, clipboard
    owners, and the keys it pressed. Its lines are read as they come, so that
    a wait for one that never comes ends at its timeout."""

    def __init__(self, desktop, bin_folder, watched_file=None):
        argv = [str(bin_folder / "x_event_clock")] + ([str(watched_file)] if watched_file else [])
        self.process = desktop.spawn(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        if self.lines.get(timeout=30).strip() != "ready":
            raise RuntimeError("x_event_clock did not start")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line)

    def next(self, kind, timeout=120):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                break
            name, at = line.split()
            if name == kind:
                return float(at)
        raise RuntimeError(f"no {kind} event")

    def moments(self, kinds, timeout=120):
        """The first moment of each kind, in whatever order they come."""
        seen = {}
        deadline = time.monotonic() + timeout
        while len(seen) < len(kinds) and time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                break
            name, at = line.split()
            if name in kinds:
                seen.setdefault(name, float(at))
        if len(seen) < len(kinds):
            raise RuntimeError(f"no {set(kinds) - set(seen)} event")
        return seen

    def press_return(self):
        """Presses Return through the clock, which reports the moment."""
        self.process.stdin.write("return\n")
        self.process.stdin.flush()

    def key(self, keycode):
        """Presses a key; the moment it was pressed."""
        self.process.stdin.write(f"key {keycode}\n")
        self.process.stdin.flush()
        return self.next("sent")


def keycodes(desktop):
    """The keycode of each keysym of the display's keymap."""
    codes = {}
    for line in desktop.run(["xmodmap", "-pke"]).stdout.decode().splitlines():
        number, _, keysyms = line.removeprefix("keycode").partition("=")
        for keysym in keysyms.split():
            codes.setdefault(keysym, int(number))
    return codes


def stop(process):
    process.terminate()
    process.wait(timeout=30)


class OpenFileHolders:
    """Other processes holding `count` files of a folder open, as a
    desktop's browsers and editors hold theirs."""

    def __init__(self, folder, count, per_process=5000):
        self.processes = []
        script = ("import os, sys, resource\n"
                  "resource.setrlimit(resource.RLIMIT_NOFILE, (20000, 20000))\n"
                  "fds = [os.open(p, os.O_RDONLY) for p in sys.argv[1:]]\n"
                  "print('held', flush=True)\n"
                  "sys.stdin.read()\n")
        names = []
        for n in range(count):
            path = folder / f"held{n}.dat"
            path.write_bytes(b"")
            names.append(str(path))
        for start in range(0, count, per_process):
            holder = subprocess.Popen([sys.executable, "-c", script, *names[start:start + per_process]],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            if holder.stdout.readline().strip() != "held":
                raise RuntimeError("a holder could not open its files")
            self.processes.append(holder)

    def close(self):
        for holder in self.processes:
            holder.stdin.close()
            holder.wait(timeout=30)


def time_start_to_icon(bin_folder, runs, count=1, temp_files=0, held_files=0):
    times = []
    for _ in range(runs):
        with VirtualDesktop() as desktop:
            write_store(desktop, entries(desktop, count))
            temp = Path(desktop.env["TMPDIR"])
            for n in range(temp_files):
                (temp / f"old{n}.tmp").write_bytes(b"")
            holders = OpenFileHolders(temp, held_files) if held_files else None
            try:
                started = time.perf_counter()
                tray = desktop.spawn([str(bin_folder / "mavtray")])
                # One tree query (about 2 ms) after another: the icon is seen
                # within about that of its docking, at any count.
                wait_for(desktop.tray_icons, interval=0.0005, timeout=300, what="the icon")
                times.append(time.perf_counter() - started)
                stop(tray)
            finally:
                if holders:
                    holders.close()
    return times


def time_press_to_menu(bin_folder, count, runs):
    times = []
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, count))
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], timeout=300, what="the icon")
        desktop.move_pointer(*icon.centre)
        clock = EventClock(desktop, bin_folder)
        for _ in range(runs):
            started = time.monotonic()
            desktop.run(["xdotool", "click", "3"])
            times.append(clock.next("popup") - started - PAUSE)
            desktop.key("Escape")
            wait_for(lambda: not desktop.popup_menus(), what="the menu to close")
            time.sleep(0.3)  # a press at the very moment a menu closes is taken by the closing
        stop(tray)
    return times


def receive_clipboard(desktop):
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-target", "UTF8_STRING"],
                            env=desktop.env, capture_output=True, timeout=120)
    return len(result.stdout)


def copy_text(size):
    line = "The quick brown fox jumps over the lazy dog \u2013 0123456789\n"
    text = line * (size // len(line.encode()) + 1)
    return text.encode()[:size].decode("utf-8", errors="ignore")


def time_copies(bin_folder, runs, size):
    """One entry of `size` bytes copied `runs` times, then xclip serving the
    same file as often. For ours, the moments after Return was pressed on the
    entry: the menu closed, the file read (closed by the reader), the
    clipboard owned, and another client holding the whole text; for xclip,
    after its start: owner and whole text held."""
    text = copy_text(size)
    size = len(text.encode())
    ours = {"closed": [], "read": [], "owner": [], "held": []}
    theirs = {"owner": [], "held": []}
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, 1, lambda n: text))
        source = desktop.home / "texts" / "entry1.txt"
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], what="the icon")
        clock = EventClock(desktop, bin_folder, source)
        for _ in range(runs):
            desktop.set_clipboard("sentinel")
            clock.next("owner")
            desktop.click(*icon.centre, button=3)
            clock.next("popup")
            desktop.key("Down")
            clock.press_return()
            seen = clock.moments(("sent", "closed", "read", "owner"))
            started = seen["sent"]
            for stage in ("closed", "read", "owner"):
                ours[stage].append(seen[stage] - started)
            if receive_clipboard(desktop) != size:
                raise RuntimeError("the clipboard did not hold the whole entry")
            ours["held"].append(time.monotonic() - started)
            time.sleep(0.3)  # a press at the very moment a menu closes is taken by the closing
        stop(tray)
        for _ in range(runs):
            desktop.set_clipboard("sentinel")
            clock.next("owner")
            started = time.monotonic()
            with open(source, "rb") as stdin:
                owner = desktop.spawn(["xclip", "-i", "-selection", "clipboard", "-loops", "1"],
                                      stdin=stdin)
            theirs["owner"].append(clock.next("owner") - started)
            if receive_clipboard(desktop) != size:
                raise RuntimeError("xclip did not serve the whole entry")
            theirs["held"].append(time.monotonic() - started)
            owner.wait(timeout=30)
    return ours, theirs


def many_targets_rows(bin_folder, runs):
    for pairs in (40, 500):
        answered, grown = time_many_targets(bin_folder, runs, pairs)
        row(f"MULTIPLE of {pairs} STRING targets, 24 MB: TARGETS answered", answered, goal="< 50")
        print(f"{'  resident memory grown meanwhile (peak), KiB':<58} "
              f"{statistics.median(grown):9.0f}      (min {min(grown)}, max {max(grown)}; "
              f"the text: {24 * 1000 * 1000 // 1024})", flush=True)


def copy_rows(bin_folder, runs):
    for size, name in ((1000, "1 KB"), (1000 * 1000, "1 MB"), (38 * 1000 * 1000, "38 MB")):
        ours, theirs = time_copies(bin_folder, runs, size)
        row(f"{name} copy: Return to menu closed", ours["closed"])
        row(f"{name} copy: Return to file read", ours["read"])
        row(f"{name} copy: file read to owner", [o - r for o, r in zip(ours["owner"], ours["read"])],
            goal="<= 10")
        row(f"{name} copy: Return to owner", ours["owner"])
        row(f"{name} copy: Return to xclip -o holding it", ours["held"], theirs["held"],
            "< 1.3" if size > 1000 else "<= 1.2")
        row(f"{name}: xclip -i started to owner (yardstick)", theirs["owner"])
        row(f"{name}: xclip -i started to xclip -o holding it (yardstick)", theirs["held"])


def time_many_targets(bin_folder, runs, pairs, megabytes=24):
    """A 24 MB entry on the clipboard; a client asks for it in one MULTIPLE
    of `pairs` STRING targets, takes none, and asks for TARGETS: the time
    until TARGETS is answered, and the peak growth of resident memory."""
    text = copy_text(megabytes * 1000 * 1000)
    answered, grown = [], []
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, 1, lambda n: text))
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], what="the icon")
        clock = EventClock(desktop, bin_folder)
        desktop.click(*icon.centre, button=3)
        clock.next("popup")
        desktop.key("Down", "Return")
        clock.next("owner")
        for _ in range(runs):
            Path(f"/proc/{tray.pid}/clear_refs").write_text("5")
            before = resident_kib(tray.pid)
            requestor = desktop.spawn([str(bin_folder / "multiple_requestor"), str(pairs)],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            lines = dict(requestor.stdout.readline().split(maxsplit=1) for _ in range(2))
            answered.append(float(lines["targets"].split()[1]) / 1000.0)
            grown.append(resident_kib(tray.pid, "VmHWM") - before)
            requestor.stdin.close()
            requestor.wait(timeout=30)
            requestor.stdout.close()
        stop(tray)
    return answered, grown


def time_first_press_to_menu(bin_folder, count, runs):
    """Each run a program just started: its first press."""
    times = []
    for _ in range(runs):
        with VirtualDesktop() as desktop:
            write_store(desktop, entries(desktop, count))
            tray = desktop.spawn([str(bin_folder / "mavtray")])
            icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], timeout=300,
                            what="the icon")
            desktop.move_pointer(*icon.centre)
            clock = EventClock(desktop, bin_folder)
            started = time.monotonic()
            desktop.run(["xdotool", "click", "3"])
            times.append(clock.next("popup") - started - PAUSE)
            stop(tray)
    return times


def time_typed_keys(bin_folder, count, runs):
    """In the open entry menu, "entry " typed, then by turns "3" (from Entry
    00001 to Entry 30000) and Backspace (back): key pressed to menu drawn."""
    times = []
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, count))
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], timeout=300, what="the icon")
        desktop.move_pointer(*icon.centre)
        codes = keycodes(desktop)
        clock = EventClock(desktop, bin_folder)
        desktop.run(["xdotool", "click", "3"])
        clock.next("popup")
        for keysym in ("e", "n", "t", "r", "y", "space"):
            clock.key(codes[keysym])
        time.sleep(0.3)
        for run in range(2 * runs):
            # Well within the pause after which typing starts afresh.
            time.sleep(0.1)
            sent = clock.key(codes["3" if run % 2 == 0 else "BackSpace"])
            times.append(clock.next("drawn", timeout=10) - sent)
        stop(tray)
    return times


def cpu_seconds(pid):
    """The CPU time of all the process's threads, to the nanosecond."""
    return sum(int((task / "schedstat").read_text().split()[0])
               for task in Path(f"/proc/{pid}/task").iterdir()) / 1e9


def store_change_cost(bin_folder, count, change, runs):
    """CPU seconds from a store change until the next menu shows, each run;
    and the resident KiB before and after the runs."""
    costs = []
    with VirtualDesktop() as desktop:
        sections = entries(desktop, count)
        sections["Options"] = {"Sound": "No Audio Verification"}
        write_store(desktop, sections)
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], timeout=300, what="the icon")
        desktop.move_pointer(*icon.centre)
        clock = EventClock(desktop, bin_folder)

        def press_and_close():
            desktop.run(["xdotool", "click", "3"])
            clock.next("popup")
            desktop.key("Escape")
            wait_for(lambda: not desktop.popup_menus(), what="the menu to close")
            time.sleep(0.3)  # idle again

        press_and_close()
        before = resident_kib(tray.pid)
        for run in range(runs):
            change(sections, run)
            write_store(desktop, sections)
            time.sleep(0.3)  # the folder watch's report
            used = cpu_seconds(tray.pid)
            press_and_close()
            costs.append(cpu_seconds(tray.pid) - used)
        after = resident_kib(tray.pid)
        stop(tray)
    return costs, before, after


def toggle_sound(sections, run):
    sections["Options"]["Sound"] = ("Audio Verification" if run % 2 == 0
                                    else "No Audio Verification")


def rename_one_entry(sections, run):
    sections["Text100"]["Name"] = f"Entry 00100 renamed {run}"


def no_change(sections, run):
    del sections, run


def resident_kib(pid, key="VmRSS"):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(f"{key}:"):
            return int(line.split()[1])
    return 0


def idle_memory(bin_folder, count=20):
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, count))
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        wait_for(desktop.tray_icons, what="the icon")
        minimal = desktop.spawn([str(bin_folder / "minimal_tray")])
        wait_for(lambda: len(desktop.tray_icons()) == 2, what="the yardstick's icon")
        time.sleep(1.0)  # both idle
        figures = resident_kib(tray.pid), resident_kib(minimal.pid)
        stop(tray)
        stop(minimal)
    return figures


def median_ms(values):
    return statistics.median(values) * 1000.0


def row(name, values, baseline=None, goal=""):
    text = (f"{name:<58} {median_ms(values):9.1f} ms  (min {min(values) * 1000:.1f}, "
            f"max {max(values) * 1000:.1f}, n={len(values)})")
    if baseline is not None:
        text += f"   ratio {median_ms(values) / median_ms(baseline):6.2f}"
    if goal:
        text += f"   goal {goal}"
    print(text, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default=str(Path(__file__).resolve().parents[2] / "build" / "bin"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", choices=["copies", "targets"], help="run only these cases")
    args = parser.parse_args()
    bin_folder = Path(args.bin)
    os.environ.pop("CLIPMAVEN_EVENT_LOG", None)
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 65536)), hard))
    runs = args.runs
    if args.only == "copies":
        copy_rows(bin_folder, runs)
        return
    if args.only == "targets":
        many_targets_rows(bin_folder, runs)
        return

    one = time_start_to_icon(bin_folder, runs, count=1)
    row("start to icon, 1 entry", one)
    row("start to icon, 32,767 entries", time_start_to_icon(bin_folder, runs, count=32767), one,
        "<= 1.5")
    empty = time_start_to_icon(bin_folder, runs)
    row("start to icon, empty temporary folder", empty)
    row("start to icon, 2,000 *.tmp + 20,000 files held open",
        time_start_to_icon(bin_folder, max(2, runs // 2), temp_files=2000, held_files=20000),
        empty, "< 2")

    copy_rows(bin_folder, runs)
    many_targets_rows(bin_folder, runs)

    for count in (10, 1000, 10000):
        row(f"press to menu shown, {count:,} entries (pause taken off)",
            time_press_to_menu(bin_folder, count, runs))
    row("first press to menu shown, 32,767 entries (pause taken off)",
        time_first_press_to_menu(bin_folder, 32767, max(2, runs // 2)), goal="< 50 ms")
    row("typed key to menu drawn, selection moved, 32,767 entries",
        time_typed_keys(bin_folder, 32767, runs), goal="< 16 ms")

    idle, _, _ = store_change_cost(bin_folder, 32767, no_change, runs)
    row("press to menu, no store change, 32,767 entries: CPU", idle)
    for name, change in (("an option", toggle_sound), ("one entry renamed", rename_one_entry)):
        costs, before, after = store_change_cost(bin_folder, 32767, change, max(runs, 10))
        row(f"store change ({name}) to menu, 32,767 entries: CPU", costs, idle)
        print(f"{f'  resident memory before / after {len(costs)} such changes':<58} {before:9d} KiB"
              f" / {after} KiB   +{after - before} KiB", flush=True)

    for count in (20, 32767):
        tray_kib, minimal_kib = idle_memory(bin_folder, count)
        print(f"{f'resident memory, idle mavtray ({count:,} entries) / minimal Qt tray':<58}"
              f" {tray_kib:9d} KiB / {minimal_kib} KiB   ratio {tray_kib / minimal_kib:6.2f}",
              flush=True)


if __name__ == "__main__":
    main()
