// SPDX-License-Identifier: MIT
// Windows: the GUI thread's execution state keeps the display on. Only the
// thread that set it can clear it, and every call here runs on that thread.
#include "idle_inhibitor.h"

#include <windows.h>

namespace chrovant::app {

namespace {

class ExecutionStateInhibitor final : public IdleInhibitor {
public:
    ExecutionStateInhibitor() = default;
    ExecutionStateInhibitor(const ExecutionStateInhibitor &) = delete;
    ExecutionStateInhibitor &operator=(const ExecutionStateInhibitor &) = delete;
    ~ExecutionStateInhibitor() override { setInhibited(false); }

    void setInhibited(bool inhibited) override
    {
        if (inhibited == m_inhibited)
            return;
        m_inhibited = inhibited;
        SetThreadExecutionState(inhibited ? ES_CONTINUOUS | ES_DISPLAY_REQUIRED : ES_CONTINUOUS);
    }

private:
    bool m_inhibited = false;
};

} // namespace

std::unique_ptr<IdleInhibitor> makeIdleInhibitor()
{
    return std::make_unique<ExecutionStateInhibitor>();
}

} // namespace chrovant::app
