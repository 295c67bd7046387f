// SPDX-License-Identifier: MIT
#include "spoken_readout.h"

#include "readout_label.h"

#include <QAccessibleObject>
#include <QWidget>
#include <QWindow>

namespace chrovant::readout {

namespace {

// Shows assistive technology the readout as one static text instead of separate fields. Qt gets
// the interface from describe() when a SpokenReadout is queried, and that interface reads the live
// object each time, keeping no text or geometry of its own. The sentence is therefore made at the
// moment of the question. announce() queues a notice that the name changed, on which a reader can
// ask again.
class SpokenReadoutAccessible final : public QAccessibleObject {
public:
    explicit SpokenReadoutAccessible(SpokenReadout *readout) : QAccessibleObject(readout) {}

    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::StaticText; }

    [[nodiscard]] QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Name ? readout()->sentence() : QString();
    }

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        // The readout is a plain QObject without visibility of its own, so the window's counts.
        state.invisible = !readout()->window()->isVisible();
        return state;
    }

    [[nodiscard]] QRect rect() const override { return readout()->screenRect(); }
    [[nodiscard]] QWindow *window() const override { return readout()->window()->windowHandle(); }

    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(readout()->window());
    }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }

private:
    [[nodiscard]] SpokenReadout *readout() const { return static_cast<SpokenReadout *>(object()); }
};

QAccessibleInterface *describe(const QString &, QObject *object)
{
    if (auto *readout = qobject_cast<SpokenReadout *>(object))
        return new SpokenReadoutAccessible(readout);
    // Null lets Qt go on to its other accessibility factories.
    return nullptr;
}

} // namespace

SpokenReadout::SpokenReadout(QWidget *window, const QList<ReadoutLabel *> &fields, std::function<QString()> sentence)
    : QObject(window), m_window(window), m_fields(fields.cbegin(), fields.cend()), m_sentence(std::move(sentence))
{
    // Factories are installed for the whole process, so the static's initialiser does it once,
    // however many readouts are made.
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    static_cast<void>(installed);
}

QRect SpokenReadout::screenRect() const
{
    QRect united;
    for (const QPointer<ReadoutLabel> &field : m_fields) {
        // The pointer turns null when its field is deleted; such a field just drops out of the
        // rectangle.
        if (field)
            united |= QRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    }
    return united;
}

void SpokenReadout::announce()
{
    // The tick stops a countdown before it writes the zero it ends on.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs from the event loop after the caller has returned. With the readout as context,
            // the call is dropped if the readout is destroyed first.
            QAccessibleEvent changed(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        },
        Qt::QueuedConnection);
}

} // namespace chrovant::readout
