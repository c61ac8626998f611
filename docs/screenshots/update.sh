#!/usr/bin/env bash
# Refreshes the README's pictures from the screenshots that the end-to-end
# tests leave in build/screenshots (run ./dev test first): each cut to what it
# shows and reduced to 64 colours, so that they stay small.
#
#   docs/screenshots/update.sh [SCREENSHOT_FOLDER]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
shots="${1:-$here/../../build/screenshots}"

# small NAME [IMAGEMAGICK OPTIONS...]: $shots/NAME.png into this folder.
small() {
    local name="$1"
    shift
    convert "$shots/$name.png" "$@" +repage -strip -colors 64 "PNG8:$here/$name.png"
}

# The tray pictures are of the whole screen: keep the corner with the
# notification area and the open menu.
small tray-entry-menu -gravity SouthEast -crop 200x100+0+0
small tray-command-menu -gravity SouthEast -crop 200x100+0+0
# On sway the menu opens above waybar's tray.
small sway-entry-menu -gravity SouthEast -crop 200x110+0+0
# XFCE's panel draws the entry menu itself, above the icon at the bottom left.
small tray-xfce-entry-menu -gravity SouthWest -crop 170x118+0+0
# GNOME Shell draws the entry menu below its top bar; a double click opens
# mavtray's own popup there.
small gnome-entry-menu-left -gravity NorthEast -crop 240x170+0+0
small gnome-command-menu -gravity NorthEast -crop 240x90+0+0
# The windows' pictures are of the windows alone.
for name in config-main config-editor config-chooser config-remove config-about; do
    small "$name"
done
# The help window: the top of the page.
small help-window -gravity NorthWest -crop 640x300+0+0
ls -l "$here"/*.png
