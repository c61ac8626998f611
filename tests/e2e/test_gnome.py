"""The tray program on GNOME Shell 43 with the AppIndicator extension,
headless: the menu the shell draws from what the program exports, the copy
read by a Wayland and an X program, Setup and Exit, and the program's own
popup below the icon. The copy and the own popup are tried under the default
start (Qt on Xwayland) and on Qt's Wayland platform, each in a fresh shell.

The extension shows the exported menu on a single press of either button
and calls Activate only on a double click of the left one."""

import unittest

from clipmaven_rig import MAVTRAY, SHOTS, store_text
from desktop_rig import wait_for
from gnome_rig import GnomeDesktop, box_centre, environment_missing
from sni_rig import SetupStub

LEFT = 1
RIGHT = 3
TEXTS = {
    "Address": "12 Harbour Lane\nPort Ellery\n",
    "Greeting": "Grüße aus Köln – “quoted” ✓\r\nzweite Zeile",
    "Signature": "-- \nA. N. Other",
}
ENTRY_MENU = ["Address", "Greeting", "Signature"]
COMMAND_MENU = ["Setup", "-", "Exit"]
# Each start's QT_QPA_PLATFORM (None: the program's own choice, Xwayland).
PLATFORMS = {"xwayland": None, "wayland": "wayland"}


class GnomeTestCase(unittest.TestCase):
    late_name_watch = False

    def setUp(self):
        missing = environment_missing()
        if missing:
            self.skipTest(missing)
        self.start_shell()

    def start_shell(self):
        self.desktop = GnomeDesktop(late_name_watch=self.late_name_watch)
        self.addCleanup(self.desktop.stop)
        self.desktop.start()
        self.events = self.desktop.home / "events.log"
        self.desktop.env["CLIPMAVEN_EVENT_LOG"] = str(self.events)
        self.tray = None

    @property
    def store_path(self):
        return self.desktop.home / "config" / "clipmaven" / "settings.ini"

    def store(self, texts, mouse, extra=None):
        """The store of these entries with the mouse option."""
        entries = {}
        for number, (name, text) in enumerate(sorted(texts.items()), start=1):
            path = self.desktop.home / "texts" / f"{name.lower()}.txt"
            path.write_text(text, encoding="utf-8")
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        return store_text({"Count": {"Number": str(len(texts))}, **entries,
                           "Highlight": {"Number": "0"},
                           "Options": {"Sound": "No Audio Verification", "Mouse": mouse},
                           **(extra or {})})

    def start_tray(self, mouse="0", extra=None, platform=None, texts=TEXTS):
        """Starts mavtray on a Qt platform; a shell that has run one already
        makes way for a fresh one."""
        if self.tray is not None:
            self.desktop.stop()
            self.start_shell()
        self.platform = platform
        if platform:
            self.desktop.env["QT_QPA_PLATFORM"] = platform
        self.store_path.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
        self.store_path.write_text(self.store(texts, mouse, extra), encoding="utf-8")
        tray = self.tray = self.desktop.spawn([str(MAVTRAY)])
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        self.icon = self.desktop.wait_for_status_icon()
        self.desktop.wait_until_the_host_set_up_the_item()
        return self.tray

    # ---- the shell's menu ----
    def open_shell_menu(self, button):
        self.desktop.click(*box_centre(self.icon), button=button)
        return self.desktop.wait_for_open_menu()

    def labels(self, menu):
        return [("(*) " if item.get("dot") else "") + item["label"] for item in menu["items"]]

    def choose_in_shell_menu(self, menu, label):
        item = next(item for item in menu["items"] if item["label"] == label)
        x, y = box_centre(item)
        self.desktop.move_pointer(x, y - 1)
        self.desktop.click(x, y)
        wait_for(lambda: not self.desktop.open_menus(), what="the shell's menu to close")

    # ---- the program's own windows ----
    def own_windows(self, title=None):
        return [window for window in self.desktop.shell_windows()
                if window.pid == self.tray.pid and (title is None or window.title == title)]

    def own_menu(self, title):
        """The program's own menu: under Xwayland an X window titled after
        the menu; on Qt's Wayland platform a popup, which has no title."""
        wanted = title if self.platform is None else ""
        shown = [window for window in self.own_windows(wanted) if window.width and window.height]
        return (shown or [None])[0]

    def wait_for_own_menu(self, title, what):
        """The program's own menu once it holds still: on a busy machine the
        shell may show a popup before it has moved it to its place."""
        previous = [None]

        def settled():
            menu = self.own_menu(title)
            place = menu and (menu.x, menu.y, menu.width, menu.height)
            held = place is not None and place == previous[0]
            previous[0] = place
            return menu if held else None
        return wait_for(settled, interval=0.1, what=what)

    def double_click_icon(self):
        self.desktop.double_click(*box_centre(self.icon))

    def assert_beside_the_icon(self, window):
        icon_x, _ = box_centre(self.icon)
        bar_bottom = self.icon["panel"]["y"] + self.icon["panel"]["height"]
        self.assertLessEqual(abs(window.y - bar_bottom), 8, f"{window} not below the bar")
        self.assertLessEqual(max(window.x - icon_x, icon_x - window.x - window.width, 0), 40,
                             f"{window} not beside {self.icon}")


class ShellMenuTest(GnomeTestCase):
    def test_either_button_shows_the_entry_menu_and_the_choice_reaches_every_program(self):
        for platform_label, platform in PLATFORMS.items():
            with self.subTest(platform=platform_label):
                self.start_tray(platform=platform)
                self.desktop.set_clipboard("sentinel")
                self.choose_from_either_button(platform_label)
                self.assertNotIn("Activate", self.desktop.calls())
                self.assertIsNone(self.tray.poll())

    def choose_from_either_button(self, platform_label):
        # Each press shows the menu as it stands: the radio bullet on the
        # entry copied last.
        cases = ((RIGHT, "right", "Greeting", ENTRY_MENU),
                 (LEFT, "left", "Signature", ["Address", "(*) Greeting", "Signature"]))
        for button, side, label, drawn in cases:
            with self.subTest(button=button):
                asked_before = len(self.desktop.calls())
                menu = self.open_shell_menu(button)
                self.assertIn("AboutToShow", self.desktop.calls()[asked_before:])
                self.assertEqual(self.labels(menu), drawn)
                if platform_label == "xwayland":
                    self.desktop.screenshot(SHOTS / f"gnome-entry-menu-{side}.png")
                self.assertFalse(self.own_windows(), "the program opened a popup of its own")
                self.choose_in_shell_menu(menu, label)
                wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS[label],
                         what="the entry's text for Wayland programs")
                self.assertEqual(self.desktop.clipboard(), TEXTS[label])

    def test_a_store_too_long_for_the_screen_reaches_every_entry_through_more_entries(self):
        texts = {f"Entry {n:04d}": f"the text of Entry {n:04d}" for n in range(1, 1001)}
        self.start_tray(texts=texts)
        self.desktop.set_clipboard("sentinel")
        menu = self.open_shell_menu(RIGHT)
        labels = self.labels(menu)
        self.assertEqual(labels[-1], "More entries\u2026")
        self.assertEqual(labels[:-1], sorted(texts)[:len(labels) - 1])
        self.desktop.screenshot(SHOTS / "gnome-more-entries.png")
        self.choose_in_shell_menu(menu, "More entries\u2026")
        wait_for(lambda: self.own_menu("File"), what="the program's own entry menu")
        self.desktop.key("End", "Return")
        wait_for(lambda: self.desktop.wayland_clipboard() == "the text of Entry 1000",
                 what="the last entry's text for Wayland programs")

    def test_exit_from_the_command_menu_the_shell_draws_ends_the_program(self):
        self.start_tray(mouse="1")
        menu = self.open_shell_menu(RIGHT)
        self.assertEqual(self.labels(menu), COMMAND_MENU)
        self.choose_in_shell_menu(menu, "Exit")
        question = wait_for(lambda: (self.own_windows("Clipmaven") or [None])[0],
                            what="the question")
        self.assertIn("Exit Clipmaven?", self.events.read_text(encoding="utf-8"))
        wait_for(lambda: any(w.focused for w in self.own_windows("Clipmaven")),
                 what="the question to get the focus")
        self.desktop.key("Return")
        wait_for(lambda: self.tray.poll() is not None, what="mavtray to end")
        self.assertEqual(self.tray.returncode, 0)
        wait_for(lambda: not self.desktop.registered_items(), what="the item to leave the shell")
        del question


    def test_setup_from_the_command_menu_the_shell_draws_waits_and_reloads_the_entries(self):
        # The stub stands in for the configuration program: it waits for a
        # signal, then stores a fourth entry and the default mouse option.
        stub = SetupStub(self.desktop.home, self.store_path,
                         self.store({**TEXTS, "Zebra": "stripes"}, "0"))
        self.start_tray(mouse="1", extra={"Path": {"Setup": str(stub.path)}})
        self.choose_in_shell_menu(self.open_shell_menu(RIGHT), "Setup")
        stub.wait_until_started()
        self.assertEqual(self.desktop.exported_menu(), [])
        stub.release()
        wait_for(lambda: self.desktop.exported_menu() == ENTRY_MENU + ["Zebra"],
                 what="the rebuilt entry menu")
        menu = self.open_shell_menu(RIGHT)
        self.assertEqual(self.labels(menu), ENTRY_MENU + ["Zebra"])


class LateNameWatchTest(GnomeTestCase):
    """A busy shell's extension may watch the name of a newly registered item
    only after the item has answered for its properties; were the item
    registered by that name, the extension would then forget the properties
    and fail the item's set-up, and the icon would never answer."""

    late_name_watch = True

    def test_the_item_is_set_up_and_its_menu_is_drawn_all_the_same(self):
        self.start_tray()
        self.assertNotIn("While initalizing proxy", self.desktop.log_text())
        self.assertEqual(self.labels(self.open_shell_menu(RIGHT)), ENTRY_MENU)


class DoubleClickTest(GnomeTestCase):
    DISMISSALS = {
        "Escape": lambda desktop: desktop.key("Escape"),
        "a click outside": lambda desktop: desktop.click(300, 400),
    }

    SHOTS = {"xwayland": "gnome-command-menu.png", "wayland": "gnome-wayland-command-menu.png"}

    def test_a_double_click_opens_the_command_menu_below_the_icon_and_it_closes_unchosen(self):
        for platform_label, platform in PLATFORMS.items():
            self.start_tray(platform=platform)
            self.desktop.set_clipboard("sentinel")
            for label, dismiss in self.DISMISSALS.items():
                with self.subTest(platform=platform_label, dismissal=label):
                    activations = self.desktop.calls().count("Activate")
                    self.double_click_icon()
                    popup = self.wait_for_own_menu("Left", "the command menu")
                    self.assertEqual(self.desktop.calls().count("Activate"), activations + 1)
                    self.assert_beside_the_icon(popup)
                    self.desktop.screenshot(SHOTS / self.SHOTS[platform_label])
                    dismiss(self.desktop)
                    wait_for(lambda: not self.own_menu("Left"), what="the menu to close")
                    self.assertEqual(self.desktop.clipboard(), "sentinel")
                    self.assertEqual(self.desktop.wayland_clipboard(), "sentinel")
            self.assertIsNone(self.tray.poll())

    def test_a_double_click_with_the_swapped_buttons_copies_from_the_own_entry_menu(self):
        for platform_label, platform in PLATFORMS.items():
            with self.subTest(platform=platform_label):
                self.start_tray(mouse="1", platform=platform)
                self.desktop.set_clipboard("sentinel")
                self.double_click_icon()
                popup = self.wait_for_own_menu("File", "the entry menu")
                self.assert_beside_the_icon(popup)
                self.desktop.key("Down", "Down", "Return")
                wait_for(lambda: not self.own_menu("File"), what="the menu to close")
                wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Greeting"],
                         what="the entry's text for Wayland programs")
                self.assertEqual(self.desktop.clipboard(), TEXTS["Greeting"])

    def test_the_desktop_stays_as_it_was_while_the_own_popup_is_open(self):
        for platform_label, platform in PLATFORMS.items():
            with self.subTest(platform=platform_label):
                self.start_tray(mouse="1", platform=platform)
                # Left of the middle, below the top bar: far from the menu,
                # which opens below the icon at the right end of the bar.
                area = (100, 200, 300, 400)
                before = self.desktop.picture()
                self.double_click_icon()
                popup = wait_for(lambda: self.own_menu("File"), what="the entry menu")
                self.assertLess(area[2], popup.x, f"{popup} reaches into the area looked at")
                self.desktop.screenshot(SHOTS / f"gnome-{platform_label}-desktop-with-popup.png")
                during = self.desktop.picture()
                changed = sum(before.at(x, y) != during.at(x, y)
                              for y in range(area[1], area[3], 4)
                              for x in range(area[0], area[2], 4))
                self.assertEqual(changed, 0, "the desktop changed away from the popup")
                self.desktop.key("Escape")
                wait_for(lambda: not self.own_menu("File"), what="the menu to close")


if __name__ == "__main__":
    unittest.main()
