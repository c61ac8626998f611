#pragma once

#include "ui/simple_controls.h"
#include "ui/window.h"

namespace config {

class Form4;

// The about box: product and version, the distributor block and two figures
// of the machine's physical memory. The opening runs when it is created.
class Form6 final : public ui::Window {
public:
    explicit Form6(Form4& main);

    void Command1_Click();

    ui::Label Label1;             // the etched line along the top of the box
    ui::Picture Picture1;         // the program's icon
    ui::Label Label2;             // the product name and version
    ui::Label Label3;             // "Distributed Exclusively by:"
    ui::Label DistributorName;    // the distributor's name
    ui::Label DistributorStreet;  // the distributor's street
    ui::Label DistributorCity;    // the distributor's town and postcode
    ui::Label DistributorPhone;   // the distributor's telephone number
    ui::Label DistributorNotice;  // the notice that the program is free to copy
    ui::Label Label8;             // the etched line above the memory lines
    ui::Label Label6;             // the memory line of the total physical memory, in KB
    ui::Label Label7;             // the memory line of the share of memory in use
    ui::Button Command1;          // "OK": closes the box

private:
    void BuildControls();
    void BuildDistributorBlock();
    void Open();
    void ShowMemoryFigures();

    Form4& main_;
};

}  // namespace config
