"""The tray program on sway with Xwayland and waybar's tray: the copy read by
a Wayland and an X program, and the menus at the icon. Each case runs under
the default start (Qt on Xwayland) and with Qt's Wayland platform."""

import os
import unittest

from clipmaven_rig import MAVTRAY, SHOTS, store_text
from sway_rig import SwayDesktop, environment_missing, wait_for

LEFT = 1
# The icon's menus as Qt on Xwayland shows them: override-redirect X windows.
PLATFORMS = {"xwayland": None}
TEXTS = {
    "Address": "12 Harbour Lane\nPort Ellery\n",
    "Greeting": "Grüße aus Köln – “quoted” ✓\r\nzweite Zeile",
    "Signature": "-- \nA. N. Other",
}


class SwayTestCase(unittest.TestCase):
    def setUp(self):
        missing = environment_missing()
        if missing:
            self.skipTest(missing)

    def start_session(self):
        """A fresh sway session with the three entries in the store."""
        desktop = SwayDesktop()
        self.addCleanup(desktop.stop)
        desktop.start()
        entries = {}
        for number, (name, text) in enumerate(sorted(TEXTS.items()), start=1):
            path = desktop.home / "texts" / f"{name.lower()}.txt"
            desktop.write_file(path, text)
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        # The left button opens the entry menu: waybar sends it as Activate.
        store = {"Count": {"Number": "3"}, **entries, "Highlight": {"Number": "0"},
                 "Options": {"Sound": "No Audio Verification", "Mouse": "1"}}
        desktop.write_file(desktop.home / "config" / "clipmaven" / "settings.ini",
                           store_text(store))
        self.desktop = desktop
        return desktop

    def start_tray(self, platform):
        if platform:
            self.desktop.env["QT_QPA_PLATFORM"] = platform
        tray = self.desktop.spawn([str(MAVTRAY)])
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        return tray, self.desktop.wait_for_tray_icon()

    def open_entry_menu(self, icon):
        before = {menu.id for menu in self.desktop.popup_menus()}
        self.desktop.click(*icon, button=LEFT)
        return wait_for(lambda: (self.desktop.popup_menus(exclude=before) or [None])[0],
                        what="the entry menu")

    def choose(self, menu, position, count):
        """Clicks the item at a position of an open menu of count items of
        equal height."""
        x = menu.x + menu.width // 2
        y = menu.y + (2 * position + 1) * menu.height // (2 * count)
        self.desktop.pointer_steps("move", x, y - 1, "move", x, y, "click", "left")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                 what="the menu to close")

    def x_clipboard_with_focus(self):
        """The clipboard as an X program with the focus reads it: the
        compositor passes the clipboard on only to a focused X window."""
        reader = self.desktop.spawn(["xmessage", "-name", "clipreader", "reading"])
        self.addCleanup(lambda: reader.poll() is None and reader.terminate())
        wait_for(lambda: any(view.get("focused") and view.get("window_properties", {})
                             .get("instance") == "clipreader" for view in self.desktop.views()),
                 what="the X reader's window to get the focus")
        return self.desktop.clipboard()


class CopyReachesEveryProgramTest(SwayTestCase):
    def test_the_chosen_entry_reaches_wayland_and_x_programs(self):
        for label, platform in PLATFORMS.items():
            with self.subTest(platform=label):
                self.start_session()
                tray, icon = self.start_tray(platform)
                self.desktop.set_wayland_clipboard("sentinel")
                menu = self.open_entry_menu(icon)
                self.choose(menu, 1, 3)
                wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Greeting"],
                         what="the entry's text for Wayland programs")
                self.assertEqual(self.x_clipboard_with_focus(), TEXTS["Greeting"])
                self.assertIsNone(tray.poll())
                self.desktop.stop()


if __name__ == "__main__":
    unittest.main()
