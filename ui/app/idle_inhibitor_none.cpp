// SPDX-License-Identifier: MIT
// Built for a system without a way to keep its screen on that the program
// knows: the screen blanks as the system decides.
#include "idle_inhibitor.h"

namespace chrovant::app {

namespace {

class NoIdleInhibitor final : public IdleInhibitor {
public:
    void setInhibited(bool) override {}
};

} // namespace

std::unique_ptr<IdleInhibitor> makeIdleInhibitor()
{
    return std::make_unique<NoIdleInhibitor>();
}

} // namespace chrovant::app
