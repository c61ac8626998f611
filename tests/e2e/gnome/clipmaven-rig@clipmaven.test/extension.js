/* exported init */
// The end-to-end tests' view into GNOME Shell: where the status icons and
// the open menus are and what they show, the windows on screen, and input
// through Clutter's virtual devices (the path mutter's remote desktop takes).
// Everything is served on the session bus as org.clipmaven.GnomeRig; the
// answers are JSON in base64, which no shell tool's quoting can spoil.

const { Clutter, Gio, GLib, Shell } = imports.gi;
const Main = imports.ui.main;
const PopupMenu = imports.ui.popupMenu;

const INTERFACE = `
<node>
  <interface name="org.clipmaven.GnomeRig">
    <method name="Ready"><arg type="b" direction="out"/></method>
    <method name="StatusIcons"><arg type="s" direction="out"/></method>
    <method name="OpenMenus"><arg type="s" direction="out"/></method>
    <method name="Windows"><arg type="s" direction="out"/></method>
    <method name="Screenshot"><arg type="s" direction="in"/></method>
    <method name="MovePointer">
      <arg type="d" direction="in"/><arg type="d" direction="in"/>
    </method>
    <method name="Button">
      <arg type="u" direction="in"/><arg type="b" direction="in"/>
    </method>
    <method name="Key">
      <arg type="u" direction="in"/><arg type="b" direction="in"/>
    </method>
  </interface>
</node>`;

function box(actor) {
    const [x, y] = actor.get_transformed_position();
    const [width, height] = actor.get_transformed_size();
    return { x: Math.round(x), y: Math.round(y), width: Math.round(width),
        height: Math.round(height) };
}

function statusIcons() {
    const panel = box(Main.panel);
    return Object.entries(Main.panel.statusArea)
        .filter(([name, button]) => name.startsWith('appindicator-') && button)
        .map(([name, button]) => ({ name, visible: button.visible && button.mapped,
            ...box(button), menuOpen: button.menu.isOpen, panel }));
}

function menuItems(menu) {
    return menu._getMenuItems().map(item => {
        if (item instanceof PopupMenu.PopupSeparatorMenuItem)
            return { label: '-', ...box(item) };
        return { label: item.label ? item.label.text : '',
            dot: item._ornament === PopupMenu.Ornament.DOT,
            sensitive: item.reactive, ...box(item) };
    });
}

function openMenus() {
    return Object.entries(Main.panel.statusArea)
        .filter(([, button]) => button && button.menu && button.menu.isOpen)
        .map(([name, button]) => ({ name, ...box(button.menu.actor),
            items: menuItems(button.menu) }));
}

function windows() {
    return global.get_window_actors().map(actor => actor.meta_window)
        .filter(window => window.showing_on_its_workspace())
        .map(window => {
            const rect = window.get_frame_rect();
            return { title: window.get_title(), wmClass: window.get_wm_class(),
                pid: window.get_pid(), focused: window.has_focus(), x: rect.x, y: rect.y,
                width: rect.width, height: rect.height };
        });
}

function encoded(value) {
    return GLib.base64_encode(new TextEncoder().encode(JSON.stringify(value)));
}

function now() {
    return GLib.get_monotonic_time();
}

class RigService {
    constructor() {
        const seat = Clutter.get_default_backend().get_default_seat();
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        this._keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    }

    // True once the start-up animation is over and the overview, which the
    // shell shows at start, is gone: until then windows are hidden.
    Ready() {
        return !Main.layoutManager._startingUp && !Main.overview.visible;
    }

    StatusIcons() {
        return encoded(statusIcons());
    }

    OpenMenus() {
        return encoded(openMenus());
    }

    Windows() {
        return encoded(windows());
    }

    // A PNG of the screen, the pointer left out. The shell's own screenshot
    // service answers only its own tools.
    async ScreenshotAsync([path], invocation) {
        try {
            const stream = Gio.File.new_for_path(path).replace(null, false,
                Gio.FileCreateFlags.NONE, null);
            await new Shell.Screenshot().screenshot(false, stream);
            stream.close(null);
            invocation.return_value(null);
        } catch (e) {
            invocation.return_error_literal(Gio.IOErrorEnum, Gio.IOErrorEnum.FAILED, e.message);
        }
    }

    MovePointer(x, y) {
        this._pointer.notify_absolute_motion(now(), x, y);
    }

    Button(button, pressed) {
        this._pointer.notify_button(now(), button,
            pressed ? Clutter.ButtonState.PRESSED : Clutter.ButtonState.RELEASED);
    }

    Key(keyval, pressed) {
        this._keyboard.notify_keyval(now(), keyval,
            pressed ? Clutter.KeyState.PRESSED : Clutter.KeyState.RELEASED);
    }
}

class Extension {
    enable() {
        this._service = new RigService();
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this._service);
        this._object.export(Gio.DBus.session, '/org/clipmaven/GnomeRig');
        if (Main.layoutManager._startingUp) {
            this._startup = Main.layoutManager.connect('startup-complete',
                () => Main.overview.hide());
        } else {
            Main.overview.hide();
        }
        this._name = Gio.bus_own_name(Gio.BusType.SESSION, 'org.clipmaven.GnomeRig',
            Gio.BusNameOwnerFlags.NONE, null, null, null);
    }

    disable() {
        if (this._startup)
            Main.layoutManager.disconnect(this._startup);
        Gio.bus_unown_name(this._name);
        this._object.unexport();
        this._service = null;
    }
}

function init() {
    return new Extension();
}
