"""The tray program's keyboard shortcuts under Wine: hot keys that open the
entry menu and copy the highlighted entry, and a combination that another
program has registered, reported for Setup while the tray program runs on."""

import unittest

from wine_rig import BIN, WineTestCase, wait_for, windows_path

HOT_KEY_HOLDER = BIN / "hot_key_holder.exe"
MENU_ROW_CENTRE = 11


class WineShortcutsTest(WineTestCase):
    def setUp(self):
        super().setUp()
        self.report_path.unlink(missing_ok=True)
        lines = ["[Count]\nNumber=2", "[Highlight]\nNumber=1",
                 "[Options]\nSound=No Audio Verification\nMenuShortcut=Ctrl+Alt+V\n"
                 "CopyShortcut=Ctrl+Alt+C"]
        for number, name in enumerate(["Address", "Note"], start=1):
            (self.texts / f"{name.lower()}.txt").write_text(f"{name}'s text", encoding="utf-8")
            lines.append(f"[Text{number}]\nName={name}\nPath=C:\\\\clip\\\\{name.lower()}.txt")
        self.wine.store_path.parent.mkdir(parents=True, exist_ok=True)
        self.wine.store_path.write_text("\n".join(lines) + "\n", encoding="utf-8")

    @property
    def report_path(self):
        return self.wine.user_folder / "AppData" / "Local" / "Clipmaven" / "shortcuts"

    def report(self):
        return self.report_path.read_text() if self.report_path.exists() else ""

    def wait_for_report(self, line):
        wait_for(lambda: line in self.report(), 30, interval=0.1, what=f"the report {line!r}")

    def start_tray(self):
        tray = self.wine.start_program("mavtray.exe")
        self.addCleanup(lambda: tray.poll() is None and tray.kill())
        self.wine.wait_for_event("notify icon 0: Clipmaven")
        self.wine.wait_for_tray_icon()
        return tray

    def test_the_hot_keys_open_the_menu_and_copy_the_highlighted_entry(self):
        self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken")
        self.wait_for_report("CopyShortcut=Ctrl+Alt+C taken")
        self.wine.set_clipboard("sentinel")
        self.wine.key("ctrl+alt+c")
        wait_for(lambda: self.wine.clipboard() == "Note's text", 30, interval=0.2,
                 what="the highlighted entry's text on the clipboard")
        self.wine.key("ctrl+alt+v")
        menu = self.wine.wait_for_popup("mavtray.exe")
        self.wine.click(menu.x + menu.width // 2, menu.y + MENU_ROW_CENTRE)
        self.wine.wait_until_closed(menu)
        wait_for(lambda: self.wine.clipboard() == "Address's text", 30, interval=0.2,
                 what="the chosen entry's text on the clipboard")

    def test_the_menu_opened_by_its_hot_key_starts_at_the_bold_entry(self):
        self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken")
        self.wine.set_clipboard("sentinel")
        self.wine.key("ctrl+alt+v")
        menu = self.wine.wait_for_popup("mavtray.exe")
        self.wine.key("Return")
        self.wine.wait_until_closed(menu)
        wait_for(lambda: self.wine.clipboard() == "Note's text", 30, interval=0.2,
                 what="the bold entry's text on the clipboard")

    def test_setup_takes_a_pressed_combination_and_clears_it(self):
        setup = self.wine.start_program("mavconf.exe")
        self.addCleanup(lambda: setup.poll() is None and setup.kill())
        main = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup")
        self.wine.key("alt+o", "k")
        dialog = self.wine.wait_for_window("mavconf.exe", "Keyboard Shortcuts", known={main.id})
        self.wine.key("ctrl+alt+b")
        wait_for(lambda: "MenuShortcut=Ctrl+Alt+B" in self.wine.store_path.read_text(), 30,
                 interval=0.1, what="the pressed combination in the store")
        self.wine.shot("wine-shortcuts")
        # Tab leaves the box for Clear beside it.
        self.wine.key("Tab", "space")
        wait_for(lambda: "MenuShortcut=\n" in self.wine.store_path.read_text(), 30,
                 interval=0.1, what="the cleared shortcut in the store")
        self.wine.key("Escape")
        self.wine.wait_until_closed(dialog)

    def test_a_hot_key_another_program_holds_is_reported_and_the_tray_runs_on(self):
        ready = self.texts / "holder-ready"
        ready.unlink(missing_ok=True)
        holder = self.wine.start_file(windows_path(HOT_KEY_HOLDER), windows_path(ready))
        self.addCleanup(lambda: holder.poll() is None and holder.kill())
        wait_for(ready.exists, 60, interval=0.1, what="the other program's hot key")
        tray = self.start_tray()
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V used")
        self.wait_for_report("CopyShortcut=Ctrl+Alt+C taken")
        self.assertIsNone(tray.poll())


if __name__ == "__main__":
    unittest.main()
