"""Keyboard shortcuts on KDE Plasma's Wayland session (kwin_wayland headless,
plasmashell, the tray program through Xwayland), bound through the desktop
portal's global shortcuts: xdg-desktop-portal with Plasma's backend, which
hands the keys to KWin's kglobalaccel. The keys are pressed at KWin's own
input, through its fake-input protocol, as the seat's keyboard would press
them: KWin's shortcuts see them, and the window KWin has made active gets
the rest. The clipboard is read through Xwayland."""

import os
import re
import shutil
import types
import unittest

from clipmaven_rig import MAVTRAY, store_text
from desktop_rig import wait_for
from kwin_rig import KWinDesktop, environment_missing, kwin_keys_tool

PORTAL = "/usr/libexec/xdg-desktop-portal"
PLASMA_PORTAL = "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde"
TEXTS = {"Alpha": "alpha text", "Beta": "beta text"}
# Qt's key codes, as kglobalaccel keeps them.
CTRL_ALT = 0x04000000 | 0x08000000
CTRL_ALT_V = CTRL_ALT | ord("V")
CTRL_ALT_B = CTRL_ALT | ord("B")
# The shortcuts' names at the portal: the action's, with the keys asked for.
MENU_V = "open-entry-menu.CTRL+ALT+v"
MENU_B = "open-entry-menu.CTRL+ALT+b"
COPY_C = "copy-highlighted.CTRL+ALT+c"


def portal_missing():
    for program in (PORTAL, PLASMA_PORTAL):
        if not os.path.exists(program):
            return f"{program} is not installed"
    if shutil.which("kglobalaccel5") is None:
        return "kglobalaccel5 is not installed"
    if kwin_keys_tool() is None:
        return "the KWin key tool was not built"
    return None


class PlasmaPortalShortcutsTest(unittest.TestCase):
    def setUp(self):
        missing = environment_missing() or portal_missing()
        if missing:
            self.skipTest(missing)
        self.desktop = KWinDesktop()
        self.addCleanup(self.desktop.stop)
        self.desktop.start()
        self.start_portal()

    def start_portal(self):
        desktop = self.desktop
        desktop.spawn_group([PLASMA_PORTAL], extra={"QT_QPA_PLATFORM": "wayland"},
                            log="portal-kde.log")
        wait_for(lambda: desktop.name_has_owner("org.freedesktop.impl.portal.desktop.kde"),
                 timeout=60, what="Plasma's portal backend")
        desktop.spawn_group([PORTAL], log="portal.log")
        wait_for(lambda: "uint32 1" in self.portal_version(), timeout=60,
                 what="the portal's global shortcuts")

    def portal_version(self):
        return self.desktop.gdbus(
            "--dest", "org.freedesktop.portal.Desktop", "--object-path",
            "/org/freedesktop/portal/desktop", "--method", "org.freedesktop.DBus.Properties.Get",
            "org.freedesktop.portal.GlobalShortcuts", "version")

    def start_tray(self, options):
        entries = {}
        for number, (name, text) in enumerate(sorted(TEXTS.items()), start=1):
            path = self.desktop.home / "texts" / f"{name.lower()}.txt"
            path.write_text(text, encoding="utf-8")
            entries[f"Text{number}"] = {"Name": name, "Path": str(path)}
        store = {"Count": {"Number": str(len(TEXTS))}, **entries, "Highlight": {"Number": "1"},
                 "Options": {"Mouse": "0", "Sound": "No Audio Verification", **options}}
        self.store = self.desktop.home / "config" / "clipmaven" / "settings.ini"
        self.store.parent.mkdir(parents=True, exist_ok=True)
        self.store.write_text(store_text(store), encoding="utf-8")
        tray = self.desktop.spawn([str(MAVTRAY)])
        self.addCleanup(lambda: tray.poll() is None and tray.terminate())
        wait_for(self.desktop.registered_items, what="the item in Plasma's tray")
        return tray

    # ---- what the tray tells Setup ----
    def report(self):
        folder = self.desktop.home / ".local" / "state" / "clipmaven"
        files = list(folder.glob("shortcuts-*")) if folder.exists() else []
        return files[0].read_text(encoding="utf-8") if files else ""

    def wait_for_report(self, text):
        return wait_for(lambda: self.report() == text, what=f"the report {text!r}",
                        timeout=30)

    # ---- kglobalaccel ----
    def components(self):
        out = self.desktop.gdbus("--dest", "org.kde.kglobalaccel", "--object-path",
                                 "/kglobalaccel", "--method",
                                 "org.kde.KGlobalAccel.allComponents")
        return re.findall(r"'(/component/[^']+)'", out)

    def component_with(self, shortcut_id):
        """The kglobalaccel component that holds the portal's shortcut."""
        for component in self.components():
            if self.keys_of(component, shortcut_id):
                return component
        return None

    def keys_of(self, component, shortcut_id):
        """The Qt key codes bound to a shortcut of the component's."""
        out = self.desktop.gdbus("--dest", "org.kde.kglobalaccel", "--object-path", component,
                                 "--method", "org.kde.kglobalaccel.Component.allShortcutInfos")
        match = re.search(rf"\('{re.escape(shortcut_id)}', [^\[]*\[([0-9, ]*)\]", out)
        return [int(code) for code in match.group(1).split(",") if code.strip()] if match else []

    def active_window_pid(self):
        """The process of the X window that KWin has made the active one."""
        out = self.desktop.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False).stdout
        match = re.search(r"# (0x[0-9a-f]+)", out.decode())
        if match is None or int(match.group(1), 16) == 0:
            return None
        return self.desktop.window_pid(types.SimpleNamespace(id=match.group(1)))

    # ---- the tests ----
    def test_the_portal_binds_the_stored_keys_and_the_menu_key_opens_the_menu(self):
        tray = self.start_tray({"MenuShortcut": "Ctrl+Alt+V", "CopyShortcut": "Ctrl+Alt+C"})
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken\nCopyShortcut=Ctrl+Alt+C taken\n")
        component = self.component_with(MENU_V)
        self.assertEqual(self.keys_of(component, MENU_V), [CTRL_ALT_V])
        self.desktop.set_clipboard("sentinel")
        self.desktop.kwin_key("ctrl+alt+v")
        menu = wait_for(lambda: self.desktop.menu_of(tray), what="the entry menu")
        # KWin gives its keyboard to a window of the program's. The bold
        # entry (the second) is active at once; Return copies it.
        wait_for(lambda: self.active_window_pid() == tray.pid,
                 what="KWin's keyboard on the program's window")
        self.desktop.kwin_key("Return")
        wait_for(lambda: self.desktop.menu_of(tray) is None, what="the menu to close")
        wait_for(lambda: self.desktop.clipboard() == TEXTS["Beta"],
                 what="the bold entry's text on the clipboard")
        self.assertIsNotNone(menu)
        self.assertIsNone(tray.poll())

    def test_the_copy_key_copies_the_highlighted_entry(self):
        tray = self.start_tray({"CopyShortcut": "Ctrl+Alt+C"})
        self.wait_for_report("CopyShortcut=Ctrl+Alt+C taken\n")
        self.assertEqual(self.keys_of(self.component_with(COPY_C), COPY_C), [CTRL_ALT | ord("C")])
        self.desktop.set_clipboard("sentinel")
        self.desktop.kwin_key("ctrl+alt+c")
        wait_for(lambda: self.desktop.clipboard() == TEXTS["Beta"],
                 what="the highlighted entry's text on the clipboard")
        self.assertIsNone(tray.poll())

    def test_a_change_in_the_store_binds_the_new_keys_in_place_of_the_old(self):
        tray = self.start_tray({"MenuShortcut": "Ctrl+Alt+V"})
        self.wait_for_report("MenuShortcut=Ctrl+Alt+V taken\n")
        text = self.store.read_text(encoding="utf-8")
        self.store.write_text(text.replace("MenuShortcut=Ctrl+Alt+V", "MenuShortcut=Ctrl+Alt+B"),
                              encoding="utf-8")
        self.wait_for_report("MenuShortcut=Ctrl+Alt+B taken\n")
        holders = [component for component in self.components()
                   if self.keys_of(component, MENU_B)]
        self.assertEqual(len(holders), 1, holders)
        self.assertEqual(self.keys_of(holders[0], MENU_B), [CTRL_ALT_B])
        self.desktop.kwin_key("ctrl+alt+b")
        wait_for(lambda: self.desktop.menu_of(tray), what="the entry menu")
        self.desktop.kwin_key("Escape")
        wait_for(lambda: self.desktop.menu_of(tray) is None, what="the menu to close")

if __name__ == "__main__":
    unittest.main()
