"""Keyboard shortcuts on sway, which lets no program take keys: sway's own
bindsym lines run the tray program's session-bus commands, which open the
entry menu and copy the highlighted entry, with the program on Xwayland and on Qt's
Wayland platform."""

import unittest

from clipmaven_rig import MAVTRAY, store_text
from sway_rig import SwayDesktop, environment_missing, wait_for
from test_sway import PLATFORMS, TEXTS, SwayTestCase

MENU_COMMAND = ("gdbus call --session --dest org.clipmaven.Clipmaven --object-path "
                "/org/clipmaven/Tray --method org.clipmaven.Tray.OpenEntryMenu")
COPY_COMMAND = ("gdbus call --session --dest org.clipmaven.Clipmaven --object-path "
                "/org/clipmaven/Tray --method org.clipmaven.Tray.CopyHighlighted")
BINDINGS = f"bindsym Ctrl+Alt+v exec {MENU_COMMAND}\nbindsym Ctrl+Alt+c exec {COPY_COMMAND}\n"


class SwayShortcutsTest(SwayTestCase):
    def start_bound_session(self, platform):
        desktop = SwayDesktop(extra_config=BINDINGS)
        self.addCleanup(desktop.stop)
        desktop.start()
        entries = {}
        for number, (name, text) in enumerate(sorted(TEXTS.items()), start=1):
            path = desktop.home / "texts" / f"{name.lower()}.txt"
            desktop.write_file(path, text)
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        store = {"Count": {"Number": "3"}, **entries, "Highlight": {"Number": "2"},
                 "Options": {"Sound": "No Audio Verification"}}
        desktop.write_file(desktop.home / "config" / "clipmaven" / "settings.ini",
                           store_text(store))
        self.desktop = desktop
        self.platform = platform
        if platform:
            desktop.env["QT_QPA_PLATFORM"] = platform
        tray = desktop.spawn([str(desktop.program(MAVTRAY))])
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        desktop.wait_for_tray_icon()
        wait_for(lambda: desktop.name_has_owner("org.clipmaven.Clipmaven"),
                 what="the tray program's name on the session bus")
        return tray

    def press(self, *modifiers_and_key):
        *modifiers, key = modifiers_and_key
        argv = ["wtype", "-k", "Shift_L"]
        for modifier in modifiers:
            argv += ["-M", modifier]
        argv += ["-k", key]
        for modifier in reversed(modifiers):
            argv += ["-m", modifier]
        self.desktop.run(argv)

    def test_the_bound_menu_key_opens_the_menu_and_the_keyboard_chooses(self):
        for label, (platform, _) in PLATFORMS.items():
            with self.subTest(platform=label):
                self.menu_key_opens_the_menu_and_the_keyboard_chooses(platform)

    def menu_key_opens_the_menu_and_the_keyboard_chooses(self, platform):
        self.start_bound_session(platform)
        self.desktop.set_wayland_clipboard("sentinel")
        self.desktop.move_pointer(500, 300)
        self.press("ctrl", "alt", "v")
        menu = wait_for(lambda: next(iter(self.menus()), None), what="the entry menu")
        # At the pointer, as the mouse's menu is: centred on it, its top there.
        self.assertLessEqual(abs(menu.x + menu.width // 2 - 500), 2, menu)
        self.assertLessEqual(abs(menu.y - 300), 2, menu)
        # The bold entry (the third) is active at once; Up moves to the second.
        self.desktop.key("Up", "Return")
        self.wait_until_closed(menu)
        wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Greeting"],
                 what="the chosen entry's text on the clipboard")

    def test_the_bound_copy_key_copies_the_highlighted_entry(self):
        for label, (platform, _) in PLATFORMS.items():
            with self.subTest(platform=label):
                tray = self.start_bound_session(platform)
                self.desktop.set_wayland_clipboard("sentinel")
                self.press("ctrl", "alt", "c")
                wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Signature"],
                         what="the highlighted entry's text on the clipboard")
                self.assertIsNone(tray.poll())

if __name__ == "__main__":
    unittest.main()
