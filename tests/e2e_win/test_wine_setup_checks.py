"""Clipmaven Setup under Wine where Windows differs from Linux: Help ›
Contents with no program for .html files, or with the page gone, and the
entry editor's Save with a file that has the Hidden attribute."""

import subprocess
import unittest

from wine_rig import PROGRAM_FOLDER, WINE64, WineTestCase, scaled, wait_for

HELP_PAGE = PROGRAM_FOLDER + r"\clipmaven-help.html"
NO_VIEWER = ("message 48 Clipmaven Setup: No program is set up to open the help file. "
             "Open it in a web browser: " + HELP_PAGE)
NO_PAGE = f"message 48 Clipmaven Setup: The help file {HELP_PAGE} could not be found."
NO_FILE = "message 64 Clipmaven Setup: The specified path does not exist."


class WineSetupChecksTest(WineTestCase):
    def run_wine(self, *argv, check=True):
        return subprocess.run([WINE64, *argv], env=self.wine.env, capture_output=True,
                              check=check, timeout=scaled(60))

    def open_setup(self):
        setup = self.wine.start_program("mavconf.exe")
        self.addCleanup(lambda: setup.poll() is None and setup.kill())
        main = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup")
        self.addCleanup(self.close_setup, setup, main)
        return main

    def close_setup(self, setup, main):
        self.wine.key("Escape")
        self.wine.wait_until_closed(main)
        wait_for(lambda: setup.poll() is not None, 30, interval=0.1,
                 what="Clipmaven Setup to end")

    def choose_contents(self):
        self.wine.key("alt+h")
        self.wine.key("c")

    def test_contents_without_a_program_for_html_says_where_the_page_is(self):
        # Wine's own association sends .html to its browser bridge. The
        # rig's prefix, made without Wine's HTML engine, has none to delete.
        self.run_wine("reg", "delete", r"HKCR\.html", "/f", check=False)
        self.assertNotEqual(self.run_wine("reg", "query", r"HKCR\.html", check=False).returncode,
                            0, "the prefix still opens .html files")
        self.open_setup()
        self.choose_contents()
        self.wine.wait_for_event(NO_VIEWER)
        self.wine.shot("wine-help-no-viewer")
        self.wine.key("Return")

    def test_contents_without_the_page_says_it_is_missing(self):
        page = self.wine.drive_c_path(HELP_PAGE)
        moved = page.with_name("moved-help.html")
        page.rename(moved)
        self.addCleanup(moved.rename, page)
        self.open_setup()
        self.choose_contents()
        self.wine.wait_for_event(NO_PAGE)
        self.wine.key("Return")

    def test_save_refuses_a_file_with_the_hidden_attribute(self):
        note = self.wine.drive_c_path(r"C:\clip\note.txt")
        note.parent.mkdir(parents=True, exist_ok=True)
        note.write_text("a note", encoding="utf-8")
        self.run_wine("attrib", "+h", r"C:\clip\note.txt")
        main = self.open_setup()
        self.wine.key("Return")  # "&Add", where the pointer rests
        editor = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup", known={main.id})
        self.wine.type_text("Note")
        self.wine.key("Tab", "Tab")
        self.wine.type_text(r"C:\clip\note.txt")
        self.wine.key("Return")
        self.wine.wait_for_event(NO_FILE)
        self.wine.key("Return")

        # The same file without the attribute is taken.
        self.run_wine("attrib", "-h", r"C:\clip\note.txt")
        self.wine.key("Return")
        self.wine.wait_until_closed(editor)
        self.assertIn("Name=Note", self.wine.store_path.read_text(encoding="utf-8"))


if __name__ == "__main__":
    unittest.main()
