"""The Windows programs under Wine on a virtual X display: a throw-away Wine
prefix with a virtual desktop (taskbar and notification area), the programs
installed in a folder whose path has a blank, their windows found as the X
windows Wine makes for them, and the tray icon found by its picture.

Built on the Linux rig's virtual display (Xvfb, xdotool, xclip). Every wait
polls for a condition: a line of the programs' event log, a window, the
icon's picture, the clipboard's text.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

from desktop_rig import RigError, VirtualDesktop, scaled, wait_for  # noqa: E402,F401

SOURCE = Path(__file__).resolve().parents[2]
BIN = Path(os.environ.get("CLIPMAVEN_WIN_BIN", SOURCE / "build-win" / "bin"))
WINE64 = os.environ.get("CLIPMAVEN_WINE64", "/usr/lib/wine/wine64")
WINESERVER = os.environ.get("CLIPMAVEN_WINESERVER",
                            str(Path(WINE64).with_name("wineserver")))
SHOTS = Path(os.environ.get("CLIPMAVEN_SHOTS", BIN.parent / "screenshots"))
ICON_PNG = SOURCE / "desktop" / "qt" / "icons" / "clipmaven-16.png"

# Where the programs go inside the prefix: a path with a blank, as on a real
# installation.
PROGRAM_FOLDER = r"C:\Program Files\Clipmaven"
BOOT_TIMEOUT = 120
# A second press on the same spot within the platform's double-click time
# (500 ms unless the user changed it) is a double click, which the tray
# program ignores: presses on the icon keep further apart than that.
PRESS_SPACING = 0.6

_WINDOW_LINE = re.compile(
    r'^\s*(?P<id>0x[0-9a-f]+) (?P<name>\(has no name\)|".*?"): \((?P<class>[^)]*)\)'
    r"\s+(?P<w>\d+)x(?P<h>\d+)\+-?\d+\+-?\d+\s+\+(?P<x>-?\d+)\+(?P<y>-?\d+)\s*$")


def windows_path(path):
    """A Linux path as the programs see it, through Wine's drive Z:."""
    return "Z:" + str(path).replace("/", "\\")


class WineWindow:
    def __init__(self, wid, name, program, width, height, x, y):
        self.id = wid
        self.name = name
        self.program = program
        self.width = width
        self.height = height
        self.x = x
        self.y = y

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def __repr__(self):
        return (f"WineWindow({self.id}, {self.name!r}, {self.program}, "
                f"{self.width}x{self.height}+{self.x}+{self.y})")


def _geometry(window):
    return window.x, window.y, window.width, window.height


class WineDesktop:
    """Xvfb, a fresh Wine prefix with a 1024 x 768 virtual desktop, and the
    two programs installed in it. Use as a context manager."""

    def __init__(self, width=1024, height=768):
        self.width = width
        self.height = height
        self.display = VirtualDesktop(width, height, tray=False)
        self.icon_pixels = None
        self.last_press = 0.0

    @classmethod
    def started(cls, *size):
        """A started desktop."""
        desktop = cls(*size)
        desktop.start()
        return desktop

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    # ---- life cycle ----
    def start(self):
        """Starts the desktop; what was started is stopped again when a step
        fails."""
        try:
            self._start()
        except BaseException:
            self.stop()
            raise

    def _start(self):
        self.display.start()
        self.prefix = self.display.home / "prefix"
        self.env = dict(self.display.env)
        self.env.update({
            "WINEPREFIX": str(self.prefix),
            "WINEDEBUG": "-all",
            # No installer dialogs for Wine's Mono and Gecko.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=",
        })
        self.event_log = self.display.home / "events.log"
        self.env["CLIPMAVEN_EVENT_LOG"] = windows_path(self.event_log)
        self._boot()
        self._install()
        self.icon_pixels = _opaque_icon_pixels()

    def stop(self):
        """Ends every Wine process of the prefix and the Wine server, then
        the display; may be called more than once."""
        if getattr(self, "prefix", None) is not None:
            for flag in ("-k", "-w"):
                subprocess.run([WINESERVER, flag], env=self.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, timeout=scaled(60))
            self._end_stragglers()
        self.display.stop()

    def _end_stragglers(self):
        """Ends what still runs in the prefix: a program that started while
        the server was being stopped brings up a new server and its system
        processes, which then outlive the run."""
        for _ in range(2):
            left = self.prefix_processes()
            if not left:
                return
            for pid in left:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            wait_for(lambda: not self.prefix_processes(), 30, interval=0.1,
                     what="the Wine processes of the prefix to end")

    def prefix_processes(self):
        """The host's processes that run in this prefix."""
        return _processes_with(f"WINEPREFIX={self.prefix}".encode())

    def _wine(self, *argv, timeout=BOOT_TIMEOUT):
        result = subprocess.run([WINE64, *argv], env=self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                timeout=scaled(timeout))
        if result.returncode != 0:
            raise RigError(f"wine64 {' '.join(argv)} failed ({result.returncode})")

    def _wait_for_server(self):
        """Waits until the Wine server has written everything and ended."""
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=scaled(BOOT_TIMEOUT))

    def _boot(self):
        self._wine("wineboot", "-i")
        self._wait_for_server()
        # Every program runs in the one virtual desktop, with its taskbar.
        desktop = self.display.home / "desktop.reg"
        desktop.write_text(
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"
            '"Desktop"="Default"\r\n\r\n'
            "[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"
            f'"Default"="{self.width}x{self.height}"\r\n', encoding="ascii")
        self._wine("regedit", "/S", windows_path(desktop))
        self._wait_for_server()

    def _install(self):
        folder = self.drive_c_path(PROGRAM_FOLDER)
        folder.mkdir(parents=True, exist_ok=True)
        for name in ("mavtray.exe", "mavconf.exe", "clipmaven-help.html"):
            if (BIN / name).exists():
                shutil.copy2(BIN / name, folder / name)

    # ---- paths ----
    def drive_c_path(self, windows):
        """The Linux path of a path on drive C:."""
        assert windows[:3].upper() == "C:\\"
        return self.prefix / "drive_c" / Path(*windows[3:].split("\\"))

    @property
    def user_folder(self):
        users = [folder for folder in (self.prefix / "drive_c" / "users").iterdir()
                 if folder.name != "Public" and (folder / "AppData").exists()]
        if len(users) != 1:
            raise RigError(f"no single user profile in the prefix: {users}")
        return users[0]

    @property
    def store_path(self):
        return self.user_folder / "AppData" / "Roaming" / "Clipmaven" / "settings.ini"

    # ---- programs ----
    def start_program(self, name):
        """Starts an installed program; the process is the program itself."""
        process = subprocess.Popen([WINE64, f"{PROGRAM_FOLDER}\\{name}"], env=self.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.display.processes.append(process)
        return process

    def start_file(self, windows_file, *arguments):
        """Starts a Windows program by its path in the prefix, without waiting."""
        process = subprocess.Popen([WINE64, windows_file, *arguments], env=self.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.display.processes.append(process)
        return process

    def run_file(self, path, *arguments, timeout=120):
        """Runs a Windows program from the build on the desktop and waits for
        its end: the completed process with its output."""
        return subprocess.run([WINE64, windows_path(path), *arguments], env=self.env,
                              stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=scaled(timeout))

    def events(self):
        if not self.event_log.exists():
            return []
        return self.event_log.read_text(encoding="utf-8").splitlines()

    def wait_for_event(self, line, count=1, timeout=120):
        wait_for(lambda: self.events().count(line) >= count, timeout, interval=0.1,
                 what=f"{line!r} in the event log")

    def answer_with_return(self, program, title, then, timeout=120):
        """Presses Return in the program's message box titled `title` until
        the `then` line is in the event log. The box is logged as it is made,
        and under load a key sent before Wine has mapped and focused it is
        lost: so the key goes to a box that holds still, and again while the
        box stays open and the line has not come."""
        self.wait_for_window(program, title, timeout=timeout)
        pressed = [0]

        def answered():
            if then in self.events():
                return True
            box = next((w for w in self.windows(program) if w.name == title), None)
            if box is not None:
                if pressed[0]:
                    # The keys go elsewhere: a click on the box's text, above
                    # its buttons, gives it the keyboard, as a user would.
                    self.shot("wine-unanswered-box")
                    self.click(box.x + box.width // 2, box.y + box.height // 3)
                self.key("Return")
                pressed[0] += 1
            try:
                self.wait_for_event(then, timeout=5)
            except RigError:
                return False
            return True
        wait_for(answered, timeout, interval=0.1, what=f"{then!r} after Return in {title!r}")

    # ---- windows ----
    def windows(self, program=None):
        """The program's viewable windows; every program's when none is named."""
        tree = self.display.run(["xwininfo", "-root", "-tree"], check=False).stdout.decode(
            errors="replace")
        found = []
        for line in tree.splitlines():
            match = _WINDOW_LINE.match(line)
            if not match or (program is not None and f'"{program}"' not in match["class"]):
                continue
            info = self.display.run(["xwininfo", "-id", match["id"]], check=False).stdout
            if b"IsViewable" not in info:
                continue
            name = match["name"]
            found.append(WineWindow(match["id"], "" if name == "(has no name)" else name[1:-1],
                                    program, int(match["w"]), int(match["h"]),
                                    int(match["x"]), int(match["y"])))
        return found

    def wait_for_window(self, program, name, known=(), timeout=120):
        """A viewable window of the program (any program's: None) with this
        name, not among `known`, once its place and size hold still: Wine's
        X driver can map a window before it has moved it to its place."""
        def found():
            for window in self.windows(program):
                if window.name == name and window.id not in known:
                    return window
            return None
        last = [wait_for(found, timeout, interval=0.1, what=f"a window {name!r} of {program}")]

        def settled():
            window = found()
            if window is None:
                return None
            held = _geometry(window) == _geometry(last[0])
            last[0] = window
            return window if held else None
        return wait_for(settled, 30, interval=0.2, what=f"{last[0]!r} to hold still")

    def is_closed(self, window):
        return all(w.id != window.id for w in self.windows(window.program))

    def wait_until_closed(self, window, timeout=60):
        wait_for(lambda: self.is_closed(window), timeout, interval=0.1,
                 what=f"{window!r} to close")

    def press_until_closed(self, window, key, timeout=120):
        """Presses `key` in a box until it has closed. A box is listed as
        soon as it is made, and under load a key that comes before Wine has
        mapped and focused it is lost: so the key is pressed again for as
        long as the box stays open."""
        def answered():
            if self.is_closed(window):
                return True
            self.key(key)
            return wait_for_quietly(lambda: self.is_closed(window), scaled(3))
        wait_for(answered, timeout, interval=0.1, what=f"{window!r} to close after {key}")

    def popups(self, program):
        """The program's viewable windows without a name: its popup menus."""
        return [window for window in self.windows(program)
                if not window.name and window.width > 20]

    def wait_for_popup(self, program, timeout=60):
        return wait_for(lambda: (self.popups(program) or [None])[0], timeout, interval=0.1,
                        what=f"a popup menu of {program}")

    def wait_until_no_popup(self, program, timeout=60):
        wait_for(lambda: not self.popups(program), timeout, interval=0.1,
                 what=f"the popup menus of {program} to close")

    def window_ids(self, program):
        return {window.id for window in self.windows(program)}

    # ---- the tray icon ----
    def find_tray_icon(self):
        """The centre of the program's icon in the notification area at the
        bottom right, found by its picture; None when it is not there."""
        width, height = 96, 32
        left, top = self.width - width, self.height - height
        screen = self._region(left, top, width, height)
        best = None
        for y in range(height - 16 + 1):
            for x in range(width - 16 + 1):
                misses = 0
                for (ix, iy), colour in self.icon_pixels:
                    pixel = screen[(y + iy) * width + x + ix]
                    if max(abs(a - b) for a, b in zip(pixel, colour)) > 24:
                        misses += 1
                        if misses > len(self.icon_pixels) // 10:
                            break
                if misses <= len(self.icon_pixels) // 10 and (best is None or misses < best[0]):
                    best = (misses, left + x + 8, top + y + 8)
        return None if best is None else (best[1], best[2])

    def wait_for_tray_icon(self, timeout=120):
        return wait_for(self.find_tray_icon, timeout, interval=0.2, what="the tray icon")

    def wait_until_icon_gone(self, timeout=60):
        wait_for(lambda: self.find_tray_icon() is None, timeout, interval=0.2,
                 what="the tray icon to go")

    def _region(self, left, top, width, height):
        data = self.display.run(["import", "-window", "root", "-crop",
                                 f"{width}x{height}+{left}+{top}", "+repage", "-depth", "8",
                                 "ppm:-"]).stdout
        pixels = _ppm_pixels(data)
        if len(pixels) != width * height:
            raise RigError("the screenshot has not the size asked for")
        return pixels

    # ---- input and pictures ----
    def key(self, *keys):
        self.display.key(*keys)

    def type_text(self, text):
        self.display.type_text(text)

    def click(self, x, y, button=1):
        self.display.click(x, y, button)

    def press_icon(self, icon, button):
        """A single press on the tray icon, never taken for a double click."""
        pause = self.last_press + PRESS_SPACING - time.monotonic()
        if pause > 0:
            time.sleep(pause)
        self.display.click(*icon, button)
        self.last_press = time.monotonic()

    def clipboard(self):
        return self.display.clipboard()

    def set_clipboard(self, text):
        self.display.set_clipboard(text)

    def shot(self, name):
        return self.display.screenshot(SHOTS / f"{name}.png")


def _processes_with(variable):
    """The processes whose environment holds this variable, as its bytes."""
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            if variable in (entry / "environ").read_bytes().split(b"\0"):
                found.append(int(entry.name))
        except OSError:
            continue
    return found


def _ppm_pixels(data):
    """The pixels of an 8-bit binary PPM as (red, green, blue) tuples."""
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise RigError("not an 8-bit binary PPM")
    body = data[at:]
    return [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]


def _opaque_icon_pixels():
    """The opaque pixels of the 16 x 16 icon: ((x, y), (red, green, blue))."""
    raw = subprocess.run(["convert", str(ICON_PNG), "-depth", "8", "rgba:-"],
                         capture_output=True, check=True).stdout
    pixels = []
    for index in range(16 * 16):
        red, green, blue, alpha = raw[4 * index:4 * index + 4]
        if alpha == 255:
            pixels.append(((index % 16, index // 16), (red, green, blue)))
    return pixels


class WineTestCase(unittest.TestCase):
    """A suite of cases on one Wine desktop, started for the class and
    stopped after it; each case starts with an empty event log and the
    folder C:\\clip for its entry files."""

    @classmethod
    def setUpClass(cls):
        cls.wine = WineDesktop.started()

    @classmethod
    def tearDownClass(cls):
        cls.wine.stop()

    def setUp(self):
        self.wine.event_log.unlink(missing_ok=True)
        self.texts = self.wine.drive_c_path("C:\\clip\\x").parent
        self.texts.mkdir(parents=True, exist_ok=True)


def wait_for_quietly(condition, timeout):
    """Polls until the condition holds or the time is up, without failing:
    whether it holds."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True
