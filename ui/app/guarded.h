// SPDX-License-Identifier: MIT
// Event handlers wrapped so that an error they throw is shown in the error
// box right where it leaves the handler: unwinding on through Qt's event
// delivery, which is built without exception support, would leak the
// event's data. The application's notify() stays the last resort.
#pragma once

#include "application.h"

#include <exception>

namespace chrovant::app {

template <typename Handler> void showingErrors(const Handler &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        Application::showException(QString::fromUtf8(error.what()));
    }
}

template <typename Window, typename... Args> auto guarded(Window *window, void (Window::*handler)(Args...))
{
    return [window, handler](Args... args) { showingErrors([&] { (window->*handler)(args...); }); };
}

template <typename... Args> auto guarded(void (*handler)(Args...))
{
    return [handler](Args... args) { showingErrors([&] { handler(args...); }); };
}

} // namespace chrovant::app
