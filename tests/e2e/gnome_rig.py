"""GNOME Shell for end-to-end tests: gnome-shell 43 headless as a Wayland
compositor with Xwayland, the AppIndicator extension as its
StatusNotifierItem host, each session on buses of its own.

The shell wants a system bus (UPower, logind) and takes logind for the
session manager when /run/systemd/seats exists, so it runs inside a private
mount and network namespace, with an empty /run/systemd, a private
/tmp/.X11-unix for its Xwayland display and a system bus of its own.

A small extension of the rig's own (gnome/clipmaven-rig@clipmaven.test)
tells the tests where the status icons and the open menus are, what the
menus hold and which windows show, and moves and presses the pointer and
keys through Clutter's virtual input devices, the way mutter's remote
desktop does. Every wait polls for a condition.
"""

import base64
import json
import os
import re
import shutil
import subprocess
import time
from pathlib import Path

from desktop_rig import (DEFAULT_TIMEOUT, RigError, private_session_environment,
                         start_private_namespace, stop_private_namespace,
                         wait_for)
from sni_rig import Host, SniDesktop
from sway_rig import Picture

APPINDICATOR = "ubuntu-appindicators@ubuntu.com"
RIG_EXTENSION = "clipmaven-rig@clipmaven.test"
RIG_SOURCE = Path(__file__).resolve().parent / "gnome" / RIG_EXTENSION
RIG_NAME = "org.clipmaven.GnomeRig"
RIG_PATH = "/org/clipmaven/GnomeRig"
EXTENSIONS = Path("/usr/share/gnome-shell/extensions")
PORTAL_SERVICE = Path("/usr/share/dbus-1/services/org.freedesktop.portal.Desktop.service")

# The shell's settings before it starts: GSettings' key-file back end needs
# no dconf service. No banners: the shell's notices (a session as root, no
# display manager) would cover the screen below the top bar.
SETTINGS = f"""\
[org/gnome/shell]
enabled-extensions=['{APPINDICATOR}', '{RIG_EXTENSION}']
disable-user-extensions=false
welcome-dialog-last-shown-version='999'

[org/gnome/desktop/interface]
enable-animations=false

[org/gnome/desktop/notifications]
show-banners=false
"""

GNOME = Host("gnome-shell", "gnome", [], "glib-2.0/settings/keyfile", SETTINGS, True,
             start_timeout=120)

BUTTONS = {1: 1, 2: 2, 3: 3}  # Clutter's numbers: primary, middle, secondary
# The shell takes two presses as a double click when they come within this
# time of each other (Clutter's default double-click time, 400 ms).
DOUBLE_CLICK_TIME = 0.4
KEYS = {"Return": 0xFF0D, "Escape": 0xFF1B, "Down": 0xFF54, "End": 0xFF57}  # X key symbols


class ShellWindow:
    """A window as the shell reports it."""

    def __init__(self, fields):
        self.title = fields["title"] or ""
        self.wm_class = fields["wmClass"]
        self.pid = fields["pid"]
        self.focused = fields["focused"]
        self.x, self.y = fields["x"], fields["y"]
        self.width, self.height = fields["width"], fields["height"]

    def __repr__(self):
        return (f"ShellWindow({self.title!r}, {self.wm_class!r}, "
                f"{self.width}x{self.height}+{self.x}+{self.y})")


def laid_out(box):
    """Whether the shell has given an actor a size yet (before, the extension
    reads NaN, which JSON turns into null)."""
    return all(isinstance(box[side], int) for side in ("x", "y", "width", "height")) \
        and box["width"] > 0 and box["height"] > 0


def box_centre(box):
    return box["x"] + box["width"] // 2, box["y"] + box["height"] // 2


# The line of the extension's set-up of an item registered by its service
# name that starts watching that name.
NAME_WATCH = "            this._nameWatcher = new Util.NameWatcher(service);\n"
# How long the rig holds that watch back where asked to (in microseconds for
# GLib.usleep): long after an idle program has answered the extension's
# first question for the item's properties.
NAME_WATCH_DELAY_US = 1_000_000


class GnomeDesktop(SniDesktop):
    """late_name_watch: the shell runs a copy of the AppIndicator extension
    that starts to watch a newly registered item's service name only after
    the item has answered for its properties, as a busy shell sometimes
    does; the desktop portal runs before the program starts, so that nothing
    keeps the program from answering."""

    def __init__(self, width=1024, height=768, late_name_watch=False):
        super().__init__(GNOME)
        self.late_name_watch = late_name_watch
        self.width = width
        self.height = height
        self.namespace = None
        self.runtime = self.home / "runtime"
        self.shell_log = self.home / "gnome-shell.log"
        self.last_press = None

    # ---- life cycle ----
    def start(self):
        try:
            self._start_namespace()
            self.env = self._session_environment()
            self._install_settings()
            self._start_buses()
            self.start_monitor()
            self._start_shell()
            if self.late_name_watch:
                self._start_portal()
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        super().stop()
        stop_private_namespace(self.namespace)
        shutil.rmtree(self.home, ignore_errors=True)

    def _start_namespace(self):
        # Without logind's seats the shell does not look for logind on the
        # system bus.
        self.namespace = start_private_namespace(emptied=("/run/systemd",))
        if self.namespace is None:
            raise RigError("no private mount namespace for gnome-shell")

    def _session_environment(self):
        return private_session_environment(self.home, self.runtime, **{
            "XDG_DATA_HOME": str(self.home / "data"),
            "GSETTINGS_BACKEND": "keyfile",
            "XDG_SESSION_TYPE": "wayland",
            "XDG_CURRENT_DESKTOP": "GNOME",
            "NO_AT_BRIDGE": "1",
        })

    def _install_settings(self):
        settings = self.home / "config" / GNOME.config_path
        settings.parent.mkdir(parents=True, exist_ok=True)
        settings.write_text(SETTINGS, encoding="utf-8")
        extensions = self.home / "data" / "gnome-shell" / "extensions"
        extensions.mkdir(parents=True)
        shutil.copytree(RIG_SOURCE, extensions / RIG_EXTENSION)
        if self.late_name_watch:
            self._install_late_name_watch(extensions / APPINDICATOR)
        # Without a display manager the shell warns once, in a banner below
        # the top bar, that it cannot lock the screen; this marks it shown.
        (self.home / "data" / "gnome-shell" / "lock-warning-shown").touch()

    def _install_late_name_watch(self, copy):
        """A copy of the extension in the user's folder, which the shell
        takes before the system's, that holds the shell up before it watches
        an item's name."""
        shutil.copytree(EXTENSIONS / APPINDICATOR, copy)
        script = copy / "appIndicator.js"
        text = script.read_text(encoding="utf-8")
        if NAME_WATCH not in text:
            raise RigError(f"no name watch to hold back in {script}")
        script.write_text(text.replace(
            NAME_WATCH, f"            GLib.usleep({NAME_WATCH_DELAY_US});\n{NAME_WATCH}"),
            encoding="utf-8")

    def _start_portal(self):
        """Starts the desktop portal, as a session has it from the login on:
        the program's first question to it, which a starting portal answers
        only once the shell has answered the portal, is then answered at
        once."""
        if not PORTAL_SERVICE.exists():
            return
        wait_for(lambda: "uint32" in self.gdbus(
            "--dest", "org.freedesktop.portal.Desktop", "--object-path",
            "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.DBus.Properties.Get",
            "org.freedesktop.portal.GlobalShortcuts", "version"), what="the desktop portal")

    def _start_buses(self):
        for variable, name in (("DBUS_SYSTEM_BUS_ADDRESS", "system-bus"),
                               ("DBUS_SESSION_BUS_ADDRESS", "bus")):
            address = f"unix:path={self.runtime / name}"
            self.spawn_group(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                              f"--address={address}"])
            self.env[variable] = address
        wait_for(lambda: self.name_has_owner("org.freedesktop.DBus"), what="the session bus")

    def _start_shell(self):
        log = open(self.shell_log, "wb")
        self.shell = self.spawn_group(
            ["gnome-shell", "--headless", "--wayland", "--virtual-monitor",
             f"{self.width}x{self.height}"], stderr=log, stdout=log)
        log.close()
        wait_for(self._shell_ready, GNOME.start_timeout, interval=0.2, what="gnome-shell")
        self.wayland_display = "wayland-0"
        self.env["WAYLAND_DISPLAY"] = self.wayland_display
        match = re.search(r"Using public X11 display (:\d+)", self.log_text())
        if match is None:
            raise RigError("gnome-shell started without Xwayland")
        self.display = match.group(1)
        self.env["DISPLAY"] = self.display
        # X clients need the cookie that mutter writes for its Xwayland.
        cookies = sorted(self.runtime.glob(".mutter-Xwaylandauth.*"))
        if not cookies:
            raise RigError("no Xwayland cookie from gnome-shell")
        self.env["XAUTHORITY"] = str(cookies[0])

    def _shell_ready(self):
        if self.shell.poll() is not None:
            raise RigError(f"gnome-shell ended: {self.log_text()[-2000:]}")
        return (self.name_has_owner(RIG_NAME) and self.name_has_owner(
            "org.kde.StatusNotifierWatcher") and "true" in self.rig("Ready"))

    def log_text(self):
        return self.shell_log.read_text(encoding="utf-8", errors="replace")

    # ---- processes: inside the namespace ----
    def _command(self, argv):
        if self.namespace is None:
            return list(argv)
        return [shutil.which("nsenter"), f"--target={self.namespace.pid}", "--mount", "--net",
                *argv]

    def spawn(self, argv, **kwargs):
        return super().spawn(self._command(argv), **kwargs)

    def run(self, argv, check=True, timeout=DEFAULT_TIMEOUT, input=None):
        return super().run(self._command(argv), check=check, timeout=timeout, input=input)

    # ---- the rig extension ----
    def rig(self, method, *arguments):
        return self.gdbus("--dest", RIG_NAME, "--object-path", RIG_PATH, "--method",
                          f"{RIG_NAME}.{method}", *[str(a) for a in arguments])

    def rig_json(self, method):
        out = self.rig(method).strip()
        match = re.match(r"^\('([A-Za-z0-9+/=]*)',\)$", out)
        if match is None:
            raise RigError(f"{method}: {out!r}")
        return json.loads(base64.b64decode(match.group(1)).decode("utf-8"))

    def status_icons(self):
        return [icon for icon in self.rig_json("StatusIcons")
                if icon["visible"] and laid_out(icon) and laid_out(icon["panel"])]

    def wait_for_status_icon(self):
        """The icon, once the top bar has laid it out: as high as the bar,
        and in the same place in two readings in a row."""
        self.item_service()
        previous = [None]

        def settled():
            icons = self.status_icons()
            icon = icons[0] if icons else None
            same = icon is not None and icon == previous[0]
            previous[0] = icon
            return icon if same and icon["height"] == icon["panel"]["height"] else None
        return wait_for(settled, what="the icon in the top bar")

    def wait_until_the_host_set_up_the_item(self):
        """Waits until the AppIndicator extension has set the program's item
        up: its last step fetches the exported menu's layout. An item whose
        set-up failed ("While initalizing proxy for ..." in the shell's log)
        shows no icon that answers and never has its menu fetched."""
        wait_for(lambda: "GetLayout" in self.calls(), what="the shell to fetch the item's menu")

    def open_menus(self):
        """The menus the shell draws for the status icons, each with its
        items."""
        return self.rig_json("OpenMenus")

    def wait_for_open_menu(self):
        """The open menu, once the shell has laid it out: every item has a
        size, and two readings in a row agree."""
        previous = [None]

        def settled():
            menus = self.open_menus()
            menu = menus[0] if menus else None
            same = menu is not None and menu == previous[0]
            previous[0] = menu
            ready = menu is not None and menu["items"] and all(
                laid_out(item) for item in menu["items"])
            return menu if same and ready else None
        return wait_for(settled, what="the shell's menu")

    def shell_windows(self):
        return [ShellWindow(fields) for fields in self.rig_json("Windows")]

    def screenshot(self, path, window=None, crop=None, settled=False):
        """A PNG of the whole screen, taken by the shell."""
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        taken = self.home / "shot.png"
        out = self.rig("Screenshot", str(taken))
        if out.strip() != "()":
            raise RigError(f"no screenshot: {out}")
        shutil.move(taken, path)
        return path

    def picture(self):
        """The whole screen as the shell shows it, as rows of pixels."""
        shot = self.screenshot(self.home / "picture.png")
        ppm = subprocess.run(["convert", str(shot), "ppm:-"], capture_output=True,
                             check=True, timeout=DEFAULT_TIMEOUT).stdout
        return Picture.from_ppm(ppm)

    # ---- input ----
    def move_pointer(self, x, y):
        self.rig("MovePointer", float(x), float(y))

    def press(self, button, pressed):
        self.rig("Button", BUTTONS[button], "true" if pressed else "false")
        if pressed:
            self.last_press = time.monotonic()

    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        self.press(button, True)
        self.press(button, False)

    def double_click(self, x, y, button=1):
        """Two clicks that the shell takes for a double click and for no
        part of one with an earlier press: input is paced like a user's, by
        the clock, as xdotool's --delay paces it."""
        if self.last_press is not None:
            wait_for(lambda: time.monotonic() - self.last_press > DOUBLE_CLICK_TIME * 1.25,
                     what="the double-click time to pass")
        self.click(x, y, button)
        self.click(x, y, button)

    def key(self, *keys):
        for key in keys:
            self.rig("Key", KEYS[key], "true")
            self.rig("Key", KEYS[key], "false")

    # ---- clipboard ----
    def wayland_clipboard(self):
        result = self.run(["wl-paste", "--no-newline", "--type", "text"], check=False)
        if result.returncode != 0:
            return None
        return result.stdout.decode("utf-8", errors="replace")


def environment_missing():
    """Why the GNOME rig cannot run here, or None."""
    for program in ("gnome-shell", "Xwayland", "dbus-daemon", "dbus-monitor", "gdbus",
                    "wl-paste", "xclip", "unshare", "nsenter"):
        if shutil.which(program) is None:
            return f"{program} is not installed"
    if not (EXTENSIONS / APPINDICATOR).is_dir():
        return "the AppIndicator extension is not installed"
    if os.geteuid() != 0:
        return "the private namespace gnome-shell runs in needs root"
    probe = subprocess.run(["unshare", "--mount", "--net", "true"], capture_output=True)
    if probe.returncode != 0:
        return f"no private namespace here: {probe.stderr.decode(errors='replace').strip()}"
    return None
