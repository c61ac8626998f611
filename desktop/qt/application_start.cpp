/*
 * Creates the QApplication, or ends the program with one line on stderr when no display can be
 * had. The session's variables are examined first; if they name something, a temporary message
 * handler watches Qt connect. That handler stores ordinary messages for replay after success and
 * turns a fatal one into the prepared failure line.
 */
#include "desktop/qt/application_start.h"

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace desktop::qt {

namespace {

struct PendingMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// What Qt reports while it connects to the display is held back until the
// connection is made: on success it goes on to the usual output, on failure
// the program's own line replaces it.
struct StartWatch {
    std::string failureLine;
    QtMessageHandler previous = nullptr;
    std::vector<PendingMessage> pending;
};

// A Qt message handler is a plain function without a user argument, so it finds its watch here.
// Set only while WatchStartMessage is installed.
StartWatch* activeWatch = nullptr;

void WatchStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        activeWatch->pending.push_back(
            {type, context.category != nullptr ? context.category : "", text});
        return;
    }
    std::fprintf(stderr, "%s\n", activeWatch->failureLine.c_str());
    std::fflush(stderr);
    // Qt aborts when a handler returns from a fatal message. _Exit ends the program before that,
    // without running exit handlers or static destructors in the middle of Qt's start.
    std::_Exit(1);
}

std::string Environment(const char* name) {
    return qEnvironmentVariable(name).toStdString();
}

}  // namespace

std::optional<std::string> MissingDesktopLine(std::string_view programName,
                                              const SessionDisplays& session) {
    if (!session.qtPlatform.empty() || !session.waylandDisplay.empty() ||
        !session.x11Display.empty()) {
        return std::nullopt;
    }
    return std::string(programName) +
           ": no graphical desktop found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::string UnreachableDesktopLine(std::string_view programName, const SessionDisplays& session) {
    std::string line = std::string(programName) + ": no graphical desktop found (";
    // The first variable set decides the wording: platform, then DISPLAY, then WAYLAND_DISPLAY.
    // With both displays set, the line names the X11 one.
    if (!session.qtPlatform.empty()) {
        line += "the Qt platform \"" + std::string(session.qtPlatform) + "\" cannot start";
    } else if (!session.x11Display.empty()) {
        line += "cannot connect to the display \"" + std::string(session.x11Display) + "\"";
    } else {
        line +=
            "cannot connect to the Wayland display \"" + std::string(session.waylandDisplay) + "\"";
    }
    return line + ")";
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv,
                                               std::string_view programName) {
    // Comes before the variables are read, so that a change it makes to them is seen below and by
    // QApplication.
    ApplyPreferredQtPlatform();
    const std::string platform = Environment("QT_QPA_PLATFORM");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    const std::string x11 = Environment("DISPLAY");
    const SessionDisplays session{platform, wayland, x11};
    if (const auto line = MissingDesktopLine(programName, session)) {
        std::fprintf(stderr, "%s\n", line->c_str());
        std::exit(1);
    }

    StartWatch watch;
    // Prepared in advance, so the handler only has to print it.
    watch.failureLine = UnreachableDesktopLine(programName, session);
    activeWatch = &watch;
    watch.previous = qInstallMessageHandler(WatchStartMessage);
    // QApplication keeps the reference to argc, so argc and argv must outlive the returned object.
    auto application = std::make_unique<QApplication>(argc, argv);
    // Must come before the replay: qt_message_output calls the installed handler, which would
    // otherwise be WatchStartMessage again, with no active watch.
    qInstallMessageHandler(watch.previous);
    activeWatch = nullptr;
    for (const PendingMessage& message : watch.pending) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

}  // namespace desktop::qt
