/*
 * Puts entries into the settings store, starts the form on the fake desktop, feeds it mouse events
 * and reads its entry menu back. Callback and the functions that read the menu use startedForm, so
 * Start must come first.
 */
#include "tests/tray/tray_fixture.h"

#include "settings/readings.h"

namespace tray_testing {

ui::MessageAnswer ObservedDesktop::ShowMessage(std::string_view text, ui::MessageStyle style,
                                               std::string_view title) {
    // Calling an empty std::function throws, so the hook is optional; it runs before the base
    // class answers.
    if (onMessage) {
        onMessage(Message{std::string(text), style, std::string(title)});
    }
    return FakeDesktop::ShowMessage(text, style, title);
}

void TrayTest::StoreEntries(settings::SettingsAccess& store, const std::vector<Entry>& entries) {
    // A failed ASSERT leaves only this helper, not the calling test. Sections beyond the new count
    // are not cleared.
    ASSERT_TRUE(store.Save(settings::kCountSection, settings::kNumberKey,
                           settings::Decimal(static_cast<long long>(entries.size()))));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Sections count from 1: entries[0] goes to Text1.
        const std::string section = settings::TextSection(static_cast<int>(i + 1));
        ASSERT_TRUE(store.Save(section, settings::kNameKey, entries[i].name));
        ASSERT_TRUE(store.Save(section, settings::kPathKey, entries[i].path));
    }
}

void TrayTest::StoreEntriesWithFiles(const std::vector<std::string>& names) {
    std::vector<Entry> entries;
    for (const std::string& name : names) {
        const std::string path = "/notes/" + name + ".txt";
        desktop.AddFile(path, name + " text");
        entries.push_back({name, path});
    }
    StoreEntries(entries);
}

tray::Form1& TrayTest::Start() {
    // The form is held before Load runs, so hooks that fire during start-up can already reach it.
    startedForm = std::make_unique<tray::Form1>(desktop, store);
    startedForm->Load();
    return *startedForm;
}

void TrayTest::Callback(int eventCode) {
    // The form divides the position by the same scale, which gives back the exact code.
    startedForm->MouseMove(0, 0, eventCode * desktop.screen.twipsPerPixelX, 0);
}

void TrayTest::ChooseFromMenu(int eventCode, int index) {
    // The choice must be queued first, because the menu opens and closes within Callback.
    desktop.popupChoices.push_back(index);
    Callback(eventCode);
}

std::vector<std::string> TrayTest::VisibleEntryCaptions() {
    std::vector<std::string> captions;
    for (int index : startedForm->mnuFile.VisibleIndexes()) {
        captions.push_back(startedForm->mnuFileArray(index).Caption());
    }
    return captions;
}

std::vector<int> TrayTest::BulletPositions() {
    std::vector<int> positions;
    const std::vector<int> visible = startedForm->mnuFile.VisibleIndexes();
    for (std::size_t position = 0; position < visible.size(); ++position) {
        if (startedForm->mnuFileArray(visible[position]).RadioChecked()) {
            // Positions count visible items from 0, so entry 2 is reported as 1.
            positions.push_back(static_cast<int>(position));
        }
    }
    return positions;
}

}  // namespace tray_testing
