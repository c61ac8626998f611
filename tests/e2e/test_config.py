"""The configuration program on a real X desktop: its windows, driven by
synthetic clicks and typing, and what it leaves in the store for the tray
program.

Controls are found where the windows' layouts put them: positions in twips,
15 to the pixel on the virtual screen, relative to the client area. Without a
window manager a top-level window has no frame, so its X position is that of
its client area; in the main window the menu bar lies above the controls.
"""

import os
import unittest
from dataclasses import dataclass

from clipmaven_rig import MAVCONF, MAVTRAY, SHOTS, DesktopTestCase
from desktop_rig import wait_for

TWIPS_PER_PIXEL = 15
SCREEN_TWIPS = (1024 * TWIPS_PER_PIXEL, 768 * TWIPS_PER_PIXEL)
TITLE = "Clipmaven Setup"
LEFT_BUTTON = 1
RIGHT_BUTTON = 3

# The frame that the program allows for when it puts the pointer on a
# window's default button: 60 twips to the left of the client area, and 300
# above it (600 for the main window, which has a menu bar). Without a window
# manager there is no frame, so the pointer lands that much to the right of
# and below the button's centre; in the main window the menu bar takes back
# its own height. A window manager's frame is about that size.
POINTER_OFFSET_X = 60
DIALOG_OFFSET_Y = 300
MAIN_OFFSET_Y = 600

# The frame that the windows' outer sizes were designed with, in twips: a
# border on the left, the right and the bottom, a title bar and a menu bar.
BORDER = 60
TITLE_BAR = 300
MENU_BAR = 300
# Room that the client area leaves to the right of and below its controls
# when it grows to hold them.
FIT_MARGIN = 8


def pixels(twips):
    return round(twips / TWIPS_PER_PIXEL)


@dataclass(frozen=True)
class Rect:
    left: int
    top: int
    width: int
    height: int

    @property
    def centre(self):
        return self.left + self.width // 2, self.top + self.height // 2

    @property
    def bottom(self):
        return self.top + self.height

    def moved(self, dx, dy):
        return Rect(self.left + dx, self.top + dy, self.width, self.height)


@dataclass(frozen=True)
class Layout:
    """A window's design: its outer size and its controls in twips."""

    width: int
    height: int
    controls: dict
    menu_bar: bool = False

    def control(self, name):
        left, top, width, height = self.controls[name]
        return Rect(pixels(left), pixels(top), pixels(width), pixels(height))

    def client_width(self):
        designed = pixels(self.width - 2 * BORDER)
        return max([designed] + [self.control(name).left + self.control(name).width + FIT_MARGIN
                                 for name in self.controls])

    def client_height(self):
        frame = TITLE_BAR + BORDER + (MENU_BAR if self.menu_bar else 0)
        designed = pixels(self.height - frame)
        return max([designed] + [self.control(name).bottom + FIT_MARGIN for name in self.controls])


MAIN = Layout(4665, 2835, menu_bar=True, controls={
    "Entries": (240, 540, 2895, 1635),
    "Add": (3360, 540, 1095, 375),
    "Edit": (3360, 960, 1095, 375),
    "Remove": (3360, 1395, 1095, 375),
    "Close": (3360, 1815, 1095, 375),
    "Audio": (260, 2350, 2855, 345),
})
EDITOR = Layout(4215, 2940, controls={
    "Name": (360, 480, 2415, 285),
    "Highlight": (3000, 510, 1000, 255),
    "Browse": (2160, 1260, 1215, 355),
    "Path": (360, 1725, 3495, 285),
    "Save": (900, 2385, 1125, 375),
    "Cancel": (2220, 2385, 1125, 375),
})
CHOOSER = Layout(4575, 3300, controls={
    "Drives": (240, 240, 1935, 315),
    "Folders": (240, 680, 1935, 1380),
    "Files": (2400, 240, 1935, 1815),
    "Path": (480, 2280, 3615, 285),
    "OK": (1080, 2760, 1095, 360),
    "Cancel": (2400, 2760, 1095, 375),
})
ABOUT = Layout(5640, 4290, controls={
    "Memory": (1080, 3020, 4335, 255),
    "MemoryInUse": (1080, 3320, 4335, 255),
    "OK": (3600, 3720, 1095, 375),
})


def centred_main_window_twips():
    """Where the main window's opening puts it: centred, each offset rounded
    and halved toward zero."""
    return ((SCREEN_TWIPS[0] - MAIN.width) // 2, (SCREEN_TWIPS[1] - MAIN.height) // 2)


def centred_main_window():
    """The pixel that holds the centred place: where the main window's frame
    is, and where the program reads its place from afterwards."""
    return tuple(pixels(t) for t in centred_main_window_twips())


# Where each dialog opens, in twips from the main window's top-left corner.
DIALOG_PLACES = {"editor": (400, -400), "chooser": (800, 100), "about": (600, -200)}


def dialog_place(dialog, main_frame=None):
    """A dialog's frame, placed from where the main window's frame is."""
    main_left, main_top = main_frame or centred_main_window()
    dx, dy = DIALOG_PLACES[dialog]
    return (pixels(main_left * TWIPS_PER_PIXEL + dx), pixels(main_top * TWIPS_PER_PIXEL + dy))


def point_at_button(frame, control, frame_offset_y):
    """Where the program puts the pointer for a window whose frame is at
    `frame`: the middle of the button (twips in its client area) moved by the
    frame that the program allows for, rounded half to even as round() does."""
    left, top, width, height = control
    x = (frame[0] * TWIPS_PER_PIXEL + left + width / 2 + POINTER_OFFSET_X) / TWIPS_PER_PIXEL
    y = (frame[1] * TWIPS_PER_PIXEL + top + height / 2 + frame_offset_y) / TWIPS_PER_PIXEL
    return round(x), round(y)


def bluish(colour):
    """The colour of a selected row, and of the about box's blue text."""
    red, _, blue = colour
    return blue - red > 60


class Shown:
    """A window on the screen together with its layout."""

    def __init__(self, desktop, window, layout):
        self.desktop = desktop
        self.window = window
        self.layout = layout
        self.menu_bar_height = (window.height - layout.client_height()
                                if layout is not None and layout.menu_bar else 0)

    @property
    def id(self):
        return self.window.id

    def place_in_window(self, name):
        return self.layout.control(name).moved(0, self.menu_bar_height)

    def place(self, name):
        return self.place_in_window(name).moved(self.window.x, self.window.y)

    def click(self, name):
        self.desktop.click(*self.place(name).centre)

    def click_at(self, name, dx, dy, double=False, button=1):
        """A click at an offset from a control's top-left corner."""
        rect = self.place(name)
        click = self.desktop.double_click if double else self.desktop.click
        click(rect.left + dx, rect.top + dy, button=button)

    def type_into(self, name, text):
        """Clicks into a text box and types at the caret."""
        self.click(name)
        self.desktop.type_text(text)

    def selected_row(self, name):
        """The rows (top, bottom), relative to the list, that the selection
        colour fills in a list control, or None when nothing is selected."""
        rect = self.place_in_window(name)
        column = self.desktop.pixel_column(self.id, rect.left + self.row_x(name), rect.top,
                                           rect.height)
        rows = [y for y, colour in enumerate(column) if bluish(colour)]
        return (rows[0], rows[-1] + 1) if rows else None

    def click_row_below_selection(self, name, double=False):
        """Clicks the row that follows the selected row of a list."""
        top, bottom = wait_for(lambda: self.selected_row(name), what=f"a selected row in {name}")
        self.click_at(name, self.row_x(name), bottom + (bottom - top) // 2, double=double)

    def click_first_row(self, name):
        self.click_at(name, self.row_x(name), 7)

    def row_x(self, name):
        """Where the rows are sampled and clicked: right of their texts (a
        folder entry is indented by its level), left of a scroll bar."""
        return self.layout.control(name).width - 24


class ConfigDesktopCase(DesktopTestCase):
    """The configuration program's windows on a virtual desktop."""

    def setUp(self):
        super().setUp()
        SHOTS.mkdir(parents=True, exist_ok=True)

    # ---- the program and its windows ----
    def start_config(self):
        process = self.start(MAVCONF)
        self.addCleanup(lambda: process.poll() is None and process.terminate())
        main = Shown(self.desktop, self.desktop.wait_for_window(TITLE), MAIN)
        self.desktop.wait_for_focus(main.window)
        return process, main

    def opens(self, action, name, layout):
        """Runs an action that opens a window and returns the new window."""
        known = self.desktop.window_ids()
        action()
        return Shown(self.desktop, self.desktop.wait_for_new_window(name, known), layout)

    def message_box(self, action, text):
        """Runs an action that shows a message box with this text."""
        box = self.opens(action, TITLE, None)
        wait_for(lambda: text in self.events(), what=f"the message {text!r} in the event log")
        return box

    def answer(self, box, key="Return"):
        self.desktop.wait_for_focus(box.window)
        self.desktop.key(key)
        self.desktop.wait_until_closed(box.window)

    def give_focus(self, shown):
        """The window that a message box stood over has the keyboard focus
        again once the box has closed, also without a window manager."""
        self.desktop.wait_for_focus(shown.window)

    def keys_to(self, shown, *keys):
        self.give_focus(shown)
        self.desktop.key(*keys)

    def open_editor(self, main, button="Add"):
        editor = self.opens(lambda: main.click(button), TITLE, EDITOR)
        self.assertEqual((editor.window.x, editor.window.y), dialog_place("editor"))
        return editor

    def save(self, editor):
        editor.click("Save")
        self.desktop.wait_until_closed(editor.window)

    def add_entry(self, main, name, path):
        editor = self.open_editor(main)
        editor.type_into("Name", name)
        editor.type_into("Path", str(path))
        self.save(editor)

    def wait_for_store(self, condition, what):
        wait_for(lambda: self.store_path.exists() and condition(self.read_store()), what=what)
        return self.read_store()

    def close(self, process, main):
        main.click("Close")
        self.assertEqual(self.wait_for_exit(process), 0)

    def shot(self, name, shown=None):
        return super().shot(name, window=shown.id if shown else None, settled=True)

    def assert_pointer_on_default_button(self, shown, button, frame_offset_y):
        """The pointer rests where the program computes the button's centre
        from the window's actual place: the frame that the program allows for
        is one that this desktop may not draw."""
        frame = self.desktop.frame_place(shown.window)
        self.assertEqual(self.desktop.pointer(),
                         point_at_button(frame, shown.layout.controls[button], frame_offset_y))

    def two_stored_entries(self):
        stored = {
            "Count": {"Number": "2"},
            "Text1": {"Name": "Address", "Path": str(self.text_file("address.txt", "12"))},
            "Text2": {"Name": "Signature", "Path": str(self.text_file("signature.txt", "--"))},
            "Highlight": {"Number": "1"},
        }
        self.write_store(stored)
        return stored

    def text_at_the_edges(self, shown, name, is_text):
        """Whether text touches a label's bottom or right edge: a second line
        cut off by its height, or a line too long for its width."""
        rect = shown.place_in_window(name)
        rows = self.desktop.pixel_area(shown.id, rect.left, rect.top, rect.width, rect.height)
        edges = rows[-2:] + [row[-2:] for row in rows]
        return any(is_text(colour) for edge in edges for colour in edge)

    def copy_with_the_tray_program(self, expected, button=LEFT_BUTTON):
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        icon = self.desktop.wait_for_tray_icon()
        self.desktop.set_clipboard("sentinel")
        before = {menu.id for menu in self.desktop.popup_menus()}
        self.desktop.click(*icon.centre, button=button)
        wait_for(lambda: self.desktop.popup_menus(exclude=before), what="the entry menu")
        self.desktop.key("Down", "Return")
        wait_for(lambda: self.desktop.clipboard() == expected, what="the entry's text")



class ConfigProgramTest(ConfigDesktopCase):
    def test_opening_on_an_empty_store_centres_the_window_and_points_at_add(self):
        _, main = self.start_config()
        self.assertEqual((main.window.x, main.window.y), centred_main_window())
        self.assertTrue(15 <= main.menu_bar_height <= 40, main.menu_bar_height)
        self.assert_pointer_on_default_button(main, "Add", MAIN_OFFSET_Y)

    def test_a_long_highlighted_name_leaves_the_window_its_size(self):
        name = "W" * 40
        self.write_store({"Count": {"Number": "1"},
                          "Text1": {"Name": name, "Path": str(self.text_file("w.txt", "w"))},
                          "Highlight": {"Number": "0"}})
        _, main = self.start_config()
        self.assertEqual(main.window.width, MAIN.client_width())
        self.assertEqual(main.window.x, pixels(centred_main_window_twips()[0]))

    def test_enter_opens_the_editor_and_its_empty_fields_are_refused_with_messages(self):
        process, main = self.start_config()
        known = self.desktop.window_ids()
        self.keys_to(main, "Return")  # "&Add" is the default button
        editor = Shown(self.desktop, self.desktop.wait_for_new_window(TITLE, known), EDITOR)
        self.assert_pointer_on_default_button(editor, "Save", DIALOG_OFFSET_Y)
        self.shot("config-editor", editor)

        box = self.message_box(lambda: editor.click("Save"),
                               "You must enter a name for the program.")
        self.assertIn(f"message 64 {TITLE}: You must enter a name for the program.", self.events())
        self.answer(box)
        editor.type_into("Name", "Note")
        box = self.message_box(lambda: editor.click("Save"), "The specified path does not exist.")
        self.shot("config-message", box)
        self.answer(box)
        editor.type_into("Path", str(self.files))  # a folder is not a file
        box = self.message_box(lambda: editor.click("Save"), "The specified path does not exist.")
        self.assertEqual(self.events().count("The specified path does not exist."), 2)
        self.answer(box)

        self.assertIn(editor.id, self.desktop.window_ids())
        editor.click("Cancel")
        self.desktop.wait_until_closed(editor.window)
        self.assertFalse(self.store_path.exists() and "Count" in self.read_store())
        self.close(process, main)
        self.assertNotIn("Text1", self.read_store())

    def test_browse_picks_a_file_in_a_subfolder_through_the_folder_and_file_lists(self):
        process, main = self.start_config()
        first = self.text_file("alpha.txt", "alpha")
        self.text_file("beta.txt", "beta")
        (self.files / "more").mkdir()
        chosen = self.files / "more" / "gamma.txt"
        chosen.write_text("gamma", encoding="utf-8")

        editor = self.open_editor(main)
        editor.type_into("Name", "Gamma")
        editor.type_into("Path", str(first))
        chooser = self.opens(lambda: editor.click("Browse"), TITLE, CHOOSER)
        self.assertEqual((chooser.window.x, chooser.window.y), dialog_place("chooser"))
        self.assert_pointer_on_default_button(chooser, "OK", DIALOG_OFFSET_Y)
        # It opens at the editor's file: its folder is the current entry of the
        # folder list and the file is selected, first in its list.
        top, _ = wait_for(lambda: chooser.selected_row("Files"), what="the file selected")
        self.assertLess(top, 8)
        self.shot("config-chooser", chooser)

        # The folder's subfolder follows it in the folder list.
        chooser.click_row_below_selection("Folders", double=True)
        wait_for(lambda: chooser.selected_row("Files") is None, what="the subfolder's files")
        chooser.click_first_row("Files")
        wait_for(lambda: chooser.selected_row("Files"), what="gamma.txt clicked")
        chooser.click("OK")
        self.desktop.wait_until_closed(chooser.window)

        self.save(editor)
        store = self.wait_for_store(lambda s: s.get("Count", {}).get("Number") == "1",
                                    "the entry in the store")
        self.assertEqual(store["Text1"], {"Name": "Gamma", "Path": str(chosen)})
        self.close(process, main)

    def test_the_about_box_opens_from_the_help_menu_and_closes_with_ok(self):
        process, main = self.start_config()
        self.keys_to(main, "alt+h")
        about = self.opens(lambda: self.desktop.key("a"), "About Clipmaven", ABOUT)
        self.assertEqual((about.window.x, about.window.y), dialog_place("about"))
        self.assert_pointer_on_default_button(about, "OK", DIALOG_OFFSET_Y)
        self.shot("config-about", about)
        about.click("OK")
        self.desktop.wait_until_closed(about.window)
        self.assertIsNone(process.poll())
        self.assertIn(main.id, self.desktop.window_ids())

    def test_the_memory_lines_of_the_about_box_are_not_cut_off(self):
        _, main = self.start_config()
        self.keys_to(main, "alt+h")
        about = self.opens(lambda: self.desktop.key("a"), "About Clipmaven", ABOUT)
        self.desktop.wait_until_painted(about.id)
        for line in ("Memory", "MemoryInUse"):
            with self.subTest(line):
                self.assertFalse(self.text_at_the_edges(about, line, bluish))

    def test_the_audio_toggle_is_stored_when_escape_closes_the_window(self):
        process, main = self.start_config()
        main.click("Audio")
        self.keys_to(main, "Escape")  # "&Close" is the cancel button
        self.assertEqual(self.wait_for_exit(process), 0)
        self.assertEqual(self.read_store()["Options"]["Sound"], "No Audio Verification")

    def test_a_hidden_file_is_refused_and_a_relative_path_stored_in_full(self):
        text = "-- \nA. N. Other"
        signature = self.text_file("sig.txt", text)
        hidden = self.text_file(".signature", "hidden")
        # Started in the folder that holds the files, as from a terminal.
        process = self.desktop.spawn([str(MAVCONF)], cwd=str(self.files))
        self.addCleanup(lambda: process.poll() is None and process.terminate())
        main = Shown(self.desktop, self.desktop.wait_for_window(TITLE), MAIN)
        self.desktop.wait_for_focus(main.window)

        editor = self.open_editor(main)
        editor.type_into("Name", "Sig")
        editor.type_into("Path", str(hidden))
        box = self.message_box(lambda: editor.click("Save"), "The specified path does not exist.")
        self.answer(box)
        # The path field has the focus again, its whole text selected.
        self.give_focus(editor)
        self.desktop.type_text("sig.txt")
        self.save(editor)
        store = self.wait_for_store(lambda s: "Text1" in s, "the entry")
        stored = store["Text1"]["Path"]
        self.assertTrue(os.path.isabs(stored), stored)
        self.assertEqual(os.path.realpath(stored), os.path.realpath(signature))
        self.close(process, main)
        # The tray program runs in another folder and finds the file; with no
        # mouse option stored the right button opens the entry menu.
        self.copy_with_the_tray_program(text, button=RIGHT_BUTTON)

    def test_the_name_field_takes_forty_characters_at_most(self):
        process, main = self.start_config()
        path = self.text_file("long.txt", "long")
        editor = self.open_editor(main)
        editor.type_into("Name", "N" * 38 + "xyz")
        editor.type_into("Path", str(path))
        self.save(editor)
        store = self.wait_for_store(lambda s: "Text1" in s, "the entry")
        self.assertEqual(store["Text1"]["Name"], "N" * 38 + "xy")
        self.close(process, main)

    def test_a_double_click_opens_the_entry_and_typing_replaces_its_fields(self):
        stored = self.two_stored_entries()
        other = self.text_file("other.txt", "other")
        process, main = self.start_config()
        main.click_first_row("Entries")
        editor = self.opens(lambda: main.click_row_below_selection("Entries", double=True),
                            TITLE, EDITOR)
        # The name field has the focus with its whole text selected, and so
        # has the path field once the Tab key has passed the check box.
        self.give_focus(editor)
        self.desktop.type_text("Zeta")
        self.desktop.key("Tab", "Tab")
        self.desktop.type_text(str(other))
        self.desktop.key("Return")  # "Save" is the default button
        self.desktop.wait_until_closed(editor.window)
        self.close(process, main)
        # The highlighted entry opened with its box checked and stays highlighted.
        store = self.read_store()
        self.assertEqual(store["Text1"], stored["Text1"])
        self.assertEqual(store["Text2"], {"Name": "Zeta", "Path": str(other)})
        self.assertEqual(store["Highlight"], {"Number": "1"})

    def test_a_right_press_on_the_list_deselects_the_entry_and_edit_then_does_nothing(self):
        self.two_stored_entries()
        process, main = self.start_config()
        main.click_first_row("Entries")
        wait_for(lambda: main.selected_row("Entries"), what="the first row selected")
        main.click_at("Entries", main.row_x("Entries"), 7, button=3)
        wait_for(lambda: main.selected_row("Entries") is None, what="the selection to go")
        main.click("Edit")
        main.click("Remove")
        self.keys_to(main, "alt+s")
        self.desktop.key("r", "Escape")  # "&Remove Menu Entry" is disabled
        # The about box opens only after the input before it has been handled.
        self.keys_to(main, "alt+h")
        about = self.opens(lambda: self.desktop.key("a"), "About Clipmaven", ABOUT)
        setup_windows = [w.id for w in self.desktop.viewable_top_levels() if w.name == TITLE]
        self.assertEqual(setup_windows, [main.id])
        self.assertNotIn("Remove the entry", self.events())
        about.click("OK")
        self.close(process, main)

    def test_entries_added_edited_and_removed_reach_the_tray_program(self):
        texts = {"Address": "12 Harbour Lane\nPort Ellery\n", "Signature": "-- \nA. N. Other"}
        paths = {name: self.text_file(f"{name.lower()}.txt", text) for name, text in texts.items()}
        process, main = self.start_config()

        self.add_entry(main, "Signature", paths["Signature"])
        self.wait_for_store(lambda s: s.get("Count", {}).get("Number") == "1", "the first entry")
        self.add_entry(main, "Address", paths["Address"])
        store = self.wait_for_store(lambda s: s.get("Count", {}).get("Number") == "2",
                                    "the second entry")
        self.assertEqual([store["Text1"]["Name"], store["Text2"]["Name"]],
                         ["Address", "Signature"])

        # Signature, the second row, becomes the highlighted entry.
        main.click_first_row("Entries")
        main.click_row_below_selection("Entries")
        editor = self.open_editor(main, "Edit")
        editor.click_at("Highlight", 8, editor.place("Highlight").height // 2)
        self.save(editor)
        self.wait_for_store(lambda s: s.get("Highlight", {}).get("Number") == "1",
                            "Signature highlighted")
        self.shot("config-main", main)

        # Address goes; the highlight follows Signature to the first place.
        main.click_first_row("Entries")
        box = self.message_box(lambda: main.click("Remove"), 'Remove the entry "Address"?')
        self.shot("config-remove", box)
        self.answer(box)
        self.wait_for_store(lambda s: s.get("Count", {}).get("Number") == "1", "the removal")

        self.keys_to(main, "alt+o")
        self.desktop.key("l")  # "&Left-Click Menu"
        self.wait_for_store(lambda s: s.get("Options", {}).get("Mouse") == "1",
                            "the mouse option")
        self.close(process, main)

        store = self.read_store()
        self.assertEqual(store["Count"], {"Number": "1"})
        self.assertEqual(store["Text1"], {"Name": "Signature", "Path": str(paths["Signature"])})
        self.assertNotIn("Text2", store)
        self.assertEqual(store["Highlight"], {"Number": "0"})
        self.assertEqual(store["Options"], {"Mouse": "1", "Sound": "Audio Verification"})
        self.assertEqual(os.path.realpath(store["Path"]["Setup"]), os.path.realpath(MAVCONF))

        self.copy_with_the_tray_program(texts["Signature"])



if __name__ == "__main__":
    unittest.main()
