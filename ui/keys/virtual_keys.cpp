// SPDX-License-Identifier: MIT
#include "virtual_keys.h"

#include <QKeyEvent>

#include <array>
#include <string_view>

namespace chrovant::keys {

namespace {

struct KeyCode {
    int qtKey;
    std::uint16_t virtualKey;
};

constexpr std::array kNamedKeys{
    KeyCode{Qt::Key_Backspace, 8}, KeyCode{Qt::Key_Tab, 9},          KeyCode{Qt::Key_Backtab, 9},
    KeyCode{Qt::Key_Return, 13},   KeyCode{Qt::Key_Enter, 13},       KeyCode{Qt::Key_Shift, 16},
    KeyCode{Qt::Key_Control, 17},  KeyCode{Qt::Key_Alt, 18},         KeyCode{Qt::Key_Pause, 19},
    KeyCode{Qt::Key_CapsLock, 20}, KeyCode{Qt::Key_Escape, 27},      KeyCode{Qt::Key_Space, 32},
    KeyCode{Qt::Key_PageUp, 33},   KeyCode{Qt::Key_PageDown, 34},    KeyCode{Qt::Key_End, 35},
    KeyCode{Qt::Key_Home, 36},     KeyCode{Qt::Key_Left, 37},        KeyCode{Qt::Key_Up, 38},
    KeyCode{Qt::Key_Right, 39},    KeyCode{Qt::Key_Down, 40},        KeyCode{Qt::Key_Insert, 45},
    KeyCode{Qt::Key_Delete, 46},   KeyCode{Qt::Key_Meta, 91},        KeyCode{Qt::Key_Menu, 93},
    KeyCode{Qt::Key_NumLock, 144}, KeyCode{Qt::Key_ScrollLock, 145},
};

// X11 and Wayland key codes of the digit row (evdev code + 8): the digit
// keys keep their codes when Shift turns 1 into "!".
constexpr std::uint32_t kDigitRowFirstScanCode = 10; // "1"; "0" follows "9"
constexpr std::uint32_t kDigitRowLastScanCode = 19;

// X11 and Wayland key codes of the letter rows of the standard US layout,
// where a layout of another script has its letters.
struct LetterRow {
    std::uint32_t firstScanCode;
    std::string_view letters;
};
constexpr std::array kLetterRows{LetterRow{24, "QWERTYUIOP"}, LetterRow{38, "ASDFGHJKL"}, LetterRow{52, "ZXCVBNM"}};

bool isNonLatinLetter(int key)
{
    if (key <= 0 || key >= Qt::Key_Escape)
        return false;
    const auto character = static_cast<char32_t>(key);
    return QChar::isLetter(character) && QChar::script(character) != QChar::Script_Latin;
}

std::uint16_t letterAtPosition(std::uint32_t scanCode)
{
    for (const LetterRow &row : kLetterRows) {
        if (scanCode >= row.firstScanCode && scanCode < row.firstScanCode + row.letters.size())
            return static_cast<std::uint16_t>(row.letters[scanCode - row.firstScanCode]);
    }
    return 0;
}

std::uint16_t keypadCode(int key)
{
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>(96 + key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        return 0;
    }
}

} // namespace

std::uint16_t virtualKeyCode(const QKeyEvent &event)
{
#ifdef Q_OS_WIN
    if (event.nativeVirtualKey() != 0)
        return static_cast<std::uint16_t>(event.nativeVirtualKey());
#endif
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const std::uint16_t code = keypadCode(key))
            return code;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint16_t>('A' + key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::uint16_t>('0' + key - Qt::Key_0);
    const std::uint32_t scanCode = event.nativeScanCode();
    // Letter commands work under Cyrillic, Greek or kana layouts too, as the
    // letter keys give their Latin codes under any layout on Windows.
    if (isNonLatinLetter(key)) {
        if (const std::uint16_t letter = letterAtPosition(scanCode))
            return letter;
    }
    if (scanCode >= kDigitRowFirstScanCode && scanCode <= kDigitRowLastScanCode)
        return static_cast<std::uint16_t>(scanCode == kDigitRowLastScanCode ? '0' : '1' + scanCode - 10);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::uint16_t>(112 + key - Qt::Key_F1);
    for (const KeyCode &named : kNamedKeys) {
        if (named.qtKey == key)
            return named.virtualKey;
    }
    return 0;
}

} // namespace chrovant::keys
