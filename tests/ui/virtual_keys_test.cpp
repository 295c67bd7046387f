// SPDX-License-Identifier: MIT
#include "keys/virtual_keys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace chrovant::keys {
namespace {

// Checks virtualKeyCode() against a table of key releases. Each row becomes one QKeyEvent built by
// hand, so its own fields play the keyboard layout and the machine's real layout has no part in
// the result. The rows pin down which field decides: the Qt key where it names a Latin letter, the
// key's position for letters of other scripts, and the keypad modifier for digits.
struct KeyCase {
    // Becomes part of the test's name through the generator at the end of the table, so it must be
    // unique and hold only letters, digits or underscores.
    const char *name;
    // A Latin letter wins over its position: Key_A at scan code 24, the US Q, expects 65 and not
    // 81.
    int key;
    // Key_1 expects 97 with KeypadModifier and 49 without it.
    Qt::KeyboardModifiers modifiers;
    // Decides where the key is no Latin letter: 0x0414 at 46 expects 76, the code of L, while
    // 0x0416 at 47 expects 0 because the US layout has no letter there.
    quint32 scanCode;
    // UTF-8; with Ctrl held the rows carry a control character, such as "\x11" for Q.
    const char *text;
    // 0 stands for a key without a code.
    std::uint16_t expected;
};

class VirtualKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyTest, givesTheWindowsCode)
{
    const KeyCase &c = GetParam();
    // The two zeros are the native virtual key and native modifiers, so no expected code can come
    // from them.
    const QKeyEvent event(QEvent::KeyRelease, c.key, c.modifiers, c.scanCode, 0, 0, QString::fromUtf8(c.text));
    EXPECT_EQ(virtualKeyCode(event), c.expected);
}

// X11 key codes: 10 is the "1" of the digit row, 11 the "2", 19 the "0";
// 24 is the US layout's Q, 33 its P, 38 its A, 46 its L, 47 its ";", 58 its M.
// Qt names a letter of another script by its upper-case character.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyTest,
    ::testing::Values(KeyCase{"lowerCaseLetter", Qt::Key_L, Qt::NoModifier, 46, "l", 76},
                      KeyCase{"shiftedLetter", Qt::Key_S, Qt::ShiftModifier, 39, "S", 83},
                      KeyCase{"ctrlLetter", Qt::Key_Q, Qt::ControlModifier, 24, "\x11", 81},
                      KeyCase{"rowDigit", Qt::Key_1, Qt::NoModifier, 10, "1", 49},
                      KeyCase{"shiftedRowDigitKeepsItsCode", Qt::Key_Exclam, Qt::ShiftModifier, 10, "!", 49},
                      KeyCase{"shiftedRowZero", Qt::Key_ParenRight, Qt::ShiftModifier, 19, ")", 48},
                      KeyCase{"keypadOne", Qt::Key_1, Qt::KeypadModifier, 87, "1", 97},
                      KeyCase{"keypadTwo", Qt::Key_2, Qt::KeypadModifier, 88, "2", 98},
                      KeyCase{"left", Qt::Key_Left, Qt::NoModifier, 113, "", 37},
                      KeyCase{"up", Qt::Key_Up, Qt::NoModifier, 111, "", 38},
                      KeyCase{"right", Qt::Key_Right, Qt::NoModifier, 114, "", 39},
                      KeyCase{"down", Qt::Key_Down, Qt::NoModifier, 116, "", 40},
                      KeyCase{"enter", Qt::Key_Return, Qt::NoModifier, 36, "\r", 13},
                      KeyCase{"keypadEnter", Qt::Key_Enter, Qt::KeypadModifier, 104, "\r", 13},
                      KeyCase{"space", Qt::Key_Space, Qt::NoModifier, 65, " ", 32},
                      KeyCase{"control", Qt::Key_Control, Qt::ControlModifier, 37, "", 17},
                      KeyCase{"unknown", Qt::Key_Eacute, Qt::NoModifier, 0, "é", 0},
                      KeyCase{"cyrillicLetterAtL", 0x0414, Qt::NoModifier, 46, "д", 76},
                      KeyCase{"cyrillicLetterAtQWithCtrl", 0x0419, Qt::ControlModifier, 24, "\x19", 81},
                      KeyCase{"cyrillicLetterOffTheUsLetters", 0x0416, Qt::NoModifier, 47, "ж", 0},
                      KeyCase{"greekLetterAtP", 0x03A0, Qt::NoModifier, 33, "π", 80},
                      KeyCase{"hebrewLetterAtS", 0x05D3, Qt::NoModifier, 39, "ד", 83},
                      KeyCase{"kanaAtT", 0x30AB, Qt::NoModifier, 28, "カ", 84},
                      KeyCase{"frenchAAtUsQ", Qt::Key_A, Qt::NoModifier, 24, "a", 65},
                      KeyCase{"frenchMAtUsSemicolon", Qt::Key_M, Qt::NoModifier, 47, "m", 77},
                      KeyCase{"frenchCommaAtUsM", Qt::Key_Comma, Qt::NoModifier, 58, ",", 0},
                      KeyCase{"keypadDigitOnACyrillicLayout", Qt::Key_5, Qt::KeypadModifier, 84, "5", 101}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace chrovant::keys
