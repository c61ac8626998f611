"""The Windows installer under Wine: a silent install puts the programs, the
help page, the Start-menu entries and the autostart in place, and the
uninstaller takes all of them away again. What the user sees of the
packaging is checked too: stripped programs, the program's icon on the
installer and the uninstaller, descriptions on the shortcuts, the size and
the publisher in the list of installed programs.

Run by ctest in the throw-away prefix that WINEPREFIX names; CLIPMAVEN_WINE is
the Wine loader, CLIPMAVEN_INSTALLER the installer, CLIPMAVEN_TRAY,
CLIPMAVEN_SETUP and CLIPMAVEN_HELP the files it must install, CLIPMAVEN_ICON
the program's icon. (The installer with the tray program running:
test_installer_with_tray.py.)
"""

import os
import pathlib
import struct
import subprocess
import time
import unittest

WINE = os.environ["CLIPMAVEN_WINE"]
INSTALLER = os.environ["CLIPMAVEN_INSTALLER"]
RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Clipmaven"
TIMEOUT = 60


def wine(*args, check=True):
    return subprocess.run([WINE, *args], capture_output=True, text=True, check=check,
                          timeout=TIMEOUT)


def windows_variable(name):
    value = wine("cmd", "/c", f"echo %{name}%").stdout.strip()
    assert value and "%" not in value, f"{name} is not set in the prefix"
    return value


def unix_path(windows_path):
    return pathlib.Path(wine("winepath", "-u", windows_path).stdout.strip())


def registry_value(key, name):
    """The text of a registry value, or None when it does not exist."""
    result = wine("reg", "query", key, "/v", name, check=False)
    if result.returncode != 0:
        return None
    for line in result.stdout.splitlines():
        fields = line.split(None, 2)
        if len(fields) == 3 and fields[0] == name:
            return fields[2]
    return None


def key_exists(key):
    return wine("reg", "query", key, check=False).returncode == 0


def version_record_value(executable, name):
    """A string of an executable's version record (UTF-16, after its key and
    the padding to 4 bytes), or None."""
    data = pathlib.Path(executable).read_bytes()
    key = (name + "\0").encode("utf-16-le")
    at = data.find(key)
    if at < 0:
        return None
    at += len(key)
    at += (4 - at % 4) % 4
    end = at
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[at:end].decode("utf-16-le")


def icon_images(icon):
    """The image data of each size in an .ico file."""
    data = pathlib.Path(icon).read_bytes()
    count = struct.unpack_from("<H", data, 4)[0]
    images = []
    for index in range(count):
        size, offset = struct.unpack_from("<II", data, 6 + 16 * index + 8)
        images.append(data[offset:offset + size])
    return images


def shortcut_description(link):
    """The description (NAME_STRING) of a .lnk file, or None."""
    data = pathlib.Path(link).read_bytes()
    flags = struct.unpack_from("<I", data, 20)[0]
    has_id_list, has_link_info, has_name, unicode = 0x1, 0x2, 0x4, 0x80
    at = 76
    if flags & has_id_list:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    if flags & has_link_info:
        at += struct.unpack_from("<I", data, at)[0]
    if not flags & has_name:
        return None
    length = struct.unpack_from("<H", data, at)[0]
    if flags & unicode:
        return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
    return data[at + 2:at + 2 + length].decode("latin-1")


def wait_until(condition, what):
    deadline = time.monotonic() + TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting until {what}")
        time.sleep(0.2)


class InstallerTest(unittest.TestCase):
    def setUp(self):
        local = windows_variable("LOCALAPPDATA")
        self.install_windows = local + r"\Programs\Clipmaven"
        self.install = unix_path(self.install_windows)
        self.menu = unix_path(windows_variable("APPDATA") +
                              r"\Microsoft\Windows\Start Menu\Programs\Clipmaven")
        self.assertFalse(self.install.exists(), "the prefix is not fresh")

    def tearDown(self):
        # A failed test must not leave the autostart behind: a later session
        # in the prefix would start the installed tray program.
        if self.install.exists():
            self.uninstall()

    def uninstall(self):
        # The uninstaller copies itself away and runs from there, so the
        # first process ends before the work is done.
        wine(self.install_windows + r"\uninstall.exe", "/S")
        wait_until(lambda: not self.install.exists(), "the program folder is removed")

    def test_install_then_uninstall_leaves_nothing(self):
        wine(INSTALLER, "/S")

        expected = {
            "mavtray.exe": os.environ["CLIPMAVEN_TRAY"],
            "mavconf.exe": os.environ["CLIPMAVEN_SETUP"],
            "clipmaven-help.html": os.environ["CLIPMAVEN_HELP"],
        }
        self.assertEqual(sorted(p.name for p in self.install.iterdir()),
                         sorted([*expected, "uninstall.exe"]))
        for name, source in expected.items():
            self.assertEqual((self.install / name).read_bytes(),
                             pathlib.Path(source).read_bytes(), name)
        self.assertEqual(sorted(p.name for p in self.menu.iterdir()),
                         ["Clipmaven Setup.lnk", "Clipmaven.lnk"])
        self.assertEqual(registry_value(RUN_KEY, "Clipmaven"),
                         f'"{self.install_windows}\\mavtray.exe"')
        self.assertEqual(registry_value(UNINSTALL_KEY, "UninstallString"),
                         f'"{self.install_windows}\\uninstall.exe"')

        self.uninstall()
        wait_until(lambda: not self.menu.exists(), "the Start-menu folder is removed")
        self.assertIsNone(registry_value(RUN_KEY, "Clipmaven"))
        self.assertFalse(key_exists(UNINSTALL_KEY))

    def test_what_the_user_sees_of_the_installation(self):
        wine(INSTALLER, "/S")
        programs = [self.install / "mavtray.exe", self.install / "mavconf.exe"]

        for program in programs:
            with self.subTest(program=program.name):
                data = program.read_bytes()
                self.assertNotIn(b".debug_info", data, "not stripped")
                self.assertLess(len(data), 2_000_000)

        # One publisher everywhere.
        publisher = registry_value(UNINSTALL_KEY, "Publisher")
        self.assertTrue(publisher)
        for executable in [*programs, pathlib.Path(INSTALLER), self.install / "uninstall.exe"]:
            with self.subTest(version_record=executable.name):
                self.assertEqual(version_record_value(executable, "CompanyName"), publisher)

        # In KiB, the installed files' sizes rounded down one by one.
        installed = sum(path.stat().st_size // 1024 for path in self.install.iterdir())
        size = registry_value(UNINSTALL_KEY, "EstimatedSize")
        self.assertEqual(int(size, 16), installed)

        for executable in (pathlib.Path(INSTALLER), self.install / "uninstall.exe"):
            data = executable.read_bytes()
            for index, image in enumerate(icon_images(os.environ["CLIPMAVEN_ICON"])):
                with self.subTest(icon=executable.name, image=index):
                    self.assertIn(image, data)

        for link in ("Clipmaven Setup.lnk", "Clipmaven.lnk"):
            with self.subTest(shortcut=link):
                self.assertTrue(shortcut_description(self.menu / link))

        self.uninstall()
        self.assertIsNone(registry_value(RUN_KEY, "Clipmaven"))
        self.assertFalse(key_exists(UNINSTALL_KEY))


if __name__ == "__main__":
    unittest.main(verbosity=2)
