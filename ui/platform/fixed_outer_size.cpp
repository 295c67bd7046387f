/*
 * Turns a window's fixed size, read once before any refit, into an outer size by taking the frame
 * off the client area, through an event filter the window owns that refits on show, move and
 * activation change.
 */
#include "fixed_outer_size.h"

#include <QEvent>
#include <QWidget>

namespace chrovant::platform {

namespace {

class FixedOuterSize final : public QObject {
public:
    explicit FixedOuterSize(QWidget *window) : QObject(window), m_window(window), m_outer(window->minimumSize())
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::ActivationChange:
            fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fit()
    {
        const QSize frame = m_window->frameGeometry().size() - m_window->size();
        if (frame.width() < 0 || frame.height() < 0)
            return; // a frame geometry not yet brought up to date
        // An outer 300 by 200 with a frame 8 wide and 30 high in total leaves a client of 292 by
        // 170.
        const QSize client = m_outer - frame;
        if (m_window->minimumSize() != client || m_window->maximumSize() != client)
            m_window->setFixedSize(client);
    }

    QWidget *m_window;
    QSize m_outer;
};

} // namespace

void keepFixedOuterSize(QWidget *window)
{
    new FixedOuterSize(window);
}

} // namespace chrovant::platform
