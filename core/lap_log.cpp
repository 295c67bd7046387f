// SPDX-License-Identifier: MIT
#include "lap_log.h"

#include "cp932.h"
#include "file_writer.h"

#include <algorithm>

namespace chrovant {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kQuestionCaption = "確認";
// How many of the characters the file cannot hold the question names.
constexpr std::size_t kCharactersNamed = 3;

// Asks before characters that code page 932 cannot hold are saved as "?";
// true where there are none or the user agrees.
bool confirmCharactersLost(ClockView &view, std::string_view text)
{
    const std::vector<std::string> lost = charactersWithoutCp932Code(text, kCharactersNamed + 1);
    if (lost.empty())
        return true;
    std::string named;
    for (std::size_t at = 0; at < std::min(lost.size(), kCharactersNamed); ++at)
        named += "「" + lost[at] + "」";
    if (lost.size() > kCharactersNamed)
        named += "など";
    return view.askOkCancel("ラップには Shift-JIS で保存できない文字があります：" + named +
                                "\r保存すると「?」になります。保存しますか。",
                            kQuestionCaption);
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
    if (view.lapListEndsAtLineStart())
        view.appendToLapList(line + std::string(kLineBreak));
    else
        view.appendToLapList(std::string(kLineBreak) + line);
}

void offerLapClear(const ClockContext &context)
{
    ClockView &view = context.view;
    if (!view.askOkCancel("ラップを消去します。\rよろしいですか。", kQuestionCaption))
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
    if (path)
        writeLapList(context, *path);
}

void writeLapList(const ClockContext &context, const std::string &path)
{
    const std::string text = context.view.lapListText();
    if (confirmCharactersLost(context.view, text))
        writeFileReplacing(path, toCp932(text));
}

} // namespace chrovant
