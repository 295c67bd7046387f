// SPDX-License-Identifier: MIT
#include "driven_from_outside.h"

#include <QScopedValueRollback>

namespace chrovant::remote {

namespace {

// Keeps one process-wide flag that is true while driveFromOutside() runs a command.
bool driven = false;

} // namespace

bool drivenFromOutside()
{
    return driven;
}

void driveFromOutside(const std::function<void()> &command)
{
    // Restores the former value, not plain false, so the flag survives a nested call, and does so
    // on an exception too.
    const QScopedValueRollback outside(driven, true);
    command();
}

} // namespace chrovant::remote
