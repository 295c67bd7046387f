// SPDX-License-Identifier: MIT
// The freedesktop sound theme's "dialog-warning", through libcanberra.
#include "warning_beep.h"

#include <canberra.h>

namespace chrovant::app {

namespace {

// Opened at the first beep: a sound server is only contacted when needed.
class SoundContext {
public:
    SoundContext() { ca_context_create(&m_context); }
    ~SoundContext()
    {
        if (m_context)
            ca_context_destroy(m_context);
    }
    SoundContext(const SoundContext &) = delete;
    SoundContext &operator=(const SoundContext &) = delete;

    [[nodiscard]] bool play() const
    {
        return m_context && ca_context_play(m_context, 0, CA_PROP_EVENT_ID, "dialog-warning", CA_PROP_EVENT_DESCRIPTION,
                                            "Countdown finished", nullptr) == CA_SUCCESS;
    }

private:
    ca_context *m_context = nullptr;
};

} // namespace

bool playSystemWarningSound()
{
    static const SoundContext context;
    return context.play();
}

} // namespace chrovant::app
