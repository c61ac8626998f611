"""What the end-to-end tests share: where the programs are, the store file,
and starting the programs on a virtual desktop."""

import os
import unittest
from pathlib import Path

from desktop_rig import VirtualDesktop, wait_for

BIN = Path(os.environ.get("CLIPMAVEN_BIN", Path(__file__).resolve().parents[2] / "build" / "bin"))
MAVTRAY = BIN / "mavtray"
MAVCONF = BIN / "mavconf"
SHOTS = Path(os.environ.get("CLIPMAVEN_SHOTS", BIN.parent / "screenshots"))


def escape(value):
    return value.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")


def store_text(sections):
    """The store file for a dict of sections, each a dict of keys."""
    lines = []
    for section, keys in sections.items():
        lines.append(f"[{section}]")
        lines.extend(f"{key}={escape(value)}" for key, value in keys.items())
        lines.append("")
    return "\n".join(lines)


def parse_store(text):
    sections = {}
    current = None
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif current is not None and "=" in line and not line.startswith((";", "#")):
            key, value = line.split("=", 1)
            current.setdefault(key, value.replace("\\n", "\n").replace("\\\\", "\\"))
    return sections


class DesktopTestCase(unittest.TestCase):
    """A fresh virtual desktop and user for every test, with the window
    manager that the class names (none by default)."""

    window_manager = None
    screen_size = (1024, 768)

    def new_desktop(self):
        width, height = self.screen_size
        return VirtualDesktop(width=width, height=height, window_manager=self.window_manager)

    def setUp(self):
        self.desktop = self.new_desktop()
        self.desktop.start()
        self.addCleanup(self.desktop.stop)
        self.files = self.desktop.home / "texts"
        self.files.mkdir()
        # The programs write what they show (message texts) to this log.
        self.event_log = self.desktop.home / "events.log"
        self.desktop.env["CLIPMAVEN_EVENT_LOG"] = str(self.event_log)

    @property
    def store_path(self):
        return Path(self.desktop.env["XDG_CONFIG_HOME"]) / "clipmaven" / "settings.ini"

    def write_store(self, sections):
        self.store_path.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
        self.store_path.write_text(store_text(sections), encoding="utf-8")

    def read_store(self):
        return parse_store(self.store_path.read_text(encoding="utf-8"))

    def text_file(self, name, text):
        path = self.files / name
        path.write_bytes(text.encode("utf-8") if isinstance(text, str) else text)
        return path

    def events(self):
        return self.event_log.read_text(encoding="utf-8") if self.event_log.exists() else ""

    def start(self, program, *extra):
        return self.desktop.spawn([str(program), *extra])

    def wait_for_exit(self, process, timeout=60):
        wait_for(lambda: process.poll() is not None, timeout, what=f"{process.args[0]} to end")
        return process.returncode

    def open_menu(self, icon, button):
        """Presses a button over the icon; returns the popup menu it opened."""
        before = {menu.id for menu in self.desktop.popup_menus()}
        self.desktop.click(*icon.centre, button=button)
        return wait_for(lambda: (self.desktop.popup_menus(exclude=before) or [None])[0],
                        what="a popup menu")

    def choose(self, menu, position):
        """Chooses the item at a position of an open menu by keyboard."""
        self.desktop.key(*(["Down"] * (position + 1)), "Return")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                 what="the menu to close")

    def shot(self, name, window=None, settled=False):
        return self.desktop.screenshot(SHOTS / f"{name}.png", window=window, settled=settled)
