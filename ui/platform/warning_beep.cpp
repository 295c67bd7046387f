/*
 * Plays a warning sound through whichever backend was compiled in, libcanberra, Windows or none,
 * and falls back to Qt's beep when that backend reports failure.
 */
#include "warning_beep.h"

#include <QApplication>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(CHROVANT_HAVE_CANBERRA)
#include <canberra.h>
#endif

namespace chrovant::platform {

#if defined(CHROVANT_HAVE_CANBERRA) && !defined(Q_OS_WIN)

// The freedesktop sound theme's "dialog-warning", played asynchronously.
struct WarningBeep::Player {
    ca_context *context = nullptr;

    Player() { ca_context_create(&context); }
    ~Player()
    {
        if (context)
            ca_context_destroy(context);
    }
    bool play() const
    {
        // The null ends the property list. Success means that the sound was accepted, not that it
        // has been heard.
        return context && ca_context_play(context, 0, CA_PROP_EVENT_ID, "dialog-warning", CA_PROP_EVENT_DESCRIPTION,
                                          "Countdown finished", nullptr) == CA_SUCCESS;
    }
};

#else

struct WarningBeep::Player {
    bool play() const
    {
#if defined(Q_OS_WIN)
        return MessageBeep(MB_ICONWARNING) != 0;
#else
        return false;
#endif
    }
};

#endif

WarningBeep::WarningBeep() = default;
// Defined here, where Player is complete, because unique_ptr must be able to delete it.
WarningBeep::~WarningBeep() = default;

void WarningBeep::play()
{
    // Opened at the first beep: a sound server is only contacted when needed.
    if (!m_player)
        m_player = std::make_unique<Player>();
    if (!m_player->play())
        QApplication::beep();
}

} // namespace chrovant::platform
