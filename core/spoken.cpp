// SPDX-License-Identifier: MIT
#include "spoken.h"

#include "key_commands.h"
#include "run_control.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace chrovant {

namespace {

// Turns the clock's displayed texts into Japanese wording for speech. spokenReadout strips the
// padding from each field and joins the results with unit words chosen by the mode, while
// spokenCaption looks a caption up in a fixed table. Neither keeps any state. A field of blanks
// alone becomes empty here, because the search result npos is cut down to the field's size.
std::string_view withoutBlanks(std::string_view field)
{
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    return field;
}

// "00", the fields' text before the first tick, reads "0" as " 0" does.
std::string_view asNumber(std::string_view field)
{
    std::string_view digits = withoutBlanks(field);
    // The last digit is kept, so "00" gives "0" and not an empty text.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

} // namespace

std::string spokenReadout(DisplayMode mode, std::string_view left, std::string_view middle, std::string_view right)
{
    if (mode == ModeWatch)
        return joined({asNumber(left), " 時 ", asNumber(middle), " 分 ", asNumber(right), " 秒"});
    // The fraction loses only blanks, since its leading zero counts: " 3", " 5" and "07" give "3 分
    // 5 秒 07".
    return joined({asNumber(left), " 分 ", asNumber(middle), " 秒 ", withoutBlanks(right)});
}

std::string_view spokenCaption(std::string_view caption)
{
    // The mode words as the usage window names the modes.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kSpoken{{
        {kStartCaption, "スタート"},
        {kStopCaption, "ストップ"},
        {kCountUpCaption, "Chrovant カウントアップ"},
        {kTimerCaption, "Chrovant タイマー"},
        {kWatchCaption, "Chrovant 時刻表示"},
    }};
    for (const auto &[shown, spoken] : kSpoken) {
        if (caption == shown)
            return spoken;
    }
    // This view still points at the caller's text, which must outlive it.
    return caption;
}

} // namespace chrovant
