"""The tray program through Xwayland on KDE Plasma's Wayland session
(kwin_wayland, headless, with plasmashell's system tray): a left press that
Plasma reports opens the command menu at the point Plasma gives, while
Xwayland's idea of the pointer is stale."""

import unittest

from clipmaven_rig import MAVTRAY, store_text
from desktop_rig import wait_for
from kwin_rig import KWinDesktop, environment_missing


def gap(menu, point):
    """How far a point lies outside a menu's rectangle, in pixels."""
    x, y = point
    dx = max(menu.x - x, 0, x - (menu.x + menu.width - 1))
    dy = max(menu.y - y, 0, y - (menu.y + menu.height - 1))
    return max(dx, dy)


class PlasmaWaylandTest(unittest.TestCase):
    def setUp(self):
        missing = environment_missing()
        if missing:
            self.skipTest(missing)
        self.desktop = KWinDesktop()
        self.addCleanup(self.desktop.stop)
        self.desktop.start()

    def start_tray(self):
        note = self.desktop.home / "texts" / "note.txt"
        note.write_text("note", encoding="utf-8")
        store = self.desktop.home / "config" / "clipmaven" / "settings.ini"
        store.parent.mkdir(parents=True, exist_ok=True)
        store.write_text(store_text({"Count": {"Number": "1"},
                                     "Text1": {"Name": "Note", "Path": str(note)},
                                     "Options": {"Mouse": "0"}}), encoding="utf-8")
        tray = self.desktop.spawn([str(MAVTRAY)])
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        wait_for(self.desktop.registered_items, what="the item in Plasma's tray")
        return tray

    def test_the_command_menu_opens_at_plasmas_point_not_at_the_stale_x_pointer(self):
        tray = self.start_tray()
        stale = self.desktop.x_pointer()
        # Icons at the panel's right end and further left, and the first
        # again: each press comes with the pointer resting on the panel,
        # which Xwayland never sees.
        for point in ((1000, 750), (700, 750), (1000, 750)):
            with self.subTest(point=point):
                self.desktop.press_as_plasma(*point)
                menu = wait_for(lambda: self.desktop.menu_of(tray), what="the command menu")
                self.assertLessEqual(gap(menu, point), 60, f"{menu} is not at {point}")
                self.assertEqual(self.desktop.x_pointer(), stale)
                self.desktop.key("Escape")
                wait_for(lambda: self.desktop.menu_of(tray) is None, what="the menu to close")
        self.assertIsNone(tray.poll())


if __name__ == "__main__":
    unittest.main()
