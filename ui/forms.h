// SPDX-License-Identifier: MIT
// Creating and destroying the program's three windows: the main window
// first, so its size and state are settled before the others exist.
#pragma once

namespace chrovant {

// Creates Form1, Form2 and Form3, all hidden.
void createForms();
void destroyForms();

// Keeps the three windows above other programs' windows, or no longer;
// false where the window system does not allow it.
bool keepFormsAboveOthers(bool above);

} // namespace chrovant
