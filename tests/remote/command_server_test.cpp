// SPDX-License-Identifier: MIT
#include "command_server_fixture.h"
#include "remote/command_client.h"
#include "remote/protocol.h"

#include <QDateTime>
#include <QFile>

#include <chrono>

namespace chrovant::remote {
namespace {

TEST_F(CommandServerTest, answersBeforeCarryingOutAndSaysWhyItRefuses)
{
    Program program;
    program.server.listen(folder());
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Timer, Preset{3, 0}}, folder()); }), kDone);
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Reset, std::nullopt}, folder()); }), kRefused);
    EXPECT_EQ(exchange("reset\n"), "1 counting\n");
    EXPECT_EQ(program.performed, (std::vector<Request>{{Command::Timer, Preset{3, 0}}}));
}

TEST_F(CommandServerTest, dropsGarbageTooMuchAndSilenceAndGoesOnServing)
{
    Program program;
    program.server.listen(folder());
    EXPECT_EQ(exchange("\xff\xfe\x01garbage\n"),
              "2 " + QStringLiteral("不明なコマンドです (unknown command)").toUtf8() + '\n');
    EXPECT_EQ(exchange(QByteArray(100000, 'l')), "");
    EXPECT_EQ(exchange("lap"), ""); // no line break, ever: dropped at the timeout
    EXPECT_EQ(exchange("lap\nlap\n"), "0\n"); // answered, never confirmed
    EXPECT_EQ(exchange("timer 3:00\ngo\n"), "0\n");
    EXPECT_EQ(program.performed, (std::vector<Request>{{Command::Timer, Preset{3, 0}}}));
}

// A program held past the client's wait (stopped in a terminal, swapping)
// finds the request when it runs again: the client has told its user the
// command failed, so it is not carried out; the next one is.
TEST_F(CommandServerTest, aRequestItsClientGaveUpOnIsNotCarriedOut)
{
    Program program;
    program.server.listen(folder());
    int status = -1;
    std::thread client([&] { status = sendToRunningProgram({Command::StartStop, std::nullopt}, folder()); });
    client.join();
    EXPECT_EQ(status, kRefused);
    QCoreApplication::processEvents();
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Lap, std::nullopt}, folder()); }), kDone);
    EXPECT_EQ(program.performed, (std::vector<Request>{{Command::Lap, std::nullopt}}));
}

// A program told to quit takes no more commands, and a command that finds
// it quitting goes on to another program, never waits on this one.
TEST_F(CommandServerTest, aQuittingProgramHandsCommandsOn)
{
    Program older;
    Program quitting;
    older.server.listen(folder());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    quitting.server.listen(folder());
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Quit, std::nullopt}, folder()); }), kDone);
    EXPECT_EQ(runningProgramIds(folder()).size(), 1);
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Lap, std::nullopt}, folder()); }), kDone);
    EXPECT_EQ(quitting.performed, (std::vector<Request>{{Command::Quit, std::nullopt}}));
    EXPECT_EQ(older.performed, (std::vector<Request>{{Command::Lap, std::nullopt}}));
}

TEST_F(CommandServerTest, commandsGoToTheProgramUsedLast)
{
    Program first;
    Program second;
    // Markers order by their times, to the millisecond.
    const auto later = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    first.server.listen(folder());
    later();
    second.server.listen(folder());
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Lap, std::nullopt}, folder()); }), kDone);
    later();
    first.server.markUsed();
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Tenths, std::nullopt}, folder()); }), kDone);
    EXPECT_EQ(first.performed, (std::vector<Request>{{Command::Tenths, std::nullopt}}));
    EXPECT_EQ(second.performed, (std::vector<Request>{{Command::Lap, std::nullopt}}));
}

TEST_F(CommandServerTest, aProgramGoneWithoutAWordIsPassedOverAndForgotten)
{
    Program running;
    running.server.listen(folder());
    QFile crashed(folder() + QStringLiteral("/0123456789abcdef0123456789abcdef"));
    // Used last, so tried first.
    ASSERT_TRUE(crashed.open(QIODevice::WriteOnly));
    crashed.setFileTime(QDateTime::currentDateTimeUtc().addSecs(1), QFileDevice::FileModificationTime);
    crashed.close();
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Lap, std::nullopt}, folder()); }), kDone);
    EXPECT_EQ(running.performed.size(), 1u);
    EXPECT_FALSE(crashed.exists());
}

TEST_F(CommandServerTest, quitWithNoProgramRunningStartsNone)
{
    EXPECT_EQ(asClient([this] { return sendToRunningProgram({Command::Quit, std::nullopt}, folder()); }), kDone);
    EXPECT_TRUE(runningProgramIds(folder()).isEmpty());
}

} // namespace
} // namespace chrovant::remote
