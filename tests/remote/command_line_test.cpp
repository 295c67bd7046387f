// SPDX-License-Identifier: MIT
#include "remote/command_line.h"

#include <gtest/gtest.h>

namespace chrovant::remote {
namespace {

// Feeds parseCommandLine with argument lists and checks which alternative of its result comes
// back: a CommandLine to act on or a CommandLineError to print. line() builds the list from one
// string, cutting at spaces and putting the program's name first as in argv, so an empty string
// means a start without arguments and no argument can contain a space. The help text is checked
// against kCommandNames.
QStringList line(const char *arguments)
{
    QStringList words = QString::fromUtf8(arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.prepend(QStringLiteral("chrovant"));
    return words;
}

struct GoodCase {
    const char *arguments;
    CommandLine parsed;
};

TEST(CommandLine, readsEachCommandAndStartOption)
{
    // A command comes with neither the on-top nor the help flag set.
    const auto command = [](Command c, std::optional<Preset> preset = std::nullopt) {
        return CommandLine{Request{c, preset}, false, false};
    };
    // "--timer" alone leaves the preset empty instead of filling in a default, so the receiver can
    // tell it from a given time.
    const GoodCase cases[] = {
        {"", {}},
        {"--on-top", {std::nullopt, true, false}},
        {"--help", {std::nullopt, false, true}},
        {"-h", {std::nullopt, false, true}},
        {"--start-stop", command(Command::StartStop)},
        {"--lap", command(Command::Lap)},
        {"--reset", command(Command::Reset)},
        {"--pause", command(Command::Pause)},
        {"--count", command(Command::Count)},
        {"--timer", command(Command::Timer)},
        {"--timer 3:00", command(Command::Timer, Preset{3, 0})},
        {"--timer 60:55", command(Command::Timer, Preset{60, 55})},
        {"--timer=3:00", command(Command::Timer, Preset{3, 0})},
        {"-timer 3:00", command(Command::Timer, Preset{3, 0})},
        {"--watch", command(Command::Watch)},
        {"--tenths", command(Command::Tenths)},
        {"--hundredths", command(Command::Hundredths)},
        {"--show-laps", command(Command::ShowLaps)},
        {"--quit", command(Command::Quit)},
        // Qt's own options pass on to Qt.
        {"-platform offscreen", {}},
        {"-platform xcb --lap", command(Command::Lap)},
        {"-reverse", {}},
    };
    for (const GoodCase &c : cases) {
        const auto parsed = parseCommandLine(line(c.arguments));
        // Stops the test here on a refusal, since std::get would throw on the other alternative.
        ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << c.arguments;
        EXPECT_EQ(std::get<CommandLine>(parsed), c.parsed) << c.arguments;
    }
}

TEST(CommandLine, refusesWhatItCannotDoInOneLine)
{
    // 61:00 is just past the 60:55 accepted above. Two commands are refused together, as is a
    // command with --on-top. In the last two, a Qt option that takes a value stands right before a
    // command, and the line must not pass as if nothing were amiss.
    for (const char *arguments : {"--lapp", "-x", "--timer 61:00", "--timer 3:07", "--timer three", "--lap 3:00",
                                  "--lap --reset", "--on-top --lap", "stray", "--timer 3:00 4:00", "--timer 3:00 --lap",
                                  "--lap --timer", "--timer -- 3:00", "--style --timer 3:00", "-platform --timer 3:00"}) {
        const auto parsed = parseCommandLine(line(arguments));
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << arguments;
        const QString message = std::get<CommandLineError>(parsed).message;
        EXPECT_FALSE(message.isEmpty()) << arguments;
        EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << arguments;
    }
}

TEST(CommandLine, helpNamesEveryCommandInBothLanguages)
{
    const QString help = helpText();
    // Walks the command table itself, so a command added there without a help line fails. The name
    // is read up to its terminating null.
    for (const CommandName &entry : kCommandNames)
        EXPECT_TRUE(help.contains(QStringLiteral("--") + QString::fromLatin1(entry.name.data()))) << entry.name;
    EXPECT_TRUE(help.contains(QStringLiteral("--on-top")));
    EXPECT_TRUE(help.contains(QStringLiteral("ラップを記録 / record a lap")));
    // Qt's own options are accepted but not listed.
    EXPECT_FALSE(help.contains(QStringLiteral("platform")));
}

} // namespace
} // namespace chrovant::remote
