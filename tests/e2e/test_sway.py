"""The tray program on sway with Xwayland and waybar's tray: the copy read by
a Wayland and an X program (under the default start, Qt on Xwayland, and with
Qt's Wayland platform), the menus at the icon, Exit, and the right button's
menu that waybar draws."""

import unittest
from pathlib import Path

from clipmaven_rig import MAVTRAY, SHOTS, store_text
from desktop_rig import Window
from sway_rig import (BACKGROUND_COLOUR, BAR_HEIGHT, SwayDesktop, environment_missing,
                      wait_for)

LEFT = 1
# The two ways the program runs in a Wayland session (QT_QPA_PLATFORM), and
# whether X programs get the copy from the program itself, which lets even an
# X client without a window (xclip) read it; else from the compositor, which
# serves only a focused X window.
PLATFORMS = {"xwayland": (None, True), "wayland": ("wayland", False)}
TEXTS = {
    "Address": "12 Harbour Lane\nPort Ellery\n",
    "Greeting": "Grüße aus Köln – “quoted” ✓\r\nzweite Zeile",
    "Signature": "-- \nA. N. Other",
}


class SwayTestCase(unittest.TestCase):
    def setUp(self):
        missing = environment_missing()
        if missing:
            self.skipTest(missing)

    def start_session(self, mouse="1", tray_side="right", texts=TEXTS):
        """A fresh sway session with the entries (the three unless told) in
        the store."""
        desktop = SwayDesktop(tray_side=tray_side)
        self.addCleanup(desktop.stop)
        desktop.start()
        entries = {}
        for number, (name, text) in enumerate(sorted(texts.items()), start=1):
            path = desktop.home / "texts" / f"{name.lower()}.txt"
            desktop.write_file(path, text)
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        # With "Mouse" = 1 the left button (waybar's Activate) opens the entry
        # menu, else the command menu.
        store = {"Count": {"Number": str(len(texts))}, **entries, "Highlight": {"Number": "0"},
                 "Options": {"Sound": "No Audio Verification", "Mouse": mouse}}
        desktop.write_file(desktop.home / "config" / "clipmaven" / "settings.ini",
                           store_text(store))
        self.desktop = desktop
        return desktop

    def start_tray(self, platform, path=None):
        """Starts mavtray with a Qt platform and, if given, a PATH of its own."""
        self.platform = platform
        if platform:
            self.desktop.env["QT_QPA_PLATFORM"] = platform
        program = str(self.desktop.program(MAVTRAY))
        kept_path = self.desktop.env["PATH"]
        if path is not None:
            self.desktop.env["PATH"] = path
        try:
            tray = self.desktop.spawn([program])
        finally:
            self.desktop.env["PATH"] = kept_path
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        return tray, self.desktop.wait_for_tray_icon()

    def menus(self):
        """The open menus: override-redirect X windows under Xwayland (not the
        screen-sized window that catches the pointer); under Qt's Wayland
        platform, where a popup is no window the compositor lists, the light
        box drawn on screen, and any window titled with a menu's caption."""
        found = [menu for menu in self.desktop.popup_menus()
                 if (menu.width, menu.height) != (self.desktop.width, self.desktop.height)]
        for view in self.desktop.views():
            if view.get("name") in ("File", "Left") and view.get("app_id") == "mavtray":
                rect = view["rect"]
                found.append(Window(str(view["id"]), view["name"], rect["width"],
                                    rect["height"], rect["x"], rect["y"]))
        if self.platform == "wayland" and not found:
            box = self.drawn_menu()
            if box:
                left, top, right, bottom = box
                found.append(Window(f"drawn {box}", None, right - left + 1, bottom - top + 1,
                                    left, top))
        return found

    def drawn_menu(self):
        """The bounding box of a light menu drawn on screen, once two
        pictures in a row agree on it, or None."""
        def box():
            return self.desktop.picture().box_of_rows(light, 0, 0, self.desktop.width,
                                                      self.desktop.height)
        first = box()
        return first if first is not None and box() == first else None

    def open_menu(self, icon):
        """Opens the left button's menu."""
        before = {menu.id for menu in self.menus()}
        self.desktop.click(*icon, button=LEFT)
        return wait_for(lambda: next((m for m in self.menus() if m.id not in before), None),
                        what="a menu")

    def windows_of(self, process):
        """The windows sway shows for a process."""
        return [view for view in self.desktop.views() if view.get("pid") == process.pid]

    def wait_until_closed(self, menu):
        wait_for(lambda: all(m.id != menu.id for m in self.menus()), what="the menu to close")

    def choose(self, menu, position, count):
        """Clicks the item at a position of an open menu of count items of
        equal height (the first items of a menu shown as a window)."""
        x = menu.x + min(menu.width // 2, 40)
        item = menu.height // count if menu.height < 200 else 22
        y = menu.y + position * item + item // 2
        self.desktop.pointer_steps("move", x, y - 1, "move", x, y, "click", "left")
        self.wait_until_closed(menu)

    def x_clipboard_with_focus(self):
        """The clipboard as an X program with the focus reads it: the
        compositor passes the clipboard on only to a focused X window."""
        reader = self.desktop.spawn(["xmessage", "-name", "clipreader", "reading"])
        self.addCleanup(lambda: reader.poll() is None and reader.terminate())
        wait_for(lambda: any(view.get("focused") and view.get("window_properties", {})
                             .get("instance") == "clipreader" for view in self.desktop.views()),
                 what="the X reader's window to get the focus")
        return self.desktop.clipboard()


class CopyReachesEveryProgramTest(SwayTestCase):
    def test_the_chosen_entry_reaches_wayland_and_x_programs(self):
        for label, (platform, served_by_program) in PLATFORMS.items():
            with self.subTest(platform=label):
                self.start_session()
                tray, icon = self.start_tray(platform)
                self.desktop.set_wayland_clipboard("sentinel")
                menu = self.open_menu(icon)
                self.choose(menu, 1, 3)
                wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Greeting"],
                         what="the entry's text for Wayland programs")
                if served_by_program:
                    self.assertEqual(self.desktop.clipboard(), TEXTS["Greeting"])
                self.assertEqual(self.x_clipboard_with_focus(), TEXTS["Greeting"])
                self.assertIsNone(tray.poll())
                self.desktop.stop()

    def test_the_program_serves_the_wayland_copy_itself_without_any_helper(self):
        self.start_session()
        empty = self.desktop.home / "no-programs"
        empty.mkdir()
        tray, icon = self.start_tray(None, path=str(empty))
        self.desktop.set_wayland_clipboard("sentinel")
        menu = self.open_menu(icon)
        self.choose(menu, 2, 3)
        wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Signature"],
                 what="the entry's text for Wayland programs")
        self.assertEqual(self.desktop.clipboard(), TEXTS["Signature"])
        self.assertEqual(children_of(tray.pid), [])
        self.assertIsNone(tray.poll())


def children_of(pid):
    """The processes a process has started and that still run."""
    children = []
    for task in Path(f"/proc/{pid}/task").iterdir():
        children += (task / "children").read_text().split()
    return children


def gap(menu, point):
    """How far a point lies outside a menu's rectangle, in pixels."""
    x, y = point
    dx = max(menu.x - x, 0, x - (menu.x + menu.width - 1))
    dy = max(menu.y - y, 0, y - (menu.y + menu.height - 1))
    return max(dx, dy)


class MenusAtTheIconTest(SwayTestCase):
    DISMISSALS = {
        "Escape": lambda desktop, icon: desktop.key("Escape"),
        "a click outside": lambda desktop, icon: desktop.pointer_steps(
            "move", 301, 300, "move", 300, 300, "click", "left"),
        # waybar reports it to the program, past the menu.
        "a click on the icon": lambda desktop, icon: desktop.click(*icon, button=LEFT),
    }

    SHOTS = {"xwayland": "sway-entry-menu.png", "wayland": "sway-wayland-entry-menu.png"}

    def test_the_menu_opens_beside_the_icon_above_the_bar_and_closes_unchosen(self):
        for platform_label, (platform, _) in PLATFORMS.items():
            self.start_session()
            tray, icon = self.start_tray(platform)
            self.desktop.set_wayland_clipboard("sentinel")
            for label, dismiss in self.DISMISSALS.items():
                with self.subTest(platform=platform_label, dismissal=label):
                    menu = self.open_menu(icon)
                    self.desktop.wait_until_painted(menu)
                    self.desktop.screenshot(SHOTS / self.SHOTS[platform_label])
                    self.assertLessEqual(gap(menu, icon), 40, f"{menu} is not beside {icon}")
                    self.assertLessEqual(menu.y + menu.height,
                                         self.desktop.height - BAR_HEIGHT,
                                         f"{menu} reaches under the bar")
                    self.assertGreaterEqual(menu.x, 0)
                    self.assertLessEqual(menu.x + menu.width, self.desktop.width)
                    self.assertIsNotNone(self.desktop.bar_box(), "the bar is not in sight")
                    self.assertTrue(self.windows_of(tray), "no window takes the clicks outside")
                    dismiss(self.desktop, icon)
                    self.wait_until_closed(menu)
                    wait_for(lambda: not self.windows_of(tray),
                             what="the window that took the clicks outside to go")
                    self.assertEqual(self.desktop.wayland_clipboard(), "sentinel")
            self.assertIsNone(tray.poll())
            self.desktop.stop()



class CommandMenuTest(SwayTestCase):
    def test_exit_from_the_command_menu_at_the_icon_ends_the_program(self):
        for label, (platform, _) in PLATFORMS.items():
            with self.subTest(platform=label):
                self.start_session(mouse="0")
                events = self.desktop.home / "events.log"
                self.desktop.env["CLIPMAVEN_EVENT_LOG"] = str(events)
                tray, icon = self.start_tray(platform)
                menu = self.open_menu(icon)
                if platform is None:
                    self.assertEqual(menu.name, "Left")
                self.assertLessEqual(gap(menu, icon), 40, f"{menu} is not beside {icon}")
                self.desktop.key("Down", "Down", "Return")  # past the separator to "E&xit"
                self.wait_until_closed(menu)
                wait_for(lambda: events.exists() and
                         "Exit Clipmaven?" in events.read_text(encoding="utf-8"),
                         what="the question")
                wait_for(lambda: any(view.get("focused") and view.get("name") == "Clipmaven"
                                     for view in self.desktop.views()),
                         what="the question to get the focus")
                self.desktop.key("Return")
                wait_for(lambda: tray.poll() is not None, what="mavtray to end")
                self.assertEqual(tray.returncode, 0)
                self.desktop.stop()


class MenuRowsOverTheBarTest(SwayTestCase):
    """With the icon at the bar's far end, in the output's corner, the menu
    opens above the bar, where every row takes its click: the bottom row of
    each menu, chosen with the pointer."""

    def question_asked(self, events):
        return events.exists() and "Exit Clipmaven?" in events.read_text(encoding="utf-8")

    def test_the_bottom_row_of_each_menu_works_from_the_corner(self):
        for label, (platform, _) in PLATFORMS.items():
            for mouse in ("0", "1"):
                with self.subTest(platform=label, menu="command" if mouse == "0" else "entry"):
                    self.start_session(mouse=mouse, tray_side="left")
                    events = self.desktop.home / "events.log"
                    self.desktop.env["CLIPMAVEN_EVENT_LOG"] = str(events)
                    tray, icon = self.start_tray(platform)
                    self.desktop.set_wayland_clipboard("sentinel")
                    menu = self.open_menu(icon)
                    self.desktop.wait_until_painted(menu)
                    self.assertLessEqual(menu.y + menu.height, self.desktop.height - BAR_HEIGHT,
                                         f"{menu} reaches under the bar")
                    self.assertLessEqual(gap(menu, icon), 40, f"{menu} is not beside {icon}")
                    # Right of waybar's tooltip for the icon, which is drawn
                    # invisible but takes the pointer.
                    x, y = menu.x + menu.width - 20, menu.y + menu.height - 10
                    self.desktop.pointer_steps("move", x, y - 1, "move", x, y, "click", "left")
                    if mouse == "0":
                        wait_for(lambda: self.question_asked(events), what="the Exit question")
                    else:
                        wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Signature"],
                                 what="the bottom entry's text")
                    self.desktop.stop()


def light(pixel):
    return min(pixel) >= 0xE0


class RightButtonTest(SwayTestCase):
    """waybar shows the menu an item exports over D-Bus (com.canonical.dbusmenu)
    on the right button, drawn by waybar itself. Runs once the item exports
    one; an item without (Menu = /NO_DBUSMENU) leaves waybar nothing to show."""

    def wait_for_light_box(self, icon):
        """The bounding box of the light menu waybar draws near the icon, once
        two pictures in a row agree on it."""
        previous = [None]

        def settled():
            box = self.desktop.picture().box_of_rows(
                light, max(icon[0] - 400, 0), max(icon[1] - 400, 0), self.desktop.width,
                self.desktop.height)
            same = box is not None and box == previous[0]
            previous[0] = box
            return box if same else None
        return wait_for(settled, what="waybar's menu beside the icon")

    def test_the_right_button_shows_the_entry_menu_and_copies_the_chosen_entry(self):
        self.start_session(mouse="0")
        tray, icon = self.start_tray(None)
        items = wait_for(self.desktop.status_notifier_items, what="the registered item")
        menu_path = self.desktop.item_menu_path(items[0])
        self.assertIsNotNone(menu_path, f"no Menu property on {items[0]}")
        if menu_path == "/NO_DBUSMENU":
            self.skipTest("the item exports no menu over D-Bus")
        self.desktop.set_wayland_clipboard("sentinel")
        self.desktop.click(*icon, button=3)
        box = self.wait_for_light_box(icon)
        self.desktop.screenshot(SHOTS / "sway-right-button-menu.png")
        # Three entries of equal height: the middle of the second, Greeting.
        x, y = (box[0] + box[2]) // 2, (box[1] + box[3]) // 2
        self.desktop.pointer_steps("move", x, y - 1, "move", x, y, "click", "left")
        wait_for(lambda: self.desktop.wayland_clipboard() == TEXTS["Greeting"],
                 what="the entry's text for Wayland programs")
        self.assertEqual(self.x_clipboard_with_focus(), TEXTS["Greeting"])
        self.assertIsNone(tray.poll())

    def test_the_right_button_closes_the_left_buttons_menu(self):
        for label, (platform, _) in PLATFORMS.items():
            with self.subTest(platform=label):
                self.start_session(mouse="0")
                tray, icon = self.start_tray(platform)
                menu = self.open_menu(icon)
                self.desktop.wait_until_painted(menu)
                self.assertTrue(self.windows_of(tray), "no window takes the clicks outside")
                self.desktop.click(*icon, button=3)
                self.wait_for_light_box(icon)
                # Ours closes, and the window that served it goes with it;
                # waybar's stays.
                wait_for(lambda: not self.windows_of(tray), what="our menu to close")
                if platform is None:
                    self.wait_until_closed(menu)
                self.assertIsNotNone(self.wait_for_light_box(icon), "waybar's menu closed too")
                self.assertIsNone(tray.poll())
                self.desktop.stop()

    def test_a_store_too_long_for_the_screen_reaches_every_entry_through_more_entries(self):
        texts = {f"Entry {n:04d}": f"the text of Entry {n:04d}" for n in range(1, 1001)}
        self.start_session(mouse="0", texts=texts)
        tray, icon = self.start_tray(None)
        items = wait_for(self.desktop.status_notifier_items, what="the registered item")
        if self.desktop.item_menu_path(items[0]) in (None, "/NO_DBUSMENU"):
            self.skipTest("the item exports no menu over D-Bus")
        self.desktop.set_wayland_clipboard("sentinel")
        self.desktop.click(*icon, button=3)
        box = self.wait_for_light_box(icon)
        self.desktop.screenshot(SHOTS / "sway-more-entries.png")
        self.assertLessEqual(box[3], self.desktop.height)
        # The last item, "More entries…", at the bottom of waybar's menu.
        x, y = (box[0] + box[2]) // 2, box[3] - 12
        before = {menu.id for menu in self.menus()}
        self.desktop.pointer_steps("move", x, y - 1, "move", x, y, "click", "left")
        wait_for(lambda: [menu for menu in self.menus() if menu.id not in before],
                 what="the program's own entry menu")
        self.desktop.key(*"entry", "space", *"0987", "Return")
        wait_for(lambda: self.desktop.wayland_clipboard() == "the text of Entry 0987",
                 what="entry 987's text for Wayland programs")


if __name__ == "__main__":
    unittest.main()
