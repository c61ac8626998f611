#include "tests/config/config_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "settings/readings.h"
#include "settings/store_update.h"

namespace config_testing {

void ConfigTest::StoreEntries(const std::vector<Entry>& entries) {
    auto batch = store.BeginBatch();
    ASSERT_TRUE(batch.Save(settings::kCountSection, settings::kNumberKey,
                           settings::Decimal(static_cast<long long>(entries.size()))));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string section = settings::TextSection(static_cast<int>(i + 1));
        ASSERT_TRUE(batch.Save(section, settings::kNameKey, entries[i].name));
        ASSERT_TRUE(batch.Save(section, settings::kPathKey, entries[i].path));
        desktop.AddFile(entries[i].path, entries[i].name + " text");
    }
    ASSERT_TRUE(batch.Commit());
}

void ConfigTest::StoreNames(const std::vector<std::string>& names) {
    std::vector<Entry> entries;
    for (const std::string& name : names) {
        entries.push_back({name, PathOf(name)});
    }
    StoreEntries(entries);
}

std::vector<Entry> ConfigTest::StoredEntries() const {
    std::vector<Entry> entries;
    // The stored count sets the limit: with a count of 2, a third section left in the file is not
    // read.
    const int count =
        settings::LeadingNumber16(store.Read(settings::kCountSection, settings::kNumberKey));
    for (int n = 1; n <= count; ++n) {
        const std::string section = settings::TextSection(n);
        entries.push_back(
            {store.Read(section, settings::kNameKey), store.Read(section, settings::kPathKey)});
    }
    return entries;
}

std::vector<std::string> ConfigTest::StoredNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : StoredEntries()) {
        names.push_back(entry.name);
    }
    return names;
}

std::string ConfigTest::StoreBytes() const {
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(store.File(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

config::Form4& ConfigTest::Open() {
    // The new window replaces the one from an earlier Open, and references to the old one end
    // here.
    main = std::make_unique<config::Form4>(desktop, store);
    main->Load();
    return *main;
}

std::vector<std::string> ConfigTest::ListedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < main->List1.ListCount(); ++i) {
        names.push_back(main->List1.List(i));
    }
    return names;
}

void ConfigTest::ExpectListMatchesStore() const {
    std::vector<Entry> listed;
    for (int i = 0; i < main->List1.ListCount(); ++i) {
        // The list keeps the path of an entry as its tie-break, so names and paths are both
        // compared, in order.
        listed.push_back({main->List1.List(i), main->List1.TieBreak(i)});
    }
    EXPECT_EQ(listed, StoredEntries());
}

void ConfigTest::InNextEditor(std::function<void(config::Form2&)> action) {
    desktop.modalActions.push_back([action = std::move(action)](ui::Window& window) {
        // The name is checked before the cast, since casting another window to Form2 would be
        // undefined.
        ASSERT_EQ(window.Name(), "Form2");
        action(static_cast<config::Form2&>(window));
    });
}

void ConfigTest::AddEntry(const std::string& name, const std::string& path, bool highlight) {
    if (!desktop.FileExists(path)) {
        desktop.AddFile(path, name + " text");
    }
    // The action holds the parameters by reference, so it has to run during the press below.
    InNextEditor([&](config::Form2& editor) {
        editor.Text1.UserTypes(name);
        editor.Text2.UserTypes(path);
        editor.Check1.SetChecked(highlight);
        editor.Command1.Press();
    });
    main->Command1.Press();
}

void ConfigTest::EditEntry(int position, std::function<void(config::Form2&)> action) {
    // The click comes first because the edit button works on the selected entry.
    main->List1.UserClicks(position);
    InNextEditor(std::move(action));
    main->Command4.Press();
}

// A folder in the lock file's place: the store still reads as it was, but
// no write can take its lock.
void ConfigTest::BreakStore() {
    const std::filesystem::path lock = settings::LockFileFor(store.File());
    // The file must go first: no folder can be created under a name that a file holds.
    std::filesystem::remove(lock);
    std::filesystem::create_directories(lock);
}

void ConfigTest::RepairStore() {
    std::filesystem::remove(settings::LockFileFor(store.File()));
}

const fake::FakeDesktop::Message& ConfigTest::LastMessage() const {
    // Calling back() on an empty container is undefined, so a missing message is turned into an
    // exception that fails the test.
    if (desktop.messages.empty()) {
        throw std::logic_error("no message was shown");
    }
    return desktop.messages.back();
}

}  // namespace config_testing
