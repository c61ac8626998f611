// The file chooser over the entry editor.
#include <algorithm>
#include <cctype>

#include "config/form3.h"
#include "tests/config/config_fixture.h"

namespace config_testing {
namespace {

using testsupport::NativePath;

// A desktop whose file test ignores letter case, as on a FAT-formatted stick.
class CaseBlindDesktop : public fake::FakeDesktop {
public:
    // Only the existence test is blind to case. File names keep the case they were added with, so
    // a path can be found and still differ from the name in the file list. Folders do not count as
    // a match.
    bool FileExists(const std::string& path) override {
        return std::any_of(files.begin(), files.end(), [&](const auto& file) {
            return file.second.kind == FileKind::Regular && SameIgnoringCase(file.first, path);
        });
    }

private:
    static bool SameIgnoringCase(const std::string& a, const std::string& b) {
        // With both ends given, texts of different length compare as unequal instead of being read
        // past the shorter one.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // tolower is undefined for negative values, and bytes of accented UTF-8 letters can be
            // negative as plain char; hence the casts.
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    }
};

// Builds the main window and the editor directly, without Load and without showing them, so each
// test works on a chooser it holds itself and no modal action is needed.
class FileChooser : public ConfigTest {
protected:
    void SetUp() override {
        desktop.AddFile(NativePath("/opt/clipmaven/mavconf"));
        desktop.AddFile(NativePath("/opt/clipmaven/readme.txt"));
        desktop.AddFile(NativePath("/home/user/Texts/letter.txt"));
        desktop.AddFile(NativePath("/home/user/Texts/memo.txt"));
        desktop.AddFile(NativePath("/home/user/start.txt"));
        desktop.AddFile(NativePath("/root.txt"));
        // Differs from the program folder, so a test can tell which of the two the chooser opened
        // in.
        desktop.currentFolder = NativePath("/home/user");
        main = std::make_unique<config::Form4>(desktop, store);
        editor = std::make_unique<config::Form2>(*main);
    }
    config::Form3& OpenWithPath(const std::string& path) {
        // The path must be in the editor before the chooser is built, because the constructor
        // already opens the folder and selects the file.
        editor->Text2.SetText(path);
        desktop.cursorMoves.clear();
        chooser = std::make_unique<config::Form3>(*main, *editor);
        return *chooser;
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (int i = 0; i < chooser->File1.ListCount(); ++i) {
            names.push_back(chooser->File1.List(i));
        }
        return names;
    }
    // Needs a selected file: without one, ListIndex is -1 and names no row.
    std::string SelectedFile() const { return chooser->File1.List(chooser->File1.ListIndex()); }

    // Members of this class are destroyed before those of the base, in reverse order: the chooser,
    // then the editor, then the main window they were built on.
    std::unique_ptr<config::Form2> editor;
    std::unique_ptr<config::Form3> chooser;
};

// The place snaps to pixels of 15 twips: 3275 goes to 3270 and 2425 to 2430. The cursor sums come
// to 330.5 and 378, and the half goes to the even 330.
TEST_F(FileChooser, OpensAgainstTheMainWindowWithThePointerOnOk) {
    config::Form3& form = OpenWithPath("");
    // 3275, 2425 lies on the pixel at 3270, 2430.
    EXPECT_EQ(form.Place(), (ui::Geometry{3270, 2430, 4575, 3300}));
    EXPECT_EQ(form.Icon(), main->Icon());
    EXPECT_EQ(form.Caption(), "Clipmaven Setup");
    EXPECT_EQ(form.DefaultButton(), &form.Command1);
    EXPECT_EQ(form.CancelButton(), &form.Command2);
    // (3270 + 1080 + 547.5 + 60) / 15 and (2430 + 2760 + 180 + 300) / 15.
    EXPECT_EQ(desktop.cursorMoves, (std::vector<ui::Point>{{330, 378}}));
}

// The program folder is used here, not the desktop's current folder, which is /home/user.
TEST_F(FileChooser, EmptyPathOpensTheProgramFolder) {
    config::Form3& form = OpenWithPath("");
    EXPECT_EQ(form.Dir1.Path(), NativePath("/opt/clipmaven"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"mavconf", "readme.txt"}));
    EXPECT_EQ(form.Text1.Text(), "");
    EXPECT_EQ(form.File1.ListIndex(), -1);
}

TEST_F(FileChooser, ExistingFileIsSelectedInItsFolder) {
    config::Form3& form = OpenWithPath(NativePath("/home/user/Texts/memo.txt"));
    EXPECT_EQ(form.Dir1.Path(), NativePath("/home/user/Texts"));
    EXPECT_EQ(form.Text1.Text(), NativePath("/home/user/Texts/memo.txt"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"letter.txt", "memo.txt"}));
    EXPECT_EQ(SelectedFile(), "memo.txt");
}

// The folder part of "/root.txt" is the separator itself. Cutting the path before its last
// separator would leave an empty folder.
TEST_F(FileChooser, FileInTheRootFolderOpensTheRoot) {
    config::Form3& form = OpenWithPath(NativePath("/root.txt"));
    EXPECT_EQ(form.Dir1.Path(), NativePath("/"));
    EXPECT_EQ(SelectedFile(), "root.txt");
}

// The folder Texts exists, but without the file the chooser does not go there: it stays in the
// current folder and drops the path.
TEST_F(FileChooser, MissingFileLeavesTheStartFolder) {
    config::Form3& form = OpenWithPath(NativePath("/home/user/Texts/none.txt"));
    EXPECT_EQ(form.Dir1.Path(), NativePath("/home/user"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"start.txt"}));
    EXPECT_EQ(form.Text1.Text(), "");
    EXPECT_EQ(form.File1.ListIndex(), -1);
    EXPECT_EQ(form.Drive1.Drive(), NativePath("/"));
}

// A plain TEST, because the fixture's desktop is of the ordinary kind and this case needs the
// case-blind one.
TEST(FileChooserCase, NameInOtherLetterCaseSelectsNothing) {
    CaseBlindDesktop desktop;
    desktop.AddFile(NativePath("/media/stick/Texts/letter.txt"));
    testsupport::ScratchFolder folder;
    settings::SettingsStore store(folder.Path() / "settings.ini");
    config::Form4 main(desktop, store);
    config::Form2 editor(main);
    editor.Text2.SetText(NativePath("/media/stick/Texts/LETTER.TXT"));
    const config::Form3 chooser(main, editor);
    EXPECT_EQ(chooser.Dir1.Path(), NativePath("/media/stick/Texts"));
    // The path stays as it was typed, while the list holds "letter.txt". The row is looked up by
    // exact name, so nothing is selected.
    EXPECT_EQ(chooser.Text1.Text(), NativePath("/media/stick/Texts/LETTER.TXT"));
    EXPECT_EQ(chooser.File1.ListCount(), 1);
    EXPECT_EQ(chooser.File1.ListIndex(), -1);
}

TEST_F(FileChooser, ClickComposesTheOpenFolderAndTheName) {
    config::Form3& form = OpenWithPath(NativePath("/home/user/Texts/memo.txt"));
    form.File1.UserClicks(0);
    EXPECT_EQ(form.Text1.Text(), NativePath("/home/user/Texts/letter.txt"));
}

// The root already ends in a separator; adding another would give "//root.txt".
TEST_F(FileChooser, ClickInTheRootAddsNoSecondSeparator) {
    config::Form3& form = OpenWithPath(NativePath("/root.txt"));
    form.File1.UserClicks(0);
    EXPECT_EQ(form.Text1.Text(), NativePath("/root.txt"));
}

// The user moved the folder list's current entry to the parent without
// opening it: the path still names the file that was clicked.
TEST_F(FileChooser, ClickAfterMovingTheFolderEntryNamesTheClickedFile) {
    config::Form3& form = OpenWithPath(NativePath("/home/user/Texts/memo.txt"));
    form.Dir1.SetListIndex(0);
    // Makes sure the entry really moved away from the open folder, since otherwise the click would
    // prove nothing.
    ASSERT_NE(form.Dir1.List(form.Dir1.ListIndex()), form.Dir1.Path());
    form.File1.UserClicks(1);
    EXPECT_EQ(form.Text1.Text(), NativePath("/home/user/Texts/memo.txt"));
}

// The double click does the work of a click and OK together: it composes the path, hands it to the
// editor and closes the chooser.
TEST_F(FileChooser, DoubleClickChoosesAndCloses) {
    config::Form3& form = OpenWithPath(NativePath("/home/user/Texts/memo.txt"));
    form.File1.UserDoubleClicks(0);
    EXPECT_EQ(editor->Text2.Text(), NativePath("/home/user/Texts/letter.txt"));
    EXPECT_FALSE(form.Loaded());
}

// The typed file does not exist, and OK passes it on all the same. The check for existence belongs
// to the editor's save.
TEST_F(FileChooser, OkTakesTheTextAsTyped) {
    config::Form3& form = OpenWithPath("");
    form.Text1.UserTypes(NativePath("/typed/by hand.txt"));
    form.Command1.Press();
    EXPECT_EQ(editor->Text2.Text(), NativePath("/typed/by hand.txt"));
    EXPECT_FALSE(form.Loaded());
}

// The click changes the chooser's own text field; the editor's path is written only when a choice
// is confirmed.
TEST_F(FileChooser, CancelLeavesTheEditorsPath) {
    config::Form3& form = OpenWithPath(NativePath("/home/user/Texts/memo.txt"));
    form.File1.UserClicks(0);
    form.Command2.Press();
    EXPECT_EQ(editor->Text2.Text(), NativePath("/home/user/Texts/memo.txt"));
    EXPECT_FALSE(form.Loaded());
}

TEST_F(FileChooser, FolderListFollowsTheDriveAndTheFileListTheFolder) {
    // The drives are set before the chooser is built, so that its drive list can offer the stick.
    desktop.drives = {NativePath("/"), NativePath("/media/stick")};
    desktop.AddFile(NativePath("/media/stick/notes.txt"));
    config::Form3& form = OpenWithPath("");
    form.Drive1.SetDrive(NativePath("/media/stick"));
    EXPECT_EQ(form.Dir1.Path(), NativePath("/media/stick"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"notes.txt"}));
    // The first row of the folder list is the root above the stick. Opening it moves the folder,
    // and the file list follows.
    form.Dir1.UserDoubleClicks(0);
    EXPECT_EQ(form.Dir1.Path(), NativePath("/"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"root.txt"}));
}

TEST_F(FileChooser, FocusSelectsTheWholePath) {
    config::Form3& form = OpenWithPath(NativePath("/home/user/Texts/memo.txt"));
    // Starts from a partial selection, so the full 25 characters of the path can only come from
    // the focus.
    form.Text1.Select(3, 2);
    form.SetFocus(form.Text1);
    EXPECT_EQ(form.Text1.SelStart(), 0);
    EXPECT_EQ(form.Text1.SelLength(), 25);
}

}  // namespace
}  // namespace config_testing
