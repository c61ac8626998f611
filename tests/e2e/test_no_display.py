"""Both programs started where there is no graphical desktop (over ssh, from
a console, or with a display that has gone away): one line on stderr and exit
status 1, instead of Qt's abort and a core dump."""

import os
import signal
import subprocess
import tempfile
import unittest

from clipmaven_rig import MAVCONF, MAVTRAY

DESKTOP_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")


class NoDisplayTest(unittest.TestCase):
    def run_program(self, program, **session):
        with tempfile.TemporaryDirectory() as home:
            env = {key: value for key, value in os.environ.items() if key not in DESKTOP_VARIABLES}
            env.update({"HOME": home, "XDG_CONFIG_HOME": home, "XDG_RUNTIME_DIR": home,
                        "TMPDIR": home})
            env.update(session)
            result = subprocess.run([str(program)], env=env, capture_output=True, text=True,
                                    timeout=60, stdin=subprocess.DEVNULL)
            # Nothing of the program's own is left behind either.
            self.assertFalse(os.path.exists(os.path.join(home, "clipmaven", "settings.ini")))
        return result

    def test_each_program_says_so_in_one_line_and_ends_with_status_1(self):
        # A display number nothing listens on, and a Wayland socket that is
        # not there, as after the session has ended.
        sessions = [
            ({}, "(neither DISPLAY nor WAYLAND_DISPLAY is set)"),
            ({"DISPLAY": ":4093"}, '(cannot connect to the display ":4093")'),
            ({"WAYLAND_DISPLAY": "wayland-gone", "QT_QPA_PLATFORM": "wayland"},
             '(the Qt platform "wayland" cannot start)'),
        ]
        for program in (MAVTRAY, MAVCONF):
            for session, reason in sessions:
                with self.subTest(program=program.name, session=session):
                    result = self.run_program(program, **session)
                    self.assertNotEqual(result.returncode, -signal.SIGABRT)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(
                        result.stderr.splitlines(),
                        [f"{program.name}: no graphical desktop found {reason}"])
                    self.assertEqual(result.stdout, "")


if __name__ == "__main__":
    unittest.main()
