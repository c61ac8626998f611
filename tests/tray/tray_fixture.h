#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/readings.h"
#include "settings/settings_store.h"
#include "settings/store_layout.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/scratch_folder.h"
#include "tray/form1.h"
#include "tray/tray_texts.h"
#include "ui/notify_icon_data.h"
#include "ui/program_files.h"

namespace tray_testing {

// The fake desktop, with a hook that runs as each message box opens.
class ObservedDesktop : public fake::FakeDesktop {
public:
    std::function<void(const Message&)> onMessage;

    ui::MessageAnswer ShowMessage(std::string_view text, ui::MessageStyle style,
                                  std::string_view title) override;
};

struct Entry {
    std::string name;
    std::string path;
};

// A tray program on the fake desktop with a real settings store in a
// scratch folder. The program folder holds no configuration program unless a
// test adds one.
class TrayTest : public ::testing::Test {
protected:
    // The configuration program beside the tray program (the fake's program folder).
    inline static const std::string kSetupProgram =
        testsupport::NativePath("/opt/clipmaven/") + std::string(ui::kSetupProgramName);

    // Stores the entries as the configuration program does: the count, then
    // "Name" and "Path" of Text1, Text2, ...
    static void StoreEntries(settings::SettingsAccess& store, const std::vector<Entry>& entries);
    void StoreEntries(const std::vector<Entry>& entries) { StoreEntries(store, entries); }
    // Stores entries whose files exist on the fake desktop, named after the
    // entries: /notes/<name>.txt holding "<name> text".
    void StoreEntriesWithFiles(const std::vector<std::string>& names);

    // Creates Form1 and runs its start-up.
    tray::Form1& Start();
    tray::Form1& Form() { return *startedForm; }

    // The tray icon reports a mouse event to Form1.
    void Callback(int eventCode);
    // Chooses item `index` of the menu that the event opens.
    void ChooseFromMenu(int eventCode, int index);
    // Chooses entry k from the entry menu (right button, the stored default).
    void ChooseEntry(int k) { ChooseFromMenu(ui::kRightButtonDown, k); }

    // The captions of the entry menu's visible items, in position order.
    std::vector<std::string> VisibleEntryCaptions();
    // The positions of the entry menu's items that carry the radio bullet.
    std::vector<int> BulletPositions();

    ObservedDesktop desktop;
    testsupport::ScratchFolder folder{"mavtray-test-"};
    settings::SettingsStore store{folder.Path() / "settings.ini"};
    std::unique_ptr<tray::Form1> startedForm;
};

}  // namespace tray_testing
