// The desktop's warning sound. Playing returns at once and never fails,
// also on a machine without sound.
#pragma once

#include <memory>

namespace chrovant::platform {

class WarningBeep {
public:
    WarningBeep();
    ~WarningBeep();
    WarningBeep(const WarningBeep &) = delete;
    WarningBeep &operator=(const WarningBeep &) = delete;

    void play();

private:
    struct Player;
    std::unique_ptr<Player> m_player;
};

} // namespace chrovant::platform
