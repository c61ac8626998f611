#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include "tests/support/case_names.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>
#include <vector>

#include "desktop/posix/instance_lock.h"
#include "desktop/qt/tray_icons.h"
#include "qt_test_support.h"
#include "sample_form.h"
#include "ui/notify_icon_data.h"

namespace qt_tests {
namespace {

TEST(ClipboardTest, TextGoesOnTheClipboardAsItIs) {
    // The dash and the accented letter take several bytes in UTF-8, and the line breaks must
    // survive as well.
    const std::string text = "Dear Ann,\nthank you \xE2\x80\x94 caf\xC3\xA9.\n";
    ASSERT_EQ(TestDesktop().SetClipboardText(std::make_shared<const std::string>(text)),
              ui::ClipboardStatus::Set);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
}

// A new text replaces the old in one change: other programs (a clipboard
// manager among them) never see the clipboard empty in between.
TEST(ClipboardTest, ANewTextReplacesTheOldInOneChange) {
    ASSERT_EQ(TestDesktop().SetClipboardText(std::make_shared<const std::string>("old")),
              ui::ClipboardStatus::Set);
    // Any notice still pending for the old text is delivered before the watcher is connected, so
    // it cannot be counted below.
    QCoreApplication::processEvents();
    std::vector<QString> seen;
    // The lambda refers to a local vector, so the connection is cut again before the test ends.
    const QMetaObject::Connection watching =
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                         [&] { seen.push_back(QGuiApplication::clipboard()->text()); });
    ASSERT_EQ(TestDesktop().SetClipboardText(std::make_shared<const std::string>("new")),
              ui::ClipboardStatus::Set);
    QCoreApplication::processEvents();
    QObject::disconnect(watching);
    // Clearing the clipboard first would show up here as an extra empty entry.
    EXPECT_EQ(seen, std::vector<QString>{"new"});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "new");
}

// Another program that takes the clipboard back at once (as a clipboard
// manager may) leaves the copy undone, and the copy must say so.
TEST(ClipboardTest, AClipboardThatDoesNotKeepTheTextIsRefused) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool takenBack = false;
    const QMetaObject::Connection snatcher =
        QObject::connect(clipboard, &QClipboard::dataChanged, [&] {
            if (!takenBack) {
                takenBack = true;
                clipboard->setText(QStringLiteral("another program's text"));
            }
        });
    const ui::ClipboardStatus status =
        TestDesktop().SetClipboardText(std::make_shared<const std::string>("ours"));
    QObject::disconnect(snatcher);

    ASSERT_TRUE(takenBack) << "the clipboard never changed";
    EXPECT_EQ(status, ui::ClipboardStatus::Refused);
    EXPECT_EQ(clipboard->text(), QStringLiteral("another program's text"));
}

TEST(PointerTest, SetCursorPosMovesThePointer) {
    ASSERT_TRUE(TestDesktop().SetCursorPos(123, 45));
    EXPECT_EQ(TestDesktop().CursorPos(), (ui::Point{123, 45}));
    // Asking Qt as well shows that the pointer really moved, not just that the desktop remembers
    // the numbers it was given.
    EXPECT_EQ(QCursor::pos(), QPoint(123, 45));
}

TEST(ScreenTest, ScreenSizeIsInTwips) {
    const ui::ScreenInfo screen = TestDesktop().Screen();
    const QSize pixels = QGuiApplication::primaryScreen()->size();
    // Twips are pixels times the twips per pixel: at 15 a pixel, 800 pixels make 12000.
    EXPECT_DOUBLE_EQ(screen.widthTwips, pixels.width() * screen.twipsPerPixelX);
    EXPECT_DOUBLE_EQ(screen.heightTwips, pixels.height() * screen.twipsPerPixelY);
}

// Executable scripts in a temporary folder.
class ScriptTest : public testing::Test {
protected:
    // Writes a shell script, makes it executable for its owner and returns its path. The stream is
    // a temporary, so the file is written and closed before the caller can start it.
    std::string Script(const std::string& name, const std::string& body) {
        const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0700);
        return path;
    }
    // Gives a path in the folder but creates nothing, so a script can wait for the file to appear.
    std::string PathOf(const std::string& name) const {
        return folder_.filePath(QString::fromStdString(name)).toStdString();
    }

private:
    // Deletes the folder with its scripts and flag files when the fixture goes.
    QTemporaryDir folder_;
};

using WaitForProgramTest = ScriptTest;

TEST_F(WaitForProgramTest, ReturnsWhenTheProgramHasEnded) {
    const std::optional<ui::ProcessId> process =
        TestDesktop().StartProgram(Script("quick", "exit 3"));
    ASSERT_TRUE(process);
    // The script ends with code 3, yet the wait reports success: it tells that the program ended,
    // not how.
    EXPECT_EQ(TestDesktop().WaitForProgram(*process, ui::kInfinite), ui::kWaitObject0);
    // Reaped: no such child is left.
    EXPECT_EQ(::waitpid(static_cast<pid_t>(*process), nullptr, WNOHANG), -1);
}

TEST_F(WaitForProgramTest, AFiniteTimeOutEndsTheWait) {
    // With exec the shell becomes the sleep itself, so the process id is that of the sleep and the
    // kill below leaves no child of the shell behind.
    const std::optional<ui::ProcessId> process =
        TestDesktop().StartProgram(Script("slow", "exec sleep 30"));
    ASSERT_TRUE(process);
    EXPECT_EQ(TestDesktop().WaitForProgram(*process, 20), ui::kWaitTimeout);
    ::kill(static_cast<pid_t>(*process), SIGKILL);
    // A wait that timed out has not given the process up. A second wait can still collect it.
    EXPECT_EQ(TestDesktop().WaitForProgram(*process, ui::kInfinite), ui::kWaitObject0);
}

TEST_F(WaitForProgramTest, AProcessThatIsNoneFails) {
    // An invalid id must fail at once, even with an endless time-out, or this test would hang.
    EXPECT_EQ(TestDesktop().WaitForProgram(-5, ui::kInfinite), ui::kWaitFailed);
}

TEST_F(WaitForProgramTest, InputDuringTheWaitIsDroppedNotKeptForLater) {
    SampleForm form;
    int clicks = 0;
    form.ok.Click.Connect([&] { ++clicks; });
    const std::string flag = PathOf("flag");
    // The script loops until the flag file exists, so the test decides when the wait may end.
    const std::string waiter =
        Script("waiter", "while [ ! -e '" + flag + "' ]; do sleep 0.01; done");
    WhileShown(form, [&](QDialog& view) {
        const std::optional<ui::ProcessId> process = TestDesktop().StartProgram(waiter);
        ASSERT_TRUE(process);
        bool servedMeanwhile = false;
        // The timer cannot fire before the event loop runs, which first happens inside
        // WaitForProgram. The input therefore arrives in the middle of the wait.
        QTimer::singleShot(0, [&] {
            servedMeanwhile = true;
            QTest::mouseClick(ControlWidget<QPushButton>(view, "Command1"), Qt::LeftButton);
            QTest::keyClick(&view, Qt::Key_Return);
            // Opening the stream creates the empty flag file, which ends the script and with it
            // the wait.
            std::ofstream{flag};
        });
        EXPECT_EQ(TestDesktop().WaitForProgram(*process, ui::kInfinite), ui::kWaitObject0);
        // Input that had only been put off would be delivered here and raise the count.
        QCoreApplication::processEvents();
        // Without this check the zero clicks would prove nothing, since the timer might never have
        // run.
        EXPECT_TRUE(servedMeanwhile);
        EXPECT_EQ(clicks, 0);
        // Afterwards input is taken again.
        QTest::mouseClick(ControlWidget<QPushButton>(view, "Command1"), Qt::LeftButton);
        EXPECT_EQ(clicks, 1);
    });
}

TEST(SleepTest, EventsGoOnButInputIsDropped) {
    SampleForm form;
    int clicks = 0;
    form.ok.Click.Connect([&] { ++clicks; });
    WhileShown(form, [&](QDialog& view) {
        bool timerRan = false;
        QTimer::singleShot(0, [&] {
            timerRan = true;
            QTest::mouseClick(ControlWidget<QPushButton>(view, "Command1"), Qt::LeftButton);
        });
        // Sleep has to run the event loop meanwhile, otherwise the timer would not fire and the
        // click would not be tried.
        TestDesktop().Sleep(30);
        EXPECT_TRUE(timerRan);
        EXPECT_EQ(clicks, 0);
    });
}

// A hidden window that owns tray icons and records its pointer moves.
class TrayHost : public ui::Window {
public:
    TrayHost() : ui::Window("TrayHost") {
        MouseMove.Connect([this](int button, int shift, double x, double y) {
            moves.push_back({button, shift, x, y});
        });
    }
    // The arguments of one MouseMove. For tray icons x is no position but carries the mouse
    // message, scaled to twips.
    struct Move {
        int button;
        int shift;
        double x;
        double y;
    };
    std::vector<Move> moves;

    // Fills a record for an icon owned by this window. The window handle and the id together name
    // the icon, so a record made anew with the same id can change or delete it. The tip must fit
    // into szTip.
    ui::NotifyIconData Record(std::uint32_t id, std::string_view tip = "Clipmaven") const {
        ui::NotifyIconData record;
        record.cbSize = ui::kNotifyIconRecordSize;
        record.hWnd = Handle();
        record.uID = id;
        record.uFlags = ui::kNifMessage | ui::kNifIcon | ui::kNifTip;
        // This callback message is what makes a press arrive as a MouseMove of the owner. With
        // another number nothing arrives.
        record.uCallbackMessage = ui::kMouseMove;
        record.hIcon = ui::kAppIcon;
        std::copy(tip.begin(), tip.end(), record.szTip.begin());
        return record;
    }
};

// Finds the icon by its object name, made of window handle and id, among the children of the
// application. Null means there is no such icon, which the tests use to prove a deletion.
QSystemTrayIcon* TrayIcon(const TrayHost& host, std::uint32_t id) {
    return QCoreApplication::instance()->findChild<QSystemTrayIcon*>(
        QStringLiteral("notifyIcon-%1-%2").arg(host.Handle()).arg(id));
}

// Removes a test's icons again.
class TrayTest : public testing::Test {
protected:
    void TearDown() override {
        // Deleting an id that was never added merely returns false, so both are tried whatever the
        // test did. The host still exists here, as members are destroyed after TearDown.
        for (const std::uint32_t id : {1u, 2u}) {
            TestDesktop().ShellNotifyIcon(ui::kNimDelete, host.Record(id));
        }
        // A notice left open would be found by a later test that counts notices.
        if (QWidget* notice = VisibleTopLevel("noNotificationArea")) {
            notice->close();
        }
    }
    TrayHost host;
};

TEST_F(TrayTest, AddedIconShowsTheAppPictureAndTip) {
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, host.Record(1)));
    QSystemTrayIcon* icon = TrayIcon(host, 1);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->toolTip(), "Clipmaven");
    EXPECT_FALSE(icon->icon().isNull());
    EXPECT_TRUE(icon->isVisible());
    // No menu is attached, because a right press goes to the owner as a message.
    EXPECT_EQ(icon->contextMenu(), nullptr);
}

TEST_F(TrayTest, AnIdIsAddedOnceAndOnlyKnownIdsChange) {
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, host.Record(1)));
    // Adding does not replace: the same window and id are refused the second time.
    EXPECT_FALSE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, host.Record(1)));
    EXPECT_FALSE(TestDesktop().ShellNotifyIcon(ui::kNimModify, host.Record(2)));
    EXPECT_FALSE(TestDesktop().ShellNotifyIcon(ui::kNimDelete, host.Record(2)));
}

TEST_F(TrayTest, ModifyChangesTheTipAndDeleteRemovesTheIcon) {
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, host.Record(1)));
    ui::NotifyIconData changed = host.Record(1, "Clipmaven 2");
    // Only the tip is flagged as valid, so the picture must stay as it was, which is checked
    // below.
    changed.uFlags = ui::kNifTip;
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimModify, changed));
    EXPECT_EQ(TrayIcon(host, 1)->toolTip(), "Clipmaven 2");
    EXPECT_FALSE(TrayIcon(host, 1)->icon().isNull());
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimDelete, host.Record(1)));
    EXPECT_EQ(TrayIcon(host, 1), nullptr);
    EXPECT_FALSE(TestDesktop().ShellNotifyIcon(ui::kNimDelete, host.Record(1)));
}

// An activation reason and the mouse message the owner should receive for it.
struct ActivationCase {
    QSystemTrayIcon::ActivationReason reason;
    int message;
};

void PrintTo(const ActivationCase& c, std::ostream* out) {
    *out << "Reason" + std::to_string(static_cast<int>(c.reason));
}

// Cleans up like TrayTest, but needs a base of its own to take parameters.
class TrayActivationTest : public testing::TestWithParam<ActivationCase> {
protected:
    void TearDown() override { TestDesktop().ShellNotifyIcon(ui::kNimDelete, host.Record(1)); }
    TrayHost host;
};

TEST_P(TrayActivationTest, APressReachesTheOwnerAsAPointerMove) {
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, host.Record(1)));
    // Emitting the signal stands in for a real press, so no notification area is needed.
    emit TrayIcon(host, 1)->activated(GetParam().reason);
    // Delivery to the owner need not happen during the emit, so the test waits for it.
    ASSERT_TRUE(WaitUntil([&] { return !host.moves.empty(); }));
    ASSERT_EQ(host.moves.size(), 1u);
    EXPECT_EQ(host.moves[0].button, 0);
    EXPECT_EQ(host.moves[0].shift, 0);
    // The message number travels in x, multiplied by the twips per pixel: message 500 at 15 twips
    // would arrive as 7500. The owner divides to get it back.
    EXPECT_DOUBLE_EQ(host.moves[0].x, GetParam().message * TestDesktop().Screen().twipsPerPixelX);
    EXPECT_DOUBLE_EQ(host.moves[0].y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, TrayActivationTest,
    testing::Values(ActivationCase{QSystemTrayIcon::Trigger, ui::kLeftButtonDown},
                    ActivationCase{QSystemTrayIcon::Context, ui::kRightButtonDown},
                    ActivationCase{QSystemTrayIcon::DoubleClick, ui::kLeftButtonDoubleClick},
                    ActivationCase{QSystemTrayIcon::MiddleClick, ui::kMiddleButtonDown}),
    [](const auto& caseInfo) {
        const auto& c = caseInfo.param;
        return "Reason" + std::to_string(static_cast<int>(c.reason));
    });

TEST_F(TrayTest, AnIconWithAnotherCallbackMessageDeliversNothing) {
    ui::NotifyIconData record = host.Record(1);
    record.uCallbackMessage = 1024;
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, record));
    emit TrayIcon(host, 1)->activated(QSystemTrayIcon::Trigger);
    // Gives a wrongly sent message the chance to arrive before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.moves.empty());
}

using TrayWaitTest = ScriptTest;

TEST_F(TrayWaitTest, PressesWhileWaitingForAProgramAreDropped) {
    // The fixture here supplies scripts, not icons, so the test owns the host and deletes the icon
    // itself at the end.
    TrayHost host;
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, host.Record(1)));
    const std::string flag = PathOf("flag");
    const std::optional<ui::ProcessId> process = TestDesktop().StartProgram(
        Script("waiter", "while [ ! -e '" + flag + "' ]; do sleep 0.01; done"));
    ASSERT_TRUE(process);
    QTimer::singleShot(0, [&] {
        emit TrayIcon(host, 1)->activated(QSystemTrayIcon::Trigger);
        emit TrayIcon(host, 1)->activated(QSystemTrayIcon::Context);
        std::ofstream{flag};
    });
    EXPECT_EQ(TestDesktop().WaitForProgram(*process, ui::kInfinite), ui::kWaitObject0);
    // Two rounds, so that a press which needs a second pass through the event loop would show up
    // too.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.moves.empty());
    TestDesktop().ShellNotifyIcon(ui::kNimDelete, host.Record(1));
}

TEST_F(TrayTest, WithoutANotificationAreaTheUserIsToldOnce) {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        GTEST_SKIP() << "this screen has a notification area";
    }
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, host.Record(1)));
    // The second icon gives the desktop a reason to tell the user again, which it must not do.
    ASSERT_TRUE(TestDesktop().ShellNotifyIcon(ui::kNimAdd, host.Record(2)));
    int notices = 0;
    QString text;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "noNotificationArea" && widget->isVisible()) {
            ++notices;
            // The cast relies on the object name, which only the notice box is expected to bear.
            text = static_cast<QMessageBox*>(widget)->text();
            EXPECT_FALSE(widget->isModal());
        }
    }
    // Told at most once per run: an earlier test may have had the notice.
    EXPECT_LE(notices, 1);
    // The text can be compared only if the notice came up during this test.
    if (notices == 1) {
        EXPECT_EQ(text.toStdString(), desktop::qt::kNoNotificationAreaText);
    }
    EXPECT_TRUE(TrayIcon(host, 1)->isVisible());
}

using HelpTest = ScriptTest;

TEST_F(HelpTest, AnExistingHelpPageShowsInTheHelpWindow) {
    SampleForm owner;
    const std::string page = PathOf("help.html");
    std::ofstream(page) << "<html><body><h1>Using Clipmaven</h1></body></html>";
    WhileShown(owner, [&](QDialog& view) {
        ASSERT_EQ(TestDesktop().ShowHelp(owner, page), ui::HelpOutcome::Shown);
        auto* help = qobject_cast<QTextBrowser*>(VisibleTopLevel("helpViewer"));
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->windowTitle(), "Clipmaven Help");
        EXPECT_TRUE(help->toPlainText().contains("Using Clipmaven"));
        EXPECT_FALSE(help->isModal());
        // It belongs to the window it was opened from, so that window's
        // modality does not lock it out.
        EXPECT_EQ(help->parentWidget(), &view);
    });
    EXPECT_EQ(VisibleTopLevel("helpViewer"), nullptr);
}

TEST_F(HelpTest, AMissingHelpPageIsNotShown) {
    SampleForm owner;
    EXPECT_EQ(TestDesktop().ShowHelp(owner, PathOf("missing.html")), ui::HelpOutcome::FileMissing);
    EXPECT_EQ(VisibleTopLevel("helpViewer"), nullptr);
}

TEST(InstanceTest, AnotherInstanceRunsWhileItHoldsTheLock) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The lock path depends on HOME, so a temporary folder keeps the test apart from the user's
    // own lock. HOME must be set before the path is asked for, and is put back at the end.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QString lockPath =
        QString::fromStdString(posix::InstanceLock::LockPath(kTestProgramName));
    // The flock tool can create the lock file, but not the folder it lies in.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockPath).path()));
    QProcess other;
    // With -o the command does not inherit the lock, so it is held by flock alone. The echo comes
    // only after the lock is taken, and cat then keeps it held until its input closes.
    other.start("flock", {"-o", lockPath, "sh", "-c", "echo locked; exec cat"});
    ASSERT_TRUE(other.waitForReadyRead(5000));
    EXPECT_TRUE(TestDesktop().AnotherInstanceRunning());
    // End of input ends cat, then flock, which frees the lock.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(5000));
    // The answer no also means that the desktop has now taken the lock itself.
    EXPECT_FALSE(TestDesktop().AnotherInstanceRunning());
    // Held from now on for the life of the desktop.
    EXPECT_FALSE(posix::InstanceLock::Acquire(kTestProgramName).has_value());
    // The desktop's own lock must not count as another instance when it is asked again.
    EXPECT_FALSE(TestDesktop().AnotherInstanceRunning());
    qputenv("HOME", savedHome);
}

}  // namespace
}  // namespace qt_tests
