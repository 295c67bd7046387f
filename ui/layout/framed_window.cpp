#include "framed_window.h"

namespace chrovant {

namespace {

bool isZero(WindowSize size)
{
    return size.width == 0 && size.height == 0;
}

} // namespace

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

} // namespace chrovant
