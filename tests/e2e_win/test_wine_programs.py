"""Both Windows programs under Wine: the configuration program adds an entry
at the tray program's first run, the tray icon's entry menu copies the
entry's text to the clipboard, a second instance is refused, and Exit takes
the icon away."""

import unittest

from wine_rig import BIN, PROGRAM_FOLDER, WineTestCase, wait_for

RIGHT = 3
LEFT = 1
# From a popup menu's outer edge to the middle of its first or last item, in
# pixels: the border and half an item of Wine's menus.
MENU_ROW_CENTRE = 11

# Not ASCII, and with a bare line feed: the text must reach an X client
# exactly as the file holds it.
GREETING = "Grüße aus Köln – “quoted” ✓\nzweite Zeile\n"
ADDRESS = "12 Harbour Lane\nPort Ellery\n"

# The desktop layer's own tests that make windows, built beside the programs.
VIEW_TESTS = BIN / "win32_view_tests.exe"
# Sends to every top-level window in turn, as a broadcast does
# (tests/win32/probes).
WINDOW_ANSWERS = BIN / "window_answers.exe"


class WineProgramsTest(WineTestCase):
    def start_tray(self):
        tray = self.wine.start_program("mavtray.exe")
        self.addCleanup(lambda: tray.poll() is None and tray.kill())
        return tray

    def wait_for_exit(self, process, timeout=60):
        wait_for(lambda: process.poll() is not None, timeout, interval=0.1,
                 what=f"{process.args[-1]} to end")
        return process.returncode

    def open_menu(self, icon, button):
        self.wine.wait_until_no_popup("mavtray.exe")
        self.wine.press_icon(icon, button)
        return self.wine.wait_for_popup("mavtray.exe")

    def choose(self, menu, row):
        """Clicks the first (0) or the last (-1) item of an open popup menu.
        The mouse, not the keyboard: under Wine a tray menu stops getting
        keys once another program's window has come and gone."""
        x = menu.x + menu.width // 2
        y = menu.y + MENU_ROW_CENTRE if row == 0 else menu.y + menu.height - MENU_ROW_CENTRE
        self.wine.click(x, y)
        self.wine.wait_until_closed(menu)

    def exit_tray(self, tray, icon, shot=None):
        """E&xit from the command menu (the left button's), answered Yes."""
        menu = self.open_menu(icon, LEFT)
        if shot:
            self.wine.shot(shot)
        self.choose(menu, -1)
        self.wine.wait_for_event("message 36 Clipmaven: Exit Clipmaven?")
        self.wine.answer_with_return("mavtray.exe", "Clipmaven", "notify icon 2: Clipmaven")
        self.assertEqual(self.wait_for_exit(tray), 0)
        self.wine.wait_until_icon_gone()

    def add_entry_in_setup(self, name, path):
        """Drives the configuration program's main window: Add, the entry's
        name and path, Save, then Close."""
        main = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup")
        self.wine.shot("wine-setup-main")
        # The pointer rests on "&Add", the default button.
        self.wine.key("Return")
        editor = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup", known={main.id})
        self.wine.type_text(name)
        self.wine.key("Tab", "Tab")
        self.wine.type_text(path)
        self.wine.shot("wine-entry-editor")
        self.wine.key("Return")
        self.wine.wait_until_closed(editor)
        self.wine.shot("wine-setup-with-entry")
        self.wine.key("Escape")
        self.wine.wait_until_closed(main)

    def test_setup_adds_entries_that_the_tray_menu_copies(self):
        self.wine.store_path.unlink(missing_ok=True)
        (self.texts / "greeting.txt").write_bytes(GREETING.encode("utf-8"))
        tray = self.start_tray()
        # No entries: the tray program runs the configuration program from
        # its own folder and waits for it; the icon comes afterwards.
        self.add_entry_in_setup("Greeting", r"C:\clip\greeting.txt")
        self.wine.wait_for_event("notify icon 0: Clipmaven")
        store = self.wine.store_path.read_text(encoding="utf-8")
        self.assertIn("Name=Greeting", store)
        self.assertIn("Setup=" + PROGRAM_FOLDER.replace("\\", "\\\\") + "\\\\mavconf.exe", store)

        icon = self.wine.wait_for_tray_icon()
        self.wine.set_clipboard("sentinel")
        menu = self.open_menu(icon, RIGHT)
        self.wine.shot("wine-entry-menu")
        self.choose(menu, 0)
        wait_for(lambda: self.wine.clipboard() == GREETING, 60, interval=0.2,
                 what="the entry's text on the clipboard")

        # "&Setup" runs the configuration program from the path it recorded;
        # the entry menu is built anew once it has ended.
        (self.texts / "address.txt").write_bytes(ADDRESS.encode("utf-8"))
        menu = self.open_menu(icon, LEFT)
        self.wine.shot("wine-command-menu")
        self.choose(menu, 0)
        self.add_entry_in_setup("Address", r"C:\clip\address.txt")
        menu = self.open_menu(icon, RIGHT)
        self.choose(menu, 0)
        wait_for(lambda: self.wine.clipboard() == ADDRESS, 60, interval=0.2,
                 what="the new first entry's text on the clipboard")

        self.exit_tray(tray, icon)

    def test_a_second_instance_is_refused_while_the_first_runs_on(self):
        (self.texts / "note.txt").write_text("a note", encoding="utf-8")
        self.wine.store_path.parent.mkdir(parents=True, exist_ok=True)
        self.wine.store_path.write_text(
            "[Count]\nNumber=1\n[Text1]\nName=Note\nPath=C:\\\\clip\\\\note.txt\n",
            encoding="utf-8")
        first = self.start_tray()
        self.wine.wait_for_event("notify icon 0: Clipmaven")
        icon = self.wine.wait_for_tray_icon()

        second = self.start_tray()
        self.wine.wait_for_event("message 4112 Clipmaven: Clipmaven is already running!")
        self.wine.wait_for_window("mavtray.exe", "Clipmaven")
        self.wine.shot("wine-already-running")
        self.wine.key("Return")
        self.assertEqual(self.wait_for_exit(second), 0)
        self.assertIsNone(first.poll())
        self.assertEqual(self.wine.events().count("notify icon 0: Clipmaven"), 1)
        self.assertNotIn("notify icon 2: Clipmaven", self.wine.events())
        self.assertEqual(self.wine.find_tray_icon(), icon)

        self.exit_tray(first, icon)

    def test_entry_files_saved_as_utf16_are_copied_as_their_text(self):
        """The "Unicode" files of Windows editors, in both byte orders. (A bare
        line feed: Wine's bridge to the X clipboard gives CR LF to X clients as
        LF.)"""
        text = "Grüße \U0001F600\nzweite Zeile"
        (self.texts / "le.txt").write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
        (self.texts / "be.txt").write_bytes(b"\xfe\xff" + text.encode("utf-16-be"))
        self.wine.store_path.parent.mkdir(parents=True, exist_ok=True)
        self.wine.store_path.write_text(
            "[Count]\nNumber=2\n[Text1]\nName=Little\nPath=C:\\\\clip\\\\le.txt\n"
            "[Text2]\nName=Big\nPath=C:\\\\clip\\\\be.txt\n", encoding="utf-8")
        tray = self.start_tray()
        self.wine.wait_for_event("notify icon 0: Clipmaven")
        icon = self.wine.wait_for_tray_icon()
        for row in (0, -1):
            self.wine.set_clipboard("sentinel")
            menu = self.open_menu(icon, RIGHT)
            self.choose(menu, row)
            wait_for(lambda: self.wine.clipboard() == text, 60, interval=0.2,
                     what=f"the text of menu row {row} on the clipboard")
        self.exit_tray(tray, icon)

    def write_entries(self, names):
        """Stores entries as a hand edit or a sync tool would: a new file
        renamed over the old one."""
        lines = [f"[Count]\nNumber={len(names)}"]
        for number, name in enumerate(names, start=1):
            (self.texts / f"{name.lower()}.txt").write_text(f"{name}'s text", encoding="utf-8")
            lines.append(f"[Text{number}]\nName={name}\nPath=C:\\\\clip\\\\{name.lower()}.txt")
        self.wine.store_path.parent.mkdir(parents=True, exist_ok=True)
        replacement = self.wine.store_path.with_suffix(".new")
        replacement.write_text("\n".join(lines) + "\n", encoding="utf-8")
        replacement.replace(self.wine.store_path)

    def test_the_entry_menu_follows_a_store_changed_elsewhere(self):
        self.write_entries(["Note"])
        tray = self.start_tray()
        self.wine.wait_for_event("notify icon 0: Clipmaven")
        icon = self.wine.wait_for_tray_icon()

        # Aaron comes first now; the menu's last item must still be Note,
        # copying Note's own text (a menu left as it was would copy Aaron's).
        self.write_entries(["Aaron", "Note"])
        self.wine.set_clipboard("sentinel")
        menu = self.open_menu(icon, RIGHT)
        self.choose(menu, -1)
        wait_for(lambda: self.wine.clipboard() == "Note's text", 60, interval=0.2,
                 what="Note's text on the clipboard")
        self.exit_tray(tray, icon)

    def test_a_second_setup_brings_the_open_one_forward_and_ends(self):
        self.write_entries(["Note"])
        first = self.wine.start_program("mavconf.exe")
        self.addCleanup(lambda: first.poll() is None and first.kill())
        main = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup")
        second = self.wine.start_program("mavconf.exe")
        self.assertEqual(self.wait_for_exit(second), 0)
        setups = [w for w in self.wine.windows("mavconf.exe") if w.name == "Clipmaven Setup"]
        self.assertEqual([w.id for w in setups], [main.id])
        self.assertIsNone(first.poll())
        self.wine.key("Escape")
        self.wine.wait_until_closed(main)
        self.assertEqual(self.wait_for_exit(first), 0)
    def test_the_tray_program_answers_other_programs_while_setup_runs(self):
        self.write_store_with_one_entry()
        tray = self.start_tray()
        self.wine.wait_for_event("notify icon 0: Clipmaven")
        icon = self.wine.wait_for_tray_icon()
        menu = self.open_menu(icon, LEFT)
        self.choose(menu, 0)
        setup = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup")

        answers = self.window_answers()
        self.assertEqual(answers.returncode, 0, answers.stdout)
        self.assertIn("answered mavtray.exe Clipmaven.App", answers.stdout)
        self.assertIn("answered mavtray.exe Clipmaven.Form", answers.stdout)

        # A press on the icon meanwhile is dropped, not answered once Setup
        # has closed.
        self.wine.press_icon(icon, RIGHT)
        self.wine.key("Escape")
        self.wine.wait_until_closed(setup)
        # Once the tray program answers again, it has handled what it got.
        self.assertEqual(self.window_answers().returncode, 0)
        self.assertEqual(self.wine.popups("mavtray.exe"), [])

        self.exit_tray(tray, icon)

    def window_answers(self):
        result = self.wine.run_file(WINDOW_ANSWERS)
        result.stdout = result.stdout.decode(errors="replace")
        return result

    def write_store_with_one_entry(self):
        (self.texts / "note.txt").write_text("a note", encoding="utf-8")
        self.wine.store_path.parent.mkdir(parents=True, exist_ok=True)
        self.wine.store_path.write_text(
            "[Count]\nNumber=1\n[Text1]\nName=Note\nPath=C:\\\\clip\\\\note.txt\n"
            "[Path]\nSetup=" + PROGRAM_FOLDER.replace("\\", "\\\\") + "\\\\mavconf.exe\n",
            encoding="utf-8")

    @unittest.skipUnless(VIEW_TESTS.exists(), "the desktop layer's window tests are not built")
    def test_the_desktop_layers_window_tests_pass_on_this_desktop(self):
        result = self.wine.run_file(VIEW_TESTS, "--gtest_brief=1")
        self.assertEqual(result.returncode, 0,
                         result.stdout.decode(errors="replace") +
                         result.stderr.decode(errors="replace"))


if __name__ == "__main__":
    unittest.main()
