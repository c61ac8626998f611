"""Both programs stay right when the stored entries change under them: the
tray program's menu follows the store, one Setup window per user, Setup
refuses to write over a store it has not seen, and an unsorted store opens
sorted. The real programs on a virtual X display, driven by synthetic input."""

import unittest

import test_config
from clipmaven_rig import MAVCONF, MAVTRAY
from desktop_rig import wait_for
from test_config import TITLE

RIGHT = 3


class StoreChangesTest(test_config.ConfigProgramTest):
    def store_entries(self, names, highlight=None):
        """Stores entries in the given order, each with a file of its own."""
        self.texts = {name: f"{name}'s text\n" for name in names}
        stored = {"Count": {"Number": str(len(names))}}
        for number, name in enumerate(names, start=1):
            path = self.text_file(f"{name.lower()}.txt", self.texts[name])
            stored[f"Text{number}"] = {"Name": name, "Path": str(path)}
        if highlight is not None:
            stored["Highlight"] = {"Number": str(highlight)}
        stored["Options"] = {"Sound": "No Audio Verification"}
        self.write_store(stored)
        return stored

    def stored_names(self):
        store = self.read_store()
        count = int(store.get("Count", {}).get("Number", "0"))
        return [store[f"Text{n}"]["Name"] for n in range(1, count + 1)]

    def setup_windows(self):
        return [w for w in self.desktop.viewable_top_levels() if w.name == TITLE]

    def copy_entry(self, icon, position, expected):
        """Chooses an entry from the tray's entry menu by keyboard and waits
        for its text on the clipboard."""
        self.desktop.set_clipboard("sentinel")
        self.choose(self.open_menu(icon, RIGHT), position)
        wait_for(lambda: self.desktop.clipboard() == expected,
                 what=f"{expected!r} on the clipboard")

    def test_setup_started_on_its_own_adds_an_entry_and_the_tray_menu_follows(self):
        self.store_entries(["Alpha", "Beta"])
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        icon = self.desktop.wait_for_tray_icon()

        process, main = self.start_config()
        aardvark = self.text_file("aardvark.txt", "Aardvark's text\n")
        self.add_entry(main, "Aardvark", aardvark)
        self.wait_for_store(lambda s: s.get("Count", {}).get("Number") == "3", "the new entry")
        self.close(process, main)

        # Three items now, each copying its own entry: Aardvark, Alpha, Beta.
        # A menu still holding two items would wrap round on the third.
        self.copy_entry(icon, 2, "Beta's text\n")
        self.copy_entry(icon, 0, "Aardvark's text\n")
        self.copy_entry(icon, 1, "Alpha's text\n")
        self.assertIsNone(tray.poll())

    def test_a_second_setup_brings_the_open_window_forward_and_ends(self):
        self.store_entries(["Alpha"])
        first, main = self.start_config()
        cover = self.desktop.spawn(["xmessage", "-geometry", "+0+0", "-title", "cover",
                                    "A window over Setup"])
        self.addCleanup(lambda: cover.poll() is None and cover.terminate())
        covering = self.desktop.wait_for_window("cover")
        wait_for(lambda: self.stacked_above(covering.id, main.window.id),
                 what="the cover over Setup")

        second = self.start(MAVCONF)
        self.assertEqual(self.wait_for_exit(second), 0)
        wait_for(lambda: self.stacked_above(main.window.id, covering.id),
                 what="Setup back in front")
        self.assertEqual(len(self.setup_windows()), 1)
        self.assertIsNone(first.poll())
        self.close(first, main)

    def stacked_above(self, upper, lower):
        """Whether one top-level window lies above another: xwininfo lists
        the root's children from the top of the stack down."""
        order = self.desktop.children_of_root()
        return upper in order and lower in order and order.index(upper) < order.index(lower)

    def test_a_hand_edit_while_setup_is_open_gives_the_message_and_no_write(self):
        self.store_entries(["Alpha", "Beta"])
        process, main = self.start_config()
        self.store_entries(["Aaron", "Alpha", "Beta"])
        edited = self.store_path.read_bytes()

        editor = self.open_editor(main)
        editor.type_into("Name", "Zeta")
        editor.type_into("Path", str(self.text_file("zeta.txt", "z")))
        box = self.message_box(lambda: editor.click("Save"), "were changed elsewhere")
        self.answer(box)
        self.desktop.wait_until_closed(editor.window)
        self.assertEqual(self.store_path.read_bytes(), edited)

        # The list shows the store as it is: Remove on the second row asks
        # about Alpha.
        main.click_first_row("Entries")
        main.click_row_below_selection("Entries")
        box = self.message_box(lambda: main.click("Remove"), 'Remove the entry "Alpha"?')
        self.answer(box, "Escape")
        self.assertEqual(self.store_path.read_bytes(), edited)
        self.close(process, main)

    def test_an_unsorted_store_opens_sorted_and_remove_acts_on_the_clicked_row(self):
        self.store_entries(["Gamma", "Alpha", "Beta"], highlight=0)
        process, main = self.start_config()
        self.wait_for_store(lambda s: s["Text1"]["Name"] == "Alpha", "the store sorted")
        self.assertEqual(self.stored_names(), ["Alpha", "Beta", "Gamma"])
        self.assertEqual(self.read_store()["Highlight"], {"Number": "2"})

        main.click_first_row("Entries")
        main.click_row_below_selection("Entries")
        box = self.message_box(lambda: main.click("Remove"), 'Remove the entry "Beta"?')
        self.answer(box)
        self.wait_for_store(lambda s: s["Count"]["Number"] == "2", "the removal")
        self.assertEqual(self.stored_names(), ["Alpha", "Gamma"])
        self.assertEqual(self.read_store()["Highlight"], {"Number": "1"})
        self.close(process, main)

    def test_a_count_beyond_the_entries_is_made_true_and_an_add_keeps_the_menu(self):
        # A hand edit counts five entries where three are stored.
        stored = self.store_entries(["Alpha", "Beta", "Gamma"], highlight=1)
        stored["Count"] = {"Number": "5"}
        self.write_store(stored)
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        icon = self.desktop.wait_for_tray_icon()

        process, main = self.start_config()
        self.wait_for_store(lambda s: s["Count"]["Number"] == "3", "the count made true")
        self.add_entry(main, "Delta", self.text_file("delta.txt", "Delta's text\n"))
        self.wait_for_store(lambda s: s["Count"]["Number"] == "4", "the new entry")
        self.close(process, main)
        self.assertEqual(self.stored_names(), ["Alpha", "Beta", "Delta", "Gamma"])
        self.assertEqual(self.read_store()["Highlight"], {"Number": "1"})

        # Every entry is in the tray's menu, the last one too.
        self.texts["Delta"] = "Delta's text\n"
        self.copy_entry(icon, 3, self.texts["Gamma"])
        self.copy_entry(icon, 2, self.texts["Delta"])


def load_tests(loader, tests, pattern):
    """Only this module's own tests: the window helpers come from the
    configuration program's suite, its tests stay there."""
    del tests, pattern
    own = sorted(name for name in vars(StoreChangesTest) if name.startswith("test"))
    return unittest.TestSuite(StoreChangesTest(name) for name in own)


if __name__ == "__main__":
    unittest.main()
