#pragma once
// How a test's player reaches the windows: controls found by name, clicks made on a
// window at a point (so they go to whatever control lies topmost there), and the event
// loop run between two actions as it would between two real ones.

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace hand {

template <typename T = QWidget>
T* finde(QWidget* fenster, const QString& name)
{
    auto* w = fenster->findChild<T*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// The table comes up first and asks the capital once it is painted: the event loop runs till
// then, and virtual time moves on to the start's deadline should no paint come.
template <typename Programm, typename Zeit>
void bisBegonnen(const Programm& programm, Zeit& zeit)
{
    for (int i = 0; i < 20 && !programm.begonnen(); ++i)
        QCoreApplication::processEvents();
    if (!programm.begonnen())
        zeit.vorruecken(1000);
}

// Windows shown by the last action become active and take the focus before the next one.
inline void ruhe()
{
    QCoreApplication::processEvents();
}

// A click at a point of a window, which goes to the topmost enabled control there.
inline void klickeFenster(QWidget* fenster, QPoint p)
{
    QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, p);
    ruhe();
}

// A click on a control at a point of its own (its centre by default), made on its window.
inline void klicke(QWidget* w, QPoint wo = {})
{
    const QPoint p = wo.isNull() ? w->rect().center() : wo;
    klickeFenster(w->window(), w->mapTo(w->window(), p));
}

// A key pressed while a window is in front: the window hands it to its focus, as it does
// a player's keys, and a key nobody wants is simply dropped.
inline void taste(QWidget* fenster, Qt::Key k)
{
    QTest::keyClick(fenster->windowHandle(), k);
    ruhe();
}

inline void taste(QWidget* fenster, char c)
{
    QTest::keyClick(fenster->windowHandle(), c);
    ruhe();
}

// Text typed key by key as a keyboard of any layout sends it: each character as the text of
// its key, whatever script it belongs to (QTest's own typing knows only Latin-1).
inline void tippeZeichen(QWidget* fenster, const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        Qt::Key k = Qt::Key_unknown;
        if (c == QLatin1Char(' '))
            k = Qt::Key_Space;
        else if (u > 0x20 && u < 0x7f)
            k = Qt::Key(u);
        QTest::sendKeyEvent(QTest::Click, fenster->windowHandle(), k, QString(c), Qt::NoModifier);
        ruhe();
    }
}

} // namespace hand
