"""The tray program on StatusNotifierItem hosts (xfce4-panel, lxqt-panel,
plasmashell, mate-panel), each on a virtual X display with a session bus of
its own: the host draws the right button's menu from what the program
exports, the left button's menu is the program's own popup at the icon."""

import unittest

from clipmaven_rig import MAVTRAY, DesktopTestCase, store_text
from desktop_rig import wait_for
from sni_rig import LXQT, MATE, PLASMA, XFCE, SetupStub, SniDesktop

RIGHT = 3
LEFT = 1
ENTRY_MENU = ["Address", "Greeting", "Signature"]
COMMAND_MENU = ["_Setup", "-", "E_xit"]

class SniHostTests:
    """The tests every host runs; HOST names the host."""

    HOST = None

    def new_desktop(self):
        return SniDesktop(self.HOST)

    def setUp(self):
        super().setUp()
        self.texts = {
            "Address": "12 Harbour Lane\nPort Ellery\n",
            "Greeting": "Grüße aus Köln – “quoted” ✓\r\nzweite Zeile",
            "Signature": "-- \nA. N. Other",
        }
        self.store = {"Count": {"Number": "3"}, **self.entries(self.texts),
                      "Highlight": {"Number": "0"}, "Options": {"Sound": "No Audio Verification"}}
        self.write_store(self.store)

    def entries(self, texts):
        entries = {}
        for number, (name, text) in enumerate(sorted(texts.items()), start=1):
            path = self.text_file(f"{name.lower()}.txt", text)
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        return entries

    def start_tray(self):
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        self.desktop.wait_for_host_icon()
        return tray

    def open_menu(self, button):
        """Presses a button over the icon, found afresh (Plasma moves it when
        its clipboard applet appears); returns the new menu and the icon."""
        icon = self.desktop.wait_for_host_icon()
        before = {menu.id for menu in self.desktop.menus()}
        self.desktop.click(*icon.centre, button=button)
        menu = wait_for(lambda: (self.desktop.menus(exclude=before) or [None])[0],
                        what="a popup menu")
        return menu, icon

    def choose_in_host_menu(self, menu, position, count):
        """Points at an item of a menu the host draws (items of one height)
        and clicks it, once the host shows it lit up where it does so."""
        x = menu.x + menu.width // 2
        y = menu.y + menu.height * (2 * position + 1) // (2 * count)
        self.desktop.wait_until_painted(menu.id)
        before = self.picture(menu)
        self.desktop.move_pointer(x, y)
        if self.HOST.lights_up_items:
            wait_for(lambda: self.picture(menu) != before,
                     what="the item under the pointer to light up")
        self.desktop.click(x, y)
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.menus()),
                 what="the host's menu to close")

    def choose_in_own_menu(self, menu, position):
        self.desktop.key(*(["Down"] * (position + 1)), "Return")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.menus()),
                 what="the menu to close")

    def picture(self, window):
        return self.desktop.run(["import", "-window", window.id, "-depth", "8", "rgb:-"]).stdout

    def assert_drawn_by_host(self, menu, tray):
        owner = self.desktop.window_pid(menu)
        self.assertIsNotNone(owner)
        self.assertNotEqual(owner, tray.pid)

    def assert_beside(self, menu, icon):
        # The command menu has its left edge at the press, the entry menu its
        # middle: either way it spans the icon's middle or starts by it.
        centre_x = icon.centre[0]
        self.assertLess(max(menu.x - centre_x, centre_x - menu.x - menu.width, 0), 40,
                        f"{menu} not beside {icon}")
        self.assertLess(min(abs(menu.y + menu.height - icon.y), abs(menu.y - icon.y - icon.height)),
                        40, f"{menu} not beside {icon}")

    def test_right_button_shows_the_exported_entry_menu_and_copies_the_chosen_entry(self):
        tray = self.start_tray()
        self.desktop.set_clipboard("sentinel")
        asked_before = len(self.desktop.calls())
        menu, _ = self.open_menu(RIGHT)
        self.assert_drawn_by_host(menu, tray)
        self.assertTrue({"AboutToShow", "AboutToShowGroup", "GetLayout"}
                        & set(self.desktop.calls()[asked_before:]))
        self.assertEqual(self.desktop.exported_menu(), ENTRY_MENU)
        self.shot(f"sni-{self.HOST.name}-entry-menu")
        self.choose_in_host_menu(menu, 1, 3)
        wait_for(lambda: self.desktop.clipboard() == self.texts["Greeting"],
                 what="the entry's text on the clipboard")
        self.assertEqual(self.desktop.exported_menu(), ["Address", "(*) Greeting", "Signature"])
        menu, _ = self.open_menu(RIGHT)
        self.shot(f"tray-{self.HOST.short}-entry-menu")
        self.choose_in_host_menu(menu, 2, 3)
        wait_for(lambda: self.desktop.clipboard() == self.texts["Signature"],
                 what="the third entry's text on the clipboard")
        self.assertEqual(self.desktop.exported_menu(), ["Address", "Greeting", "(*) Signature"])
        self.assertNotIn("ContextMenu", self.desktop.calls())

    def test_a_store_too_long_for_the_screen_reaches_every_entry_through_more_entries(self):
        texts = {f"Entry {n:04d}": f"the text of Entry {n:04d}" for n in range(1, 1001)}
        self.write_store({"Count": {"Number": "1000"}, **self.entries(texts),
                          "Options": {"Sound": "No Audio Verification"}})
        tray = self.start_tray()
        self.desktop.set_clipboard("sentinel")
        menu, _ = self.open_menu(RIGHT)
        self.assert_drawn_by_host(menu, tray)
        exported = self.desktop.exported_menu()
        self.assertEqual(exported[-1], "More entries…")
        self.assertEqual(exported[:-1], sorted(texts)[:len(exported) - 1])
        self.assertGreaterEqual(menu.y, 0)
        self.assertLessEqual(menu.y + menu.height, self.desktop.height)
        self.shot(f"sni-{self.HOST.name}-more-entries")
        before = {m.id for m in self.desktop.menus()}
        self.choose_in_host_menu(menu, len(exported) - 1, len(exported))
        own = wait_for(lambda: next((m for m in self.desktop.menus(exclude=before)
                                     if self.desktop.window_pid(m) == tray.pid), None),
                       what="the program's own entry menu")
        self.assertLessEqual(own.y + own.height, self.desktop.height)
        self.desktop.type_text("entry 0987")
        self.desktop.key("Return")
        wait_for(lambda: self.desktop.clipboard() == "the text of Entry 0987",
                 what="entry 987's text on the clipboard")

    def test_left_button_opens_the_command_menu_at_the_icon_and_exit_ends_the_program(self):
        tray = self.start_tray()
        menu, icon = self.open_menu(LEFT)
        self.assertEqual(self.desktop.window_pid(menu), tray.pid)
        self.assertIn("Activate", self.desktop.calls())
        self.assert_beside(menu, icon)
        self.shot(f"sni-{self.HOST.name}-command-menu")
        self.choose_in_own_menu(menu, 1)  # "E&xit", below the separator
        self.answer_exit_and_see_the_end(tray)

    def test_exit_from_the_command_menu_the_host_draws(self):
        self.store["Options"]["Mouse"] = "1"
        self.write_store(self.store)
        tray = self.start_tray()
        menu, _ = self.open_menu(RIGHT)
        self.assert_drawn_by_host(menu, tray)
        self.choose_in_host_menu(menu, 2, 3)  # "E&xit", below the separator
        self.answer_exit_and_see_the_end(tray)

    def answer_exit_and_see_the_end(self, tray):
        self.desktop.wait_for_window("Clipmaven")
        self.assertIn("Exit Clipmaven?", self.events())
        self.desktop.key("Return")
        self.assertEqual(self.wait_for_exit(tray), 0)
        wait_for(lambda: not self.desktop.registered_items(), what="the item to leave the host")

    def close_host_menu(self, menu):
        self.desktop.key("Escape")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.menus()),
                 what="the host's menu to close")

    def test_the_mouse_option_switched_while_running_swaps_the_menus(self):
        tray = self.start_tray()
        entry_menu, _ = self.open_menu(RIGHT)
        self.assertEqual(self.desktop.exported_menu(), ENTRY_MENU)
        self.close_host_menu(entry_menu)
        before = len(self.desktop.messages())
        self.store["Options"]["Mouse"] = "1"
        self.write_store(self.store)
        wait_for(lambda: self.desktop.host_fetched_a_change_since(before),
                 what="the host to fetch the changed menu")
        menu, _ = self.open_menu(RIGHT)
        self.assert_drawn_by_host(menu, tray)
        # Two items and a separator draw shorter than three entries: the
        # host draws the command menu, not the entry menu it held before.
        self.assertLess(menu.height, entry_menu.height)
        self.assertEqual(self.desktop.exported_menu(), COMMAND_MENU)
        self.close_host_menu(menu)
        self.desktop.set_clipboard("sentinel")
        menu, icon = self.open_menu(LEFT)
        self.assertEqual(self.desktop.window_pid(menu), tray.pid)
        self.assert_beside(menu, icon)
        self.choose_in_own_menu(menu, 0)
        wait_for(lambda: self.desktop.clipboard() == self.texts["Address"],
                 what="the first entry's text on the clipboard")

    def test_setup_from_the_own_popup_waits_and_reloads_the_entries(self):
        self.run_setup("0", LEFT, lambda menu: self.choose_in_own_menu(menu, 0))

    def test_setup_from_the_menu_the_host_draws_waits_and_reloads_the_entries(self):
        self.run_setup("1", RIGHT, lambda menu: self.choose_in_host_menu(menu, 0, 3))

    def run_setup(self, mouse_option, button, choose_setup):
        """Setup runs a stub configuration program that waits for a signal
        and then stores a fourth entry (and the default mouse option)."""
        self.texts["Zebra"] = "stripes"
        after = {**self.store, **self.entries(self.texts), "Count": {"Number": "4"}}
        stub = SetupStub(self.desktop.home, self.store_path, store_text(after))
        self.store["Path"] = {"Setup": str(stub.path)}
        self.store["Options"]["Mouse"] = mouse_option
        self.write_store(self.store)
        self.start_tray()
        menu, _ = self.open_menu(button)
        choose_setup(menu)
        stub.wait_until_started()
        self.assertEqual(self.desktop.exported_menu(), [])
        stub.release()
        wait_for(lambda: self.desktop.exported_menu() == ENTRY_MENU + ["Zebra"],
                 what="the rebuilt entry menu")


class LateHostTest(DesktopTestCase):
    """A host that starts after the program: the icon moves there."""

    def new_desktop(self):
        return SniDesktop(XFCE, host_at_start=False)

    def test_the_icon_moves_to_a_host_that_starts_later_and_its_menu_works(self):
        (self.files / "note.txt").write_text("late but there", encoding="utf-8")
        self.write_store({"Count": {"Number": "1"},
                          "Text1": {"Name": "Note", "Path": str(self.files / "note.txt")}})
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        self.desktop.wait_for_window("Clipmaven")  # there is no notification area yet
        self.desktop.start_host()
        icon = self.desktop.wait_for_host_icon()
        self.desktop.wait_until_gone("Clipmaven")
        self.assertEqual(self.desktop.exported_menu(), ["Note"])
        before = {menu.id for menu in self.desktop.menus()}
        self.desktop.click(*icon.centre, button=RIGHT)
        menu = wait_for(lambda: (self.desktop.menus(exclude=before) or [None])[0],
                        what="the host's menu")
        self.assertNotEqual(self.desktop.window_pid(menu), tray.pid)


class HostCallsTest(DesktopTestCase):
    """The item's methods called as hosts call them, with a point away from
    the pointer: in an X11 session the popup opens at the pointer, wherever
    the host says the press was (mate-panel gives one point for every
    icon)."""

    def new_desktop(self):
        return SniDesktop(XFCE)

    def test_each_press_opens_its_menu_at_the_pointer_whatever_point_the_host_gives(self):
        (self.files / "note.txt").write_text("note", encoding="utf-8")
        self.write_store({"Count": {"Number": "1"},
                          "Text1": {"Name": "Note", "Path": str(self.files / "note.txt")}})
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        self.desktop.wait_for_host_icon()
        pointer = (700, 200)
        self.desktop.move_pointer(*pointer)
        # method, point, menu title, whether the menu is centred on the pointer
        cases = [("Activate", (300, 400), "Left", False),
                 ("Activate", (0, 25), "Left", False),
                 ("ContextMenu", (500, 300), "File", True)]
        for method, (x, y), title, centred in cases:
            with self.subTest(method=method, point=(x, y)):
                self.call_item(method, x, y)
                menu = self.desktop.wait_for_window(title)
                self.assertEqual(self.desktop.window_pid(menu), tray.pid)
                left = pointer[0] - menu.width // 2 if centred else pointer[0]
                self.assertLessEqual(abs(menu.x - left), 1, f"{menu} not at {pointer}")
                self.assertEqual(menu.y, pointer[1])
                self.desktop.key("Escape")
                self.desktop.wait_until_gone(title)
        self.call_item("SecondaryActivate", 300, 400)
        self.call_item("Activate", 600, 200)
        # The middle button opens nothing: the first menu is the left button's.
        self.assertEqual(self.desktop.wait_for_window("Left").x, pointer[0])
        self.assertIsNone(self.desktop.window_named("File"))

    def call_item(self, method, x, y):
        self.desktop.gdbus("--dest", self.desktop.item_service(), "--object-path",
                           "/StatusNotifierItem", "--method",
                           f"org.kde.StatusNotifierItem.{method}", str(x), str(y))


class PlasmaTest(SniHostTests, DesktopTestCase):
    HOST = PLASMA


class XfceTest(SniHostTests, DesktopTestCase):
    HOST = XFCE


class LxqtTest(SniHostTests, DesktopTestCase):
    HOST = LXQT


class MateTest(SniHostTests, DesktopTestCase):
    HOST = MATE


if __name__ == "__main__":
    unittest.main()
