"""Benchmarks of the real tray program on a virtual X desktop.

    python3 bench/desktop/tray_desktop_bench.py [--bin build/bin] [--runs 5]

Measures start to icon shown (0 and 1,000 entries), press to menu shown,
copying a 50 MB entry until another X client has received the whole text
(against the same text served by xclip), and the idle program's resident
memory against a minimal Qt program showing one tray icon.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e"))

from clipmaven_rig import store_text  # noqa: E402
from desktop_rig import VirtualDesktop, wait_for  # noqa: E402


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
        path.write_text(text_of(n), encoding="utf-8")
        sections[f"Text{n}"] = {"Name": f"Entry {n:05d}", "Path": str(path)}
    return sections


def program_folder_with_stub_setup(desktop, bin_folder):
    """mavtray beside a 'mavconf' that ends at once, so a first run goes straight on."""
    folder = desktop.home / "programs"
    folder.mkdir()
    shutil.copy2(bin_folder / "mavtray", folder / "mavtray")
    stub = folder / "mavconf"
    stub.write_text("#!/bin/sh\nexit 0\n")
    stub.chmod(0o755)
    return folder


def stop(process):
    process.terminate()
    process.wait(timeout=10)


def time_start_to_icon(bin_folder, count, runs):
    times = []
    for _ in range(runs):
        with VirtualDesktop() as desktop:
            folder = program_folder_with_stub_setup(desktop, bin_folder)
            write_store(desktop, entries(desktop, count) if count else {})
            started = time.perf_counter()
            tray = desktop.spawn([str(folder / "mavtray")])
            wait_for(desktop.tray_icons, interval=0.005, what="the icon")
            times.append(time.perf_counter() - started)
            stop(tray)
    return times


def time_press_to_menu(bin_folder, runs):
    times = []
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, 20))
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], what="the icon")
        desktop.move_pointer(*icon.centre)
        for _ in range(runs):
            started = time.perf_counter()
            desktop.run(["xdotool", "click", "3"])
            menu = wait_for(lambda: desktop.popup_menus(), interval=0.005, what="the menu")
            times.append(time.perf_counter() - started)
            desktop.key("Escape")
            wait_for(lambda: not desktop.popup_menus(), what="the menu to close")
            time.sleep(0.3)  # a press at the very moment a menu closes is taken by the closing
            del menu
        stop(tray)
    return times


def read_clipboard_size(desktop):
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-target", "UTF8_STRING"],
                            env=desktop.env, capture_output=True, timeout=120)
    return len(result.stdout)


def time_large_copy(bin_folder, runs, megabytes=50):
    line = "The quick brown fox jumps over the lazy dog – 0123456789\n"
    text = line * (megabytes * 1024 * 1024 // len(line.encode()))
    size = len(text.encode())
    ours, theirs = [], []
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, 1, lambda n: text))
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        icon = wait_for(lambda: (desktop.tray_icons() or [None])[0], what="the icon")
        for _ in range(runs):
            desktop.set_clipboard("sentinel")
            desktop.click(*icon.centre, button=3)
            wait_for(lambda: desktop.popup_menus(), what="the menu")
            started = time.perf_counter()
            desktop.key("Down", "Return")
            wait_for(lambda: read_clipboard_size(desktop) == size, interval=0.01,
                     timeout=120, what="the whole text")
            ours.append(time.perf_counter() - started)
        stop(tray)
        source = desktop.home / "big.txt"
        source.write_text(text, encoding="utf-8")
        for _ in range(runs):
            desktop.set_clipboard("sentinel")
            started = time.perf_counter()
            with open(source, "rb") as stdin:
                owner = desktop.spawn(["xclip", "-i", "-selection", "clipboard", "-loops", "0"],
                                      stdin=stdin)
            wait_for(lambda: read_clipboard_size(desktop) == size, interval=0.01,
                     timeout=120, what="the whole text from xclip")
            theirs.append(time.perf_counter() - started)
            del owner
    return ours, theirs


def resident_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def idle_memory(bin_folder):
    with VirtualDesktop() as desktop:
        write_store(desktop, entries(desktop, 20))
        tray = desktop.spawn([str(bin_folder / "mavtray")])
        wait_for(desktop.tray_icons, what="the icon")
        minimal = desktop.spawn([str(bin_folder / "minimal_tray")])
        wait_for(lambda: len(desktop.tray_icons()) == 2, what="the yardstick's icon")
        time.sleep(1.0)  # both idle
        figures = resident_kib(tray.pid), resident_kib(minimal.pid)
        stop(tray)
        stop(minimal)
    return figures


def summary(name, values, unit="ms", scale=1000.0):
    median = statistics.median(values) * scale
    print(f"{name:<48} median {median:9.1f} {unit}   (min {min(values) * scale:.1f}, "
          f"max {max(values) * scale:.1f}, n={len(values)})")
    return median


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--bin", default=str(Path(__file__).resolve().parents[2] / "build" / "bin"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bin_folder = Path(args.bin)
    os.environ.pop("CLIPMAVEN_EVENT_LOG", None)

    summary("start to icon shown, 0 entries", time_start_to_icon(bin_folder, 0, args.runs))
    summary("start to icon shown, 1,000 entries", time_start_to_icon(bin_folder, 1000, args.runs))
    summary("press to menu shown (includes the 100 ms pause)",
            time_press_to_menu(bin_folder, args.runs))
    ours, theirs = time_large_copy(bin_folder, max(3, args.runs // 2))
    a = summary("50 MB entry chosen until an X client has it all", ours)
    b = summary("the same text served by xclip", theirs)
    print(f"{'ratio':<48} {a / b:9.2f}")
    tray_kib, minimal_kib = idle_memory(bin_folder)
    print(f"{'resident memory, idle mavtray':<48} {tray_kib:9d} KiB")
    print(f"{'resident memory, minimal Qt tray program':<48} {minimal_kib:9d} KiB")
    print(f"{'ratio':<48} {tray_kib / minimal_kib:9.2f}")


if __name__ == "__main__":
    main()
