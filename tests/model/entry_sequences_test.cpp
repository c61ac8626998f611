// Random sequences of what users do to the stored entries, in both programs
// at once, checked against a plain model after every step: adding, editing
// (a new name, a new path), the highlight box on and off, cancelling,
// removing (Yes and No), closing and reopening Setup, and a second writer
// that changes the store while Setup is open. The names include duplicates,
// case and accent twins, "|" and 40-character names. Every sequence is
// seeded, so a failure names the seed that repeats it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "config/config_texts.h"
#include "config/form2.h"
#include "config/form4.h"
#include "settings/readings.h"
#include "settings/settings_batch.h"
#include "settings/settings_store.h"
#include "settings/store_layout.h"
#include "settings/store_snapshot.h"
#include "tests/support/fake_desktop.h"
#include "tests/support/scratch_folder.h"
#include "tray/form1.h"
#include "tray/tray_texts.h"
#include "ui/message_box.h"
#include "ui/name_order.h"
#include "ui/notify_icon_data.h"

namespace {

// Also the highest seed, as seeds count from 1. With 25 to a range this gives 12 tests.
constexpr unsigned kSequences = 300;
// The seeds run in ranges of this many, one test each, so that ctest runs
// the ranges side by side.
constexpr unsigned kSeedsPerRange = 25;
constexpr int kStepsPerSequence = 12;
constexpr double kRightButtonDown = ui::kRightButtonDown;

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// "Beta" stands twice so that exact duplicates come up more often, and "Delta " differs from
// "Delta" only by its trailing space, which has to survive the store. One name is split into two
// literals because the c after \xa9 would otherwise be read as a further hex digit. The last
// repeated name has 40 characters but 80 bytes.
const std::vector<std::string> kNames = {
    "Alpha",
    "alpha",
    "ALPHA",
    "Beta",
    "Beta",
    "\xc3\x89mile",
    "\xc3\xa9mile",
    "Emile",
    "\xc3\xa9"
    "clair",
    "Zeta",
    "a|b",
    "|lead",
    "Delta ",
    "Delta",
    Repeated("q", 40),
    Repeated("\xc3\x84", 40),
    "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1",
};

struct ModelEntry {
    // Known to the model alone and never written to the store. It lets the highlight follow its
    // entry through sorting and renaming, even among equal names.
    int id = 0;
    std::string name;
    // Differs between entries, because each new path comes from NewFile; this tells entries of the
    // same name apart.
    std::string path;
};

// What the entries are: sorted by the one name order, the highlight naming
// an entry by its identity.
struct Model {
    // Index p here is section p + 1 in the store.
    std::vector<ModelEntry> entries;
    std::optional<int> highlighted;  // an entry's id

    // Has to follow each change of a name or path. It moves entries to other positions but leaves
    // their ids, so the highlight needs no update.
    void Sort() {
        std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return ui::NameLess(a.name, b.name, a.path, b.path);
        });
    }
    // Gives the zero-based position, which is also the number the store keeps, or nothing without
    // a highlight. It is worked out anew on each call, so removing an earlier entry shifts it by
    // itself.
    std::optional<int> HighlightPosition() const {
        for (std::size_t p = 0; p < entries.size(); ++p) {
            if (highlighted && entries[p].id == *highlighted) {
                return static_cast<int>(p);
            }
        }
        return std::nullopt;
    }
    // The pointer names a slot of the vector: after a sort it may show another entry, and after an
    // insertion it may dangle.
    ModelEntry* Find(int id) {
        for (ModelEntry& entry : entries) {
            if (entry.id == id) {
                return &entry;
            }
        }
        return nullptr;
    }
};

// Plays one seeded sequence. Each step acts on the real forms and makes the same change in the
// model: stored_ follows the file and shown_ follows Setup's window. The two drift apart only when
// another writer changes the store, which stale_ records until Setup notices.
class Sequence {
public:
    // The seed decides all random choices, so a sequence repeats with the same seed and the same
    // standard library.
    explicit Sequence(unsigned seed) : random_(seed) {}

    // Runs the steps; stops at the first step after which something differs.
    void Run() {
        const int first = Pick(1, 3);
        for (int i = 0; i < first; ++i) {
            AddToModel(stored_, RandomName(), false);
        }
        // The store must be filled before the tray and Setup load it.
        WriteAsAnotherWriter();
        tray_ = std::make_unique<tray::Form1>(trayDesktop_, trayStore_);
        tray_->Load();
        OpenSetup();
        shown_ = stored_;
        stale_ = false;
        // Taken once Setup has loaded, as the state that later changes by the second writer are
        // measured against.
        seenBySetup_ = settings::CurrentFingerprint(writerStore_);
        Check("start");
        // A fatal assertion leaves only the helper it stands in, so the loop itself has to ask
        // whether something failed.
        for (int step = 0; step < kStepsPerSequence && !::testing::Test::HasFailure(); ++step) {
            Check(Step());
        }
    }

private:
    // Both ends are included, so callers subtract 1 from a size.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Coin() { return Pick(0, 1) == 1; }
    std::string RandomName() { return kNames[Pick(0, static_cast<int>(kNames.size()) - 1)]; }

    // Each desktop has files of its own, so the new file is added to both. Its text contains its
    // path, and thus the clipboard later tells which entry was copied.
    std::string NewFile() {
        const std::string path = "/notes/file" + std::to_string(++files_) + ".txt";
        const std::string text = "text of " + path;
        setupDesktop_.AddFile(path, text);
        trayDesktop_.AddFile(path, text);
        return path;
    }

    // Changes only the given model. The store gets the entry when the caller goes on to
    // WriteAsAnotherWriter.
    int AddToModel(Model& model, const std::string& name, bool highlight) {
        const int id = ++ids_;
        model.entries.push_back({id, name, NewFile()});
        model.Sort();
        if (highlight) {
            model.highlighted = id;
        }
        return id;
    }

    // Also used for reopening: the new form is constructed before the assignment destroys the old
    // one.
    void OpenSetup() {
        setup_ = std::make_unique<config::Form4>(setupDesktop_, setupStore_);
        setup_->Load();
    }

    // A command of Setup found the store changed elsewhere: it says so and
    // shows the store; nothing else happens.
    void Refreshed() {
        // CheckSetupWindow compares this total with the notices really shown, so one too many
        // fails as well as one too few.
        ++expectedNotices_;
        shown_ = stored_;
        stale_ = false;
    }

    std::string Step() {
        // Eight equally likely numbers, of which Edit has two and the other actions one each.
        switch (Pick(0, 7)) {
            case 0:
                return SetupCommand(&Sequence::Add);
            case 1:
            case 2:
                return SetupCommand(&Sequence::Edit);
            case 3:
                return SetupCommand(&Sequence::Cancel);
            case 4:
                return SetupCommand(&Sequence::Remove);
            case 5:
                return SetupCommand(&Sequence::CloseAndReopen);
            case 6:
                return SecondWriter();
            default:
                return Copy();
        }
    }

    // After a command Setup has seen the store, unless the command left the
    // store unread (a cancelled addition).
    std::string SetupCommand(std::string (Sequence::*command)()) {
        const std::string done = (this->*command)();
        // Taking the fingerprint while still stale would make the other writer's change look like
        // something Setup had already seen.
        if (!stale_) {
            seenBySetup_ = settings::CurrentFingerprint(writerStore_);
        }
        return done;
    }

    // Fills in the editor and saves. The action is queued before the button is pressed, because
    // the press opens the modal editor; the locals it captures by reference are still alive then.
    // On a stale store the editor still opens, and Setup finds the change only when it comes to
    // saving.
    std::string Add() {
        const std::string name = RandomName();
        const bool highlight = Coin();
        const std::string path = NewFile();
        setupDesktop_.modalActions.push_back([&](ui::Window& window) {
            auto& editor = static_cast<config::Form2&>(window);
            editor.Text1.UserTypes(name);
            editor.Text2.UserTypes(path);
            editor.Check1.SetChecked(highlight);
            editor.Command1.Press();
        });
        setup_->Command1.Press();
        if (stale_) {
            Refreshed();
        } else {
            const int id = ++ids_;
            stored_.entries.push_back({id, name, path});
            stored_.Sort();
            // An unticked box on a new entry leaves an existing highlight where it is.
            if (highlight) {
                stored_.highlighted = id;
            }
            shown_ = stored_;
        }
        return "add " + name + (highlight ? " highlighted" : "");
    }

    // Gives one row a new name, a new path, both or neither, and ticks or unticks the highlight
    // box. On a stale store the editor must not open at all. With no row to edit it adds an entry
    // instead.
    std::string Edit() {
        if (shown_.entries.empty()) {
            return Add();
        }
        // Picked from the window's rows, since those are what a user can click, even when the
        // store has changed since.
        const int position = Pick(0, static_cast<int>(shown_.entries.size()) - 1);
        const std::string name = Coin() ? RandomName() : shown_.entries[position].name;
        const std::string path = Coin() ? NewFile() : shown_.entries[position].path;
        const bool highlight = Coin();
        bool opened = false;
        setupDesktop_.modalActions.push_back([&](ui::Window& window) {
            opened = true;
            auto& editor = static_cast<config::Form2&>(window);
            editor.Text1.UserTypes(name);
            editor.Text2.UserTypes(path);
            editor.Check1.SetChecked(highlight);
            editor.Command1.Press();
        });
        setup_->List1.UserClicks(position);
        setup_->Command4.Press();
        if (stale_) {
            EXPECT_FALSE(opened) << "the editor opened on a store changed elsewhere";
            // The editor never opened, so the queued action is still waiting. Left there, it would
            // run in a later editor with references to locals that are gone.
            setupDesktop_.modalActions.clear();
            Refreshed();
        } else {
            // When the store is not stale, the window's rows and stored_ match, so the row number
            // is good for both.
            const int id = stored_.entries[position].id;
            // Must be known before the model changes, because an unticked box clears the highlight
            // only if this very entry had it. Editing row 0 unticked while row 2 is highlighted
            // leaves row 2 highlighted.
            const bool highlightedOnOpen = stored_.highlighted == id;
            // Good only up to the sort below, after which the same slot may hold another entry.
            ModelEntry& entry = *stored_.Find(id);
            entry.name = name;
            entry.path = path;
            stored_.Sort();
            if (highlight) {
                stored_.highlighted = id;
            } else if (highlightedOnOpen) {
                stored_.highlighted.reset();
            }
            shown_ = stored_;
        }
        return "edit row " + std::to_string(position) + " to " + name +
               (highlight ? " highlighted" : "");
    }

    // Types into the editor and toggles the box before cancelling, so that a leak into the store
    // or the window would show in the next check. The model stays as it is, except that an edit on
    // a stale store is met with the notice.
    std::string Cancel() {
        const bool edit = !shown_.entries.empty() && Coin();
        bool opened = false;
        setupDesktop_.modalActions.push_back([&](ui::Window& window) {
            opened = true;
            auto& editor = static_cast<config::Form2&>(window);
            editor.Text1.UserTypes("Cancelled");
            editor.Check1.SetChecked(!editor.Check1.Checked());
            editor.Command2.Press();
        });
        if (edit) {
            setup_->List1.UserClicks(0);
            setup_->Command4.Press();
            if (stale_) {
                EXPECT_FALSE(opened);
                setupDesktop_.modalActions.clear();
                Refreshed();
            }
        } else {
            // A cancelled addition does not look at the store, so stale_ stays as it was and no
            // notice is counted.
            setup_->Command1.Press();
        }
        return edit ? "cancel an edit" : "cancel an addition";
    }

    // Clicks a row, presses the remove button and answers with the queued Yes or No. On a stale
    // store the notice comes whichever answer was picked, and nothing is removed.
    std::string Remove() {
        if (shown_.entries.empty()) {
            return Add();
        }
        const int position = Pick(0, static_cast<int>(shown_.entries.size()) - 1);
        const bool yes = Coin();
        setupDesktop_.messageAnswers.push_back(yes ? ui::MessageAnswer::Yes
                                                   : ui::MessageAnswer::No);
        setup_->List1.UserClicks(position);
        setup_->Command2.Press();
        if (stale_) {
            Refreshed();
        } else if (yes) {
            // The id is read before the erase, because afterwards the position belongs to the next
            // entry or to none.
            const int id = stored_.entries[position].id;
            stored_.entries.erase(stored_.entries.begin() + position);
            // Removing another entry keeps the highlight: with row 3 highlighted, removing row 1
            // makes its position 2 while the id stays the same.
            if (stored_.highlighted == id) {
                stored_.highlighted.reset();
            }
            shown_ = stored_;
        }
        return "remove row " + std::to_string(position) + (yes ? ", Yes" : ", No");
    }

    std::string CloseAndReopen() {
        setup_->Command3.Press();
        EXPECT_FALSE(setup_->Loaded());
        // Closing is a command too, and on a stale store it shows the notice before the window
        // goes.
        if (stale_) {
            Refreshed();
        }
        OpenSetup();
        // A new window shows the store as it is now, whether or not the old one was stale.
        shown_ = stored_;
        return "close and reopen";
    }

    // Another Setup window or program rewrites the store: an entry more, one
    // fewer or one renamed, in order, the highlight on its entry.
    std::string SecondWriter() {
        std::string what;
        // With no entries left, adding is the only change possible.
        const int choice = stored_.entries.empty() ? 0 : Pick(0, 2);
        if (choice == 0) {
            const std::string name = RandomName();
            AddToModel(stored_, name, false);
            what = "another writer adds " + name;
        } else {
            const int position = Pick(0, static_cast<int>(stored_.entries.size()) - 1);
            if (choice == 1) {
                // Compared before the erase, while the position still names the entry to be
                // removed.
                if (stored_.highlighted == stored_.entries[position].id) {
                    stored_.highlighted.reset();
                }
                stored_.entries.erase(stored_.entries.begin() + position);
                what = "another writer removes entry " + std::to_string(position + 1);
            } else {
                // The id is kept, so the highlight moves along with the entry when the new name
                // sorts elsewhere.
                stored_.entries[position].name = RandomName();
                stored_.Sort();
                what = "another writer renames entry " + std::to_string(position + 1);
            }
        }
        WriteAsAnotherWriter();
        // Setup can tell only what differs from what it saw: a rename to the
        // same name, or an addition undone, leaves the store as it saw it.
        stale_ = settings::CurrentFingerprint(writerStore_) != seenBySetup_;
        // Only half of the changes are reported to the tray. CheckTrayMenu expects the current
        // entries either way, so the tray must not depend on the report.
        if (Coin()) {
            trayDesktop_.ReportFolderChange(trayStore_.File().parent_path().string());
        }
        return what;
    }

    // Writes stored_ to the file through a store object of its own, in one batch that is committed
    // once at the end. From 3 entries down to 2, it saves sections 1 and 2 and deletes section 3.
    void WriteAsAnotherWriter() {
        // The old count has to be read before the batch replaces it, or the surplus sections could
        // not be found.
        const int old = settings::LeadingNumber16(
            writerStore_.Read(settings::kCountSection, settings::kNumberKey));
        settings::SettingsBatch batch = writerStore_.BeginBatch();
        const int count = static_cast<int>(stored_.entries.size());
        ASSERT_TRUE(
            batch.Save(settings::kCountSection, settings::kNumberKey, settings::Decimal(count)));
        // Sections count from 1 and the vector from 0, hence the n - 1.
        for (int n = 1; n <= count; ++n) {
            ASSERT_TRUE(batch.Save(settings::TextSection(n), settings::kNameKey,
                                   stored_.entries[n - 1].name));
            ASSERT_TRUE(batch.Save(settings::TextSection(n), settings::kPathKey,
                                   stored_.entries[n - 1].path));
        }
        for (int n = count + 1; n <= old; ++n) {
            ASSERT_TRUE(batch.DeleteSection(settings::TextSection(n)));
        }
        // The first entry is written as 0, so having no highlight needs a text of its own, the
        // empty one.
        const std::optional<int> highlight = stored_.HighlightPosition();
        ASSERT_TRUE(batch.Save(settings::kHighlightSection, settings::kNumberKey,
                               highlight ? settings::Decimal(*highlight) : ""));
        ASSERT_TRUE(batch.Commit());
    }

    // The tray program's entry menu copies the chosen entry's own text.
    std::string Copy() {
        if (stored_.entries.empty()) {
            return "no entry to copy";
        }
        // Menu choices count from 1. They follow stored_ and not shown_, because the tray reads
        // the store even while Setup's window is out of date.
        const int k = Pick(1, static_cast<int>(stored_.entries.size()));
        trayDesktop_.popupChoices.push_back(k);
        PressTrayIcon();
        EXPECT_EQ(trayDesktop_.clipboard, "text of " + stored_.entries[k - 1].path)
            << "copying entry " << k;
        return "copy entry " + std::to_string(k);
    }

    // Opens the entry menu. Copy queues a choice first; CheckTrayMenu does not, and only looks at
    // what was offered.
    void PressTrayIcon() {
        tray_->MouseMove(0, 0, kRightButtonDown * trayDesktop_.screen.twipsPerPixelX, 0);
    }

    // Runs after each step. The log of all steps so far is attached to failures, so the output
    // tells the whole way to the difference.
    void Check(const std::string& step) {
        log_ += step + "\n";
        SCOPED_TRACE("steps so far:\n" + log_);
        CheckStore();
        CheckSetupWindow();
        CheckTrayMenu();
    }

    // Reads the file back through Setup's store object, whichever object wrote it, and compares
    // count, names, paths and highlight with stored_.
    void CheckStore() {
        const settings::StoreSnapshot snapshot(setupStore_);
        const int count =
            settings::LeadingNumber16(snapshot.Read(settings::kCountSection, settings::kNumberKey));
        // Fatal, because the loop below indexes the model by this count.
        ASSERT_EQ(count, static_cast<int>(stored_.entries.size()));
        for (int n = 1; n <= count; ++n) {
            const ModelEntry& entry = stored_.entries[n - 1];
            ASSERT_EQ(snapshot.Read(settings::TextSection(n), settings::kNameKey), entry.name)
                << "entry " << n;
            ASSERT_EQ(snapshot.Read(settings::TextSection(n), settings::kPathKey), entry.path)
                << "entry " << n;
        }
        const std::optional<int> highlight = stored_.HighlightPosition();
        EXPECT_EQ(snapshot.Read(settings::kHighlightSection, settings::kNumberKey),
                  highlight ? settings::Decimal(*highlight) : "");
    }

    // Compares with shown_, so that after a foreign change the window must go on showing the old
    // entries until a command notices it.
    void CheckSetupWindow() {
        ASSERT_EQ(setup_->List1.ListCount(), static_cast<int>(shown_.entries.size()));
        for (int p = 0; p < setup_->List1.ListCount(); ++p) {
            ASSERT_EQ(setup_->List1.List(p), shown_.entries[p].name) << "row " << p;
            // The tie break carries the path, which shows that rows with equal names stand in the
            // right order.
            ASSERT_EQ(setup_->List1.TieBreak(p), shown_.entries[p].path) << "row " << p;
        }
        EXPECT_EQ(setup_->Label2.Caption(),
                  std::string(config::kCountPrefix) + std::to_string(shown_.entries.size()));
        const std::optional<int> highlight = shown_.HighlightPosition();
        EXPECT_EQ(setup_->Label3.Caption(), highlight ? std::string(config::kHighlightPrefix) +
                                                            shown_.entries[*highlight].name
                                                      : std::string(config::kNoHighlight));
        // Counted over all messages since the start, as is expectedNotices_; the list is not
        // emptied between steps.
        int notices = 0;
        for (const auto& message : setupDesktop_.messages) {
            EXPECT_FALSE(message.text.starts_with(config::kNotSaved)) << message.text;
            notices += message.text == config::kChangedElsewhere;
        }
        EXPECT_EQ(notices, expectedNotices_);
    }

    void CheckTrayMenu() {
        PressTrayIcon();
        ASSERT_FALSE(trayDesktop_.popups.empty());
        // The last popup is the one just opened; earlier ones came from Copy and previous checks.
        const auto& shown = trayDesktop_.popups.back();
        std::vector<std::string> captions;
        for (const auto& item : shown.items) {
            captions.push_back(item.caption);
        }
        std::vector<std::string> expected;
        for (const ModelEntry& entry : stored_.entries) {
            expected.push_back(entry.name);
        }
        // An empty store still gives a menu, with one line that says there are no entries.
        if (expected.empty()) {
            expected.push_back(std::string(tray::kNoEntriesNotice));
        }
        EXPECT_EQ(captions, expected);
        const std::optional<int> highlight = stored_.HighlightPosition();
        // Menu items count from 1, the model from 0: a highlight at position 0 makes item 1 the
        // default.
        EXPECT_EQ(shown.defaultItem, highlight ? std::optional<int>(*highlight + 1) : std::nullopt);
        EXPECT_TRUE(trayDesktop_.messages.empty());
    }

    std::mt19937 random_;
    // Declared before the stores, whose initialisers use its path, as members are built in the
    // order of declaration.
    testsupport::ScratchFolder folder_{"clipmaven-model-"};
    fake::FakeDesktop setupDesktop_;
    fake::FakeDesktop trayDesktop_;
    // Three separate objects on one file, standing for Setup, the tray and the other writer, which
    // therefore learn of each other's changes only through the file.
    settings::SettingsStore setupStore_{folder_ / "store" / "settings.ini"};
    settings::SettingsStore trayStore_{folder_ / "store" / "settings.ini"};
    settings::SettingsStore writerStore_{folder_ / "store" / "settings.ini"};
    // The two forms are declared after the desktops and stores they are given, so they are
    // destroyed before them.
    std::unique_ptr<config::Form4> setup_;
    std::unique_ptr<tray::Form1> tray_;
    Model stored_;  // what the store holds
    Model shown_;   // what Setup's window shows
    // True while the store differs from what Setup last saw; the next command that looks at the
    // store then ends in a notice.
    bool stale_ = false;
    settings::StoreFingerprint seenBySetup_;
    int expectedNotices_ = 0;
    // Raised before use, so the first id is 1 and the default 0 of ModelEntry belongs to no entry
    // in the model.
    int ids_ = 0;
    int files_ = 0;
    std::string log_;
};

// The parameter is the first seed of a range.
class EntrySequences : public ::testing::TestWithParam<unsigned> {};

TEST_P(EntrySequences, BothProgramsAgreeWithTheModelAfterEveryStep) {
    const unsigned first = GetParam();
    // The bounds are inclusive: 1 runs to 25 and 276 to 300. The minimum cuts the last range short
    // if the total is not a multiple of the range size.
    const unsigned last = std::min(first + kSeedsPerRange - 1, kSequences);
    for (unsigned seed = first; seed <= last && !::testing::Test::HasFailure(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A new object for each seed brings its own folder, stores and forms, so nothing carries
        // over from the seed before.
        Sequence(seed).Run();
    }
}

// The end of Range is exclusive, hence the + 1. The starts are 1, 26 and so on up to 276.
INSTANTIATE_TEST_SUITE_P(Seeds, EntrySequences,
                         ::testing::Range(1u, kSequences + 1, kSeedsPerRange),
                         [](const ::testing::TestParamInfo<unsigned>& range) {
                             // Must be worked out as in the test body, so that a name such as
                             // from1to25 states the seeds that really run.
                             const unsigned last =
                                 std::min(range.param + kSeedsPerRange - 1, kSequences);
                             return "from" + std::to_string(range.param) + "to" +
                                    std::to_string(last);
                         });

}  // namespace
