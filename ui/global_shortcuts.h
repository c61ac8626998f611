#pragma once

// Keyboard shortcuts that work wherever the keyboard focus is: what the tray
// program asks of the desktop, and what it tells Setup about the outcome.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/shortcut.h"

namespace ui {

// What a shortcut does in the tray program.
enum class ShortcutAction { OpenEntryMenu, CopyHighlighted };

// How the session lets a program have shortcuts of its own.
enum class ShortcutRoad {
    Grab,          // the program takes the combination itself (X11, Windows)
    DesktopBinds,  // only the desktop's own settings bind keys (Wayland): the
                   // user binds the command of DesktopBindingCommand there
    DesktopAsks,   // the program asks the desktop to bind the keys, and the
                   // desktop may ask the user, or choose other keys
};

// How taking a combination ended.
enum class ShortcutGrab {
    Taken,
    UsedByAnotherProgram,  // another program holds the combination
    NotPossible,           // the session gives programs no shortcuts
    // Only where the desktop is asked (ShortcutRoad::DesktopAsks):
    Waiting,  // asked, and the desktop has not answered yet
    TakenAs,  // the desktop bound other keys to it: ShortcutOutcome::boundTo
    Refused,  // the desktop, or the user, bound no keys to it
};

// The command that does `action` in the running tray program, for the
// desktop's own keyboard settings to run.
std::string DesktopBindingCommand(ShortcutAction action);

// The session-bus name, object and interface under which the tray program
// offers its actions, and the method of each action.
inline constexpr std::string_view kShortcutBusName = "org.clipmaven.Clipmaven";
inline constexpr std::string_view kShortcutObjectPath = "/org/clipmaven/Tray";
inline constexpr std::string_view kShortcutInterface = "org.clipmaven.Tray";
std::string_view ShortcutMethod(ShortcutAction action);

// What the tray program could take, as it tells Setup: one line per shortcut
// it tried, "<key>=<combination> <outcome>", and for TakenAs the keys the
// desktop chose after a blank: "<key>=<combination> other <keys>".
struct ShortcutOutcome {
    ShortcutOutcome() = default;
    ShortcutOutcome(std::string combination_, ShortcutGrab grab_, std::string boundTo_ = {})
        : combination(std::move(combination_)), grab(grab_), boundTo(std::move(boundTo_)) {}
    std::string combination;
    ShortcutGrab grab = ShortcutGrab::Taken;
    std::string boundTo;  // the desktop's own name of the keys, for TakenAs
    friend bool operator==(const ShortcutOutcome&, const ShortcutOutcome&) = default;
};
struct ShortcutReport {
    std::optional<ShortcutOutcome> menu;
    std::optional<ShortcutOutcome> copy;
    friend bool operator==(const ShortcutReport&, const ShortcutReport&) = default;
};
std::string FormatShortcutReport(const ShortcutReport& report);
ShortcutReport ParseShortcutReport(std::string_view text);

}  // namespace ui
