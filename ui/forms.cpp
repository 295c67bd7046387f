// SPDX-License-Identifier: MIT
#include "forms.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "app/guarded.h"
#include "window/window_system.h"

#include <initializer_list>

namespace chrovant {

void createForms()
{
    Form1 = new TForm1();
    Form2 = new TForm2();
    Form3 = new TForm3();
    window::belongTo(Form2, Form1);
    window::belongTo(Form3, Form1);
    QObject::connect(Form2, &TForm2::saveRequested, Form1, app::guarded(Form1, &TForm1::saveLapList));
    QObject::connect(Form1, &TForm1::keepAboveOthersChosen, Form1, [](bool above) { keepFormsAboveOthers(above); });
}

bool keepFormsAboveOthers(bool above)
{
    // The lap and usage windows share the main window's layer, so they stay
    // above it as they do without.
    for (QWidget *window : std::initializer_list<QWidget *>{Form1, Form2, Form3}) {
        if (!window::keepAbove(window, above))
            return false;
    }
    Form1->showKeptAboveOthers(above);
    return true;
}

void destroyForms()
{
    delete Form3;
    Form3 = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
}

} // namespace chrovant
