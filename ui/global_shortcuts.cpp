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
        case ShortcutGrab::Waiting:
            return "waiting";
        case ShortcutGrab::TakenAs:
            return "other";
        case ShortcutGrab::Refused:
            return "refused";
    }
    return "impossible";
}

std::optional<ShortcutGrab> OutcomeNamed(std::string_view word) {
    for (ShortcutGrab grab :
         {ShortcutGrab::Taken, ShortcutGrab::UsedByAnotherProgram, ShortcutGrab::NotPossible,
          ShortcutGrab::Waiting, ShortcutGrab::TakenAs, ShortcutGrab::Refused}) {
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
        text.append(OutcomeWord(outcome->grab));
        if (outcome->grab == ShortcutGrab::TakenAs) {
            text.append(" ").append(outcome->boundTo);
        }
        text.append("\n");
    }
}

// A combination holds no blank; the keys the desktop chose may.
std::optional<ShortcutOutcome> ParseOutcome(std::string_view value) {
    const std::size_t blank = value.find(' ');
    if (blank == std::string_view::npos || blank == 0) {
        return std::nullopt;
    }
    std::string_view word = value.substr(blank + 1);
    std::string_view boundTo;
    if (word.starts_with("other ")) {
        boundTo = word.substr(6);
        word = word.substr(0, 5);
    }
    const std::optional<ShortcutGrab> grab = OutcomeNamed(word);
    if (!grab || (*grab == ShortcutGrab::TakenAs) == boundTo.empty()) {
        return std::nullopt;
    }
    return ShortcutOutcome{std::string(value.substr(0, blank)), *grab, std::string(boundTo)};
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
