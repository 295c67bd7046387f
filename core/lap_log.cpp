// SPDX-License-Identifier: MIT
#include "lap_log.h"

#include "cp932.h"
#include "file_writer.h"

namespace chrovant {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

bool endsWithLineBreak(std::string_view text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace

std::string lapLine(const DecodedTime &time)
{
    std::string line = std::to_string(time.hour);
    for (const std::uint16_t part : {time.minute, time.second, time.millisecond}) {
        line += " , ";
        line += std::to_string(part);
    }
    return line;
}

void recordLap(const ClockContext &context)
{
    ClockState &state = context.state;
    ClockView &view = context.view;
    state.lapRecorded = 1;
    view.setButton2Visible(true);
    state.decodedTime = DecodeTime(state.reading);
    const std::string line = lapLine(state.decodedTime);

    // Where the user deleted the final line break, the new line follows a
    // fresh break and the text again ends without one.
    const std::string text = view.lapListText();
    if (text.empty() || endsWithLineBreak(text))
        view.appendToLapList(line + std::string(kLineBreak));
    else
        view.appendToLapList(std::string(kLineBreak) + line);
}

void offerLapClear(const ClockContext &context)
{
    ClockView &view = context.view;
    if (!view.askOkCancel("ラップを消去します。\rよろしいですか。", "確認"))
        return;
    view.clearLapList();
    context.state.lapRecorded = 0;
    view.setButton2Visible(false);
}

void clearLaps(const ClockContext &context)
{
    context.view.clearLapList();
}

void saveLaps(const ClockContext &context)
{
    const std::optional<std::string> path = context.view.runSaveDialog();
    if (!path)
        return;
    writeFileReplacing(*path, toCp932(context.view.lapListText()));
}

} // namespace chrovant
