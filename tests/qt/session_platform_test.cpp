/*
 * Checks the choice of Qt platform at two levels. The table feeds session descriptions to the
 * deciding function, which touches no environment variable in the test. The last two tests set
 * real variables, call the function that applies the choice, and read QT_QPA_PLATFORM back. The
 * process environment is shared state, so each variable is held by a guard that puts the former
 * value back when the test ends.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>

#include "desktop/qt/session_platform.h"

namespace {

using desktop::qt::PreferredQtPlatform;
using desktop::qt::SessionDisplays;

struct PlatformCase {
    const char* description;
    SessionDisplays session;
    // None means that no platform is asked for, which is different from an empty name.
    std::optional<std::string_view> preferred;
};

// GoogleTest finds this overload by the argument's type and prints the description instead of the
// raw bytes of the struct.
void PrintTo(const PlatformCase& c, std::ostream* out) {
    *out << c.description;
}

class PreferredQtPlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PreferredQtPlatformTest, PrefersXWaylandOnlyWhenNothingElseDecides) {
    EXPECT_EQ(PreferredQtPlatform(GetParam().session), GetParam().preferred)
        << GetParam().description;
}

// The first row alone expects "xcb": no platform is set and both displays are present. Other rows
// take away one or both displays, or set a platform, and "xcb" set by the user also gives none.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PreferredQtPlatformTest,
    testing::Values(
        PlatformCase{"Wayland with XWayland",
                     {.qtPlatform = "", .waylandDisplay = "wayland-0", .x11Display = ":0"},
                     "xcb"},
        PlatformCase{"Wayland without XWayland",
                     {.qtPlatform = "", .waylandDisplay = "wayland-0", .x11Display = ""},
                     std::nullopt},
        PlatformCase{"X11 session",
                     {.qtPlatform = "", .waylandDisplay = "", .x11Display = ":0"},
                     std::nullopt},
        PlatformCase{"no display at all",
                     {.qtPlatform = "", .waylandDisplay = "", .x11Display = ""},
                     std::nullopt},
        PlatformCase{"the user's choice of Wayland",
                     {.qtPlatform = "wayland", .waylandDisplay = "wayland-0", .x11Display = ":0"},
                     std::nullopt},
        PlatformCase{
            "the user's list of platforms",
            {.qtPlatform = "wayland;xcb", .waylandDisplay = "wayland-0", .x11Display = ":0"},
            std::nullopt},
        PlatformCase{"the user's choice of X11",
                     {.qtPlatform = "xcb", .waylandDisplay = "wayland-0", .x11Display = ":0"},
                     std::nullopt}),
    testsupport::NameFrom<&PlatformCase::description>{});

// Sets an environment variable for one test and restores it afterwards.
class ScopedVariable {
public:
    // The old value is read in the initialiser list, before the body overwrites it. A value of
    // none removes the variable for the test.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name),
          kept_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        Set(value);
    }
    // A copy would restore the variable a second time, perhaps after another guard had changed it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable() { Set(kept_); }

private:
    void Set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name_, *value);
        } else {
            qunsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    // None records that the variable was not set, so that the destructor removes it instead of
    // leaving it empty.
    std::optional<QByteArray> kept_;
};

TEST(ApplyPreferredQtPlatformTest, AsksForX11InAWaylandSessionWithXWayland) {
    // Needed although the test wants the variable unset: the call below writes it, and this guard
    // removes that value again.
    const ScopedVariable platform("QT_QPA_PLATFORM", std::nullopt);
    const ScopedVariable wayland("WAYLAND_DISPLAY", QByteArray("wayland-1"));
    const ScopedVariable x11("DISPLAY", QByteArray(":7"));
    desktop::qt::ApplyPreferredQtPlatform();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
}

TEST(ApplyPreferredQtPlatformTest, LeavesTheEnvironmentAloneOtherwise) {
    const ScopedVariable platform("QT_QPA_PLATFORM", std::nullopt);
    const ScopedVariable wayland("WAYLAND_DISPLAY", QByteArray("wayland-1"));
    const ScopedVariable x11("DISPLAY", std::nullopt);
    desktop::qt::ApplyPreferredQtPlatform();
    // Asks whether the variable exists, since comparing its value would not tell an unset variable
    // from an empty one.
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
}

}  // namespace
