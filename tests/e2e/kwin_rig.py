"""A KDE Plasma desktop on Wayland for end-to-end tests: kwin_wayland on its
virtual backend with Xwayland, and plasmashell on it as the
StatusNotifierItem host (kded5 keeps the watcher), on a private session bus.

/usr/bin/kwin_wayland carries a file capability, which the kernel refuses
to honour in a private namespace: the rig runs a copy, which has none. The
session runs in a private mount and network namespace whose /tmp/.X11-unix
is its own, so that Xwayland's display meets no other X server. The X
helpers of VirtualDesktop work on Xwayland's display; the hosts' calls are
made with gdbus, as plasmashell makes them. Every wait polls for a
condition.
"""

import os
import re
import shutil
import subprocess

from desktop_rig import (RigError, VirtualDesktop, private_session_environment,
                         start_private_namespace, stop_group,
                         stop_private_namespace, wait_for)
from sni_rig import WATCHER, bus_name_of

PROGRAMS = ("kwin_wayland", "Xwayland", "plasmashell", "kded5", "dbus-daemon", "gdbus",
            "xwininfo", "xprop", "xdotool")
ACTIVITY_MANAGER = "/usr/lib/x86_64-linux-gnu/libexec/kactivitymanagerd"
# evdev's codes of the keys the tests press at KWin's input.
EVDEV_KEYS = {"Escape": 1, "Return": 28, "ctrl": 29, "alt": 56, "shift": 42, "b": 48, "c": 46,
              "v": 47, "Down": 108, "Up": 103}


def kwin_keys_tool():
    """The fake-input client built with the tests, or None."""
    tool = os.environ.get("CLIPMAVEN_KWIN_KEYS", "")
    return tool if tool and os.path.exists(tool) else None


class KWinDesktop(VirtualDesktop):
    """kwin_wayland + Xwayland + plasmashell. Use as a context manager;
    everything started is stopped on exit."""

    def __init__(self, width=1024, height=768):
        super().__init__(width=width, height=height, tray=False)
        self.namespace = None
        self.groups = []
        self.runtime = self.home / "runtime"

    # ---- life cycle ----
    def start(self):
        try:
            if os.geteuid() == 0:
                self.namespace = start_private_namespace()
            self.env = self._session_environment()
            self._start_bus()
            self._start_kwin()
            self._start_plasma()
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        for group in self.groups:
            stop_group(group)
        self.groups.clear()
        super().stop()
        stop_private_namespace(self.namespace)

    def _session_environment(self):
        return private_session_environment(self.home, self.runtime, **{
            # kded5 loads the watcher only in a full Plasma session.
            "KDE_FULL_SESSION": "true",
            "XDG_CURRENT_DESKTOP": "KDE",
            "XDG_SESSION_TYPE": "wayland",
            "KWIN_COMPOSE": "Q",
        })

    def _start_bus(self):
        address = f"unix:path={self.runtime}/bus"
        self.spawn_group(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                          f"--address={address}"])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        wait_for(lambda: self.name_has_owner("org.freedesktop.DBus"), what="the session bus")

    def _allow_fake_input(self):
        """KWin offers its fake input only to a program that a desktop entry
        names with the interface in X-KDE-Wayland-Interfaces."""
        tool = kwin_keys_tool()
        if tool is None:
            return
        entries = self.home / ".local" / "share" / "applications"
        entries.mkdir(parents=True, exist_ok=True)
        (entries / "clipmaven-kwin-keys.desktop").write_text(
            "[Desktop Entry]\nType=Application\nName=Clipmaven test keys\nNoDisplay=true\n"
            f"Exec={os.path.realpath(tool)}\n"
            "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n", encoding="utf-8")

    def _start_kwin(self):
        self._allow_fake_input()
        kwin = self.home / "kwin_wayland"
        shutil.copyfile(shutil.which("kwin_wayland"), kwin)
        kwin.chmod(0o755)
        ready = self.runtime / "session-ready"
        # KWin starts the session's program once Xwayland runs, with its
        # display in the environment; the program tells it and stays.
        session = self.home / "session.sh"
        session.write_text(f'#!/bin/sh\nprintf "%s\\n" "$DISPLAY" > {ready}.part\n'
                           f'mv {ready}.part {ready}\nexec sleep infinity\n', encoding="utf-8")
        session.chmod(0o755)
        # The copy keeps the name: KWin's platform plugin loads only into a
        # program of that name.
        self.spawn_group([str(kwin), "--virtual", "--xwayland", "--width", str(self.width),
                          "--height", str(self.height), "--socket", "wayland-clipmaven",
                          "--exit-with-session", str(session)], log="kwin.log")
        try:
            self.display = wait_for(lambda: ready.exists() and ready.read_text().strip(),
                                    what="kwin_wayland and Xwayland", timeout=60)
        except RigError:
            log = (self.home / "kwin.log").read_text(errors="replace")[-2000:]
            raise RigError(f"kwin_wayland did not start Xwayland: {log}") from None
        self.env["WAYLAND_DISPLAY"] = "wayland-clipmaven"
        self.env["DISPLAY"] = self.display
        wait_for(lambda: self.run(["xdpyinfo"], check=False).returncode == 0, what="Xwayland")

    def _start_plasma(self):
        # Plasma's own programs on Qt's Wayland platform, as in a Plasma
        # Wayland session; the program under test chooses its own.
        plasma = {"QT_QPA_PLATFORM": "wayland"}
        self.spawn_group(["kded5"], extra=plasma)
        wait_for(lambda: self.name_has_owner("org.kde.kded5"), timeout=60, what="kded5")
        self.gdbus("--dest", "org.kde.kded5", "--object-path", "/kded", "--method",
                   "org.kde.kded5.loadModule", "statusnotifierwatcher")
        wait_for(lambda: self.name_has_owner(WATCHER), what="the StatusNotifierWatcher")
        if os.path.exists(ACTIVITY_MANAGER):
            self.spawn_group([ACTIVITY_MANAGER], extra=plasma)
        self.spawn_group(["plasmashell"], extra=plasma)
        wait_for(self.host_registered, timeout=90, what="plasmashell's system tray")
        self._wait_for_plasma_desktop()

    def _wait_for_plasma_desktop(self):
        """Waits until KWin shows plasmashell's desktop window, which comes
        after the system tray: KWin makes it the active window as it
        appears, and so would take the keyboard from a window of the
        program under test. A KWin script tells of it in KWin's log."""
        script = self.home / "desktop-shown.js"
        script.write_text(
            "function tell(window) {\n"
            "    if (window.desktopWindow) print('clipmaven-rig: desktop window shown');\n"
            "}\n"
            "workspace.clientList().forEach(tell);\n"
            "workspace.clientAdded.connect(tell);\n", encoding="utf-8")
        self.gdbus("--dest", "org.kde.KWin", "--object-path", "/Scripting", "--method",
                   "org.kde.kwin.Scripting.loadScript", str(script), "clipmaven-rig")
        self.gdbus("--dest", "org.kde.KWin", "--object-path", "/Scripting", "--method",
                   "org.kde.kwin.Scripting.start")
        log = self.home / "kwin.log"
        wait_for(lambda: "clipmaven-rig: desktop window shown" in log.read_text(errors="replace"),
                 timeout=90, what="plasmashell's desktop window")

    # ---- processes: inside the namespace, each in a process group ----
    def _command(self, argv):
        if self.namespace is None:
            return list(argv)
        return [shutil.which("nsenter"), f"--target={self.namespace.pid}", "--mount", "--net",
                "--", *argv]

    def spawn(self, argv, **kwargs):
        return super().spawn(self._command(argv), **kwargs)

    def spawn_group(self, argv, extra=None, log=None):
        """Starts a program in a process group of its own, so that what it
        starts (D-Bus-activated services, Xwayland) is stopped with it; its
        errors go to a log file of the session's, if named."""
        kept = self.env
        self.env = {**kept, **(extra or {})}
        errors = open(self.home / log, "wb") if log else subprocess.DEVNULL
        try:
            process = self.spawn(argv, start_new_session=True, stderr=errors)
        finally:
            self.env = kept
            if log:
                errors.close()
        self.groups.append(process.pid)
        return process

    def run(self, argv, check=True, timeout=30, input=None):
        return super().run(self._command(argv), check=check, timeout=timeout, input=input)

    # ---- the bus ----
    def gdbus(self, *argv):
        return self.run(["gdbus", "call", "--session", *argv], check=False).stdout.decode()

    def name_has_owner(self, name):
        return "true" in self.gdbus("--dest", "org.freedesktop.DBus", "--object-path",
                                    "/org/freedesktop/DBus", "--method",
                                    "org.freedesktop.DBus.NameHasOwner", name)

    def watcher_property(self, name):
        return self.gdbus("--dest", WATCHER, "--object-path", "/StatusNotifierWatcher",
                          "--method", "org.freedesktop.DBus.Properties.Get", WATCHER, name)

    def host_registered(self):
        return "true" in self.watcher_property("IsStatusNotifierHostRegistered")

    def registered_items(self):
        return re.findall(r"'([^']+)'", self.watcher_property("RegisteredStatusNotifierItems"))

    def press_as_plasma(self, x, y):
        """Calls the item's Activate with a point on the screen, as Plasma's
        panel does for a left press on the icon."""
        service = bus_name_of(wait_for(self.registered_items, what="a registered item")[0])
        self.gdbus("--dest", service, "--object-path", "/StatusNotifierItem", "--method",
                   "org.kde.StatusNotifierItem.Activate", str(x), str(y))

    def x_pointer(self):
        """Where Xwayland has the pointer."""
        out = self.run(["xdotool", "getmouselocation"]).stdout.decode()
        match = re.search(r"x:(\d+) y:(\d+)", out)
        if match is None:
            raise RigError(f"no pointer position in {out!r}")
        return int(match.group(1)), int(match.group(2))

    def menu_of(self, process):
        """The process's open popup menu, not the full-screen window that
        takes the clicks outside it; None when none is open."""
        menus = [menu for menu in self.popup_menus()
                 if (menu.width, menu.height) != (self.width, self.height)
                 and self.window_pid(menu) == process.pid]
        return (menus or [None])[0]

    def window_pid(self, window):
        out = self.run(["xprop", "-id", window.id, "_NET_WM_PID"], check=False).stdout.decode()
        match = re.search(r"= (\d+)", out)
        return int(match.group(1)) if match else None

    def key(self, name):
        self.run(["xdotool", "key", name])

    def kwin_key(self, *combinations):
        """Presses key combinations ("ctrl+alt+v", "Return") at KWin's own
        input, as the seat's keyboard would: KWin's shortcuts see them, and
        they go to the window KWin has made active."""
        codes = ["+".join(str(EVDEV_KEYS[key]) for key in combination.split("+"))
                 for combination in combinations]
        self.run([kwin_keys_tool(), *codes])


def environment_missing():
    """Why the KWin rig cannot run here, or None."""
    for program in PROGRAMS:
        if shutil.which(program) is None:
            return f"{program} is not installed"
    if os.geteuid() == 0 and shutil.which("unshare") is None:
        return "unshare is not installed"
    return None
