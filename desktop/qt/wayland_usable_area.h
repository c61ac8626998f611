#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace desktop::qt {

// The size of the output's area that the compositor keeps clear of panels
// (layer-shell surfaces with an exclusive zone, as waybar's bar or Plasma's
// panel), as it would give it to a surface that fills the area; none where
// the compositor has no layer shell (mutter) or no Wayland session runs.
// Asked afresh at every call, as panels come and go; nothing of it is shown.
std::optional<QSize> WaylandUsableSize();

// Whether the session's Wayland compositor offers a layer shell for panels
// (sway, KWin; not mutter). Asked once per process.
bool WaylandCompositorHasLayerShell();

// Where the usable area of a given size lies on a screen, seen from a press
// at a point: a Wayland client learns the area's size but not its place, so
// the strip it lacks in each direction is taken to lie on the side of the
// screen the press is on, where the panel with the icon is.
QRect UsableAreaFor(QRect screen, QSize usable, QPoint at);

// A popup's top-left corner moved as little as needed to keep the popup of
// a size within an area.
QPoint PopupPositionWithin(QPoint topLeft, QSize size, QRect area);

}  // namespace desktop::qt
