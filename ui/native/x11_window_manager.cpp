// SPDX-License-Identifier: MIT
#include "x11_window_manager.h"

#include "x11_connection.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace chrovant::native {

namespace {

xcb_atom_t internAtom(xcb_connection_t *xcb, const char *name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(xcb, xcb_intern_atom(xcb, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_atom_t frameExtentsAtom(xcb_connection_t *xcb)
{
    static const xcb_atom_t atom = internAtom(xcb, "_NET_FRAME_EXTENTS");
    return atom;
}

// Whether a window manager runs that takes this request.
bool windowManagerTakes(xcb_connection_t *xcb, xcb_atom_t request)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        xcb,
        xcb_get_property(xcb, 0, firstScreen(xcb)->root, internAtom(xcb, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 1024),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom); none before a
// window manager frames it.
ReplyPtr<xcb_get_property_reply_t> fetchFrameExtents(xcb_connection_t *xcb, xcb_window_t id)
{
    ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        xcb, xcb_get_property(xcb, 0, id, frameExtentsAtom(xcb), XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return nullptr;
    return reply;
}

// Sends the window manager a request about a window, as the extended window
// manager hints define them; false where it takes no such request.
bool askWindowManager(xcb_connection_t *xcb, xcb_window_t id, const char *requestName,
                      std::initializer_list<std::uint32_t> data)
{
    const xcb_atom_t request = internAtom(xcb, requestName);
    if (!windowManagerTakes(xcb, request))
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(xcb, 0, firstScreen(xcb)->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(xcb);
    return true;
}

xcb_window_t nativeWindow(const QWidget *window)
{
    return window->testAttribute(Qt::WA_WState_Created) ? static_cast<xcb_window_t>(window->internalWinId()) : 0;
}

// A program window on Qt's X connection: none off X11, nor before Qt has
// made the window.
struct X11Window {
    xcb_connection_t *xcb;
    xcb_window_t id;
};

std::optional<X11Window> x11Window(const QWidget *window)
{
    xcb_connection_t *xcb = connection();
    const xcb_window_t id = nativeWindow(window);
    if (!xcb || !id)
        return std::nullopt;
    return X11Window{xcb, id};
}

int toNative(int pixels, qreal ratio)
{
    return static_cast<int>(std::lround(pixels * ratio));
}

int fromNative(std::uint32_t pixels, qreal ratio)
{
    return static_cast<int>(std::lround(pixels / ratio));
}

class FrameExtentsWatch final : public QAbstractNativeEventFilter {
public:
    explicit FrameExtentsWatch(std::function<void(QWidget *)> changed) : m_changed(std::move(changed)) {}

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
        xcb_connection_t *xcb = connection();
        if (!xcb || property->atom != frameExtentsAtom(xcb))
            return false;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (nativeWindow(window) == property->window)
                m_changed(window);
        }
        return false;
    }

private:
    std::function<void(QWidget *)> m_changed;
};

} // namespace

std::optional<QMargins> frameExtents(const QWidget *window)
{
    const auto target = x11Window(window);
    if (!target)
        return std::nullopt;
    const ReplyPtr<xcb_get_property_reply_t> reply = fetchFrameExtents(target->xcb, target->id);
    if (!reply)
        return QMargins(); // not framed (yet), or no window manager
    const auto *extents = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    const qreal ratio = window->devicePixelRatioF();
    // left, right, top, bottom
    return QMargins(fromNative(extents[0], ratio), fromNative(extents[2], ratio), fromNative(extents[1], ratio),
                    fromNative(extents[3], ratio));
}

bool setSizeBounds(QWidget *window, QSize minimum, QSize maximum)
{
    const auto target = x11Window(window);
    if (!target)
        return false;
    const auto [xcb, id] = *target;
    // WM_SIZE_HINTS: flags, x, y, width, height, minimum width and height,
    // maximum width and height, and nine more fields kept as they are.
    constexpr int kFields = 18;
    constexpr std::uint32_t kMinimum = 1u << 4, kMaximum = 1u << 5, kResizeIncrement = 1u << 6;
    std::uint32_t hints[kFields] = {};
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        xcb, xcb_get_property(xcb, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, kFields), nullptr));
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == int(sizeof hints))
        std::memcpy(hints, xcb_get_property_value(reply.get()), sizeof hints);
    const qreal ratio = window->devicePixelRatioF();
    const auto native = [ratio](int pixels) {
        return static_cast<std::uint32_t>(std::min(toNative(pixels, ratio), 32767));
    };
    hints[0] |= kMinimum | kMaximum;
    // At a fractional scale Qt asks for steps of one logical pixel rounded
    // to whole device pixels (2 at 1.5), and a window manager then rounds
    // every size, moving the window while it does so before it maps. The
    // layout takes any size.
    hints[0] &= ~kResizeIncrement;
    hints[5] = native(minimum.width());
    hints[6] = native(minimum.height());
    hints[7] = native(maximum.width());
    hints[8] = native(maximum.height());
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, kFields,
                        hints);
    return true;
}

bool requestClientSize(QWidget *window, QSize client)
{
    const auto target = x11Window(window);
    if (!target)
        return false;
    const auto [xcb, id] = *target;
    const qreal ratio = window->devicePixelRatioF();
    const std::uint32_t size[] = {static_cast<std::uint32_t>(std::max(1, toNative(client.width(), ratio))),
                                  static_cast<std::uint32_t>(std::max(1, toNative(client.height(), ratio)))};
    xcb_configure_window(xcb, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(xcb);
    return true;
}

bool askFrameExtents(QWidget *window)
{
    const auto target = x11Window(window);
    if (!target)
        return false;
    const auto [xcb, id] = *target;
    if (!askWindowManager(xcb, id, "_NET_REQUEST_FRAME_EXTENTS", {}))
        return false;
    // A window manager answers at once; a busy one is left to frame the
    // window when it maps it.
    constexpr int kWaits = 50;
    for (int wait = 0; wait < kWaits; ++wait) {
        if (fetchFrameExtents(xcb, id))
            return true;
        QThread::msleep(2);
    }
    return false;
}

bool raiseWithoutActivating(QWidget *window)
{
    const auto target = x11Window(window);
    if (!target)
        return false;
    // As a pager asks it: window managers refuse a program's own raise of a
    // window they did not activate.
    constexpr std::uint32_t kFromPager = 2, kNoSibling = 0;
    return askWindowManager(target->xcb, target->id, "_NET_RESTACK_WINDOW",
                            {kFromPager, kNoSibling, XCB_STACK_MODE_ABOVE});
}

bool keepAbove(QWidget *window, bool above)
{
    const auto target = x11Window(window);
    if (!target)
        return false;
    constexpr std::uint32_t kRemove = 0, kAdd = 1, kFromApplication = 1;
    const xcb_atom_t state = internAtom(target->xcb, "_NET_WM_STATE_ABOVE");
    return askWindowManager(target->xcb, target->id, "_NET_WM_STATE",
                            {above ? kAdd : kRemove, state, XCB_ATOM_NONE, kFromApplication});
}

std::optional<bool> pointerButtonHeld()
{
    xcb_connection_t *xcb = connection();
    if (!xcb)
        return std::nullopt;
    const xcb_window_t root = firstScreen(xcb)->root;
    const ReplyPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(xcb, xcb_query_pointer(xcb, root), nullptr));
    constexpr std::uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
    return reply && (reply->mask & buttons) != 0;
}

std::unique_ptr<QAbstractNativeEventFilter> watchFrameExtents(std::function<void(QWidget *)> changed)
{
    if (!connection())
        return nullptr;
    auto watch = std::make_unique<FrameExtentsWatch>(std::move(changed));
    qApp->installNativeEventFilter(watch.get());
    return watch;
}

} // namespace chrovant::native
