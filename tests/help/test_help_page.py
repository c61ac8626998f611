"""The help page of each build, made by packaging/help/help_page.cmake from
the one source: each platform's page has its own passages, none of the
other's, and no markers; the shared text is in both."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
SCRIPT = SOURCE / "packaging" / "help" / "help_page.cmake"
PAGE = SOURCE / "packaging" / "help" / "clipmaven-help.html"
CMAKE = os.environ.get("CLIPMAVEN_CMAKE", "cmake")

# What only one platform's page says.
OWN_TEXTS = {
    "linux": ["<code>~/.config/clipmaven/settings.ini</code>",
              "<code>$XDG_CONFIG_HOME/clipmaven/settings.ini</code>",
              "pick a drive (a mounted file system)",
              "whose name starts with a dot",
              "applications menu",
              "<code>sudo apt remove clipmaven</code>"],
    "windows": [r"<code>%APPDATA%\Clipmaven\settings.ini</code>",
                "pick a drive by its letter (<code>C:</code>",
                r"<code>\\</code>" + "\nstands for one backslash",
                r"<code>Path=C:\\clip\\notes.txt</code>",
                "the Hidden attribute",
                "Start menu",
                "It keeps your settings file",
                "No program is set up to open the help file."],
}
SHARED_TEXTS = ["It is plain text: sections in square\nbrackets",
                "<h2 id=\"settings\">Where the settings live</h2>",
                "<dt>Path not found!</dt>"]


def make_page(platform, source=PAGE):
    """The page for `platform`, or the CompletedProcess when the script failed."""
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "page.html"
        result = subprocess.run([CMAKE, f"-DPLATFORM={platform}", f"-DOUTPUT={output}",
                                 f"-DSOURCE={source}", "-P", str(SCRIPT)],
                                capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            return result
        return output.read_text(encoding="utf-8")


class HelpPageTest(unittest.TestCase):
    def test_each_platform_has_its_own_passages_and_not_the_others(self):
        for platform, own in OWN_TEXTS.items():
            page = make_page(platform)
            with self.subTest(platform=platform):
                self.assertIsInstance(page, str, getattr(page, "stderr", ""))
                for text in own:
                    self.assertIn(text, page)
                for other, texts in OWN_TEXTS.items():
                    if other != platform:
                        for text in texts:
                            self.assertNotIn(text, page)
                for text in SHARED_TEXTS:
                    self.assertIn(text, page)
                self.assertNotIn("<!--", page)

    def test_markers_select_passages(self):
        cases = [
            # source, linux page, windows page
            ("a\n<!-- linux -->\nL\n<!-- /linux -->\nb\n", "a\nL\nb\n", "a\nb\n"),
            ("<!-- windows -->\nW1\n<!-- /windows -->\nx\n<!-- windows -->\nW2\n"
             "<!-- /windows -->\n", "x\n", "W1\nx\nW2\n"),
            ("<!-- linux -->\nL; &rarr;\n<!-- /linux -->\n<!-- windows -->\nC:\\\\x;\n"
             "<!-- /windows -->\n", "L; &rarr;\n", "C:\\\\x;\n"),
            ("no markers; at all\n", "no markers; at all\n", "no markers; at all\n"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            source = Path(folder) / "source.html"
            for text, linux, windows in cases:
                source.write_text(text, encoding="utf-8")
                for platform, expected in (("linux", linux), ("windows", windows)):
                    with self.subTest(source=text, platform=platform):
                        self.assertEqual(make_page(platform, source), expected)

    def test_a_broken_marker_fails_the_build(self):
        cases = ["a\n<!-- linux -->\nL\n", "a\n<!-- mac -->\nM\n<!-- /mac -->\n",
                 "a <!-- windows -->\nW\n<!-- /windows -->\n"]
        with tempfile.TemporaryDirectory() as folder:
            source = Path(folder) / "source.html"
            for text in cases:
                source.write_text(text, encoding="utf-8")
                with self.subTest(source=text):
                    result = make_page("windows", source)
                    self.assertNotIsInstance(result, str)
                    self.assertNotEqual(result.returncode, 0)

    def test_an_unknown_platform_fails(self):
        result = make_page("mac")
        self.assertNotIsInstance(result, str)


if __name__ == "__main__":
    unittest.main(verbosity=2)
