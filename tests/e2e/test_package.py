"""The Debian package as stage_package.py unpacked it (CLIPMAVEN_PACKAGE_DIR):
what it depends on, where it puts the programs, the help page, the icons and
the desktop entries, and the headless run of the installed tray program."""

import configparser
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parents[1]
STAGE = Path(os.environ.get("CLIPMAVEN_PACKAGE_DIR", SOURCE / "build" / "package"))
ROOT = STAGE / "root"
PROGRAM_DIR = ROOT / "usr" / "lib" / "clipmaven"
AUTOSTART_ENTRY = "/etc/xdg/autostart/clipmaven-tray.desktop"
MENU_ENTRY = "/usr/share/applications/clipmaven-setup.desktop"
TRAY_MENU_ENTRY = "/usr/share/applications/clipmaven.desktop"


def control_fields():
    fields = {}
    for line in (STAGE / "DEBIAN" / "control").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith(" ") and ":" in line:
            name, value = line.split(":", 1)
            fields[name] = value.strip()
    return fields


def package_names(relation_field):
    """The package names of a Depends-style field, without versions."""
    return {choice.split("(")[0].strip()
            for relation in relation_field.split(",") for choice in relation.split("|")}


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(ROOT / path.lstrip("/"), encoding="utf-8")
    return parser["Desktop Entry"]


def png_size(path):
    header = path.read_bytes()[:24]
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


class PackageContentsTest(unittest.TestCase):
    def test_it_depends_on_the_qt_runtime_and_its_x11_platform_plugin(self):
        depends = package_names(control_fields()["Depends"])
        self.assertLessEqual({"libqt6core6", "libqt6gui6", "libqt6widgets6", "qt6-qpa-plugins",
                              "fonts-liberation", "libc6", "libstdc++6", "libwayland-client0"},
                            depends)

    def test_it_plays_its_sound_through_the_sound_theme_and_server(self):
        fields = control_fields()
        self.assertLessEqual({"libcanberra0", "sound-theme-freedesktop", "libcanberra-pulse"},
                             package_names(fields["Recommends"]))

    def test_it_is_named_for_the_project_and_the_machine(self):
        fields = control_fields()
        architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True,
                                      text=True, check=True).stdout.strip()
        package = Path((STAGE / "package-file").read_text(encoding="utf-8").strip())
        self.assertEqual(fields["Package"], "clipmaven")
        self.assertEqual(fields["Architecture"], architecture)
        self.assertEqual(package.name, f"clipmaven_{fields['Version']}_{architecture}.deb")

    def test_bin_links_to_the_programs_in_their_shared_folder_beside_the_help_page(self):
        for program in ("mavtray", "mavconf"):
            with self.subTest(program=program):
                link = ROOT / "usr" / "bin" / program
                self.assertTrue(link.is_symlink())
                self.assertFalse(os.path.isabs(os.readlink(link)))
                self.assertEqual(link.resolve(), (PROGRAM_DIR / program).resolve())
                self.assertTrue(os.access(link, os.X_OK))
                self.assertEqual((PROGRAM_DIR / program).read_bytes()[:4], b"\x7fELF")
        # The Linux build's page: its own passages, no other platform's.
        page = (PROGRAM_DIR / "clipmaven-help.html").read_text(encoding="utf-8")
        self.assertIn("<code>~/.config/clipmaven/settings.ini</code>", page)
        self.assertNotIn("%APPDATA%", page)
        self.assertNotIn("<!--", page)

    def test_every_picture_of_the_help_page_is_installed_where_the_page_finds_it(self):
        page = (PROGRAM_DIR / "clipmaven-help.html").read_text(encoding="utf-8")
        pictures = re.findall(r'<img src="([^"]+)"', page)
        self.assertGreaterEqual(len(pictures), 7)
        for picture in pictures:
            with self.subTest(picture=picture):
                self.assertFalse(os.path.isabs(picture))
                # Found through the link, within the package.
                found = (PROGRAM_DIR / picture).resolve()
                self.assertTrue(found.is_relative_to(ROOT.resolve()))
                self.assertEqual(found.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")

    def test_the_icon_theme_has_the_programs_own_artwork_in_every_size(self):
        icons = ROOT / "usr" / "share" / "icons" / "hicolor"
        artwork = SOURCE / "desktop" / "qt" / "icons"
        for size in (16, 32, 48):
            with self.subTest(size=size):
                installed = icons / f"{size}x{size}" / "apps" / "clipmaven.png"
                self.assertEqual(png_size(installed), (size, size))
                self.assertEqual(installed.read_bytes(),
                                 (artwork / f"clipmaven-{size}.png").read_bytes())
        self.assertEqual((icons / "scalable" / "apps" / "clipmaven.svg").read_bytes(),
                         (artwork / "clipmaven.svg").read_bytes())

    def test_the_menu_entries_start_both_programs_and_the_autostart_entry_the_tray(self):
        for path, name, program in ((MENU_ENTRY, "Clipmaven Setup", "mavconf"),
                                    (TRAY_MENU_ENTRY, "Clipmaven", "mavtray"),
                                    (AUTOSTART_ENTRY, "Clipmaven", "mavtray")):
            with self.subTest(entry=path):
                entry = desktop_entry(path)
                self.assertEqual(entry["Type"], "Application")
                self.assertEqual(entry["Name"], name)
                self.assertEqual(entry["Exec"], program)
                self.assertTrue((ROOT / "usr" / "bin" / entry["Exec"]).exists())
                self.assertEqual(entry["Icon"], "clipmaven")
        self.assertNotIn("NoDisplay", desktop_entry(MENU_ENTRY))
        self.assertNotIn("NoDisplay", desktop_entry(TRAY_MENU_ENTRY))

    def test_an_edited_autostart_entry_survives_updates(self):
        conffiles = (STAGE / "DEBIAN" / "conffiles").read_text(encoding="utf-8").split()
        self.assertEqual(conffiles, [AUTOSTART_ENTRY])


class HeadlessRunTest(unittest.TestCase):
    """The run command's path on a machine without a desktop, with the
    installed tray program: on a first run it opens Clipmaven Setup, found
    beside it, and both end before the display."""

    def test_the_installed_tray_program_shows_setup_on_a_virtual_display(self):
        with tempfile.TemporaryDirectory(prefix="clipmaven-headless-") as scratch:
            home = Path(scratch)
            for folder in ("config", "tmp"):
                (home / folder).mkdir(mode=0o700)
            env = {key: value for key, value in os.environ.items()
                   if not key.startswith(("DISPLAY", "XDG_", "WAYLAND"))}
            env.update({"HOME": str(home), "XDG_CONFIG_HOME": str(home / "config"),
                        "TMPDIR": str(home / "tmp"), "LC_ALL": "C.UTF-8"})
            shot = home / "headless.png"
            result = subprocess.run(
                [sys.executable, str(HERE / "headless_run.py"),
                 "--program", str(ROOT / "usr" / "bin" / "mavtray"), "--shot", str(shot)],
                env=env, capture_output=True, text=True, timeout=120, stdin=subprocess.DEVNULL)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertIn("the window 'Clipmaven Setup'", result.stdout)
            self.assertIn(f"Screenshot: {shot}", result.stdout)
            self.assertIsNotNone(png_size(shot))
            # Both programs end before their display does.
            self.assertTrue(result.stdout.endswith("Stopped mavtray and the virtual display.\n"),
                            result.stdout)
            self.assertNotIn("X11", result.stderr)


if __name__ == "__main__":
    unittest.main()
