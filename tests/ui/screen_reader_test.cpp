// SPDX-License-Identifier: MIT
// What a screen reader meets of the windows, asked through Qt's accessible
// interfaces as its bridge asks them. The events it hears need a real
// accessibility bus: screen_reader_under_window_manager.
#include "windows_fixture.h"

#include "Unit3.h"
#include "readout/readout_label.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace chrovant::testing {
namespace {

using Described = std::vector<std::pair<QAccessible::Role, QString>>;

Described describedChildren(QAccessibleInterface *parent)
{
    Described children;
    for (int i = 0; i < parent->childCount(); ++i)
        children.emplace_back(parent->child(i)->role(), parent->child(i)->text(QAccessible::Name));
    return children;
}

QAccessibleInterface *described(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

class ScreenReaderTest : public WindowsFixture {
protected:
    [[nodiscard]] static QAccessibleInterface *mainWindow() { return described(Form1); }
    [[nodiscard]] static QString readoutName() { return mainWindow()->child(0)->text(QAccessible::Name); }
};

// The five fields are one sentence, the buttons follow left to right; the
// key-code echo and the focus mark are not there, nor anything else.
TEST_F(ScreenReaderTest, mainWindowHoldsTheReadoutAndTheButtonsAlone)
{
    QAccessibleInterface *window = mainWindow();
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Chrovant カウントアップ");
    EXPECT_EQ(describedChildren(window), (Described{{QAccessible::StaticText, "0 分 0 秒 00"},
                                                    {QAccessible::PushButton, "スタート"},
                                                    {QAccessible::PushButton, "リセット"},
                                                    {QAccessible::PushButton, "ラップ表示"}}));
    for (int i = 0; i < window->childCount(); ++i) {
        EXPECT_EQ(window->indexOfChild(window->child(i)), i);
        EXPECT_EQ(window->child(i)->parent(), window);
    }
    // Pointing at any field finds the sentence, which covers all five.
    for (const char *field : {"Label5", "Label4", "Label1"}) {
        const QPoint middle = readoutField(field)->mapToGlobal(readoutField(field)->rect().center());
        EXPECT_EQ(window->childAt(middle.x(), middle.y()), window->child(0)) << field;
    }
    type(Qt::Key_X);
    EXPECT_EQ(mainLabel("Label6")->text(), "88");
    EXPECT_FALSE(described(mainLabel("Label6"))->isValid());
}

// The sentence is what the fields show when the reader asks, in each mode,
// and the window and Start follow the mode and the run state.
TEST_F(ScreenReaderTest, readoutReadsAsItStandsInEachMode)
{
    type(Qt::Key_Return);
    tickAfterMs(5'070);
    EXPECT_EQ(readoutName(), "0 分 5 秒 07");
    EXPECT_EQ(mainWindow()->child(1)->text(QAccessible::Name), "ストップ");
    type(Qt::Key_1);
    tickAfterMs(2'250);
    EXPECT_EQ(readoutName(), "0 分 7 秒 3");
    type(Qt::Key_Return);
    EXPECT_EQ(mainWindow()->child(1)->text(QAccessible::Name), "スタート");

    type(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(mainWindow()->text(QAccessible::Name), "Chrovant タイマー");
    EXPECT_EQ(readoutName(), "5 分 0 秒 00");

    type(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(mainWindow()->text(QAccessible::Name), "Chrovant 時刻表示");
    EXPECT_EQ(readoutName(), "0 時 0 分 0 秒");
    clock.set(46'000.0 + seconds(14 * 3600 + 5 * 60 + 9.5));
    type(Qt::Key_Return);
    tickAfterMs(0);
    EXPECT_EQ(readoutName(), "14 時 5 分 9 秒");
}

// Everything a screen reader can reach in the three windows, also what
// shows only later, has a name to read; the windows are windows.
TEST_F(ScreenReaderTest, everyWindowAndControlHasAName)
{
    type(Qt::Key_L);
    mainButton("Button2")->click();
    Form1->N1Click();
    const std::vector<QAccessible::Role> named{QAccessible::Window, QAccessible::PushButton, QAccessible::EditableText,
                                               QAccessible::StaticText, QAccessible::PageTab};
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (std::find(named.begin(), named.end(), node->role()) != named.end()) {
            EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << node->object()->objectName().toStdString();
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (QWidget *window :
         {static_cast<QWidget *>(Form1), static_cast<QWidget *>(Form2), static_cast<QWidget *>(Form3)}) {
        EXPECT_EQ(described(window)->role(), QAccessible::Window) << window->objectName().toStdString();
        walk(described(window));
    }
    EXPECT_EQ(described(Form2)->text(QAccessible::Name), "ラップ");
    EXPECT_EQ(described(lapMemo())->text(QAccessible::Name), "ラップの一覧");
}

} // namespace
} // namespace chrovant::testing
