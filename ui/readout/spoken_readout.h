// SPDX-License-Identifier: MIT
// The readout as a screen reader meets it: one static text over the five
// fields, whose name is the time as a sentence, made when the reader asks
// for it. The tick rewrites the fields up to 100 times a second, so only
// announce() tells the reader that the name changed.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace chrovant::readout {

class ReadoutLabel;

class SpokenReadout final : public QObject {
    Q_OBJECT

public:
    // `fields` from left to right, children of `window`; `sentence` says
    // what they show.
    SpokenReadout(QWidget *window, const QList<ReadoutLabel *> &fields, std::function<QString()> sentence);

    [[nodiscard]] QString sentence() const { return m_sentence(); }
    // Where the fields stand on the screen.
    [[nodiscard]] QRect screenRect() const;
    [[nodiscard]] QWidget *window() const { return m_window; }

    // Tells screen readers that the name changed, once the present event has
    // written the fields.
    void announce();

private:
    QWidget *m_window;
    QList<QPointer<ReadoutLabel>> m_fields;
    std::function<QString()> m_sentence;
};

} // namespace chrovant::readout
