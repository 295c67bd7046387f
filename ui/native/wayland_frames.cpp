// SPDX-License-Identifier: MIT
#include "wayland_frames.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <wayland-client.h>

#include <cstring>

namespace chrovant::native {

namespace {

// Asks the compositor, over a short connection of its own, whether it offers window decorations,
// and if so sets this environment variable for Qt to read when its Wayland plugin starts. The
// environment is tested first, so the connection is made only where Wayland may be used and the
// variable is not already set. A message handler then drops the two warnings the setting causes
// and passes other messages to the handler it replaced.
constexpr char kIntegration[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";

void noteGlobal(void *found, wl_registry *, std::uint32_t, const char *interface, std::uint32_t)
{
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool *>(found) = true;
}

void ignoreRemoval(void *, wl_registry *, std::uint32_t) {}

bool compositorDrawsFrames()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool found = false;
    static const wl_registry_listener listener{noteGlobal, ignoreRemoval};
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &found);
    // The listener sets found during this call, so the answer is ready when it returns.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

// Qt says twice that the integration named "none" does not exist.
QtMessageHandler qtHandler = nullptr;

void dropMissingIntegration(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
        (message.startsWith(QLatin1String("Failed to load client buffer integration")) ||
         message.startsWith(QLatin1String("Available client buffer integrations"))))
        return;
    qtHandler(type, context, message);
}

} // namespace

void skipOpenGlWhereTheCompositorDrawsFrames()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An explicit platform decides alone: "wayland-egl" passes by its prefix, while "xcb" fails
    // even with WAYLAND_DISPLAY set.
    const bool mayUseWayland =
        platform.startsWith("wayland") || (platform.isEmpty() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    if (!mayUseWayland || qEnvironmentVariableIsSet(kIntegration) || !compositorDrawsFrames())
        return;
    qputenv(kIntegration, "none");
    qtHandler = qInstallMessageHandler(dropMissingIntegration);
}

} // namespace chrovant::native
