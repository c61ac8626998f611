/*
 * Sets the Wayland clipboard by piping text into an external command. ShareWithWaylandClipboard
 * takes the session facts, has WaylandCopyTool judge whether they allow it, and only then starts
 * the process through RunCopyTool. That call blocks until the command ends or one of its waits
 * runs out.
 */
#include "desktop/qt/wayland_clipboard.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QtGlobal>

#include "desktop/qt/wayland_globals.h"

namespace desktop::qt {

namespace {

constexpr std::chrono::milliseconds kCopyToolLimit{5000};

QStringList CopyToolArguments(bool clear) {
    if (clear) {
        return {QStringLiteral("--clear")};
    }
    return {QStringLiteral("--type"), QStringLiteral("text/plain;charset=utf-8")};
}

}  // namespace

std::optional<std::string> WaylandCopyTool(const WaylandClipboardSession& session) {
    if (!session.waylandDisplay || !session.offersDataControl || session.copyTool.empty()) {
        return std::nullopt;
    }
    return session.copyTool;
}

bool RunCopyTool(const std::string& tool, std::optional<std::string_view> text,
                 std::chrono::milliseconds limit) {
    QProcess process;
    // wl-copy leaves a process of its own behind to serve the text; it must
    // not hold on to this program's pipes.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // A missing text and an empty one differ: nullopt runs the tool with --clear, while an empty
    // view runs it with --type and sends it no bytes.
    process.start(QString::fromStdString(tool), CopyToolArguments(!text.has_value()));
    if (!process.waitForStarted(static_cast<int>(limit.count()))) {
        return false;
    }
    if (text) {
        const QByteArray bytes(text->data(), static_cast<qsizetype>(text->size()));
        // A write may take fewer bytes than offered, so each round goes on from where the last one
        // stopped, with a fresh limit for its wait.
        for (qsizetype written = 0; written < bytes.size();) {
            const qint64 step = process.write(bytes.constData() + written, bytes.size() - written);
            if (step < 0 || !process.waitForBytesWritten(static_cast<int>(limit.count()))) {
                process.kill();
                process.waitForFinished(static_cast<int>(limit.count()));
                return false;
            }
            written += step;
        }
    }
    // The tool reads up to the end of its input, so without this close the wait below would run
    // out.
    process.closeWriteChannel();
    if (!process.waitForFinished(static_cast<int>(limit.count()))) {
        process.kill();
        process.waitForFinished(static_cast<int>(limit.count()));
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

const WaylandClipboardSession& CurrentWaylandClipboardSession() {
    static const WaylandClipboardSession session = [] {
        WaylandClipboardSession found;
        found.waylandDisplay = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
        // Without a display the compositor is not asked at all.
        found.offersDataControl =
            found.waylandDisplay && WaylandCompositorOffers("zwlr_data_control_manager_v1");
        found.copyTool = QStandardPaths::findExecutable(QStringLiteral("wl-copy")).toStdString();
        return found;
    }();
    return session;
}

bool SharesWithWaylandClipboard() {
    return WaylandCopyTool(CurrentWaylandClipboardSession()).has_value();
}

bool ShareWithWaylandClipboard(std::optional<std::string_view> text) {
    const std::optional<std::string> tool = WaylandCopyTool(CurrentWaylandClipboardSession());
    return tool && RunCopyTool(*tool, text, kCopyToolLimit);
}

}  // namespace desktop::qt
