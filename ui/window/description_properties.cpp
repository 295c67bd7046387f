// SPDX-License-Identifier: MIT
#include "description_properties.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace chrovant::window {

namespace {

// Only the colours the descriptions use; clWindowText is the palette's own.
QColor namedColour(const QString &name, const QPalette &palette)
{
    if (name == QLatin1String("clWhite"))
        return Qt::white;
    if (name == QLatin1String("clSilver"))
        return QColor(0xC0, 0xC0, 0xC0);
    return palette.color(QPalette::WindowText);
}

void applyTo(QWidget *widget)
{
    const QVariant height = widget->property("fontHeight");
    if (height.isValid()) {
        QFont font = widget->font();
        const int value = height.toInt();
        if (value < 0)
            font.setPixelSize(-value);
        else
            font.setPointSize(value);
        widget->setFont(font);
    }
    const QVariant colour = widget->property("fontColor");
    if (colour.isValid()) {
        QPalette palette = widget->palette();
        const QColor text = namedColour(colour.toString(), palette);
        // The disabled group keeps the theme's colours, so a disabled button
        // looks disabled.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::WindowText, text);
            palette.setColor(group, QPalette::ButtonText, text);
            palette.setColor(group, QPalette::Text, text);
        }
        widget->setPalette(palette);
    }
}

} // namespace

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")});
}

void applyDescriptionProperties(QWidget *window)
{
    const QVariant position = window->property("designPosition");
    if (position.isValid())
        window->move(position.toPoint());
    applyTo(window);
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *child : children)
        applyTo(child);
    const auto labels = window->findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->adjustSize();
}

// The readout's field positions rely on digits half an em wide. The
// stand-in for the designed face draws them at 0.63 em, so two digits would
// run into the colon: they are narrowed to fit, keeping the face.
void useHalfWidthDigits(QWidget *field)
{
    QFont font = field->font();
    const qreal halfEm = QFontInfo(font).pixelSize() / 2.0;
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    if (advance <= halfEm + 0.5)
        return;
    font.setStretch(static_cast<int>(100.0 * halfEm / advance));
    field->setFont(font);
}

} // namespace chrovant::window
