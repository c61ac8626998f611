"""A virtual X desktop for end-to-end tests: Xvfb, a notification-area host
(trayer), optionally a window manager, synthetic input through xdotool and the
clipboard read back with xclip, an ordinary X client.

Every wait polls for a condition; nothing sleeps for a fixed time to let the
programs catch up. Each desktop brings a session bus of its own, so that no
program starts one by X11 autolaunch, and stops it with the rest.

Deadlines are generous and scale with CLIPMAVEN_TEST_TIME_SCALE (a factor, 1
unless set; `./dev test` sets it from the machine's cores and load), so that
a slow or busy machine waits longer instead of failing.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

DEFAULT_TIMEOUT = 60.0


class RigError(AssertionError):
    pass


def time_scale():
    """The factor every deadline of the rigs is multiplied with."""
    try:
        return max(1.0, float(os.environ.get("CLIPMAVEN_TEST_TIME_SCALE", "1")))
    except ValueError:
        return 1.0


def scaled(seconds):
    """A deadline in seconds, as long as this machine needs it."""
    return seconds * time_scale()


def wait_for(condition, timeout=DEFAULT_TIMEOUT, interval=0.05, what="condition"):
    """Polls until condition() returns a true value, and returns that value;
    the timeout is scaled."""
    deadline = time.monotonic() + scaled(timeout)
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise RigError(f"timed out after {scaled(timeout):.0f} s waiting for {what}")
        time.sleep(interval)


def group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def stop_group(group):
    """Ends a process group: SIGTERM, then SIGKILL to what is left after a
    while."""
    try:
        os.killpg(group, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        wait_for(lambda: not group_alive(group), 10, what=f"process group {group} to end")
    except RigError:
        try:
            os.killpg(group, signal.SIGKILL)
        except ProcessLookupError:
            pass


def _ensure_x11_socket_folder():
    """The mount point of the namespace's own X socket folder: a fresh
    machine, chroot or container may have no /tmp/.X11-unix yet, as no X
    server has run there."""
    folder = Path("/tmp/.X11-unix")
    try:
        folder.mkdir()
    except FileExistsError:
        return
    folder.chmod(0o1777)


def private_session_environment(home, runtime, **extra):
    """The environment of a session kept in a home of its own: its config,
    temporary and entry-text folders and its runtime folder made private to
    the user, the machine's PATH, and `extra` on top."""
    for folder in ("config", "tmp", "texts"):
        (home / folder).mkdir(mode=0o700, exist_ok=True)
    runtime.mkdir(mode=0o700, exist_ok=True)
    return {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": str(home),
        "XDG_CONFIG_HOME": str(home / "config"),
        "XDG_RUNTIME_DIR": str(runtime),
        "TMPDIR": str(home / "tmp"),
        "LC_ALL": "C.UTF-8",
        **extra,
    }


def start_private_namespace(emptied=()):
    """A mount and network namespace of the session's own, held open by a
    sleeping shell, with a /tmp/.X11-unix of its own (so that the session's
    X server takes display :0 there) and each folder of `emptied` that
    exists covered by an empty one. None where the machine allows none."""
    _ensure_x11_socket_folder()
    mounts = ["mount -t tmpfs -o mode=1777 tmpfs /tmp/.X11-unix"]
    mounts += [f"{{ [ ! -d {folder} ] || mount -t tmpfs tmpfs {folder}; }}" for folder in emptied]
    script = " && ".join([*mounts, "echo ready", "exec sleep infinity"])
    holder = subprocess.Popen(
        ["unshare", "--mount", "--net", "--propagation", "private", "sh", "-c", script],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    ready = holder.stdout.readline().strip() == b"ready"
    holder.stdout.close()
    if not ready:
        holder.wait()
        return None
    return holder


def stop_private_namespace(holder):
    if holder is not None and holder.poll() is None:
        holder.kill()
        holder.wait()


class Window:
    """One X window as xwininfo reports it."""

    def __init__(self, wid, name, width, height, x, y):
        self.id = wid
        self.name = name
        self.width = width
        self.height = height
        self.x = x
        self.y = y

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def __repr__(self):
        return f"Window({self.id}, {self.name!r}, {self.width}x{self.height}+{self.x}+{self.y})"


_TREE_LINE = re.compile(
    r'^(?P<indent>\s*)(?P<id>0x[0-9a-f]+) (?P<name>\(has no name\)|".*?")'
    r".*?(?P<w>\d+)x(?P<h>\d+)\+-?\d+\+-?\d+\s+\+(?P<x>-?\d+)\+(?P<y>-?\d+)\s*$"
)


# Window managers that the desktop can run, each as Debian packages it.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off"],
    "fluxbox": ["fluxbox"],
}


class VirtualDesktop:
    """Starts Xvfb, optionally a window manager, and, unless told otherwise, a
    notification-area host.

    Without a window manager the top-level windows are the viewable children
    of the root window; with one they are its managed clients, each inside a
    frame that the window manager draws.

    Use as a context manager; everything started is stopped on exit.
    """

    def __init__(self, width=1024, height=768, tray=True, isolated=True, window_manager=None):
        self.window_manager = window_manager
        self.isolated = isolated
        self.width = width
        self.height = height
        self.want_tray = tray
        self.processes = []
        # Process groups stopped as a whole at the end (see spawn_group).
        self.groups = []
        self.display = None
        self.home = Path(tempfile.mkdtemp(prefix="clipmaven-e2e-"))
        self.env = None

    # ---- life cycle ----
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start(self):
        """Starts the desktop; what was started is stopped again when a step
        fails, so the caller gets no half-started desktop to stop."""
        try:
            self.start_display()
            self.start_bus()
            if self.window_manager:
                self.start_window_manager()
            if self.want_tray:
                self.start_tray()
        except BaseException:
            self.stop()
            raise
        return self

    def start_display(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.width}x{self.height}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RigError("Xvfb did not start")
        self.display = f":{number}"
        self.env = self._environment()
        wait_for(lambda: self.run(["xdpyinfo"], check=False).returncode == 0,
                 what="the X server")

    def start_bus(self):
        """A session bus of the desktop's own, in a process group of its own
        with the services it starts on demand (xfconfd for xfwm4, say)."""
        read_end, write_end = os.pipe()
        bus = self.spawn_group(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                f"--print-address={write_end}"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            address = pipe.readline().strip()
        if not address:
            bus.wait()
            raise RigError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def start_tray(self):
        tray = self.spawn(["trayer", "--edge", "bottom", "--align", "right",
                           "--widthtype", "pixel", "--width", "120", "--height", "24",
                           "--transparent", "false"])
        self.tray_process = tray
        wait_for(self.tray_panel, what="the notification area")
        return tray

    def start_window_manager(self):
        if self.window_manager == "fluxbox":
            # Its first run sets a wallpaper, whose helper reports in a
            # message window when it fails; the toolbar would cover the tray.
            config = self.home / ".fluxbox"
            config.mkdir(exist_ok=True)
            (config / "overlay").write_text("background: none\n")
            (config / "init").write_text(
                f"session.styleOverlay: {config / 'overlay'}\n"
                "session.screen0.toolbar.visible: false\n"
                "session.screen0.rootCommand:\n")
        self.spawn(WINDOW_MANAGERS[self.window_manager])
        wait_for(self.window_manager_running, what=f"{self.window_manager} to manage the screen")

    def window_manager_running(self):
        root = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                        check=False).stdout.decode(errors="replace")
        return "_NET_SUPPORTING_WM_CHECK(WINDOW)" in root

    def stop(self):
        """Stops what the desktop started, the last first; may be called
        more than once."""
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=scaled(10))
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes.clear()
        for group in reversed(self.groups):
            stop_group(group)
        self.groups.clear()
        shutil.rmtree(self.home, ignore_errors=True)

    def _environment(self):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("WAYLAND", "QT_", "DBUS_SESSION"))}
        if not self.isolated:
            env.update({"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb"})
            return env
        env = {key: value for key, value in env.items() if not key.startswith("XDG_")}
        config = self.home / "config"
        runtime = self.home / "runtime"
        temp = self.home / "tmp"
        for folder in (config, runtime, temp):
            folder.mkdir(mode=0o700, parents=True, exist_ok=True)
        env.update({
            "DISPLAY": self.display,
            "HOME": str(self.home),
            "XDG_CONFIG_HOME": str(config),
            "XDG_RUNTIME_DIR": str(runtime),
            "TMPDIR": str(temp),
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
        })
        return env

    # ---- processes ----
    def spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, stdout=kwargs.pop("stdout", subprocess.DEVNULL),
                                   stderr=kwargs.pop("stderr", subprocess.DEVNULL), **kwargs)
        self.processes.append(process)
        return process

    def spawn_group(self, argv, **kwargs):
        """Starts a program in a process group of its own, so that what it
        starts in turn (D-Bus-activated services, helpers that outlive it)
        is stopped with it."""
        process = self.spawn(argv, start_new_session=True, **kwargs)
        self.groups.append(process.pid)
        return process

    def run(self, argv, check=True, timeout=DEFAULT_TIMEOUT, input=None):
        result = subprocess.run(argv, env=self.env, capture_output=True, timeout=scaled(timeout),
                                input=input)
        if check and result.returncode != 0:
            raise RigError(f"{argv} failed: {result.stderr.decode(errors='replace')}")
        return result

    # ---- windows ----
    def windows(self):
        """Every window of the display with its absolute position."""
        tree = self.run(["xwininfo", "-root", "-tree"], check=False).stdout.decode(errors="replace")
        found = []
        for line in tree.splitlines():
            match = _TREE_LINE.match(line)
            if match:
                name = match["name"]
                name = "" if name == "(has no name)" else name[1:-1]
                found.append(Window(match["id"], name, int(match["w"]), int(match["h"]),
                                    int(match["x"]), int(match["y"])))
        return found

    def viewable_top_levels(self):
        """The programs' mapped top-level windows: children of the root window,
        or the clients that the window manager manages."""
        result = []
        for window in self.top_level_ids():
            info = self.run(["xwininfo", "-id", window], check=False).stdout.decode(errors="replace")
            if "IsViewable" in info:
                result.append(self._window_from_info(window, info))
        return result

    def top_level_ids(self):
        if not self.window_manager:
            return self.children_of_root()
        clients = self.run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False).stdout.decode()
        return re.findall(r"0x[0-9a-f]+", clients.partition("#")[2])

    def frame_extents(self, window):
        """The frame that the window manager put around a window, as left,
        right, top and bottom in pixels; none without a window manager."""
        if not self.window_manager:
            return (0, 0, 0, 0)

        def published():
            out = self.run(["xprop", "-id", window.id, "_NET_FRAME_EXTENTS"], check=False).stdout
            numbers = re.findall(r"\d+", out.decode().partition("=")[2])
            return tuple(int(n) for n in numbers) if len(numbers) == 4 else None
        return wait_for(published, what=f"the frame extents of {window!r}")

    def frame_place(self, window):
        """Where a window's outer frame is: its left and top on the screen."""
        left, _, top, _ = self.frame_extents(window)
        return window.x - left, window.y - top

    def children_of_root(self):
        tree = self.run(["xwininfo", "-root", "-children"], check=False).stdout.decode(errors="replace")
        return re.findall(r"^\s+(0x[0-9a-f]+)", tree, re.MULTILINE)

    def _window_from_info(self, wid, info):
        def number(label):
            match = re.search(rf"{label}:\s+(-?\d+)", info)
            return int(match.group(1)) if match else 0
        name_match = re.search(r'xwininfo: Window id: \S+ "(.*)"', info)
        return Window(wid, name_match.group(1) if name_match else "", number("Width"),
                      number("Height"), number("Absolute upper-left X"),
                      number("Absolute upper-left Y"))

    def window_named(self, name):
        for window in self.viewable_top_levels():
            if window.name == name:
                return window
        return None

    def wait_for_window(self, name, timeout=DEFAULT_TIMEOUT):
        return wait_for(lambda: self.window_named(name), timeout, what=f"window {name!r}")

    def wait_until_gone(self, name, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: self.window_named(name) is None, timeout, what=f"{name!r} to close")

    def window_ids(self):
        return {window.id for window in self.viewable_top_levels()}

    def wait_for_new_window(self, name, known, timeout=DEFAULT_TIMEOUT):
        """A viewable top-level with this name whose id is not in known: the
        way to tell apart windows that share a caption."""
        def new_one():
            for window in self.viewable_top_levels():
                if window.name == name and window.id not in known:
                    return window
            return None
        return wait_for(new_one, timeout, what=f"a new window {name!r}")

    def wait_until_closed(self, window, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: window.id not in self.window_ids(), timeout,
                 what=f"{window!r} to close")

    def focused_window(self):
        """The X input focus as a window id in xwininfo's spelling."""
        out = self.run(["xdotool", "getwindowfocus"], check=False).stdout.decode().strip()
        return hex(int(out)) if out.isdigit() else None

    def wait_for_focus(self, window, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: self.focused_window() == window.id, timeout,
                 what=f"the keyboard focus on {window!r}")

    def popup_menus(self, exclude=()):
        """Viewable override-redirect top-levels: the open popup menus."""
        menus = []
        for wid in self.children_of_root():
            attributes = self.run(["xwininfo", "-id", wid, "-wm"], check=False).stdout.decode(
                errors="replace")
            info = self.run(["xwininfo", "-id", wid], check=False).stdout.decode(errors="replace")
            if "IsViewable" in info and "Override Redirect State: yes" in info:
                window = self._window_from_info(wid, info)
                if window.id not in exclude and window.width > 30:
                    menus.append(window)
            del attributes
        return menus

    def tray_panel(self, windows=None):
        for window in self.windows() if windows is None else windows:
            if window.name == "panel" and window.height == 24:
                return window
        return None

    def tray_icons(self):
        """The icons docked in the notification area: the programs' 22 x 22
        windows embedded in the host's panel (the host's own sockets have no
        name)."""
        windows = self.windows()
        panel = self.tray_panel(windows)
        if panel is None:
            return []
        return [window for window in windows
                if window.width == 22 and window.height == 22 and window.name
                and panel.y <= window.y < panel.y + panel.height and window.id != panel.id]

    def wait_for_tray_icon(self, timeout=DEFAULT_TIMEOUT):
        return wait_for(lambda: (self.tray_icons() or [None])[0], timeout, what="the tray icon")

    # ---- input ----
    def click(self, x, y, button=1):
        self.move_pointer(x, y)
        self.run(["xdotool", "click", str(button)])

    def double_click(self, x, y, button=1):
        self.move_pointer(x, y)
        self.run(["xdotool", "click", "--repeat", "2", "--delay", "80", str(button)])

    def move_pointer(self, x, y):
        # A synchronous move to where the pointer already is waits for a
        # motion that never comes.
        if self.pointer() != (x, y):
            self.run(["xdotool", "mousemove", "--sync", str(x), str(y)])

    def pointer(self):
        out = self.run(["xdotool", "getmouselocation"]).stdout.decode()
        match = re.search(r"x:(-?\d+) y:(-?\d+)", out)
        return int(match.group(1)), int(match.group(2))

    def key(self, *keys):
        self.run(["xdotool", "key", "--delay", "30", *keys])

    def type_text(self, text):
        self.run(["xdotool", "type", "--delay", "20", "--", text])

    # ---- clipboard ----
    def clipboard(self):
        """The CLIPBOARD selection as UTF-8 text, or None when nobody owns it."""
        result = self.run(["xclip", "-o", "-selection", "clipboard", "-target", "UTF8_STRING"],
                          check=False, timeout=60)
        if result.returncode != 0:
            return None
        return result.stdout.decode("utf-8")

    def set_clipboard(self, text):
        """Makes an xclip process own the clipboard with a sentinel text."""
        process = self.spawn(["xclip", "-i", "-selection", "clipboard", "-loops", "0"],
                             stdin=subprocess.PIPE)
        process.stdin.write(text.encode("utf-8"))
        process.stdin.close()
        wait_for(lambda: self.clipboard() == text, what="the sentinel on the clipboard")

    # ---- pictures ----
    def screenshot(self, path, window=None, crop=None, settled=False):
        """A picture of the screen or of one window; settled: once the window
        has painted."""
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        if settled:
            self.wait_until_painted(window)
        argv = ["import", "-window", window or "root"]
        if crop:
            argv += ["-crop", crop]
        self.run(argv + [str(path)])
        return path

    def wait_until_painted(self, window=None):
        """Waits until two pictures of a window in a row agree, so that a
        window just mapped has painted."""
        previous = [None]

        def same_as_before():
            pixels = self.run(["import", "-window", window or "root", "-depth", "8",
                               "rgb:-"]).stdout
            same = pixels == previous[0] and len(set(pixels)) > 1
            previous[0] = pixels
            return same
        wait_for(same_as_before, what="the picture to settle")

    def pixel_column(self, window, x, top, height):
        """The colours (red, green, blue) of a column of pixels of a window,
        relative to its top-left corner, from the top down."""
        return [row[0] for row in self.pixel_area(window, x, top, 1, height)]

    def pixel_area(self, window, left, top, width, height):
        """The colours (red, green, blue) of a rectangle of a window's pixels,
        relative to its top-left corner, as rows from the top down."""
        text = self.run(["import", "-window", window, "-crop", f"{width}x{height}+{left}+{top}",
                         "+repage", "-depth", "8", "txt:-"]).stdout.decode()
        rows = [[None] * width for _ in range(height)]
        for match in re.finditer(r"^(\d+),(\d+): \((\d+),(\d+),(\d+)", text, re.MULTILINE):
            x, y, *colour = (int(part) for part in match.groups())
            rows[y][x] = tuple(colour)
        return rows
