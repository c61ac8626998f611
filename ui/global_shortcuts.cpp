#include "ui/global_shortcuts.h"

#include <utility>

namespace ui {

namespace {

constexpr std::string_view kMenuLine = "MenuShortcut";
constexpr std::string_view kCopyLine = "CopyShortcut";

std::string_view OutcomeWord(ShortcutGrab grab) {
    switch (grab) {
        case ShortcutGrab::Taken:
            return "taken";
        case ShortcutGrab::UsedByAnotherProgram:
            return "used";
        case ShortcutGrab::NotPossible:
            return "impossible";
    }
    return "impossible";
}

std::optional<ShortcutGrab> OutcomeNamed(std::string_view word) {
    for (ShortcutGrab grab :
         {ShortcutGrab::Taken, ShortcutGrab::UsedByAnotherProgram, ShortcutGrab::NotPossible}) {
        if (OutcomeWord(grab) == word) {
            return grab;
        }
    }
    return std::nullopt;
}

void AppendLine(std::string& text, std::string_view key,
                const std::optional<ShortcutOutcome>& outcome) {
    if (outcome) {
        text.append(key).append("=").append(outcome->combination).append(" ");
        text.append(OutcomeWord(outcome->grab)).append("\n");
    }
}

std::optional<ShortcutOutcome> ParseOutcome(std::string_view value) {
    const std::size_t blank = value.rfind(' ');
    if (blank == std::string_view::npos || blank == 0) {
        return std::nullopt;
    }
    const std::optional<ShortcutGrab> grab = OutcomeNamed(value.substr(blank + 1));
    if (!grab) {
        return std::nullopt;
    }
    return ShortcutOutcome{std::string(value.substr(0, blank)), *grab};
}

}  // namespace

std::string_view ShortcutMethod(ShortcutAction action) {
    return action == ShortcutAction::OpenEntryMenu ? "OpenEntryMenu" : "CopyHighlighted";
}

std::string DesktopBindingCommand(ShortcutAction action) {
    return "gdbus call --session --dest " + std::string(kShortcutBusName) + " --object-path " +
           std::string(kShortcutObjectPath) + " --method " + std::string(kShortcutInterface) + "." +
           std::string(ShortcutMethod(action));
}

std::string FormatShortcutReport(const ShortcutReport& report) {
    std::string text;
    AppendLine(text, kMenuLine, report.menu);
    AppendLine(text, kCopyLine, report.copy);
    return text;
}

ShortcutReport ParseShortcutReport(std::string_view text) {
    ShortcutReport report;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        std::optional<ShortcutOutcome> outcome = ParseOutcome(line.substr(equals + 1));
        if (key == kMenuLine) {
            report.menu = std::move(outcome);
        } else if (key == kCopyLine) {
            report.copy = std::move(outcome);
        }
    }
    return report;
}

}  // namespace ui
