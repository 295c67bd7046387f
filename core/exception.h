// SPDX-License-Identifier: MIT
// Errors the user is told about. The message is the user-facing text (UTF-8);
// the windows show it in the error box and the program goes on.
#pragma once

#include <stdexcept>

namespace chrovant {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace chrovant
