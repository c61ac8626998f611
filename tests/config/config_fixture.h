#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "config/config_texts.h"
#include "config/form2.h"
#include "config/form4.h"
#include "settings/readings.h"
#include "settings/settings_store.h"
#include "settings/store_layout.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/scratch_folder.h"

namespace config_testing {

struct Entry {
    std::string name;
    std::string path;
    friend bool operator==(const Entry&, const Entry&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Entry& entry) {
        return out << '{' << entry.name << " | " << entry.path << '}';
    }
};

// The configuration program on the fake desktop, with a real settings store
// in a temporary folder.
class ConfigTest : public ::testing::Test {
protected:
    // The file of a named entry: /notes/<name>.txt.
    static std::string PathOf(const std::string& name) { return "/notes/" + name + ".txt"; }
    // A file beside the program, in the fake desktop's program folder.
    static std::string InProgramFolder(std::string_view name) {
        return testsupport::NativePath("/opt/clipmaven/") + std::string(name);
    }

    // Stores the entries as the configuration program keeps them, in the
    // given order, and creates their files on the fake desktop.
    void StoreEntries(const std::vector<Entry>& entries);
    void StoreNames(const std::vector<std::string>& names);
    void StoreHighlight(const std::string& value) {
        ASSERT_TRUE(store.Save(settings::kHighlightSection, settings::kNumberKey, value));
    }

    std::vector<Entry> StoredEntries() const;
    std::vector<std::string> StoredNames() const;
    std::string StoredHighlight() const {
        return store.Read(settings::kHighlightSection, settings::kNumberKey);
    }
    // The store's whole file, to show that nothing was written.
    std::string StoreBytes() const;

    // Creates the main window and runs its opening.
    config::Form4& Open();
    std::vector<std::string> ListedNames() const;
    // The main window's list holds the stored entries in stored order.
    void ExpectListMatchesStore() const;

    // What the user does in the next entry editor that opens.
    void InNextEditor(std::function<void(config::Form2&)> action);
    // Adds an entry through "&Add": types the name and path, sets the box
    // and presses "Save". The entry's file is created when it is missing.
    void AddEntry(const std::string& name, const std::string& path, bool highlight);
    void AddEntry(const std::string& name, bool highlight) {
        AddEntry(name, PathOf(name), highlight);
    }
    // Clicks the entry at `position` and presses "&Edit"; `action` runs in the
    // editor.
    void EditEntry(int position, std::function<void(config::Form2&)> action);

    // From now on every write to the store fails: its lock cannot be taken.
    // Reads still find what is stored. RepairStore undoes it.
    void BreakStore();
    void RepairStore();

    const fake::FakeDesktop::Message& LastMessage() const;

    fake::FakeDesktop desktop;
    testsupport::ScratchFolder folder{"clipmaven-config-"};
    std::filesystem::path storeFolder = folder.Path() / "store";
    settings::SettingsStore store{storeFolder / "settings.ini"};
    std::unique_ptr<config::Form4> main;
};

}  // namespace config_testing
