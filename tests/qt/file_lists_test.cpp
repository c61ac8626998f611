/*
 * Checks that the drive, folder and file lists of a form show the right rows in their Qt widgets,
 * and that clicks on the widgets reach the form. TreeSource supplies a fixed folder tree, and
 * ChooserForm ties the lists together so that a new folder path also sets the path of the file
 * list. The tests either act on a widget and read the form, or change the form and read the
 * widget. In the second case they deliver posted events first, so that the widget has caught up.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <map>

#include "qt_test_support.h"
#include "ui/file_lists.h"
#include "ui/window.h"

namespace qt_tests {
namespace {

// A small folder tree in memory.
class TreeSource : public ui::FolderSource {
public:
    std::vector<std::string> Drives() override { return {"/", "/media/stick"}; }
    // Tests whether the path starts with the stick's folder: /media/stick/a belongs to the stick,
    // /home/ann to the root.
    std::string DriveOf(const std::string& path) override {
        return path.rfind("/media/stick", 0) == 0 ? "/media/stick" : "/";
    }
    // An unknown folder gives an empty list, just like a folder without subfolders. FolderExists
    // tells the two apart.
    std::vector<std::string> Subfolders(const std::string& folder) override {
        const auto found = subfolders_.find(folder);
        return found == subfolders_.end() ? std::vector<std::string>{} : found->second;
    }
    std::vector<std::string> FileNames(const std::string& folder) override {
        const auto found = files_.find(folder);
        return found == files_.end() ? std::vector<std::string>{} : found->second;
    }
    // The stick has no entry in the map and is named here. Other folders exist only if they are a
    // key there.
    bool FolderExists(const std::string& folder) override {
        return folder == "/" || folder == "/media/stick" || subfolders_.count(folder) != 0;
    }

private:
    // Letters and Texts are listed with no subfolders because without a key they would not exist.
    std::map<std::string, std::vector<std::string>> subfolders_{
        {"/", {"/home"}},
        {"/home", {"/home/ann"}},
        {"/home/ann", {"/home/ann/Letters", "/home/ann/Texts"}},
        {"/home/ann/Letters", {}},
        {"/home/ann/Texts", {}},
    };
    std::map<std::string, std::vector<std::string>> files_{
        {"/home/ann", {"notes.txt", "todo.txt"}},
        {"/home/ann/Texts", {"letter.txt"}},
    };
};

class ChooserForm : public ui::Window {
public:
    // All three lists get the same source. The tests declare it before the form, so it outlives
    // the lists.
    explicit ChooserForm(ui::FolderSource& source)
        : ui::Window("ChooserForm"),
          drives("Drive1", {240, 240, 1935, 315}, source),
          folders("Dir1", {240, 680, 1935, 1380}, source),
          files("File1", {2400, 240, 1935, 1815}, source) {
        Move(0, 0, 4575, 3300);
        Add(drives);
        Add(folders);
        Add(files);
        // Connected before the first SetPath below, so that the starting folder fills the file
        // list too.
        folders.Change.Connect([this] { files.SetPath(folders.Path()); });
        files.Click.Connect([this] { ++fileClicks; });
        files.DblClick.Connect([this] { ++fileDoubleClicks; });
        // Drive changes are only counted. Choosing a drive does not move the folder list in this
        // form.
        drives.Change.Connect([this] { ++driveChanges; });
        folders.SetPath("/home/ann");
    }

    ui::DriveList drives;
    ui::FolderList folders;
    ui::FileList files;
    int fileClicks = 0;
    int fileDoubleClicks = 0;
    int driveChanges = 0;
};

QStringList Texts(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->text();
    }
    return texts;
}

// The rectangle is in viewport coordinates, so clicks at this point must go to the list's
// viewport, not to the list.
QPoint RowCentre(QListWidget& list, int row) {
    return list.visualItemRect(list.item(row)).center();
}

TEST(FileListsTest, FolderListShowsTheChainAndSubfoldersIndented) {
    TreeSource source;
    ChooserForm form(source);
    WhileShown(form, [&](QDialog& view) {
        auto* folders = ControlWidget<QListWidget>(view, "Dir1");
        ASSERT_NE(folders, nullptr);
        // The rows are the chain from the root to the open folder, then its subfolders. The open
        // folder ann is at row 2.
        EXPECT_EQ(Texts(*folders), (QStringList{"/", "home", "ann", "Letters", "Texts"}));
        EXPECT_EQ(folders->currentRow(), 2);
        // Each row carries its level, by which it is indented.
        std::vector<int> levels;
        for (int row = 0; row < folders->count(); ++row) {
            levels.push_back(folders->item(row)->data(Qt::UserRole + 1).toInt());
        }
        // Letters and Texts are siblings, so both have level 3, one below ann.
        EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3, 3}));
    });
}

TEST(FileListsTest, AClickMovesTheCurrentFolderADoubleClickOpensIt) {
    TreeSource source;
    ChooserForm form(source);
    WhileShown(form, [&](QDialog& view) {
        auto* folders = ControlWidget<QListWidget>(view, "Dir1");
        // Row 4 is Texts. A single click moves only the list index and leaves the path alone.
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, RowCentre(*folders, 4));
        EXPECT_EQ(form.folders.ListIndex(), 4);
        EXPECT_EQ(form.folders.Path(), "/home/ann");
        QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, RowCentre(*folders, 4));
        EXPECT_EQ(form.folders.Path(), "/home/ann/Texts");
        QCoreApplication::sendPostedEvents();
        // Opening Texts makes it the end of the chain. Its sibling Letters disappears, and it has
        // no subfolders to add.
        EXPECT_EQ(Texts(*folders), (QStringList{"/", "home", "ann", "Texts"}));
        // The file list follows through the Change connection of the form.
        EXPECT_EQ(Texts(*ControlWidget<QListWidget>(view, "File1")), QStringList{"letter.txt"});
    });
}

TEST(FileListsTest, FileListReportsClicksAndDoubleClicks) {
    TreeSource source;
    ChooserForm form(source);
    WhileShown(form, [&](QDialog& view) {
        auto* files = ControlWidget<QListWidget>(view, "File1");
        ASSERT_EQ(Texts(*files), (QStringList{"notes.txt", "todo.txt"}));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, RowCentre(*files, 1));
        EXPECT_EQ(form.files.ListIndex(), 1);
        EXPECT_EQ(form.fileClicks, 1);
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, RowCentre(*files, 0));
        EXPECT_EQ(form.fileDoubleClicks, 1);
        // The double click also moves the selection, from row 1 to row 0.
        EXPECT_EQ(form.files.ListIndex(), 0);
        // Now the other way round: the program selects a row and the widget has to follow.
        form.files.SetSelected(1, true);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(files->currentRow(), 1);
        EXPECT_TRUE(files->item(1)->isSelected());
    });
}

TEST(FileListsTest, DriveListShowsTheDrivesAndReportsAChoice) {
    TreeSource source;
    ChooserForm form(source);
    WhileShown(form, [&](QDialog& view) {
        auto* drives = ControlWidget<QComboBox>(view, "Drive1");
        ASSERT_NE(drives, nullptr);
        ASSERT_EQ(drives->count(), 2);
        EXPECT_EQ(drives->currentText(), "/");
        drives->setCurrentIndex(1);
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test
        // emits it itself.
        emit drives->activated(1);
        EXPECT_EQ(form.drives.Drive(), "/media/stick");
        EXPECT_EQ(form.driveChanges, 1);
        // A change by the program raises no further user choice.
        form.drives.SetDrive("/");
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(drives->currentText(), "/");
        // SetDrive raises Change once, making two. A third would mean that updating the widget was
        // reported back as a choice.
        EXPECT_EQ(form.driveChanges, 2);
    });
}

}  // namespace
}  // namespace qt_tests
