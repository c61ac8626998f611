/*
 * Checks for which sessions ServesX11Clipboard answers yes, with a table of seven sessions. On the
 * X11 platform the answer is yes with or without data-control. On the Wayland platform it takes a
 * DISPLAY and no data-control, and a display without either platform is not enough.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"

#include "desktop/qt/x11_clipboard_session.h"

namespace {

using desktop::qt::ServesX11Clipboard;
using desktop::qt::X11ClipboardSession;

struct SessionCase {
    const char* description;
    X11ClipboardSession session;
    bool serves;
};

// googletest finds this overload through the argument's namespace and prints the description in
// place of the raw bytes of the struct.
void PrintTo(const SessionCase& c, std::ostream* out) {
    *out << c.description;
}

class ServesX11ClipboardTest : public testing::TestWithParam<SessionCase> {};

TEST_P(ServesX11ClipboardTest, WhereXProgramsOrTheCompositorReadIt) {
    EXPECT_EQ(ServesX11Clipboard(GetParam().session), GetParam().serves) << GetParam().description;
}

// Each session: X11 platform, Wayland platform, DISPLAY, data-control.
INSTANTIATE_TEST_SUITE_P(
    Sessions, ServesX11ClipboardTest,
    testing::Values(
        SessionCase{"an X desktop", {true, false, true, false}, true},
        SessionCase{"XWayland under sway", {true, false, true, true}, true},
        SessionCase{"XWayland under GNOME", {true, false, true, false}, true},
        SessionCase{"GNOME on the Wayland platform", {false, true, true, false}, true},
        SessionCase{"sway on the Wayland platform", {false, true, true, true}, false},
        SessionCase{"a Wayland session without XWayland", {false, true, false, false}, false},
        SessionCase{"the offscreen platform with a display", {false, false, true, false}, false}),
    testsupport::NameFrom<&SessionCase::description>{});

}  // namespace
