// SPDX-License-Identifier: MIT
#include "date_time.h"

#include <cmath>

namespace chrovant {

DecodedTime DecodeTime(TDateTime value)
{
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    const auto ms = static_cast<std::int64_t>(std::nearbyint(value * static_cast<double>(kMsPerDay)));
    const std::int64_t withinDay = ms % kMsPerDay;
    return DecodedTime{
        static_cast<std::uint16_t>(withinDay / 3'600'000),
        static_cast<std::uint16_t>(withinDay / 60'000 % 60),
        static_cast<std::uint16_t>(withinDay % 60'000 / 1'000),
        static_cast<std::uint16_t>(withinDay % 1'000),
    };
}

} // namespace chrovant
