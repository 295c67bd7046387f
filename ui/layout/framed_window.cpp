// SPDX-License-Identifier: MIT
#include "framed_window.h"

#include <algorithm>

namespace chrovant::layout {

namespace {

bool isZero(WindowSize size)
{
    return size.width == 0 && size.height == 0;
}

int within(int start, int length, int wanted, int size)
{
    return std::max(start, std::min(wanted, start + length - size));
}

} // namespace

Point placeWithin(Point availableTopLeft, WindowSize available, Point wanted, WindowSize outer)
{
    return {within(availableTopLeft.x, available.width, wanted.x, outer.width),
            within(availableTopLeft.y, available.height, wanted.y, outer.height)};
}

Point popupWithin(WindowSize client, Point click, WindowSize size)
{
    const auto side = [](int length, int at, int extent) {
        return std::max(0, at + extent > length ? at - extent : at);
    };
    return {side(client.width, click.x, size.width), side(client.height, click.y, size.height)};
}

FramedWindow::FramedWindow(WindowSize outer) : m_client(outer) {}

void FramedWindow::report(WindowSize client, WindowSize frame)
{
    // A window manager frames a window around the client area it has, so
    // the size the window had unframed stands for its outer size until the
    // client area is sized anew.
    if (!m_framed && !isZero(frame)) {
        m_framed = true;
        m_outerBeforeFraming = m_client;
    }
    if (client != m_client)
        m_outerBeforeFraming.reset();
    if (m_asked && client == *m_asked)
        m_asked.reset();
    m_client = client;
    m_frame = frame;
}

WindowSize FramedWindow::outer() const
{
    return m_outerBeforeFraming ? *m_outerBeforeFraming : m_client + m_frame;
}

std::optional<WindowSize> FramedWindow::request(WindowSize outer)
{
    const WindowSize client = outer - m_frame;
    if (client == m_client || client == m_asked)
        return std::nullopt;
    m_asked = client;
    return client;
}

} // namespace chrovant::layout
