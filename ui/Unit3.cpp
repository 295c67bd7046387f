// SPDX-License-Identifier: MIT
#include "Unit3.h"

#include "access/screen_reader_view.h"
#include "ui_TForm3.h"
#include "window/description_properties.h"
#include "window/outer_geometry.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3(QWidget *parent) : QWidget(parent), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    chrovant::window::applyDescriptionProperties(this);
    chrovant::window::keepDescriptionSize(this);
    chrovant::access::describeWindow(this);
    // The first show puts the keyboard on the page tabs, which the arrows turn.
    ui->PageControl1->setFocus();
}

TForm3::~TForm3() = default;
