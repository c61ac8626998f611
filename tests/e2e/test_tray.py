"""The tray program on a real X desktop: icon, menus, copy, messages, Exit."""

import shutil
import subprocess
import unittest

from clipmaven_rig import MAVTRAY, DesktopTestCase
from desktop_rig import wait_for

RIGHT = 3
LEFT = 1


class TrayProgramTest(DesktopTestCase):
    def setUp(self):
        super().setUp()
        self.texts = {
            "Address": "12 Harbour Lane\nPort Ellery\n",
            "Greeting": "Grüße aus Köln – “quoted” ✓\r\nzweite Zeile",
            "Signature": "-- \nA. N. Other",
        }
        entries = {}
        for number, (name, text) in enumerate(sorted(self.texts.items()), start=1):
            path = self.text_file(f"{name.lower()}.txt", text)
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        self.store = {"Count": {"Number": "3"}, **entries,
                      "Highlight": {"Number": "0"}, "Options": {"Sound": "No Audio Verification"}}
        self.write_store(self.store)

    def start_tray(self):
        tray = self.start(MAVTRAY)
        icon = self.desktop.wait_for_tray_icon()
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        return tray, icon

    def test_right_press_opens_the_entry_menu_and_copies_the_chosen_entry(self):
        tray, icon = self.start_tray()
        self.desktop.set_clipboard("sentinel")
        menu = self.open_menu(icon, RIGHT)
        self.shot("tray-entry-menu")
        self.choose(menu, 1)
        wait_for(lambda: self.desktop.clipboard() == self.texts["Greeting"],
                 what="the entry's text on the clipboard")
        self.assertIsNone(tray.poll())

    def test_entry_files_saved_as_utf16_reach_the_clipboard_as_their_text(self):
        """Both byte orders, each with its byte order mark, as Windows editors save
        "Unicode" files; the text has a character outside the basic plane."""
        text = "Grüße \U0001F600\r\nzweite Zeile"
        (self.files / "address.txt").write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
        (self.files / "signature.txt").write_bytes(b"\xfe\xff" + text.encode("utf-16-be"))
        _, icon = self.start_tray()
        for position in (0, 2):
            self.desktop.set_clipboard("sentinel")
            menu = self.open_menu(icon, RIGHT)
            self.choose(menu, position)
            wait_for(lambda: self.desktop.clipboard() == text,
                     what=f"the text of entry {position + 1} on the clipboard")

    def test_with_the_left_click_option_the_left_press_copies(self):
        self.store["Options"]["Mouse"] = "1"
        self.write_store(self.store)
        _, icon = self.start_tray()
        menu = self.open_menu(icon, LEFT)
        self.choose(menu, 2)
        wait_for(lambda: self.desktop.clipboard() == self.texts["Signature"],
                 what="the third entry's text on the clipboard")

    def press_again_as_soon_as_the_menu_closes(self, button):
        """Presses at the same place soon after each other count as a double
        click to the toolkit; once the menu has closed in between, the next
        press is a press and opens its menu."""
        _, icon = self.start_tray()
        for _ in range(3):
            menu = self.open_menu(icon, button)
            self.desktop.key("Escape")
            wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                     what="the menu to close")
        menu = self.open_menu(icon, button)
        self.choose(menu, 0)
        wait_for(lambda: self.desktop.clipboard() == self.texts["Address"],
                 what="the first entry's text on the clipboard")

    def test_a_right_press_right_after_the_menu_closed_opens_it_again(self):
        self.press_again_as_soon_as_the_menu_closes(RIGHT)

    def test_with_the_left_click_option_a_quick_left_press_opens_it_again(self):
        self.store["Options"]["Mouse"] = "1"
        self.write_store(self.store)
        self.press_again_as_soon_as_the_menu_closes(LEFT)

    def test_an_entry_whose_file_is_gone_reports_it_and_keeps_the_clipboard(self):
        (self.files / "address.txt").unlink()
        _, icon = self.start_tray()
        self.desktop.set_clipboard("sentinel")
        menu = self.open_menu(icon, RIGHT)
        self.choose(menu, 0)
        box = self.desktop.wait_for_window("Clipmaven")
        self.shot("tray-path-not-found")
        self.assertIn("Path not found!", self.events())
        self.desktop.key("Return")
        self.desktop.wait_until_gone("Clipmaven")
        self.assertEqual(self.desktop.clipboard(), "sentinel")
        del box

    def assert_a_second_instance_is_refused(self):
        """Starts the tray program twice: the second says so and ends, the
        first runs on."""
        first, _ = self.start_tray()
        second = self.start(MAVTRAY)
        self.desktop.wait_for_window("Clipmaven")
        self.assertIn("Clipmaven is already running!", self.events())
        self.desktop.key("Return")
        self.assertEqual(self.wait_for_exit(second), 0)
        self.assertIsNone(first.poll())

    def test_a_second_instance_says_so_and_ends_while_the_first_runs_on(self):
        self.assert_a_second_instance_is_refused()
        self.assertEqual(len(self.desktop.tray_icons()), 1)

    def test_a_second_instance_is_refused_through_the_users_own_linked_folders(self):
        dotfiles = self.desktop.home / "dotfiles"
        (dotfiles / "state").mkdir(parents=True, mode=0o700)
        (self.desktop.home / ".local").symlink_to("dotfiles")
        self.assert_a_second_instance_is_refused()
        self.assertTrue(list((dotfiles / "state" / "clipmaven").glob("mavtray-*.lock")))

    def test_without_a_guard_the_program_says_so_and_runs(self):
        local = self.desktop.home / ".local"
        local.mkdir(mode=0o700, exist_ok=True)
        open_folder = self.desktop.home / "open"
        open_folder.mkdir()
        open_folder.chmod(0o777)
        state = local / "state"
        if state.exists():
            shutil.rmtree(state)
        state.symlink_to(open_folder)
        tray = self.start(MAVTRAY)
        self.desktop.wait_for_window("Clipmaven")
        self.assertIn("Clipmaven cannot tell whether it is already running: its lock file "
                      f"{state}/clipmaven/mavtray-", self.events())
        self.desktop.key("Return")
        self.desktop.wait_for_tray_icon()
        self.assertIsNone(tray.poll())

    def test_a_second_instance_is_refused_whatever_its_runtime_folder(self):
        first, _ = self.start_tray()
        other_runtime = self.desktop.home / "other-runtime"
        other_runtime.mkdir(mode=0o700)
        for runtime in (str(other_runtime), None):
            env = dict(self.desktop.env)
            env.pop("XDG_RUNTIME_DIR")
            if runtime:
                env["XDG_RUNTIME_DIR"] = runtime
            second = subprocess.Popen([str(MAVTRAY)], env=env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
            self.desktop.processes.append(second)
            self.desktop.wait_for_window("Clipmaven")
            self.desktop.key("Return")
            self.assertEqual(self.wait_for_exit(second), 0, runtime)
        self.assertEqual(self.events().count("Clipmaven is already running!"), 2)
        self.assertIsNone(first.poll())
        self.assertEqual(len(self.desktop.tray_icons()), 1)

    def test_exit_answered_yes_removes_the_icon_and_ends_the_program(self):
        tray, icon = self.start_tray()
        menu = self.open_menu(icon, LEFT)
        self.shot("tray-command-menu")
        self.choose(menu, 1)  # "E&xit", below the separator
        self.desktop.wait_for_window("Clipmaven")
        self.assertIn("Exit Clipmaven?", self.events())
        self.desktop.key("Return")
        self.assertEqual(self.wait_for_exit(tray), 0)
        wait_for(lambda: not self.desktop.tray_icons(), what="the icon to go")


if __name__ == "__main__":
    unittest.main()
