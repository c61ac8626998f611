"""The configuration program under Wine at 96, 120 and 144 dots per inch
(Wine's LogPixels): its twips become pixels at the screen's real
resolution. The main window stands centred where the twips arithmetic puts
it, its width follows the resolution, the pointer rests on "&Add", and the
desktop layer's window tests pass at each resolution."""

import math
import subprocess
import unittest

from wine_rig import WINE64, WINESERVER, WineDesktop, scaled, wait_for
from test_wine_programs import VIEW_TESTS

SCREEN = (1024, 768)
# The main window and its "&Add" button, in twips, and the frame offsets
# that the pointer's place adds (the main window has a menu bar).
MAIN_WINDOW = (4665, 2835)
ADD_BUTTON = (3360, 540, 1095, 375)
FRAME_OFFSET = (60, 600)
RESOLUTIONS = (96, 120, 144)
# The about box's picture box, in twips, and its light grey.
ABOUT_PICTURE = 480
PICTURE_GREY = (192, 192, 192)


def to_int(value):
    """To the nearest integer, an exact half to the even neighbour."""
    return round(value)


def picture_box(pixels, width, height):
    """The bounding box (left, top, right, bottom) of the picture box's grey
    in the top-left quarter of a window's pixels, and the rows that hold
    something else (the icon) within it."""
    grey = [(x, y) for y in range(height // 2) for x in range(width // 2)
            if pixels[y * width + x] == PICTURE_GREY]
    if not grey:
        return None, []
    left, right = min(x for x, _ in grey), max(x for x, _ in grey)
    top, bottom = min(y for _, y in grey), max(y for _, y in grey)
    icon_rows = [y for y in range(top, bottom + 1)
                 if any(pixels[y * width + x] != PICTURE_GREY for x in range(left, right + 1))]
    return (left, top, right, bottom), icon_rows


def expected_layout(dpi):
    """The main window's left and top in pixels and the pointer's place, as
    the twips arithmetic gives them at `dpi`."""
    per_pixel = 1440 / dpi
    left = math.trunc(to_int(SCREEN[0] * per_pixel - MAIN_WINDOW[0]) / 2)
    top = math.trunc(to_int(SCREEN[1] * per_pixel - MAIN_WINDOW[1]) / 2)
    # The window stands on the pixel nearest to its place, and that pixel's
    # twips are its left and top from then on.
    place = (to_int(left / per_pixel), to_int(top / per_pixel))
    left, top = place[0] * per_pixel, place[1] * per_pixel
    bx, by, bw, bh = ADD_BUTTON
    pointer = (to_int((left + bx + bw / 2 + FRAME_OFFSET[0]) / per_pixel),
               to_int((top + by + bh / 2 + FRAME_OFFSET[1]) / per_pixel))
    return place, pointer


class WineResolutionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wine = WineDesktop.started(*SCREEN)

    @classmethod
    def tearDownClass(cls):
        cls.set_resolution(96)
        cls.wine.stop()

    @classmethod
    def set_resolution(cls, dpi):
        """Sets Wine's resolution. A Wine session reads it when it starts,
        so the session (server, desktop and all) ends first; the next program
        starts a new one."""
        subprocess.run([WINE64, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                        "/t", "REG_DWORD", "/d", str(dpi), "/f"],
                       env=cls.wine.env, capture_output=True, check=True, timeout=scaled(60))
        subprocess.run([WINESERVER, "-k"], env=cls.wine.env, capture_output=True, timeout=scaled(60))
        subprocess.run([WINESERVER, "-w"], env=cls.wine.env, capture_output=True, timeout=scaled(60))

    def test_the_main_window_follows_the_screens_resolution(self):
        for dpi in RESOLUTIONS:
            with self.subTest(dpi=dpi):
                self.set_resolution(dpi)
                setup = self.wine.start_program("mavconf.exe")
                self.addCleanup(lambda: setup.poll() is None and setup.kill())
                main = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup")
                self.wine.shot(f"wine-setup-{dpi}dpi")
                place, pointer = expected_layout(dpi)

                self.assertEqual((main.x, main.y), place)
                self.assertEqual(self.wine.display.pointer(), pointer)
                # The width holds the platform's frame, which is not in
                # twips: within 3 % of the designed width. (The height holds
                # the menu bar too.)
                designed = MAIN_WINDOW[0] * dpi / 1440
                self.assertLess(abs(main.width - designed), 0.03 * designed,
                                (main.width, designed))

                self.wine.key("Escape")
                self.wine.wait_until_closed(main)
                wait_for(lambda: setup.poll() is not None, 60, interval=0.1,
                         what="Clipmaven Setup to end")

    def test_the_about_boxs_icon_fills_its_picture_box(self):
        for dpi in RESOLUTIONS:
            with self.subTest(dpi=dpi):
                self.set_resolution(dpi)
                setup = self.wine.start_program("mavconf.exe")
                self.addCleanup(lambda: setup.poll() is None and setup.kill())
                main = self.wine.wait_for_window("mavconf.exe", "Clipmaven Setup")
                self.wine.key("alt+h")
                self.wine.key("a")
                about = self.wine.wait_for_window("mavconf.exe", "About Clipmaven")
                self.wine.shot(f"wine-about-{dpi}dpi")
                pixels = self.wine._region(about.x, about.y, about.width, about.height)
                box, icon_rows = picture_box(pixels, about.width, about.height)
                side = to_int(ABOUT_PICTURE * dpi / 1440)

                self.assertIsNotNone(box, "no picture box found")
                left, top, right, bottom = box
                self.assertEqual((right - left + 1, bottom - top + 1), (side, side))
                # The icon's picture is as tall as its image: it fills the
                # box from top to bottom.
                self.assertGreaterEqual(len(icon_rows), side - 1, (dpi, len(icon_rows)))

                self.wine.key("Return")
                self.wine.wait_until_closed(about)
                self.wine.key("Escape")
                self.wine.wait_until_closed(main)
                wait_for(lambda: setup.poll() is not None, 30, interval=0.1,
                         what="Clipmaven Setup to end")

    @unittest.skipUnless(VIEW_TESTS.exists(), "the desktop layer's window tests are not built")
    def test_the_desktop_layers_window_tests_pass_at_each_resolution(self):
        for dpi in RESOLUTIONS:
            with self.subTest(dpi=dpi):
                self.set_resolution(dpi)
                result = self.wine.run_file(VIEW_TESTS, "--gtest_brief=1")
                self.assertEqual(result.returncode, 0,
                                 result.stdout.decode(errors="replace") +
                                 result.stderr.decode(errors="replace"))


if __name__ == "__main__":
    unittest.main()
