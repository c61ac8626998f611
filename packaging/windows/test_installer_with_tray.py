"""The installer and the uninstaller under Wine while the tray program runs,
as it does after every login: both close it (asking first, unless silent)
through its own shutdown, so that its icon goes away, and then replace or
remove every file. Interactive runs are driven by synthetic keys on the
virtual desktop; silent runs get /S.

CLIPMAVEN_INSTALLER is the installer; the rig (tests/e2e_win/wine_rig.py)
finds the programs and the Wine loader.
"""

import os
import subprocess
import sys
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests" / "e2e_win"))

from wine_rig import (BIN, PROGRAM_FOLDER, WINE64, WineDesktop, scaled, wait_for,  # noqa: E402
                      wait_for_quietly, windows_path)

INSTALLER = Path(os.environ["CLIPMAVEN_INSTALLER"])
VERSION = os.environ["CLIPMAVEN_VERSION"]
CAPTION = f"Clipmaven {VERSION} Setup"
UNINSTALL_CAPTION = f"Clipmaven {VERSION} Uninstall"
SHIPPED = ("mavtray.exe", "mavconf.exe", "clipmaven-help.html")
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Clipmaven"
ICON_ADDED = "notify icon 0: Clipmaven"
ICON_REMOVED = "notify icon 2: Clipmaven"
STORE = "[Count]\nNumber=1\n[Text1]\nName=Note\nPath=C:\\\\clip\\\\note.txt\n"
# Bytes that make an installed program differ from the build's, as an older
# version would; Windows ignores data after the end of an executable's image.
OLDER = b"an older build\0"


class InstallerWithTrayTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = WineDesktop.started()
        local = cls.wine.user_folder / "AppData" / "Local"
        cls.install = local / "Programs" / "Clipmaven"
        cls.install_windows = (r"C:\users" + "\\" + cls.wine.user_folder.name +
                               r"\AppData\Local\Programs\Clipmaven")
        (cls.wine.drive_c_path("C:\\clip\\x").parent).mkdir(parents=True, exist_ok=True)
        cls.wine.drive_c_path(r"C:\clip\note.txt").write_text("a note", encoding="utf-8")

    @classmethod
    def tearDownClass(cls):
        cls.wine.stop()

    def setUp(self):
        self.wine.store_path.parent.mkdir(parents=True, exist_ok=True)
        self.wine.store_path.write_text(STORE, encoding="utf-8")
        self.addCleanup(self.leave_nothing_installed)

    def leave_nothing_installed(self):
        # A wizard that a failed case left open would take the next case's keys.
        for process in self.wine.display.processes:
            if process.poll() is None and process.args[-1].endswith(".exe") and (
                    "setup" in process.args[-1] or "uninstall" in process.args[-1]):
                process.kill()
                process.wait(timeout=scaled(30))
        # The silent uninstaller closes the tray programs that still run.
        if (self.install / "uninstall.exe").exists():
            self.wine.run_file(self.install / "uninstall.exe", "/S")
            wait_for(lambda: not self.install.exists(), 120, interval=0.2,
                     what="the old installation to go")
        for process in self.wine.display.processes:
            if process.poll() is None and "mavtray.exe" in process.args[-1]:
                process.kill()
                process.wait(timeout=scaled(30))

    # ---- the steps ----
    def start_tray(self, windows_file):
        """Starts a tray program and waits until its icon is shown."""
        added = self.wine.events().count(ICON_ADDED)
        tray = self.wine.start_file(windows_file)
        self.wine.wait_for_event(ICON_ADDED, count=added + 1)
        self.wine.wait_for_tray_icon()
        return tray

    def install_older_version(self):
        self.assertEqual(self.wine.run_file(INSTALLER, "/S").returncode, 0)
        with open(self.install / "mavtray.exe", "ab") as program:
            program.write(OLDER)
        subprocess.run([WINE64, "reg", "add",
                        UNINSTALL_KEY, "/v", "DisplayVersion", "/d", "1.0.0", "/f"],
                       env=self.wine.env, capture_output=True, check=True, timeout=scaled(60))

    def run_installer(self, interactive, closed):
        """Runs the installer to its end: its exit code. `closed` checks that
        the running tray program has been closed, before the finish page can
        start a new one."""
        if not interactive:
            returncode = self.run_silent_installer()
            closed()
            return returncode
        installer = self.wine.start_file(windows_path(INSTALLER))
        window = self.wait_for_window(CAPTION)
        self.wine.shot("installer-folder-page")
        self.answer_close_question(self.press_for_question("Return", CAPTION, window))  # "Install"
        closed()
        # The finish page, "Run Clipmaven" ticked: Return is "Finish". Keys
        # that come while the files are still being copied find the button
        # disabled, so the press is repeated until the installer has ended.
        self.press_until_ended(installer, "installer-finish-page")
        return installer.returncode

    def run_silent_installer(self):
        """Runs the installer with /S to its end: its exit code. Its output
        is not read: a tray program that it starts would hold the pipes
        open for as long as it runs."""
        return subprocess.run([WINE64, windows_path(INSTALLER), "/S"], env=self.wine.env,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=scaled(120)).returncode

    def run_uninstaller(self, interactive):
        if not interactive:
            result = self.wine.run_file(self.install / "uninstall.exe", "/S")
            self.assertEqual(result.returncode, 0)
        else:
            first = self.wine.start_file(windows_path(self.install / "uninstall.exe"))
            window = self.wait_for_window(UNINSTALL_CAPTION)
            self.wine.shot("uninstaller-confirm-page")
            self.answer_close_question(
                self.press_for_question("Return", UNINSTALL_CAPTION, window))  # "Uninstall"
            # "Close" once it has completed. The uninstaller runs as a copy of
            # itself: the first process has ended long before.
            self.press_until(lambda: first.poll() is not None and not self.installer_windows(
                UNINSTALL_CAPTION), "uninstaller-completed")
        # The copy removes the folder at its end.
        wait_for(lambda: not self.install.exists(), 120, interval=0.2,
                 what="the program folder to be removed")

    def running_trays(self):
        """How many tray programs run in this prefix, by the processes of
        the host: a program that the installer started exists by the time
        the installer has ended."""
        count = 0
        for pid in self.wine.prefix_processes():
            try:
                count += b"mavtray.exe" in Path(f"/proc/{pid}/cmdline").read_bytes()
            except OSError:
                continue
        return count

    def installer_windows(self, name):
        """Every program's windows with this name. NSIS puts a blank after
        the caption of its wizard's window."""
        return [window for window in self.wine.windows() if window.name.rstrip() == name]

    def wait_for_window(self, name):
        """A window of any program with this name; when none comes, the
        failure lists the windows there are."""
        def found():
            return next(iter(self.installer_windows(name)), None)
        try:
            return wait_for(found, 120, interval=0.1, what=f"a window {name!r}")
        except Exception as error:
            raise AssertionError(f"no window {name!r} among {self.wine.windows()}") from error

    def press_for_question(self, key, caption, page):
        """Presses `key` on the wizard's page until the question that it
        leads to is there: a key that comes while the page is still being
        drawn is lost under load. The presses are far enough apart that
        none reaches the question."""
        def question():
            return next((w for w in self.installer_windows(caption) if w.id != page.id), None)
        deadline = time.monotonic() + scaled(120)
        while (found := question()) is None:
            self.assertLess(time.monotonic(), deadline, f"no question after {key}")
            self.wine.key(key)
            wait_for_quietly(question, scaled(5))
        return found

    def answer_close_question(self, question):
        self.wine.shot("close-question")
        self.wine.press_until_closed(question, "Return")  # OK

    def press_until_ended(self, process, shot):
        self.press_until(lambda: process.poll() is not None, shot)

    def press_until(self, done, shot):
        """Presses Return until `done` holds; the shot shows the page that
        the last press went to."""
        deadline = time.monotonic() + scaled(120)
        while not done():
            self.assertLess(time.monotonic(), deadline, "the installer did not end")
            self.wine.shot(shot)
            self.wine.key("Return")
            wait_for_quietly(done, 1.0)

    def assert_tray_closed_cleanly(self, tray, removed_before):
        """The tray program ended through its shutdown: the icon went."""
        wait_for(lambda: tray.poll() is not None, 60, interval=0.1, what="the tray program to end")
        self.assertEqual(self.wine.events().count(ICON_REMOVED), removed_before + 1)
        self.wine.wait_until_icon_gone()

    def assert_installed_from_this_build(self):
        for name in SHIPPED:
            with self.subTest(file=name):
                self.assertEqual((self.install / name).read_bytes(),
                                 (BIN / name).read_bytes())

    # ---- the cases ----
    def check_install(self, interactive, older):
        if older:
            self.install_older_version()
            tray = self.start_tray(self.install_windows + r"\mavtray.exe")
        else:
            self.assertFalse(self.install.exists())
            tray = self.start_tray(PROGRAM_FOLDER + r"\mavtray.exe")
        removed = self.wine.events().count(ICON_REMOVED)
        added = self.wine.events().count(ICON_ADDED)

        self.assertEqual(
            self.run_installer(interactive, lambda: self.assert_tray_closed_cleanly(tray, removed)),
            0)

        self.assert_installed_from_this_build()
        # The new tray program runs: started by the finish page, where "Run
        # Clipmaven" was ticked, or at the end of a silent run, since the
        # tray program ran before it.
        self.wine.wait_for_event(ICON_ADDED, count=added + 1)
        self.wine.wait_for_tray_icon()
        self.assertEqual(self.running_trays(), 1)

    def test_a_silent_upgrade_starts_no_tray_program_that_did_not_run(self):
        self.install_older_version()
        self.assertEqual(self.running_trays(), 0)
        added = self.wine.events().count(ICON_ADDED)

        self.assertEqual(self.run_silent_installer(), 0)

        self.assert_installed_from_this_build()
        self.assertEqual(self.running_trays(), 0)
        self.assertEqual(self.wine.events().count(ICON_ADDED), added)

    def test_cancel_at_the_question_keeps_the_tray_program_and_its_files(self):
        self.install_older_version()
        tray = self.start_tray(self.install_windows + r"\mavtray.exe")
        removed = self.wine.events().count(ICON_REMOVED)
        installer = self.wine.start_file(windows_path(INSTALLER))
        window = self.wait_for_window(CAPTION)
        question = self.press_for_question("Return", CAPTION, window)  # "Install"
        self.wine.press_until_closed(question, "Escape")  # Cancel
        # The installation stops; its last page closes the installer.
        self.press_until_ended(installer, "installer-cancelled")

        self.assertNotEqual(installer.returncode, 0)
        self.assertIsNone(tray.poll())
        self.assertEqual(self.wine.events().count(ICON_REMOVED), removed)
        self.assertTrue((self.install / "mavtray.exe").read_bytes().endswith(OLDER))
        self.wine.wait_for_tray_icon()

    def test_uninstall_while_setup_runs_from_the_tray_program(self):
        """Both programs run, the tray program waiting for Setup: both
        close, the tray program through its own shutdown."""
        self.assertEqual(self.wine.run_file(INSTALLER, "/S").returncode, 0)
        self.wine.store_path.write_text(
            STORE + "[Path]\nSetup=" + self.install_windows.replace("\\", "\\\\") +
            "\\\\mavconf.exe\n", encoding="utf-8")
        tray = self.start_tray(self.install_windows + r"\mavtray.exe")
        removed = self.wine.events().count(ICON_REMOVED)
        icon = self.wine.wait_for_tray_icon()
        self.wine.press_icon(icon, 1)  # the command menu
        menu = self.wine.wait_for_popup("mavtray.exe")
        self.wine.click(menu.x + menu.width // 2, menu.y + 11)  # "&Setup"
        self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup")

        self.run_uninstaller(interactive=False)

        self.assert_tray_closed_cleanly(tray, removed)
        self.assertEqual(self.wine.windows("mavconf.exe"), [])

    def test_a_program_that_does_not_close_fails_a_silent_run(self):
        self.install_older_version()
        ready = self.wine.display.home / "stays-ready"
        stays = self.wine.start_file(windows_path(BIN / "window_that_stays.exe"),
                                     windows_path(ready))
        self.addCleanup(lambda: stays.poll() is None and stays.kill())
        wait_for(ready.exists, 60, interval=0.1, what="the window that stays")

        self.assertEqual(self.wine.run_file(INSTALLER, "/S").returncode, 2)

        self.assertTrue((self.install / "mavtray.exe").read_bytes().endswith(OLDER))
        self.assertIsNone(stays.poll())

    def check_uninstall(self, interactive):
        self.assertEqual(self.wine.run_file(INSTALLER, "/S").returncode, 0)
        tray = self.start_tray(self.install_windows + r"\mavtray.exe")
        removed = self.wine.events().count(ICON_REMOVED)

        self.run_uninstaller(interactive)

        self.assert_tray_closed_cleanly(tray, removed)
        self.assertFalse(self.install.exists())

    def test_install_while_the_tray_program_runs(self):
        for interactive in (False, True):
            with self.subTest(interactive=interactive):
                self.check_install(interactive, older=False)
                self.leave_nothing_installed()

    def test_upgrade_while_the_tray_program_runs(self):
        for interactive in (False, True):
            with self.subTest(interactive=interactive):
                self.check_install(interactive, older=True)
                self.leave_nothing_installed()

    def test_uninstall_while_the_tray_program_runs(self):
        for interactive in (False, True):
            with self.subTest(interactive=interactive):
                self.check_uninstall(interactive)



if __name__ == "__main__":
    unittest.main(verbosity=2)
