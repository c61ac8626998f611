#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "qt_test_support.h"

namespace qt_tests {
void ReleaseTestDesktop();
}

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform says so for every window it shows, and has no
// notification area to watch for.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")) ||
        text.contains(QLatin1String("systemTrayWindowChanged"))) {
        return;
    }
    if (standardHandler != nullptr) {
        standardHandler(type, context, text);
    }
}

}  // namespace

int main(int argc, char** argv) {
    standardHandler = qInstallMessageHandler(QuietPlatformNotes);
    // The widget tests need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    }
    testing::InitGoogleTest(&argc, argv);
    // Every test runs with the application object; listing the tests needs none.
    if (!GTEST_FLAG_GET(list_tests)) {
        qt_tests::TestDesktop();
    }
    const int result = RUN_ALL_TESTS();
    qt_tests::ReleaseTestDesktop();
    return result;
}
