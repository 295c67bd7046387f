#include "forms.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

namespace chrovant {

void createForms()
{
    Form1 = new TForm1();
    Form2 = new TForm2();
    Form3 = new TForm3();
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
