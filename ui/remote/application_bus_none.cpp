// SPDX-License-Identifier: MIT
// Built where there is no session bus: the command line alone drives the program.
#include "application_bus.h"

namespace chrovant::remote {

namespace {

class NoApplicationBus final : public ApplicationBus {
public:
    void join() override {}
    void markUsed() override {}
};

} // namespace

std::unique_ptr<ApplicationBus> makeApplicationBus(const CommandTarget &)
{
    return std::make_unique<NoApplicationBus>();
}

} // namespace chrovant::remote
