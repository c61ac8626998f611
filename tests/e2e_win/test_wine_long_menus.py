"""The Windows tray program's entry menu of 1,000 entries under Wine: the
native menu stays inside the screen as one column with scroll arrows, and
the keys reach its last entry."""

import unittest

from wine_rig import WineTestCase, wait_for

RIGHT = 3
ENTRIES = 1000


class WineLongMenuTest(WineTestCase):
    def write_entries(self, names):
        lines = [f"[Count]\nNumber={len(names)}"]
        for number, name in enumerate(names, start=1):
            (self.texts / f"entry{number}.txt").write_text(f"the text of {name}",
                                                           encoding="utf-8")
            lines.append(f"[Text{number}]\nName={name}\nPath=C:\\\\clip\\\\entry{number}.txt")
        lines.append("[Options]\nSound=No Audio Verification")
        self.wine.store_path.parent.mkdir(parents=True, exist_ok=True)
        self.wine.store_path.write_text("\n".join(lines) + "\n", encoding="utf-8")

    def open_entry_menu(self, names):
        self.write_entries(names)
        tray = self.wine.start_program("mavtray.exe")
        self.addCleanup(lambda: tray.poll() is None and tray.kill())
        self.wine.wait_for_event("notify icon 0: Clipmaven")
        icon = self.wine.wait_for_tray_icon()
        self.wine.set_clipboard("sentinel")
        self.wine.wait_until_no_popup("mavtray.exe")
        self.wine.press_icon(icon, RIGHT)
        menu = self.wine.wait_for_popup("mavtray.exe")
        self.addCleanup(lambda: self.close(menu))
        return menu

    def close(self, menu):
        if any(popup.id == menu.id for popup in self.wine.popups("mavtray.exe")):
            self.wine.key("Escape")
            self.wine.wait_until_closed(menu)

    def wait_for_copy_of(self, name):
        wait_for(lambda: self.wine.clipboard() == f"the text of {name}", 30, interval=0.2,
                 what=f"the text of {name} on the clipboard")

    def numbered(self):
        return [f"Entry {n:04d}" for n in range(1, ENTRIES + 1)]

    def test_the_menu_lies_inside_the_screen(self):
        menu = self.open_entry_menu(self.numbered())
        self.wine.shot("wine-long-entry-menu")
        self.assertGreaterEqual(menu.x, 0)
        self.assertGreaterEqual(menu.y, 0)
        self.assertLessEqual(menu.x + menu.width, self.wine.width)
        self.assertLessEqual(menu.y + menu.height, self.wine.height)
        self.assertLess(menu.width, self.wine.width // 4)

    def test_end_and_return_copy_the_last_entry(self):
        """Wine's menus scroll to the item the keys select. (They answer
        neither the wheel nor a WM_MENUCHAR answer of MNC_SELECT, which
        Windows takes; the typing is tested on the answer itself.)"""
        menu = self.open_entry_menu(self.numbered())
        self.wine.key("Down", "Down", "End")
        self.wine.shot("wine-long-entry-menu-end")
        self.wine.key("Return")
        self.wait_for_copy_of("Entry 1000")
        self.wine.wait_until_closed(menu)


if __name__ == "__main__":
    unittest.main()
