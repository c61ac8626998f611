"""Where the configuration program's windows appear under real window
managers, and without one: each window's outer frame at the place that the
program computes, the pointer on each default button, and no window moving
once it is shown.

The same checks run once per desktop: without a window manager (no frame),
and under openbox, xfwm4 and fluxbox, whose frames differ in size. A frame's
place is the client window's place less the frame extents that the window
manager publishes (_NET_FRAME_EXTENTS).
"""

import unittest

from clipmaven_rig import MAVCONF
from desktop_rig import wait_for
from test_config import (ABOUT, CHOOSER, DIALOG_OFFSET_Y, EDITOR, MAIN, MAIN_OFFSET_Y, TITLE,
                         TWIPS_PER_PIXEL, ConfigDesktopCase, Shown, centred_main_window,
                         dialog_place, pixels, point_at_button)


class PlacementHelpers:
    """Finding windows and their frames, for a test case class that names its
    window manager."""

    def frame(self, shown):
        return self.desktop.frame_place(shown.window)

    def first_seen(self, action, name, layout):
        """Runs an action that opens a window and returns it as first seen,
        with the place of its frame at that moment."""
        known = self.desktop.window_ids()
        action()
        window = self.desktop.wait_for_new_window(name, known)
        shown = Shown(self.desktop, window, layout)
        return shown, self.frame(shown)

    def current(self, shown):
        """The window as it is now, looked up afresh."""
        for window in self.desktop.viewable_top_levels():
            if window.id == shown.id:
                return Shown(self.desktop, window, shown.layout)
        self.fail(f"{shown.window!r} is gone")

    def assert_stays(self, shown, frame):
        self.assertEqual(self.frame(self.current(shown)), frame, shown.window)

    def assert_pointer_on(self, shown, frame, button, frame_offset_y):
        """The pointer is where the program computes the button's middle from
        the frame's place, and, with a window manager, on the button."""
        pointer = self.desktop.pointer()
        self.assertEqual(pointer, point_at_button(frame, shown.layout.controls[button],
                                                  frame_offset_y))
        if self.window_manager:
            rect = shown.place(button)
            self.assertTrue(rect.left <= pointer[0] < rect.left + rect.width
                            and rect.top <= pointer[1] < rect.bottom, (pointer, rect))

    def start_main(self):
        process = self.start_mavconf()
        shown, frame = self.first_seen(lambda: None, TITLE, MAIN)
        self.desktop.wait_for_focus(shown.window)
        return process, shown, frame

    def start_mavconf(self):
        process = self.start(MAVCONF)
        self.addCleanup(lambda: process.poll() is None and process.terminate())
        return process


class PlacementChecks(PlacementHelpers):
    """The checks, run once per desktop."""

    def test_the_main_window_opens_centred_with_the_pointer_on_add(self):
        _, main, frame = self.start_main()
        self.assertEqual(frame, centred_main_window())
        self.assert_pointer_on(main, frame, "Add", MAIN_OFFSET_Y)
        # Its first menu leaves it where it is.
        before = {menu.id for menu in self.desktop.popup_menus()}
        self.desktop.key("alt+h")
        wait_for(lambda: self.desktop.popup_menus(exclude=before), what="the Help menu")
        self.desktop.key("Escape")
        wait_for(lambda: not self.desktop.popup_menus(exclude=before),
                 what="the Help menu to close")
        self.assert_stays(main, frame)

    def test_each_dialog_opens_against_the_main_window_and_stays(self):
        process, main, main_frame = self.start_main()
        alpha = self.text_file("alpha.txt", "alpha")
        beta = self.text_file("beta.txt", "beta")

        # The editor, opened several times in a row, each time in its place.
        for _ in range(3):
            editor, frame = self.first_seen(lambda: main.click("Add"), TITLE, EDITOR)
            self.assertEqual(frame, dialog_place("editor", main_frame))
            self.assert_pointer_on(editor, frame, "Save", DIALOG_OFFSET_Y)
            editor.click("Cancel")
            self.desktop.wait_until_closed(editor.window)
        self.assert_stays(main, main_frame)

        editor, editor_frame = self.first_seen(lambda: main.click("Add"), TITLE, EDITOR)
        editor.type_into("Name", "Beta")
        editor.type_into("Path", str(alpha))
        self.assert_stays(editor, editor_frame)

        # The chooser opens at alpha.txt; its first input is a double-click on
        # the next file, which must land on beta.txt and close the chooser.
        chooser, frame = self.first_seen(lambda: editor.click("Browse"), TITLE, CHOOSER)
        self.assertEqual(frame, dialog_place("chooser", main_frame))
        self.assert_pointer_on(chooser, frame, "OK", DIALOG_OFFSET_Y)
        wait_for(lambda: chooser.selected_row("Files"), what="alpha.txt selected")
        self.assert_stays(chooser, frame)
        chooser.click_row_below_selection("Files", double=True)
        self.desktop.wait_until_closed(chooser.window)
        self.assert_stays(editor, editor_frame)
        editor.click("Save")
        self.desktop.wait_until_closed(editor.window)
        store = self.wait_for_store(lambda s: "Text1" in s, "the entry")
        self.assertEqual(store["Text1"], {"Name": "Beta", "Path": str(beta)})

        main.click("Entries")  # the focus back on the main window
        self.desktop.wait_for_focus(main.window)
        self.desktop.key("alt+h")
        about, frame = self.first_seen(lambda: self.desktop.key("a"), "About Clipmaven", ABOUT)
        self.assertEqual(frame, dialog_place("about", main_frame))
        self.assert_pointer_on(about, frame, "OK", DIALOG_OFFSET_Y)
        about.click("OK")
        self.desktop.wait_until_closed(about.window)
        self.assert_stays(main, main_frame)
        self.close(process, main)


    def test_a_dialog_opens_against_the_main_window_where_it_was_moved(self):
        _, main, frame = self.start_main()
        self.desktop.run(["xdotool", "windowmove", main.id, "200", "150"])
        moved = wait_for(lambda: self.frame(self.current(main)) != frame and
                         self.frame(self.current(main)), what="the main window to move")
        main = self.current(main)
        editor, editor_frame = self.first_seen(lambda: main.click("Add"), TITLE, EDITOR)
        self.assertEqual(editor_frame, dialog_place("editor", moved))
        self.assert_pointer_on(editor, editor_frame, "Save", DIALOG_OFFSET_Y)


class WithoutWindowManager(PlacementChecks, ConfigDesktopCase):
    window_manager = None


class UnderOpenbox(PlacementChecks, ConfigDesktopCase):
    window_manager = "openbox"


class UnderXfwm4(PlacementChecks, ConfigDesktopCase):
    window_manager = "xfwm4"


class UnderFluxbox(PlacementChecks, ConfigDesktopCase):
    window_manager = "fluxbox"


class OnAWideScreen(PlacementHelpers, ConfigDesktopCase):
    """5120 pixels wide: the main window's left offset in twips no longer fits
    in 16 bits."""

    window_manager = "openbox"
    screen_size = (5120, 768)

    def test_the_main_window_opens_in_the_middle(self):
        _, main, frame = self.start_main()
        width, height = (size * TWIPS_PER_PIXEL for size in self.screen_size)
        self.assertGreater((width - MAIN.width) // 2, 32767)
        self.assertEqual(frame, (pixels((width - MAIN.width) // 2),
                                 pixels((height - MAIN.height) // 2)))
        self.assert_pointer_on(main, frame, "Add", MAIN_OFFSET_Y)


if __name__ == "__main__":
    unittest.main()
