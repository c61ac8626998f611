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

    ui::Label Label1;
    ui::Picture Picture1;
    ui::Label Label2;
    ui::Label Label3;
    ui::Label DistributorName;
    ui::Label DistributorStreet;
    ui::Label DistributorCity;
    ui::Label DistributorPhone;
    ui::Label DistributorNotice;
    ui::Label Label8;
    ui::Label Label6;
    ui::Label Label7;
    ui::Button Command1;

private:
    void BuildControls();
    void BuildDistributorBlock();
    void Open();
    void ShowMemoryFigures();

    Form4& main_;
};

}  // namespace config
