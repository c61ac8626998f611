"""A Wayland desktop for end-to-end tests: sway on its headless backend with
Xwayland, waybar's tray (a StatusNotifierItem host) on a private session bus,
pointer input through the virtual-pointer protocol (clipmaven-pointer) and
the clipboard read back by a Wayland client (wl-paste) and an X client
(xclip).

sway refuses to run as root, so when the tests run as root the whole session
runs as the user nobody, inside a private mount and network namespace whose
/tmp/.X11-unix is its own: Xwayland's display then meets no other X server of
the machine. Every wait polls for a condition.
"""

import json
import os
import re
import shutil
import subprocess
from pathlib import Path

from desktop_rig import (DEFAULT_TIMEOUT, RigError, VirtualDesktop, private_session_environment,
                         scaled, start_private_namespace,
                         stop_private_namespace, wait_for)


def pointer_tool():
    """The virtual-pointer client built with the tests."""
    return os.environ.get("CLIPMAVEN_POINTER", "clipmaven-pointer")


SESSION_USER = "nobody"
SESSION_GROUP = "nogroup"
BAR_HEIGHT = 24
BAR_COLOUR = (0x1E, 0x3A, 0x5A)
BACKGROUND_COLOUR = (0x50, 0x50, 0x50)

SWAY_CONFIG = """\
output HEADLESS-1 resolution {width}x{height} position 0 0
output HEADLESS-1 background #505050 solid_color
xwayland force
default_border none
exec sh -c 'printf "%s %s %s\\n" "$WAYLAND_DISPLAY" "$SWAYSOCK" "$DISPLAY" > {ready}.part && mv {ready}.part {ready}'
"""

WAYBAR_STYLE = """\
* { border: none; border-radius: 0; min-height: 0; margin: 0; padding: 0;
    font-family: "Liberation Sans"; font-size: 12px; }
window#waybar { background-color: #1e3a5a; }
#tray { background-color: #1e3a5a; padding: 0 6px; }
tooltip { opacity: 0; }
"""


class Picture:
    """A screenshot as rows of (red, green, blue)."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    @classmethod
    def from_ppm(cls, data):
        fields = []
        position = 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            end = position
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[position:end])
            position = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise RigError("grim gave no 8-bit PPM picture")
        width, height = int(fields[1]), int(fields[2])
        return cls(width, height, data[position + 1:])

    def at(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def box_unlike(self, colour, left, top, right, bottom):
        """The bounding box (left, top, right, bottom) of the pixels of an
        area that differ from a colour, or None."""
        return self.box_where(lambda pixel: pixel != colour, left, top, right, bottom)

    def box_of_rows(self, test, left, top, right, bottom, least=20):
        """The bounding box of the rows of an area in which at least `least`
        pixels pass a test (which leaves out the pointer, drawn into the
        output on a headless backend), or None."""
        rows = []
        for y in range(top, bottom):
            xs = [x for x in range(left, right) if test(self.at(x, y))]
            if len(xs) >= least:
                rows.append((y, xs[0], xs[-1]))
        if not rows:
            return None
        return (min(r[1] for r in rows), rows[0][0], max(r[2] for r in rows), rows[-1][0])

    def box_where(self, test, left, top, right, bottom):
        """The bounding box (left, top, right, bottom) of the pixels of an
        area that pass a test, or None."""
        found = None
        for y in range(top, bottom):
            for x in range(left, right):
                if test(self.at(x, y)):
                    if found is None:
                        found = [x, y, x, y]
                    else:
                        found = [min(found[0], x), min(found[1], y),
                                 max(found[2], x), max(found[3], y)]
        return tuple(found) if found else None


class SwayDesktop(VirtualDesktop):
    """sway + Xwayland + waybar on a private session bus. Use as a context
    manager; everything started is stopped on exit. The X helpers of
    VirtualDesktop (windows, popup menus, xclip) work on Xwayland's display;
    pointer input goes through the compositor."""

    def __init__(self, width=1024, height=768, bar=True, extra_config="", tray_side="right"):
        super().__init__(width=width, height=height, tray=False)
        self.want_bar = bar
        self.extra_config = extra_config
        # Where waybar puts its tray: "right" (its corner's end) or "left".
        self.tray_side = tray_side
        self.namespace = None
        self.as_root = os.geteuid() == 0
        self.home.chmod(0o755)
        self.runtime = self.home / "runtime"
        self.wayland_display = None
        self.pointer_tool = None

    # ---- life cycle ----
    def start(self):
        """Starts the session; what was started is stopped again when a step
        fails."""
        try:
            if self.as_root:
                self._start_namespace()
            self.env = self._session_environment()
            self._start_bus()
            self._start_sway()
            if self.want_bar:
                self.start_bar()
        except BaseException:
            self.stop()
            raise
        return self

    def stop(self):
        super().stop()
        stop_private_namespace(self.namespace)
        shutil.rmtree(self.home, ignore_errors=True)

    def _start_namespace(self):
        """A private namespace where the machine allows one; without it the
        session shares /tmp/.X11-unix, and Xwayland takes a free display."""
        self.namespace = start_private_namespace()

    def _session_environment(self):
        env = private_session_environment(self.home, self.runtime, **{
            "WLR_BACKENDS": "headless",
            "WLR_LIBINPUT_NO_DEVICES": "1",
            "WLR_RENDERER": "pixman",
        })
        self.hand_over(self.home)
        return env

    def _start_bus(self):
        address = f"unix:path={self.runtime}/bus"
        self.spawn_group(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                          f"--address={address}"])
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        wait_for(lambda: self.run(["dbus-send", "--session", "--dest=org.freedesktop.DBus",
                                   "--print-reply", "/", "org.freedesktop.DBus.ListNames"],
                                  check=False).returncode == 0, what="the session bus")

    def _start_sway(self):
        ready = self.runtime / "session-ready"
        config = self.home / "sway.conf"
        self.write_file(config, SWAY_CONFIG.format(width=self.width, height=self.height,
                                                   ready=ready) + self.extra_config)
        self.sway_log = self.home / "sway.log"
        log = open(self.sway_log, "wb")
        self.sway = self.spawn(["sway", "-d", "-c", str(config)], stderr=log)
        log.close()
        line = wait_for(lambda: ready.exists() and ready.read_text().split(),
                        what="sway and Xwayland", timeout=60)
        if len(line) != 3:
            raise RigError(f"sway started without Xwayland: {line}")
        self.wayland_display, self.env["SWAYSOCK"], self.display = line
        self.env["WAYLAND_DISPLAY"] = self.wayland_display
        self.env["DISPLAY"] = self.display
        wait_for(lambda: self.run(["xdpyinfo"], check=False).returncode == 0, what="Xwayland")
        # The seat gets its pointer before any client starts: a client that
        # sees a pointer come late may miss the first presses.
        self.pointer_steps("move", self.width // 2, self.height // 2)

    def start_bar(self):
        folder = self.home / "config" / "waybar"
        folder.mkdir(parents=True, exist_ok=True)
        config = {"layer": "top", "position": "bottom", "height": BAR_HEIGHT,
                  "modules-left": [], "modules-center": [], "modules-right": [],
                  "tray": {"icon-size": 16, "spacing": 6}}
        config[f"modules-{self.tray_side}"] = ["tray"]
        self.write_file(folder / "config", json.dumps(config))
        style = WAYBAR_STYLE
        if self.tray_side == "left":
            # The icon in the output's corner, nearer the left edge than the
            # bottom one.
            style += "#tray { padding: 0 2px; }\n"
        self.write_file(folder / "style.css", style)
        self.bar = self.spawn(["waybar", "-c", str(folder / "config"),
                               "-s", str(folder / "style.css")])
        wait_for(lambda: self.name_has_owner("org.kde.StatusNotifierWatcher"),
                 what="waybar's StatusNotifierWatcher")
        wait_for(lambda: self.bar_box() is not None, what="waybar on screen")

    # ---- processes: as the session's user, inside its namespace ----
    def _command(self, argv):
        if not self.as_root:
            return list(argv)
        # By their full paths: a program may be given a PATH of its own.
        enter = []
        if self.namespace is not None:
            enter = [shutil.which("nsenter"), f"--target={self.namespace.pid}", "--mount", "--net"]
        return [*enter, shutil.which("setpriv"), f"--reuid={SESSION_USER}",
                f"--regid={SESSION_GROUP}", "--clear-groups", "--", *argv]

    def program(self, path):
        """A program's path that the session's user can run: the program
        itself, or a copy in the session's home when its folder is closed to
        that user (a clone under /root)."""
        if self.run(["test", "-x", str(path)], check=False).returncode == 0:
            return Path(path)
        folder = self.home / "programs"
        folder.mkdir(exist_ok=True)
        copy = folder / Path(path).name
        shutil.copy2(path, copy)
        self.hand_over(folder)
        return copy

    def spawn(self, argv, **kwargs):
        return super().spawn(self._command(argv), **kwargs)

    def run(self, argv, check=True, timeout=DEFAULT_TIMEOUT, input=None):
        return super().run(self._command(argv), check=check, timeout=timeout, input=input)

    def hand_over(self, path):
        """Gives a file or folder (and what it holds) to the session's user."""
        if not self.as_root:
            return
        shutil.chown(path, SESSION_USER, SESSION_GROUP)
        if Path(path).is_dir():
            for root, folders, files in os.walk(path):
                for name in folders + files:
                    shutil.chown(os.path.join(root, name), SESSION_USER, SESSION_GROUP)

    def write_file(self, path, content):
        path = Path(path)
        path.parent.mkdir(mode=0o700, parents=True, exist_ok=True)
        if isinstance(content, str):
            content = content.encode("utf-8")
        path.write_bytes(content)
        self.hand_over(path.parent)

    def name_has_owner(self, name):
        result = self.run(["dbus-send", "--session", "--dest=org.freedesktop.DBus",
                           "--print-reply", "/", "org.freedesktop.DBus.NameHasOwner",
                           f"string:{name}"], check=False)
        return result.returncode == 0 and b"boolean true" in result.stdout

    def bus_property(self, service, path, interface, name):
        """A D-Bus property as dbus-send prints it, or None."""
        result = self.run(["dbus-send", "--session", "--print-reply", f"--dest={service}", path,
                           "org.freedesktop.DBus.Properties.Get", f"string:{interface}",
                           f"string:{name}"], check=False)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    def status_notifier_items(self):
        """The items registered with waybar's watcher, as "service/path"."""
        reply = self.bus_property("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                  "org.kde.StatusNotifierWatcher",
                                  "RegisteredStatusNotifierItems") or ""
        return re.findall(r'string "([^"]+)"', reply)

    def item_menu_path(self, item):
        """The object path of the menu an item exports (its Menu property)."""
        service, _, path = item.partition("/")
        reply = self.bus_property(service, "/" + path if path else "/StatusNotifierItem",
                                  "org.kde.StatusNotifierItem", "Menu") or ""
        match = re.search(r'object path "([^"]+)"', reply)
        return match.group(1) if match else None

    # ---- the screen ----
    def picture(self):
        return Picture.from_ppm(self.run(["grim", "-t", "ppm", "-"]).stdout)

    def screenshot(self, path, window=None, crop=None, settled=False):
        """A PNG of the whole output, or of a region (x, y, width, height)."""
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        argv = ["grim", "-t", "png"]
        if crop:
            x, y, width, height = crop
            argv += ["-g", f"{x},{y} {width}x{height}"]
        path.write_bytes(self.run(argv + ["-"]).stdout)
        return path

    def wait_until_painted(self, window=None):
        """Waits until two pictures in a row of a window's area (or of the
        screen) agree and show more than one colour."""
        argv = ["grim", "-t", "ppm"]
        if window is not None:
            argv += ["-g", f"{window.x},{window.y} {window.width}x{window.height}"]
        previous = [None]

        def same_as_before():
            pixels = Picture.from_ppm(self.run(argv + ["-"]).stdout).pixels
            same = pixels == previous[0] and len(set(pixels[i:i + 3] for i in
                                                     range(0, len(pixels), 3))) > 1
            previous[0] = pixels
            return same
        wait_for(same_as_before, what="the picture to settle")

    def bar_box(self):
        """waybar's area at the bottom of the output, when it is drawn."""
        picture = self.picture()
        y = self.height - BAR_HEIGHT // 2
        if picture.at(2, y) != BAR_COLOUR:
            return None
        return 0, self.height - BAR_HEIGHT, self.width, BAR_HEIGHT

    def tray_icon_centre(self):
        """Where waybar draws the (only) tray item: the centre of what differs
        from the bar's colour."""
        picture = self.picture()
        box = picture.box_unlike(BAR_COLOUR, 0, self.height - BAR_HEIGHT + 1,
                                 self.width, self.height - 1)
        if box is None:
            return None
        return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2

    def wait_for_tray_icon(self, timeout=DEFAULT_TIMEOUT):
        return wait_for(self.tray_icon_centre, timeout, what="the item in waybar's tray")

    def tree(self):
        return json.loads(self.run(["swaymsg", "-t", "get_tree", "-r"]).stdout)

    def views(self):
        """sway's windows (Wayland and X) with their names and rectangles."""
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.tree())
        return found

    # ---- input ----
    def pointer_steps(self, *steps):
        """Takes pointer steps ("move", x, y, "click", "left", ...) through
        one virtual pointer that lives as long as the session."""
        if self.pointer_tool is None:
            self.pointer_tool = self.spawn([str(self.program(pointer_tool())), str(self.width),
                                            str(self.height)],
                                           stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        words = [str(step) for step in steps]
        lines = []
        while words:
            size = 3 if words[0] == "move" else 2
            lines.append(" ".join(words[:size]))
            words = words[size:]
        for line in lines:
            self.pointer_tool.stdin.write(line.encode() + b"\n")
            self.pointer_tool.stdin.flush()
            answer = self.pointer_tool.stdout.readline().decode().strip()
            if answer != "ok":
                raise RigError(f"pointer step {line!r}: {answer or 'the tool ended'}")

    def click(self, x, y, button=1):
        # GTK (waybar) takes a press only after a motion over its widget.
        name = {1: "left", 2: "middle", 3: "right"}[button]
        self.pointer_steps("move", max(x - 1, 0), y, "move", x, y, "click", name)

    def move_pointer(self, x, y):
        self.pointer_steps("move", x, y)

    def key(self, *keys):
        # Every wtype run brings a virtual keyboard with a keymap of its own;
        # Xwayland may drop the first key that comes with a new keymap, so a
        # Shift goes first.
        argv = ["wtype", "-k", "Shift_L"]
        for key in keys:
            argv += ["-k", key]
        self.run(argv)

    # ---- clipboard ----
    def wayland_clipboard(self):
        """The Wayland clipboard as UTF-8 text, or None when it holds none."""
        result = self.run(["wl-paste", "--no-newline", "--type", "text"], check=False)
        if result.returncode != 0:
            return None
        return result.stdout.decode("utf-8", errors="replace")

    def set_wayland_clipboard(self, text):
        # wl-copy leaves a process behind that serves the text and holds on
        # to its output: nothing waits on that.
        subprocess.run(self._command(["wl-copy", "--type", "text/plain;charset=utf-8", "--", text]),
                       env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=scaled(DEFAULT_TIMEOUT), check=True)
        wait_for(lambda: self.wayland_clipboard() == text,
                 what="the sentinel on the Wayland clipboard")


def environment_missing():
    """Why the Wayland rig cannot run here, or None."""
    for program in ("sway", "waybar", "Xwayland", "grim", "wl-paste", "wl-copy",
                    "dbus-daemon", "xclip", "xwininfo"):
        if shutil.which(program) is None:
            return f"{program} is not installed"
    if os.geteuid() == 0 and shutil.which("unshare") is None:
        return "unshare is not installed"
    if not Path(pointer_tool()).exists() and shutil.which(pointer_tool()) is None:
        return "the pointer tool was not built"
    return None

