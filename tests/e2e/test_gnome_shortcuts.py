"""Keyboard shortcuts on GNOME Shell 43, which lets no program take keys:
two custom shortcuts of GNOME's own keyboard settings (served by
gnome-settings-daemon's media-keys plugin) run the tray program's
session-bus commands."""

import shutil
import unittest
from pathlib import Path

from clipmaven_rig import MAVTRAY, store_text
from desktop_rig import wait_for
from gnome_rig import GNOME, GnomeDesktop, environment_missing
from test_gnome import TEXTS

MEDIA_KEYS = Path("/usr/libexec/gsd-media-keys")
BINDINGS_PATH = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings"
COMMAND = ("gdbus call --session --dest org.clipmaven.Clipmaven --object-path "
           "/org/clipmaven/Tray --method org.clipmaven.Tray.{}")
CUSTOM_SHORTCUTS = f"""
[org/gnome/settings-daemon/plugins/media-keys]
custom-keybindings=['{BINDINGS_PATH}/custom0/', '{BINDINGS_PATH}/custom1/']

[{BINDINGS_PATH.lstrip('/')}/custom0]
name='Clipmaven entry menu'
command='{COMMAND.format("OpenEntryMenu")}'
binding='<Control><Alt>v'

[{BINDINGS_PATH.lstrip('/')}/custom1]
name='Clipmaven copy'
command='{COMMAND.format("CopyHighlighted")}'
binding='<Control><Alt>c'
"""
KEYSYMS = {"ctrl": 0xFFE3, "alt": 0xFFE9, "v": 0x76, "c": 0x63, "Down": 0xFF54,
           "Return": 0xFF0D}


class BoundGnomeDesktop(GnomeDesktop):
    """The shell with the two custom shortcuts in its settings and the
    settings daemon's plugin that binds them."""

    def _install_settings(self):
        super()._install_settings()
        settings = self.home / "config" / GNOME.config_path
        settings.write_text(settings.read_text(encoding="utf-8") + CUSTOM_SHORTCUTS,
                            encoding="utf-8")

    def start(self):
        super().start()
        self.spawn_group([str(MEDIA_KEYS)])
        return self


class GnomeShortcutsTest(unittest.TestCase):
    def setUp(self):
        missing = environment_missing() or (
            None if MEDIA_KEYS.exists() else "gnome-settings-daemon is not installed")
        if missing:
            self.skipTest(missing)
        self.desktop = BoundGnomeDesktop()
        self.addCleanup(self.desktop.stop)
        self.desktop.start()
        entries = {}
        for number, (name, text) in enumerate(sorted(TEXTS.items()), start=1):
            path = self.desktop.home / "texts" / f"{name.lower()}.txt"
            path.write_text(text, encoding="utf-8")
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        store = self.desktop.home / "config" / "clipmaven" / "settings.ini"
        store.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
        store.write_text(store_text({"Count": {"Number": "3"}, **entries,
                                     "Highlight": {"Number": "1"},
                                     "Options": {"Sound": "No Audio Verification"}}),
                         encoding="utf-8")
        tray = self.desktop.spawn([str(MAVTRAY)])
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        self.desktop.wait_for_status_icon()
        wait_for(lambda: self.desktop.name_has_owner("org.clipmaven.Clipmaven"),
                 what="the tray program's name on the session bus")
        self.tray = tray

    def press(self, *keys):
        for key in keys:
            self.desktop.rig("Key", KEYSYMS[key], "true")
        for key in reversed(keys):
            self.desktop.rig("Key", KEYSYMS[key], "false")

    def copy_with(self, keys, expected):
        """Presses the bound keys until the copy arrives: the settings daemon
        binds them a moment after it has started."""
        def copied():
            if self.desktop.wayland_clipboard() == expected:
                return True
            keys()
            return False
        wait_for(copied, interval=1.0, what="the copy by the bound keys")

    def test_the_bound_copy_key_copies_the_highlighted_entry(self):
        self.copy_with(lambda: self.press("ctrl", "alt", "c"), TEXTS["Greeting"])
        self.assertIsNone(self.tray.poll())

    def test_the_bound_menu_key_opens_the_menu_and_the_keyboard_chooses(self):
        self.copy_with(lambda: self.press("ctrl", "alt", "c"), TEXTS["Greeting"])
        self.press("ctrl", "alt", "v")
        wait_for(lambda: self.desktop.popup_menus(), what="the entry menu")
        # The bold entry (the second) is active at once; Down moves to the third.
        self.press("Down")
        self.press("Return")
        wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Signature"],
                 what="the chosen entry's text on the clipboard")

if __name__ == "__main__":
    unittest.main()
