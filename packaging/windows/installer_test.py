"""The Windows installer under Wine: a silent install puts the programs, the
help page, the Start-menu entries and the autostart in place, and the
uninstaller takes all of them away again.

Run by ctest in the throw-away prefix that WINEPREFIX names; CLIPMAVEN_WINE is
the Wine loader, CLIPMAVEN_INSTALLER the installer, CLIPMAVEN_TRAY,
CLIPMAVEN_SETUP and CLIPMAVEN_HELP the files it must install.
"""

import os
import pathlib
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
