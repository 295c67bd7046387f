// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <QCommandLineParser>

namespace chrovant::remote {

namespace {

// Turns the program's arguments into a CommandLine or a one-line error, and builds the help text
// from the same options. parseCommandLine() reads the arguments up to twice, first with --timer
// taking a value and then without, and readCommand() turns the reading that succeeded into at most
// one request. addOptions() serves both readings and helpText(), so an option added there is
// accepted and, unless hidden, listed too. No state is kept between calls.
const QString kOnTop = QStringLiteral("on-top");

QString describe(Command command)
{
    // With no default label, a compiler that warns about unhandled enumerators can point at a
    // command still without its text.
    switch (command) {
    case Command::StartStop:
        return QStringLiteral("計測の開始と停止 / start or stop the count");
    case Command::Lap:
        return QStringLiteral("ラップを記録 / record a lap");
    case Command::Reset:
        return QStringLiteral("リセット / reset");
    case Command::Pause:
        return QStringLiteral("一時停止 / pause the count");
    case Command::Count:
        return QStringLiteral("ストップウォッチに切り替え / switch to the stopwatch");
    case Command::Timer:
        return QStringLiteral("タイマーに切り替え、M:SS で設定時間も (0:00〜60:55、秒は5秒刻み) / "
                              "switch to the timer, with M:SS also set its time (0:00 to 60:55, seconds in fives)");
    case Command::Watch:
        return QStringLiteral("時計に切り替え / switch to the time of day");
    case Command::Tenths:
        return QStringLiteral("1/10秒表示 / show tenths of a second");
    case Command::Hundredths:
        return QStringLiteral("1/100秒表示 / show hundredths of a second");
    case Command::ShowLaps:
        return QStringLiteral("ラップ表示 / show the laps");
    case Command::Quit:
        return QStringLiteral("終了 / quit");
    }
    return {};
}

// Qt reads these itself from the same command line; they only have to pass.
struct QtOption {
    const char *name;
    // A wrong value here shifts the words that follow: with false, the second word of "-platform
    // offscreen" would count as a positional argument and be refused; with true, -reverse would
    // swallow the next word.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},       {"qwindowicon", true},   {"display", true},
    {"style", true},           {"stylesheet", true},         {"session", true},       {"reverse", false},
    {"widgetcount", false},
};

// Whether --timer is read with a preset after it. QCommandLineParser has no
// option whose value may be left out, so a line is read once with the
// preset and, where that finds none, once without.
enum class TimerPreset { Given, Absent };

// Must equal the name kCommandNames gives Command::Timer, or readCommand() would never look for
// the preset.
const QString kTimer = QStringLiteral("timer");

void addOptions(QCommandLineParser &parser, TimerPreset preset = TimerPreset::Absent)
{
    // Without this mode -platform would be read as a run of short options, -p, -l, -a and so on.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "コマンドを付けると、実行中の Chrovant (最後に使ったもの) を操作します。"
        "実行中のものがなければ起動してから操作します。\n"
        "With a command, drives the running Chrovant (the one used last), starting one first if none runs."));
    for (const CommandName &entry : kCommandNames) {
        QCommandLineOption option(QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size())),
                                  describe(entry.command));
        // A value name is what makes QCommandLineOption expect a value, so --timer takes the next
        // word only in this reading.
        if (entry.command == Command::Timer && preset == TimerPreset::Given)
            option.setValueName(QStringLiteral("M:SS"));
        parser.addOption(option);
    }
    parser.addOption(
        QCommandLineOption(kOnTop, QStringLiteral("常に手前に表示して起動 / start kept above other windows")));
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("このヘルプ / this help")));
    for (const QtOption &qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

QString oneLine(const QString &text)
{
    return text.section(QLatin1Char('\n'), 0, 0);
}

// The command the line names, with its preset; it has at most one.
std::variant<CommandLine, CommandLineError> readCommand(const QCommandLineParser &parser, TimerPreset preset)
{
    CommandLine line;
    // Help does not suspend the checks below: --help beside two different commands still returns
    // the error.
    line.help = parser.isSet(QStringLiteral("help"));
    line.onTop = parser.isSet(kOnTop);
    QStringList named;
    for (const CommandName &entry : kCommandNames) {
        const QString name = QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
        if (parser.isSet(name)) {
            named << name;
            // A later match overwrites an earlier one, which never shows, as two names end in the
            // error below. The same command typed twice counts once, since each name is looked up
            // once.
            line.request = Request{entry.command, std::nullopt};
        }
    }
    // The message lists the names in the order of kCommandNames, not as typed, with on-top last:
    // "--on-top --lap" is reported as "--lap --on-top".
    if (named.size() > 1 || (!named.isEmpty() && line.onTop))
        return CommandLineError{QStringLiteral("コマンドは一度に一つだけです (one command at a time): --%1")
                                    .arg((line.onTop ? named << kOnTop : named).join(QStringLiteral(" --")))};
    if (!parser.positionalArguments().isEmpty())
        return CommandLineError{
            QStringLiteral("不明な引数です (unknown argument): %1").arg(parser.positionalArguments().constFirst())};
    // A timer that is set has been through the loop above, so request holds a value and can be
    // dereferenced. With --timer given twice, value() returns the last one.
    if (preset == TimerPreset::Given && parser.isSet(kTimer)) {
        const QString value = parser.value(kTimer);
        line.request->preset = parsePreset(value.toStdString());
        if (!line.request->preset)
            return CommandLineError{
                QStringLiteral("タイマーの設定時間は 0:00〜60:55、秒は5秒刻みです (the timer's time is M:SS "
                               "from 0:00 to 60:55, seconds in fives): %1")
                    .arg(value)};
    }
    return line;
}

} // namespace

std::variant<CommandLine, CommandLineError> parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser withPreset;
    addOptions(withPreset, TimerPreset::Given);
    // parse() only reports failure, where process() would print it and exit, so the second reading
    // gets its chance. A bare --timer at the end of the line fails here for want of a value.
    // "--timer 3:00" succeeds, and then this reading is final even if readCommand() turns the time
    // down.
    if (withPreset.parse(arguments))
        return readCommand(withPreset, TimerPreset::Given);
    QCommandLineParser parser;
    addOptions(parser);
    // An unknown option fails both readings; the user sees the message of this one.
    if (!parser.parse(arguments))
        return CommandLineError{oneLine(parser.errorText())};
    return readCommand(parser, TimerPreset::Absent);
}

QString helpText()
{
    QCommandLineParser parser;
    // The default preset is Absent, so help lists --timer without a value and leaves M:SS to its
    // description.
    addOptions(parser);
    // Help comes before any application object, which would give Qt the name.
    return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("chrovant"));
}

} // namespace chrovant::remote
