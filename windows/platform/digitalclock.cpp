#include "digitalclock.h"

#include <QAccessible>

DigitalClock::DigitalClock(Zeitquelle& zeit, QWidget* parent)
    : QLCDNumber(8, parent)
    , m_zeit(zeit)
{
    setSegmentStyle(QLCDNumber::Flat);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);

    // Unlit segments are simply not drawn, so they are the green of the ground.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::yellow);
    p.setColor(QPalette::Light, Qt::yellow);
    p.setColor(QPalette::Dark, Qt::yellow);
    p.setColor(QPalette::Window, QColor(0, 128, 0));
    setPalette(p);

    erneuern();
}

DigitalClock::~DigitalClock()
{
    if (m_timer)
        m_zeit.abbrechen(m_timer);
}

void DigitalClock::erneuern()
{
    const QTime jetzt = m_zeit.uhrzeit();
    const QString text = jetzt.toString(QStringLiteral("hh:mm:ss"));
    if (text != m_text) {
        // A screen reader reads the time as text, so it hears of the new one as text.
        QAccessibleTextUpdateEvent neu(this, 0, m_text, text);
        m_text = text;
        display(m_text);
        QAccessible::updateAccessibility(&neu);
    }
    // One call per second, aimed at the next second boundary; a call that comes a
    // hair early shows the same second and is simply aimed again. It ticks on while a
    // call or the drop of the ball holds the window thread.
    m_timer = m_zeit.nachMsAuchGehalten(1000 - jetzt.msec(), this, [this] {
        m_timer = 0;
        erneuern();
    });
}
