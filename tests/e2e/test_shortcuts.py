"""The tray program's keyboard shortcuts on a real X desktop: the entry menu
opens at the pointer and takes the keyboard, the copy shortcut copies the
highlighted entry, a combination that another program holds is reported, and
a change made while the tray program runs takes effect."""

import os
import subprocess
import unittest
from pathlib import Path

from clipmaven_rig import MAVCONF, MAVTRAY, DesktopTestCase
from desktop_rig import wait_for

TOOLS = Path(os.environ.get("CLIPMAVEN_TEST_TOOLS", MAVTRAY.parent))
CONTROL_MOD1 = "0c"  # ControlMask | Mod1Mask


class ShortcutsTest(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.texts = {"Address": "12 Harbour Lane\n", "Greeting": "Hello", "Signature": "-- \nA."}
        entries = {}
        for number, (name, text) in enumerate(sorted(self.texts.items()), start=1):
            path = self.text_file(f"{name.lower()}.txt", text)
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        self.store = {"Count": {"Number": "3"}, **entries, "Highlight": {"Number": "1"},
                      "Options": {"Sound": "No Audio Verification",
                                  "MenuShortcut": "Ctrl+Alt+V", "CopyShortcut": "Ctrl+Alt+C"}}
        self.write_store(self.store)

    def start_tray(self):
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        self.desktop.wait_for_tray_icon()
        return tray

    def report_file(self):
        folder = self.desktop.home / ".local" / "state" / "clipmaven"
        return (list(folder.glob("shortcuts-*")) or [None])[0] if folder.exists() else None

    def report(self):
        path = self.report_file()
        return path.read_text() if path is not None else ""

    def wait_for_report(self, line):
        return wait_for(lambda: line in self.report(), what=f"the report line {line!r}")

    def hold_elsewhere(self, keysym, modifiers):
        grabber = self.desktop.spawn([str(TOOLS / "key_grabber"), keysym, modifiers],
                                     stdout=subprocess.PIPE)
        self.addCleanup(self.end_grabber, grabber)
        self.assertEqual(grabber.stdout.readline().strip(), b"grabbed")
        return grabber

    @staticmethod
    def end_grabber(grabber):
        if grabber.poll() is None:
            grabber.kill()
        grabber.wait()
        grabber.stdout.close()

    def open_menu_by_key(self, keys="ctrl+alt+v"):
        before = {menu.id for menu in self.desktop.popup_menus()}
        self.desktop.key(keys)
        return wait_for(lambda: (self.desktop.popup_menus(exclude=before) or [None])[0],
                        what="the entry menu")

    def test_the_menu_shortcut_opens_the_menu_at_the_pointer_and_return_copies(self):
        self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken")
        self.desktop.set_clipboard("sentinel")
        self.desktop.move_pointer(400, 300)
        menu = self.open_menu_by_key()
        self.shot("tray-entry-menu-by-keyboard")
        # Centred horizontally on the pointer, its top at the pointer.
        self.assertLessEqual(abs(menu.centre[0] - 400), 2)
        self.assertLessEqual(abs(menu.y - 300), 2)
        # The bold entry is active at once: Return copies it, Down the next.
        self.desktop.key("Return")
        wait_for(lambda: self.desktop.clipboard() == self.texts["Greeting"],
                 what="the bold entry's text on the clipboard")
        self.open_menu_by_key()
        self.desktop.key("Down", "Return")
        wait_for(lambda: self.desktop.clipboard() == self.texts["Signature"],
                 what="the entry below the bold one on the clipboard")

    def test_the_menu_takes_the_keyboard_and_escape_closes_it(self):
        tray = self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken")
        menu = self.open_menu_by_key()
        self.desktop.key("Escape")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                 what="the menu to close")
        self.assertIsNone(tray.poll())

    def test_the_menu_shortcut_works_with_num_lock_and_caps_lock_on(self):
        self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken")
        self.desktop.key("Num_Lock", "Caps_Lock")
        self.addCleanup(lambda: self.desktop.key("Num_Lock", "Caps_Lock"))
        menu = self.open_menu_by_key()
        self.desktop.key("Escape")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                 what="the menu to close")

    def test_the_copy_shortcut_copies_the_highlighted_entry(self):
        self.start_tray()
        self.wait_for_report("CopyShortcut=Ctrl+Alt+C taken")
        self.desktop.set_clipboard("sentinel")
        self.desktop.key("ctrl+alt+c")
        wait_for(lambda: self.desktop.clipboard() == self.texts["Greeting"],
                 what="the highlighted entry's text on the clipboard")
        self.assertEqual(self.desktop.popup_menus(), [])

    def test_a_combination_another_program_holds_is_reported_and_the_tray_runs_on(self):
        self.hold_elsewhere("76", CONTROL_MOD1)  # v
        tray = self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V used")
        self.wait_for_report("CopyShortcut=Ctrl+Alt+C taken")
        self.assertIsNone(tray.poll())
        self.desktop.set_clipboard("sentinel")
        self.desktop.key("ctrl+alt+c")
        wait_for(lambda: self.desktop.clipboard() == self.texts["Greeting"],
                 what="the other shortcut still copying")

    def test_a_change_in_the_store_while_the_tray_runs_takes_effect(self):
        self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken")
        self.store["Options"]["MenuShortcut"] = "Ctrl+Shift+F9"
        self.write_store(self.store)
        self.wait_for_report("MenuShortcut=Ctrl+Shift+F9 taken")
        menu = self.open_menu_by_key("ctrl+shift+F9")
        self.desktop.key("Escape")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                 what="the menu to close")
        # The old combination is free again: another program may take it.
        self.hold_elsewhere("76", CONTROL_MOD1)

    def open_shortcuts_dialog(self):
        known = self.desktop.window_ids()
        setup = self.start(MAVCONF)
        self.addCleanup(lambda: setup.poll() is None and setup.terminate())
        main = self.desktop.wait_for_new_window("Clipmaven Setup", known)
        self.desktop.wait_for_focus(main)
        self.desktop.key("alt+o", "k")
        dialog = self.desktop.wait_for_new_window("Keyboard Shortcuts", known)
        self.desktop.wait_for_focus(dialog)
        return setup, main, dialog

    def wait_for_stored(self, key, value):
        wait_for(lambda: self.read_store().get("Options", {}).get(key) == value,
                 what=f"{key}={value} in the store")

    def test_a_combination_pressed_in_setup_is_stored_and_taken_by_the_running_tray(self):
        del self.store["Options"]["MenuShortcut"]
        self.write_store(self.store)
        self.start_tray()
        self.wait_for_report("CopyShortcut=Ctrl+Alt+C taken")
        setup, main, dialog = self.open_shortcuts_dialog()
        self.desktop.key("v")  # refused: shown in the dialog, nothing stored
        self.desktop.key("ctrl+alt+b")
        self.wait_for_stored("MenuShortcut", "Ctrl+Alt+B")
        self.wait_for_report("MenuShortcut=Ctrl+Alt+B taken")
        self.shot("config-shortcuts", dialog.id)
        self.desktop.key("Escape")
        self.desktop.wait_until_closed(dialog)
        del setup, main
        menu = self.open_menu_by_key("ctrl+alt+b")
        self.desktop.key("Escape")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                 what="the menu to close")

    def test_setup_clears_a_shortcut_and_the_tray_lets_it_go(self):
        self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken")
        _, _, dialog = self.open_shortcuts_dialog()
        # The box takes every combination; Tab leaves it for "C&lear" beside it.
        self.desktop.key("Tab", "space")
        self.wait_for_stored("MenuShortcut", "")
        wait_for(lambda: "MenuShortcut" not in self.report(), what="the shortcut let go")
        self.hold_elsewhere("76", CONTROL_MOD1)
        del dialog

    def test_setup_shows_a_combination_that_another_program_holds(self):
        self.hold_elsewhere("76", CONTROL_MOD1)
        self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V used")
        _, _, dialog = self.open_shortcuts_dialog()
        self.shot("config-shortcuts-used-elsewhere", dialog.id)

    def test_with_no_shortcut_stored_nothing_is_grabbed_or_reported(self):
        del self.store["Options"]["MenuShortcut"]
        del self.store["Options"]["CopyShortcut"]
        self.write_store(self.store)
        self.start_tray()
        self.hold_elsewhere("76", CONTROL_MOD1)
        self.assertIsNone(self.report_file())


class ShortcutsUnderOpenboxTest(ShortcutsTest):
    window_manager = "openbox"


if __name__ == "__main__":
    unittest.main()
