// SPDX-License-Identifier: MIT
// One object for each set of inputs, shared by every field that asks for the
// same while any of them holds it.
#pragma once

#include <memory>
#include <vector>

namespace chrovant::readout {

template <typename T> class SharedCache {
public:
    template <typename Matches, typename Make> std::shared_ptr<T> get(Matches matches, Make make)
    {
        std::erase_if(m_held, [](const std::weak_ptr<T> &held) { return held.expired(); });
        for (const std::weak_ptr<T> &held : m_held) {
            std::shared_ptr<T> object = held.lock();
            if (matches(*object))
                return object;
        }
        std::shared_ptr<T> object = make();
        m_held.push_back(object);
        return object;
    }

private:
    std::vector<std::weak_ptr<T>> m_held;
};

} // namespace chrovant::readout
