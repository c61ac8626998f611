"""Starting the programs where users have them: the tray program before the
desktop's notification area is ready, a first run that opens Clipmaven Setup
from beside the tray program, and the help page beside Clipmaven Setup.

With CLIPMAVEN_BIN naming the bin/ folder of an installation, the programs run
through its links, and each finds the others in the folder of its real file.
"""

import os
import subprocess
import unittest
from pathlib import Path

from clipmaven_rig import MAVCONF, MAVTRAY, DesktopTestCase
from desktop_rig import scaled, wait_for

RIGHT = 3
NOTICE = "Clipmaven"
SETUP = "Clipmaven Setup"
HELP = "Clipmaven Help"


class StartupTest(DesktopTestCase):
    def start_tray_program(self):
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        return tray

    def stop_notification_area(self):
        """Leaves the desktop without a notification area, as at login before
        the panel is up."""
        self.desktop.tray_process.terminate()
        self.desktop.tray_process.wait(timeout=scaled(10))
        wait_for(lambda: self.desktop.tray_panel() is None, what="the notification area to go")

    def test_the_icon_appears_when_the_notification_area_starts_after_the_program(self):
        greeting = self.text_file("greeting.txt", "Hello from a late panel\n")
        self.write_store({"Count": {"Number": "1"},
                          "Text1": {"Name": "Greeting", "Path": str(greeting)},
                          "Options": {"Sound": "No Audio Verification"}})
        self.stop_notification_area()
        tray = self.start_tray_program()
        # The program says once, without waiting, that there is no area yet.
        self.desktop.wait_for_window(NOTICE)
        self.assertEqual(self.desktop.tray_icons(), [])

        self.desktop.start_tray()
        icon = self.desktop.wait_for_tray_icon()
        self.assertEqual(len(self.desktop.tray_icons()), 1)
        # Once the area has taken the icon the notice has said its piece.
        self.desktop.wait_until_gone(NOTICE)

        # The late icon works like any other: its entry menu copies.
        self.desktop.set_clipboard("sentinel")
        self.desktop.click(*icon.centre, button=RIGHT)
        menu = wait_for(lambda: (self.desktop.popup_menus() or [None])[0], what="the entry menu")
        self.desktop.key("Down", "Return")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                 what="the menu to close")
        wait_for(lambda: self.desktop.clipboard() == "Hello from a late panel\n",
                 what="the entry's text on the clipboard")
        self.assertIsNone(tray.poll())

    @unittest.skipUnless(os.geteuid() == 0, "needs root to act as two other users")
    def test_the_clean_up_keeps_files_that_another_users_process_holds_open(self):
        """The tray program runs as one user while a process of another user,
        whose descriptors the first cannot look at, holds one of its files."""
        user, other = 61001, 61002
        self.write_store({"Count": {"Number": "1"},
                          "Text1": {"Name": "Note", "Path": str(self.text_file("n.txt", "n"))},
                          "Options": {"Sound": "No Audio Verification"}})
        temp = Path(self.desktop.env["TMPDIR"])
        for name in ("free.tmp", "held.tmp", "read-only.tmp", "keep.txt", ".hidden.tmp"):
            (temp / name).write_text(name)
        (temp / "read-only.tmp").chmod(0o444)
        for folder, _, names in os.walk(self.desktop.home):
            for path in [folder, *(os.path.join(folder, name) for name in names)]:
                os.chown(path, user, user)
        with open(temp / "held.tmp", "rb") as held:
            holder = subprocess.Popen(
                ["setpriv", f"--reuid={other}", f"--regid={other}", "--clear-groups",
                 "sleep", "600"], pass_fds=[held.fileno()])
        self.addCleanup(lambda: (holder.kill(), holder.wait()))
        tray = self.desktop.spawn(["setpriv", f"--reuid={user}", f"--regid={user}",
                                   "--clear-groups", str(MAVTRAY)])
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        self.desktop.wait_for_tray_icon()
        self.assertIsNone(tray.poll())
        self.assertEqual(sorted(path.name for path in temp.iterdir()),
                         [".hidden.tmp", "held.tmp", "keep.txt", "read-only.tmp"])

    def test_a_first_run_opens_setup_from_the_tray_programs_own_folder(self):
        tray = self.start_tray_program()
        setup = self.desktop.wait_for_window(SETUP)
        # Until Setup closes the tray program waits, without an icon.
        self.assertEqual(self.desktop.tray_icons(), [])
        self.desktop.move_pointer(*setup.centre)
        self.desktop.key("alt+c")
        self.desktop.wait_until_gone(SETUP)
        self.desktop.wait_for_tray_icon()
        self.assertIsNone(tray.poll())
        # Setup records where it really is, for the tray menu's Setup command.
        self.assertEqual(self.read_store()["Path"]["Setup"], os.path.realpath(MAVCONF))

    def test_setup_opens_the_help_page_beside_it(self):
        self.write_store({"Count": {"Number": "0"}})
        setup_program = self.start(MAVCONF)
        self.addCleanup(lambda: setup_program.poll() is None and setup_program.terminate())
        setup = self.desktop.wait_for_window(SETUP)
        self.desktop.move_pointer(*setup.centre)
        self.desktop.key("alt+h", "c")
        help_window = self.desktop.wait_for_window(HELP)
        self.shot("help-window", window=help_window.id)


if __name__ == "__main__":
    unittest.main()
