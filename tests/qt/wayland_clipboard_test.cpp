/*
 * Checks when a Wayland copy tool is chosen and how it is run. The table covers the choice from a
 * session description. The other tests write a shell script into a temporary folder, let
 * RunCopyTool start it, and read back the files in which the script recorded its arguments and
 * input. They depend on a system with /bin/sh, cat and sleep.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <optional>
#include <string>

#include "desktop/qt/wayland_clipboard.h"

namespace {

using desktop::qt::RunCopyTool;
using desktop::qt::WaylandClipboardSession;
using desktop::qt::WaylandCopyTool;
using namespace std::chrono_literals;

struct SessionCase {
    const char* description;
    WaylandClipboardSession session;
    std::optional<std::string> tool;
};

void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.description;
}

class WaylandCopyToolTest : public testing::TestWithParam<SessionCase> {};

TEST_P(WaylandCopyToolTest, IsUsedOnlyWithWaylandDataControlAndTheTool) {
    EXPECT_EQ(WaylandCopyTool(GetParam().session), GetParam().tool) << GetParam().description;
}

// The first row meets all three conditions; the others lack at least one. An empty path stands for
// a tool that is not installed.
INSTANTIATE_TEST_SUITE_P(
    Sessions, WaylandCopyToolTest,
    testing::Values(
        SessionCase{
            "sway or KDE with wl-copy", {true, true, "/usr/bin/wl-copy"}, "/usr/bin/wl-copy"},
        SessionCase{"no Wayland session", {false, false, "/usr/bin/wl-copy"}, std::nullopt},
        SessionCase{"a compositor without data-control (GNOME)",
                    {true, false, "/usr/bin/wl-copy"},
                    std::nullopt},
        SessionCase{"wl-copy not installed", {true, true, ""}, std::nullopt}),
    testsupport::NameFrom<&SessionCase::description>{});

// A stand-in for wl-copy that records its arguments and its input and ends
// with a chosen status.
class FakeCopyTool : public testing::Test {
protected:
    // The script writes its arguments one per line, then runs the body, whose last command decides
    // the exit status. Both markers are filled in a single call, so a percent sign in the path is
    // not taken for a marker.
    std::string Tool(const QString& body) {
        const QString path = folder_.filePath(QStringLiteral("copy-tool"));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n")
                         .arg(ArgumentsPath(), body)
                         .toUtf8());
        // The script must be written out and made executable before anyone starts it.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path.toStdString();
    }
    // A missing file gives "(none)", so an expected "" proves that the file was created and is
    // empty.
    std::string Recording(const QString& path) const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return "(none)";
        }
        return file.readAll().toStdString();
    }
    QString ArgumentsPath() const { return folder_.filePath(QStringLiteral("arguments")); }
    QString InputPath() const { return folder_.filePath(QStringLiteral("input")); }

    // Each test has its own fixture and so its own folder, which is deleted with its contents at
    // the end.
    QTemporaryDir folder_;
};

TEST_F(FakeCopyTool, GetsTheTextByteForByteAsUtf8PlainText) {
    std::string text = "Grüße – “quoted” ✓\r\nzweite Zeile\n";
    // Appended separately because building a string from a literal stops at the first zero byte.
    text.push_back('\0');
    text += std::string(1 << 20, 'x');  // more than a pipe holds at once
    const std::string tool = Tool(QStringLiteral("cat > '%1'").arg(InputPath()));
    ASSERT_TRUE(RunCopyTool(tool, text, 10s));
    EXPECT_EQ(Recording(InputPath()), text);
    EXPECT_EQ(Recording(ArgumentsPath()), "--type\ntext/plain;charset=utf-8\n");
}

TEST_F(FakeCopyTool, EmptiesTheClipboardWithoutAText) {
    const std::string tool = Tool(QStringLiteral("cat > '%1'").arg(InputPath()));
    // The script's cat ends only at the end of its input, so success within the time limit also
    // shows that the input was closed.
    ASSERT_TRUE(RunCopyTool(tool, std::nullopt, 10s));
    EXPECT_EQ(Recording(ArgumentsPath()), "--clear\n");
    EXPECT_EQ(Recording(InputPath()), "");
}

TEST_F(FakeCopyTool, ReportsAFailureOfTheTool) {
    // Reading the input first leaves the exit status as the cause of the failure, not a pipe
    // closed early.
    EXPECT_FALSE(RunCopyTool(Tool(QStringLiteral("cat > /dev/null; exit 1")), "text", 10s));
}

TEST_F(FakeCopyTool, ReportsAMissingTool) {
    EXPECT_FALSE(RunCopyTool(folder_.filePath(QStringLiteral("absent")).toStdString(), "t", 10s));
}

TEST_F(FakeCopyTool, GivesUpOnAToolThatDoesNotEnd) {
    // The input is consumed, so what runs out is the wait for the tool's end: 200 ms against 60 s.
    // With exec, sleep replaces the shell and no child process is left behind it.
    EXPECT_FALSE(RunCopyTool(Tool(QStringLiteral("cat > /dev/null; exec sleep 60")), "t", 200ms));
}

}  // namespace
