"""A virtual X desktop whose notification area is a StatusNotifierItem host
(xfce4-panel's systray plugin or lxqt-panel's statusnotifier plugin), on a
session bus of its own. The icon is drawn by the host, so it is found by its
pixels on the panel; the host's D-Bus calls are read with dbus-monitor and
the menu the program exports is read back with gdbus.
"""

import re

from desktop_rig import VirtualDesktop, Window, wait_for

WATCHER = "org.kde.StatusNotifierWatcher"


def bus_name_of(item):
    """The bus name in a watcher's name for an item: the name alone, or the
    name and the item's object path ("name/path"; GNOME's extension writes
    "name@/path")."""
    return re.match(r"[^/@]+", item).group(0)


XFCE_PANEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=512;y=750"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
"""

LXQT_PANEL = """[General]
__userfile__=true
panels=panel1

[panel1]
plugins=statusnotifier
position=Bottom
panelSize=28
iconSize=22
alignment=-1

[statusnotifier]
type=statusnotifier
"""

# One panel along the bottom with the notification area at its right end, as
# GSettings keys (the keyfile backend): without them mate-panel lays out its
# default top and bottom panels.
MATE_PANEL = """[org/mate/panel/general]
toplevel-id-list=['bottom']
object-id-list=['notification-area']

[org/mate/panel/toplevels/bottom]
orientation='bottom'
expand=true
size=28

[org/mate/panel/objects/notification-area]
object-type='applet'
applet-iid='NotificationAreaAppletFactory::NotificationArea'
toplevel-id='bottom'
position=0
relative-to-edge='end'
locked=true
"""


class SetupStub:
    """A stand-in for the configuration program at `home`/setup-stub: once
    started it waits for a signal, then writes `stored` as the store at
    `store_path` and ends, as Setup does when the user closes it."""

    SCRIPT = """#!/bin/sh
touch "$0.started"
while [ ! -e "$0.release" ]; do sleep 0.05; done
cat "$0.store" > "{store}"
"""

    def __init__(self, home, store_path, stored):
        self.path = home / "setup-stub"
        self.path.write_text(self.SCRIPT.format(store=store_path), encoding="utf-8")
        self.path.chmod(0o755)
        (home / "setup-stub.store").write_text(stored, encoding="utf-8")

    def wait_until_started(self):
        started = self.path.with_name("setup-stub.started")
        wait_for(started.exists, what="the configuration program to start")

    def release(self):
        self.path.with_name("setup-stub.release").touch()


class Host:
    """How to start one notification-area host with a private configuration:
    the programs to start in order, the environment they need before the
    session bus starts, and the kded5 modules to load once kded5 is up."""

    def __init__(self, name, short, programs, config_path, config_text, lights_up_items,
                 session_env=None, kded_modules=(), start_timeout=30):
        self.name = name
        self.short = short
        self.programs = programs
        self.config_path = config_path
        self.config_text = config_text
        # Whether the host's menu lights up the item under the pointer (and
        # takes a click only once it has).
        self.lights_up_items = lights_up_items
        self.session_env = session_env or {}
        self.kded_modules = kded_modules
        self.start_timeout = start_timeout

    def __repr__(self):
        return self.name


XFCE = Host("xfce4-panel", "xfce", [["xfce4-panel", "--disable-wm-check"]],
            "xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml", XFCE_PANEL, True)
LXQT = Host("lxqt-panel", "lxqt", [["lxqt-panel"]], "lxqt/panel.conf", LXQT_PANEL, False)
# Plasma's watcher is a kded5 module, which kded5 loads by itself only in a
# full session; plasmashell draws the panel with its system tray.
PLASMA = Host("plasmashell", "plasma", [["kded5"], ["plasmashell"]], "plasmarc",
              "[Theme]\nname=default\n", False,
              session_env={"KDE_FULL_SESSION": "true", "XDG_CURRENT_DESKTOP": "KDE"},
              kded_modules=("statusnotifierwatcher",), start_timeout=90)

# mate-panel's notification area hosts StatusNotifierItems as well as
# XEmbed icons.
MATE = Host("mate-panel", "mate", [["mate-panel"]], "glib-2.0/settings/keyfile", MATE_PANEL, True,
            session_env={"GSETTINGS_BACKEND": "keyfile"})

# The colour of the frame of the icon in panel sizes, which no host draws
# around it.
ICON_BROWN = (163, 108, 53)


class SniDesktop(VirtualDesktop):
    def __init__(self, host, host_at_start=True):
        super().__init__(tray=False)
        self.host = host
        self.host_at_start = host_at_start
        self.monitor_log = self.home / "dbus-monitor.log"

    def start(self):
        # What started is stopped again when a step fails: the caller gets no
        # desktop to stop.
        try:
            super().start()
            self.start_monitor()
            if self.host_at_start:
                self.start_host()
        except BaseException:
            self.stop()
            raise
        return self

    def start_host(self):
        config = self.home / "config" / self.host.config_path
        config.parent.mkdir(parents=True, exist_ok=True)
        config.write_text(self.host.config_text, encoding="utf-8")
        for argv in self.host.programs:
            self.host_process = self.spawn_group(argv)
            if argv[0] == "kded5":
                self.load_kded_modules()
        wait_for(lambda: self.name_has_owner(WATCHER), self.host.start_timeout,
                 what=f"{self.host}'s watcher")

    def load_kded_modules(self):
        wait_for(lambda: self.name_has_owner("org.kde.kded5"), self.host.start_timeout,
                 what="kded5")
        for module in self.host.kded_modules:
            self.gdbus("--dest", "org.kde.kded5", "--object-path", "/kded", "--method",
                       "org.kde.kded5.loadModule", module)

    # ---- the bus ----
    def start_bus(self):
        # Plasma's kded5 loads its watcher only when the bus, which passes
        # its environment on to what it starts, has the session's variables.
        self.env.update(self.host.session_env)
        super().start_bus()

    def start_monitor(self):
        log = open(self.monitor_log, "w", encoding="utf-8")
        self.spawn(["dbus-monitor", "--session",
                    "type='method_call',interface='com.canonical.dbusmenu'",
                    "type='signal',interface='com.canonical.dbusmenu'",
                    "type='method_call',interface='org.kde.StatusNotifierItem'"],
                   stdout=log)
        log.close()
        wait_for(lambda: "NameAcquired" in self.monitor_text(), what="dbus-monitor")

    def monitor_text(self):
        return self.monitor_log.read_text(encoding="utf-8", errors="replace")

    def calls(self):
        """The methods called on the program's item and menu, in order."""
        return re.findall(r"^method call .*? member=(\w+)$", self.monitor_text(), re.MULTILINE)

    def messages(self):
        """The calls and the menu's signals, in order."""
        return re.findall(r"^(?:method call|signal) .*? member=(\w+)$", self.monitor_text(),
                          re.MULTILINE)

    def host_fetched_a_change_since(self, count):
        """Whether, after the first `count` messages, the program said its
        menu changed and a host then fetched it."""
        later = self.messages()[count:]
        return "LayoutUpdated" in later and "GetLayout" in later[later.index("LayoutUpdated"):]

    def gdbus(self, *argv):
        return self.run(["gdbus", "call", "--session", *argv], check=False).stdout.decode()

    def name_has_owner(self, name):
        return "true" in self.gdbus("--dest", "org.freedesktop.DBus", "--object-path",
                                    "/org/freedesktop/DBus", "--method",
                                    "org.freedesktop.DBus.NameHasOwner", name)

    def registered_items(self):
        out = self.gdbus("--dest", WATCHER, "--object-path", "/StatusNotifierWatcher", "--method",
                         "org.freedesktop.DBus.Properties.Get", WATCHER,
                         "RegisteredStatusNotifierItems")
        return re.findall(r"'([^']+)'", out)

    def item_service(self):
        items = wait_for(self.registered_items, what="a registered item")
        return bus_name_of(items[0])

    def exported_menu(self):
        """The labels of the menu the program exports, with a bullet mark
        ("(*) ") before a radio-checked item, "-" for a separator."""
        out = self.gdbus("--dest", self.item_service(), "--object-path", "/MenuBar", "--method",
                         "com.canonical.dbusmenu.GetLayout", "--", "0", "-1", "[]")
        items = []
        for properties in re.findall(r"<\(\d+, \{(.*?)\}, @av \[\]\)>", out):
            if "'type': <'separator'>" in properties:
                items.append("-")
                continue
            label = re.search(r"'label': <'((?:[^'\\]|\\.)*)'>", properties)
            radio = "'toggle-type': <'radio'>" in properties and "'toggle-state': <1>" in properties
            items.append(("(*) " if radio else "") + (label.group(1) if label else "?"))
        return items

    # ---- the icon ----
    def panel(self):
        for window in self.viewable_top_levels():
            if window.y + window.height == self.height and window.width == self.width:
                return window
        return None

    def host_icon(self):
        """The box of the icon the host draws: the pixels of the panel in the
        colour of the icon's frame."""
        panel = self.panel()
        if panel is None:
            return None
        pixels = self.run(["import", "-window", panel.id, "-depth", "8", "rgb:-"]).stdout
        xs, ys = [], []
        for offset in range(0, len(pixels) - 2, 3):
            if sum(abs(a - b) for a, b in zip(pixels[offset:offset + 3], ICON_BROWN)) < 50:
                xs.append(offset // 3 % panel.width)
                ys.append(offset // 3 // panel.width)
        if len(xs) < 8 or max(xs) - min(xs) > 40:
            return None
        return Window(panel.id, "icon", max(xs) - min(xs) + 1, max(ys) - min(ys) + 1,
                      panel.x + min(xs), panel.y + min(ys))

    def wait_for_host_icon(self):
        """The icon, looked for with the pointer away from it: Plasma draws
        the icon under the pointer lighter."""
        self.item_service()
        self.move_pointer(self.width // 2, 0)
        return wait_for(self.host_icon, what=f"the icon on {self.host}'s panel")

    def menus(self, exclude=()):
        """The open popup menus, without the hosts' tool tips (which are
        popups too and show while the pointer rests on the icon)."""
        return [window for window in self.popup_menus(exclude)
                if "TOOLTIP" not in self.run(["xprop", "-id", window.id, "_NET_WM_WINDOW_TYPE"],
                                             check=False).stdout.decode()]

    def window_pid(self, window):
        out = self.run(["xprop", "-id", window.id, "_NET_WM_PID"], check=False).stdout.decode()
        match = re.search(r"= (\d+)", out)
        return int(match.group(1)) if match else None
