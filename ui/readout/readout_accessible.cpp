// SPDX-License-Identifier: MIT
#include "readout_accessible.h"

#include "readout_label.h"

#include <QAccessibleWidget>

namespace chrovant::readout {

namespace {

// Only the name is answered here, read from the field at each query, so no copy can go stale.
class ReadoutAccessible final : public QAccessibleWidget {
public:
    explicit ReadoutAccessible(ReadoutLabel *field) : QAccessibleWidget(field, QAccessible::StaticText) {}

    [[nodiscard]] QString text(QAccessible::Text which) const override
    {
        // A blank stands where a single digit leaves room for two.
        if (which == QAccessible::Name)
            return static_cast<const ReadoutLabel *>(widget())->text().trimmed();
        return QAccessibleWidget::text(which);
    }
};

// Null leaves an object to Qt's other factories. The class name goes unused because the cast also
// accepts subclasses.
QAccessibleInterface *describe(const QString &, QObject *object)
{
    if (auto *field = qobject_cast<ReadoutLabel *>(object))
        return new ReadoutAccessible(field);
    return nullptr;
}

} // namespace

void describeReadoutToScreenReaders()
{
    // Each field's constructor calls this; the static's initialiser runs once, so the factory is
    // installed once.
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace chrovant::readout
