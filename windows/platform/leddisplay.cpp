#include "leddisplay.h"

#include <QAccessible>

LedDisplay::LedDisplay(QWidget* parent)
    : QLCDNumber(4, parent)
{
    setSegmentStyle(QLCDNumber::Filled);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);

    // Filled segments take their bevel from Light and Dark, so those are shades of the
    // segment yellow; the ground is the colour of an active title bar.
    QPalette p = palette();
    const QColor gelb(Qt::yellow);
    p.setColor(QPalette::WindowText, gelb);
    p.setColor(QPalette::Light, gelb.lighter(160));
    p.setColor(QPalette::Dark, gelb.darker(170));
    p.setColor(QPalette::Window, p.color(QPalette::Active, QPalette::Highlight));
    setPalette(p);

    zeigen(0);
}

void LedDisplay::zeigen(int n)
{
    const int vier = n < 0 ? 0 : n % 10000;
    const QString alt = m_text;
    m_text = QStringLiteral("%1").arg(vier, 4, 10, QLatin1Char('0'));
    display(m_text);
    if (m_text != alt) {
        QAccessibleTextUpdateEvent text(this, 0, alt, m_text);
        QAccessible::updateAccessibility(&text);
        QAccessibleValueChangeEvent wert(this, vier);
        QAccessible::updateAccessibility(&wert);
    }
}
