"""The tray program with entries larger than the memory left to it: the real
program under an address-space limit (prlimit), on a real X desktop."""

import os
import subprocess
import unittest
from pathlib import Path

from clipmaven_rig import MAVTRAY, DesktopTestCase
from desktop_rig import scaled, wait_for

MIB = 1024 * 1024
LEFT = 1
RIGHT = 3
TOOLS = Path(os.environ.get("CLIPMAVEN_TEST_TOOLS", MAVTRAY.parent))


def mapped_bytes(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmSize:"):
            return int(line.split()[1]) * 1024
    raise AssertionError("no VmSize")


def resident_bytes(pid, key="VmRSS"):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(f"{key}:"):
            return int(line.split()[1]) * 1024
    raise AssertionError(f"no {key}")


def sparse_zeros(path, size):
    """Zeros: valid UTF-8, copied as they are; nothing written to disk."""
    with open(path, "wb") as file:
        file.truncate(size)


def windows_1252(path, size):
    """Bytes that each become two bytes of UTF-8."""
    block = b"\xe9" * MIB
    with open(path, "wb") as file:
        for _ in range(size // MIB):
            file.write(block)


class LargeEntryTest(DesktopTestCase):
    def start_limited_tray(self, large, headroom):
        """The tray program with entries "Large" and "Small", its address
        space allowed to grow by `headroom` bytes once its icon shows."""
        small = self.text_file("small.txt", "small text")
        self.write_store({"Count": {"Number": "2"},
                          "Text1": {"Name": "Large", "Path": str(large)},
                          "Text2": {"Name": "Small", "Path": str(small)},
                          "Options": {"Sound": "No Audio Verification"}})
        tray = self.start(MAVTRAY)
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        icon = self.desktop.wait_for_tray_icon()
        limit = mapped_bytes(tray.pid) + headroom
        subprocess.run(["prlimit", f"--pid={tray.pid}", f"--as={limit}:{limit}"], check=True,
                       timeout=30)
        return tray, icon

    def choose_entry(self, icon, position):
        self.choose(self.open_menu(icon, RIGHT), position)

    def check_reported_and_still_working(self, make_file, size, headroom):
        large = self.files / "large.txt"
        make_file(large, size)
        tray, icon = self.start_limited_tray(large, headroom)
        self.desktop.set_clipboard("sentinel")

        self.choose_entry(icon, 0)
        self.desktop.wait_for_window("Clipmaven", timeout=120)
        self.assertIn(f"{str(large).upper()} is too large to put on the clipboard.",
                      self.events())
        self.desktop.key("Return")
        self.desktop.wait_until_gone("Clipmaven")
        self.assertEqual(self.desktop.clipboard(), "sentinel")
        self.assertIsNone(tray.poll(), "the program ended")

        self.choose_entry(icon, 1)
        wait_for(lambda: self.desktop.clipboard() == "small text",
                 what="the small entry on the clipboard")

    def test_a_text_of_many_increments_reaches_x_clients_whole_in_every_text_target(self):
        line = "Grüße – line {:07d}\n"
        text = "".join(line.format(n) for n in range(400000))  # about 8.8 MB
        large = self.text_file("large.txt", text)
        _, icon = self.start_limited_tray(large, 2048 * MIB)
        self.desktop.set_clipboard("sentinel")
        self.choose_entry(icon, 0)
        wait_for(lambda: self.desktop.clipboard() != "sentinel", timeout=60,
                 what="the entry on the clipboard")
        targets = self.read_target("TARGETS").decode().split()
        # STRING is Latin-1: the dash is not in it.
        latin1 = text.encode("latin-1", errors="replace")
        for target, expected in (("UTF8_STRING", text.encode()),
                                 ("text/plain;charset=utf-8", text.encode()),
                                 ("text/plain", text.encode()), ("TEXT", text.encode()),
                                 ("STRING", latin1)):
            with self.subTest(target=target):
                self.assertIn(target, targets)
                self.assertEqual(self.read_target(target), expected)

    def test_one_request_for_many_targets_costs_no_more_than_the_text(self):
        line = "Grüße – line {:07d}\n"
        text = "".join(line.format(n) for n in range(1100000))  # about 24 MB
        size = len(text.encode())
        large = self.text_file("large.txt", text)
        tray, icon = self.start_limited_tray(large, 4096 * MIB)
        self.desktop.set_clipboard("sentinel")
        self.choose_entry(icon, 0)
        wait_for(lambda: self.desktop.clipboard() != "sentinel", timeout=60,
                 what="the entry on the clipboard")
        for pairs in (40, 500):
            with self.subTest(pairs=pairs):
                # The peak is counted from here on.
                Path(f"/proc/{tray.pid}/clear_refs").write_text("5")
                before = resident_bytes(tray.pid)
                requestor = self.desktop.spawn([str(TOOLS / "multiple_requestor"), str(pairs)],
                                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                               text=True)
                self.addCleanup(requestor.kill)
                answers = dict(requestor.stdout.readline().split(maxsplit=1) for _ in range(2))
                self.assertNotEqual(answers["multiple"].strip(), "0", "MULTIPLE was refused")
                self.assertGreater(int(answers["targets"].split()[0]), 0, "TARGETS was refused")
                grown = resident_bytes(tray.pid, "VmHWM") - before
                self.assertLess(grown, 2 * size)
                requestor.stdin.close()
                requestor.wait(timeout=30)
                requestor.stdout.close()
        self.assertEqual(self.read_target("STRING"), text.encode("latin-1", errors="replace"))

    def test_at_exit_a_clipboard_manager_is_handed_the_whole_text(self):
        text = "".join(f"Zeile {n:07d} – ✓\n" for n in range(300000))  # about 6.6 MB
        large = self.text_file("large.txt", text)
        saved = self.desktop.home / "saved.txt"
        with open(saved, "wb") as output:
            manager = self.desktop.spawn([str(TOOLS / "mini_clipboard_manager")], stdout=output,
                                         stderr=subprocess.PIPE)
        self.assertEqual(manager.stderr.readline().strip(), b"ready")
        tray, icon = self.start_limited_tray(large, 2048 * MIB)
        self.choose_entry(icon, 0)
        wait_for(lambda: self.desktop.clipboard() != "sentinel" and self.desktop.clipboard(),
                 timeout=60, what="the entry on the clipboard")

        self.choose_command(icon, 1)  # "E&xit", below the separator
        self.desktop.wait_for_window("Clipmaven")
        self.desktop.key("Return")
        self.assertEqual(self.wait_for_exit(tray), 0)
        self.assertEqual(manager.wait(timeout=scaled(30)), 0)
        self.assertEqual(saved.read_bytes(), text.encode())

    def choose_command(self, icon, position):
        before = {menu.id for menu in self.desktop.popup_menus()}
        self.desktop.click(*icon.centre, button=LEFT)
        menu = wait_for(lambda: (self.desktop.popup_menus(exclude=before) or [None])[0],
                        what="the command menu")
        self.desktop.key(*(["Down"] * (position + 1)), "Return")
        wait_for(lambda: all(m.id != menu.id for m in self.desktop.popup_menus()),
                 what="the menu to close")

    def read_target(self, target):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-target", target],
                              env=self.desktop.env, capture_output=True, check=True,
                              timeout=60).stdout

    def test_a_file_larger_than_the_memory_left_is_reported(self):
        self.check_reported_and_still_working(sparse_zeros, 1024 * MIB, 256 * MIB)

    def test_a_windows_1252_file_whose_text_outgrows_the_memory_left_is_reported(self):
        self.check_reported_and_still_working(windows_1252, 192 * MIB, 320 * MIB)


if __name__ == "__main__":
    unittest.main()
