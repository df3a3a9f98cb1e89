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

} // namespace hand
