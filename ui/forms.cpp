// SPDX-License-Identifier: MIT
#include "forms.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "app/guarded.h"
#include "window/window_system.h"

namespace chrovant {

void createForms()
{
    Form1 = new TForm1();
    Form2 = new TForm2();
    Form3 = new TForm3();
    window::belongTo(Form2, Form1);
    window::belongTo(Form3, Form1);
    QObject::connect(Form2, &TForm2::saveRequested, Form1, app::guarded(Form1, &TForm1::saveLapList));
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
