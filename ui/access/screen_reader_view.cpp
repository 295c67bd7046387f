// SPDX-License-Identifier: MIT
#include "screen_reader_view.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>

namespace chrovant::access {

namespace {

// Descriptions travel as dynamic properties on the widget: describeWindow() and
// hideFromScreenReaders() set them, then describeAnew() drops the interface Qt has cached. The
// next query makes Qt call describe(), which reads the properties and picks the interface class.
// The properties must be set before the drop, or a query in between could cache the old
// description again.
constexpr char kChildren[] = "chrovantScreenReaderChildren";
constexpr char kWindow[] = "chrovantScreenReaderWindow";
constexpr char kHidden[] = "chrovantHiddenFromScreenReaders";

class ListedChildrenWindow final : public QAccessibleWidget {
public:
    ListedChildrenWindow(QWidget *window, const QList<QObject *> &children)
        : QAccessibleWidget(window, QAccessible::Window), m_children(children.cbegin(), children.cend())
    {
    }

    [[nodiscard]] int childCount() const override { return static_cast<int>(m_children.size()); }

    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= m_children.size() || !m_children.at(index))
            return nullptr;
        return QAccessible::queryAccessibleInterface(m_children.at(index));
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(m_children.indexOf(child->object())) : -1;
    }

private:
    // A destroyed child turns its pointer null but keeps its slot, so the indices of the others do
    // not shift; child() returns null for it.
    QList<QPointer<QObject>> m_children;
};

// Qt 6.4 forwards no event whose interface is not valid, and has no other
// way to keep a widget from screen readers.
class Unspoken final : public QAccessibleObject {
public:
    explicit Unspoken(QObject *object) : QAccessibleObject(object) {}

    [[nodiscard]] bool isValid() const override { return false; }
    [[nodiscard]] QAccessibleInterface *parent() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    [[nodiscard]] QString text(QAccessible::Text) const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::NoRole; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State hidden;
        hidden.invisible = true;
        return hidden;
    }
};

// Null leaves the object to Qt's own description, so unmarked widgets are unaffected. The hidden
// mark is tested first and wins over the window mark.
QAccessibleInterface *describe(const QString &, QObject *object)
{
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (widget->property(kHidden).toBool())
        return new Unspoken(widget);
    if (!widget->property(kWindow).toBool())
        return nullptr;
    // The property is set only for a non-empty list; without it, QAccessibleWidget finds the child
    // widgets itself.
    const QVariant children = widget->property(kChildren);
    if (children.isValid())
        return new ListedChildrenWindow(widget, children.value<QList<QObject *>>());
    return new QAccessibleWidget(widget, QAccessible::Window);
}

// Qt keeps the first description it made of an object, also one made for an
// event while the window was being built, so that one is dropped.
void describeAnew(QWidget *widget)
{
    // The initialiser runs on the first call only, so the factory is in place before the query
    // below.
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    static_cast<void>(installed);
    // The query makes an interface if none is cached yet; either way it is deleted, and the next
    // query builds one from the current properties.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void describeWindow(QWidget *window, const QList<QObject *> &children)
{
    window->setProperty(kWindow, true);
    if (!children.isEmpty())
        window->setProperty(kChildren, QVariant::fromValue(children));
    describeAnew(window);
}

void hideFromScreenReaders(QWidget *widget)
{
    widget->setProperty(kHidden, true);
    describeAnew(widget);
}

} // namespace chrovant::access
