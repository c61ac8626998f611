/*
 * Builds the about box completely in its constructor: the controls get fixed places in twips, then
 * their texts and colours, and the opening step fills in the memory figures and places the box
 * beside the main window. The icon, the position and the desktop all come from the main window,
 * which is held by reference and so must outlive the box. The opening step runs last, because it
 * moves the box and then aims the mouse pointer at the OK button from the new place.
 */
#include "config/form6.h"

#include <optional>
#include <string>

#include "config/form4.h"
#include "config/memory_figures.h"
#include "config/placement.h"

namespace config {

namespace {

const ui::Color kBlue{0, 0, 255};
const ui::Color kRed{255, 0, 0};
const ui::Color kDarkRed{64, 0, 0};
const ui::Color kLightGrey{192, 192, 192};

// Wider than the box was first drawn (4920 twips, memory lines of 3735), so
// that a memory figure of eight digits and more shows whole in the fonts of
// this desktop.
constexpr double kWidth = 5640;
// The memory lines start at 1080, so they end at 1080 + 4335 = 5415, inside the box width of 5640.
// Change the two widths together.
constexpr double kMemoryLineWidth = 4335;

// With autoSize the label takes its size from its text; without it the size given in the
// constructor stays.
void Style(ui::Label& label, ui::Color color, bool autoSize) {
    label.SetForeColor(color);
    label.SetTransparent(true);
    label.SetAutoSize(autoSize);
}

}  // namespace

// The four numbers of a control are left, top, width and height in twips, measured inside the box.
Form6::Form6(Form4& main)
    : ui::Window("Form6"),
      Label1("Label1", {0, 0, kWidth, 45}),
      Picture1("Picture1", {240, 240, 480, 480}),
      Label2("Label2", {960, 240, 3000, 390}),
      Label3("Label3", {1080, 740, 2175, 255}),
      DistributorName("DistributorName", {1080, 960, 1815, 420}),
      DistributorStreet("DistributorStreet", {1110, 1320, 1275, 195}),
      DistributorCity("DistributorCity", {1110, 1560, 1365, 195}),
      DistributorPhone("DistributorPhone", {1080, 1835, 1815, 255}),
      DistributorNotice("DistributorNotice", {1080, 2535, 2175, 195}),
      Label8("Label8", {1080, 2835, 3665, 45}),
      Label6("Label6", {1080, 3020, kMemoryLineWidth, 255}),
      Label7("Label7", {1080, 3320, kMemoryLineWidth, 255}),
      Command1("Command1", {3600, 3720, 1095, 375}, "OK"),
      main_(main) {
    SetCaption("About Clipmaven");
    // The width and height set here stay; the left and top hold only until Open places the box by
    // the main window. This call must therefore come before Open, or it would undo that placement.
    Move(2805, 1980, kWidth, 4290);
    SetFrame(ui::FrameStyle::FixedDialog);
    SetShowInTaskbar(false);
    BuildControls();
    Command1.Click.Connect([this] { Command1_Click(); });
    Open();
}

void Form6::BuildControls() {
    Label1.SetBorderSingle(true);
    Label8.SetBorderSingle(true);
    Picture1.SetBackColor(kLightGrey);
    Label2.SetCaption("Clipmaven\u2122  V1.4");
    Label2.SetFont({"Times New Roman", 18, true});
    Style(Label2, kBlue, true);
    Label3.SetCaption("Distributed Exclusively by:");
    Style(Label3, kDarkRed, false);
    BuildDistributorBlock();
    Style(Label6, kBlue, false);
    Style(Label7, kBlue, false);
    // As the default button, OK also answers the Enter key.
    Command1.SetDefault(true);

    Add(Command1);
    // The list type is spelled out because the pointers are to labels and a picture, and a plain
    // braced list of mixed types would not compile.
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &Label1, &Picture1, &Label2, &Label3, &DistributorName, &DistributorStreet,
             &DistributorCity, &DistributorPhone, &DistributorNotice, &Label8, &Label6, &Label7}) {
        Add(*control);
    }
}

// The name and the telephone line keep their constructor sizes; the street, town and notice labels
// size themselves to their texts.
void Form6::BuildDistributorBlock() {
    DistributorName.SetCaption("Clipmaven");
    DistributorName.SetFont({"Times New Roman", 15.75, true});
    Style(DistributorName, kRed, false);
    DistributorStreet.SetCaption("12 Harbour Lane");
    Style(DistributorStreet, kRed, true);
    DistributorCity.SetCaption("Port Ellery, PE1 4AX");
    Style(DistributorCity, kRed, true);
    DistributorPhone.SetCaption("Tel. +44 20 7946 0321");
    DistributorPhone.SetFont({"MS Sans Serif", 8.25, true});
    Style(DistributorPhone, kRed, false);
    DistributorNotice.SetCaption("Free to copy for personal use.");
    Style(DistributorNotice, kBlue, true);
}

void Form6::Open() {
    SetPointer(ui::MousePointer::Hourglass);
    SetIcon(main_.Icon());
    Picture1.SetImage(main_.Icon());
    ShowMemoryFigures();
    // The box opens 600 twips to the right of the main window's corner and 200 above it: a main
    // window at 3000, 2000 gives 3600, 1800, before MoveWindow fits that to whole pixels.
    MoveWindow(main_.Desktop(), *this, main_.Left() + 600, main_.Top() - 200);
    SetPointer(ui::MousePointer::Default);
    // Must follow MoveWindow, since the target is worked out from the box's present left and top.
    // The dialog offset is used because the box has a title bar but no menu bar.
    PointAtButton(main_.Desktop(), *this, Command1, kDialogFrameOffset);
}

// "Windows" is the label's own wording, kept as it has always read.
void Form6::ShowMemoryFigures() {
    ui::Desktop& desktop = main_.Desktop();
    const std::optional<ui::MemoryStatus> memory = desktop.GlobalMemoryStatus();
    // Without figures from the system neither memory line gets a caption, and the box opens all
    // the same.
    if (!memory) {
        return;
    }
    // The total goes through KilobytesText for grouping, so 8589934592 bytes read as 8,388,608 KB
    // with a comma as separator. The load is already a percentage and is shown as it comes.
    Label6.SetCaption("Physical Memory Available to Windows:  " +
                      KilobytesText(memory->totalPhys, desktop.ThousandsSeparator()) + " KB");
    Label7.SetCaption("Physical Memory Currently In Use:  " + std::to_string(memory->memoryLoad) +
                      "%");
}

void Form6::Command1_Click() {
    Unload();
}

}  // namespace config
