"""An entry menu longer than the screen on a real X desktop (trayer): it
stays inside the screen, scrolls with the wheel, and typing finds an entry."""

import unittest

from clipmaven_rig import MAVTRAY, DesktopTestCase
from desktop_rig import wait_for

RIGHT = 3
WHEEL_DOWN = 5
ENTRIES = 1000
# The last row's centre above the menu's bottom edge: the scroll arrow and
# the frame below it, and half a row.
LAST_ROW_FROM_BOTTOM = 22


class LongMenuTest(DesktopTestCase):
    def write_entries(self, names):
        sections = {}
        for number, name in enumerate(names, start=1):
            path = self.text_file(f"entry{number}.txt", f"the text of {name}")
            sections[f"Text{number}"] = {"Name": name, "Path": str(path)}
        self.write_store({"Count": {"Number": str(len(names))}, **sections,
                          "Options": {"Sound": "No Audio Verification"}})

    def open_entry_menu(self, names):
        self.write_entries(names)
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        icon = self.desktop.wait_for_tray_icon()
        self.desktop.set_clipboard("sentinel")
        return self.open_menu(icon, RIGHT)

    def wait_for_copy_of(self, name):
        wait_for(lambda: self.desktop.clipboard() == f"the text of {name}",
                 what=f"the text of {name} on the clipboard")

    def numbered(self):
        return [f"Entry {n:04d}" for n in range(1, ENTRIES + 1)]

    def test_the_menu_lies_inside_the_screen_as_one_column(self):
        menu = self.open_entry_menu(self.numbered())
        self.shot("long-entry-menu")
        self.assertGreaterEqual(menu.x, 0)
        self.assertGreaterEqual(menu.y, 0)
        self.assertLessEqual(menu.x + menu.width, self.desktop.width)
        self.assertLessEqual(menu.y + menu.height, self.desktop.height)
        # Eight columns of names would be far wider than one.
        self.assertLess(menu.width, self.desktop.width // 4)
        self.desktop.key("Escape")

    def test_after_the_wheel_scrolled_to_the_end_the_last_row_copies_the_last_entry(self):
        menu = self.open_entry_menu(self.numbered())
        self.desktop.move_pointer(menu.x + menu.width // 2, menu.y + menu.height // 2)
        # Three rows a notch: more than enough notches to reach the end.
        self.desktop.run(["xdotool", "click", "--repeat", str(ENTRIES // 2), "--delay", "2",
                          str(WHEEL_DOWN)])
        self.desktop.click(menu.x + menu.width // 2, menu.y + menu.height - LAST_ROW_FROM_BOTTOM)
        self.wait_for_copy_of("Entry 1000")

    def test_typing_a_name_and_return_copies_that_entry(self):
        self.open_entry_menu(self.numbered())
        self.desktop.type_text("Entry 0987")
        self.desktop.key("Return")
        self.wait_for_copy_of("Entry 0987")

    def test_a_name_with_accents_is_found_by_typing_it_without(self):
        names = sorted(self.numbered() + ["Ärger im Büro", "Élan vital", "Öl und Essig"],
                       key=lambda name: (name.lower().translate(str.maketrans("äéö", "aeo")),
                                         name))
        self.open_entry_menu(names)
        self.desktop.type_text("elan v")
        self.desktop.key("Return")
        self.wait_for_copy_of("Élan vital")

    def test_end_and_home_move_to_the_last_and_the_first_entry(self):
        self.open_entry_menu(self.numbered())
        self.desktop.key("Down", "Down", "Down", "End", "Return")
        self.wait_for_copy_of("Entry 1000")
        self.desktop.set_clipboard("sentinel")
        icon = self.desktop.wait_for_tray_icon()
        self.open_menu(icon, RIGHT)
        self.desktop.key("End", "Home", "Return")
        self.wait_for_copy_of("Entry 0001")


if __name__ == "__main__":
    unittest.main()
