"""The rigs themselves: every desktop brings a session bus of its own and
takes it away again with what the bus started, a desktop whose start fails
half-way leaves nothing running, and the leftover check that `./dev test`
runs under names what a run leaves behind."""

import re
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

from desktop_rig import RigError, VirtualDesktop, group_alive, scaled

LEFTOVER_CHECK = Path(__file__).resolve().parents[1] / "leftover_check.py"


def running(pid):
    """Whether a process exists and has not ended (a zombie has)."""
    try:
        stat = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    return stat[stat.rindex(")") + 2] not in "ZX"


def bus_call(desktop, method, *arguments):
    return desktop.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", f"org.freedesktop.DBus.{method}",
                        *arguments]).stdout.decode()


class SessionBusTest(unittest.TestCase):
    def test_each_desktop_has_a_bus_of_its_own_that_ends_with_it(self):
        first, second = VirtualDesktop(tray=False), VirtualDesktop(tray=False)
        with first, second:
            addresses = [d.env["DBUS_SESSION_BUS_ADDRESS"] for d in (first, second)]
            self.assertNotEqual(addresses[0], addresses[1])
            buses = [bus_call(d, "GetId").split('"')[1] for d in (first, second)]
            self.assertNotEqual(buses[0], buses[1])
            groups = first.groups + second.groups
        self.assertTrue(groups)
        self.assertFalse([group for group in groups if group_alive(group)])

    @unittest.skipIf(shutil.which("xfconf-query") is None, "xfconf is not installed")
    def test_a_service_the_bus_started_ends_with_the_desktop(self):
        # xfconfd, which xfwm4 needs, is started by the bus on the first call.
        with VirtualDesktop(tray=False) as desktop:
            desktop.run(["xfconf-query", "--channel", "xfwm4", "--list"], check=False)
            reply = bus_call(desktop, "GetConnectionUnixProcessID", "string:org.xfce.Xfconf")
            service = int(re.search(r"uint32 (\d+)", reply).group(1))
            self.assertTrue(running(service))
        self.assertFalse(running(service))


class FailedStartTest(unittest.TestCase):
    def test_a_desktop_whose_start_fails_half_way_leaves_nothing_running(self):
        desktop = VirtualDesktop(tray=False, window_manager="openbox")
        started = []

        def window_manager_fails():
            started.extend(desktop.processes)
            raise RigError("no window manager")
        desktop.start_window_manager = window_manager_fails

        with self.assertRaises(RigError):
            with desktop:
                self.fail("a desktop that did not start was used")

        self.assertEqual([process.args[0] for process in started], ["Xvfb", "dbus-daemon"])
        self.assertEqual([process for process in started if process.poll() is None], [])
        self.assertFalse(desktop.home.exists())


class LeftoverCheckTest(unittest.TestCase):
    def check(self, script):
        return subprocess.run([sys.executable, str(LEFTOVER_CHECK), "--grace", "2", "--", "sh",
                               "-c", script], capture_output=True, text=True,
                              timeout=scaled(60))

    def test_what_a_run_leaves_fails_it_and_is_named(self):
        cases = [
            ("true", 0, []),
            ("exit 3", 3, []),
            # Ends within the grace period.
            ("(sleep 0.5 &)", 0, []),
            # Orphaned, and in a session of its own.
            ("(sleep 31717 &)", 1, ["sleep 31717"]),
            ("setsid sleep 31718 &", 1, ["sleep 31718"]),
            ("sleep 31719 & sleep 31720 & exit 4", 4, ["sleep 31719", "sleep 31720"]),
            # Named with the Wine prefix it ran in.
            ("WINEPREFIX=/tmp/a-prefix setsid sleep 31721 &", 1,
             ["sleep 31721  (WINEPREFIX=/tmp/a-prefix)"]),
        ]
        for script, returncode, named in cases:
            with self.subTest(script=script):
                result = self.check(script)
                self.assertEqual(result.returncode, returncode, result.stderr)
                left = re.findall(r"^  \d+: (.*)$", result.stderr, re.MULTILINE)
                self.assertEqual(sorted(left), named)

    def test_processes_that_are_not_the_runs_are_not_counted(self):
        # Another run's process, started before and still running after.
        other = subprocess.Popen(["sleep", "31721"])
        self.addCleanup(other.wait)
        self.addCleanup(other.kill)
        self.assertEqual(self.check("sleep 0.2").returncode, 0)
        self.assertIsNone(other.poll())


if __name__ == "__main__":
    unittest.main()
