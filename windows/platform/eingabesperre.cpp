/*
 * Swallows the whole application's input while at least one instance lives; instances share a
 * count rather than a flag, so holds may nest and an inner one ending leaves the outer in force.
 */
#include "eingabesperre.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
int lebende = 0;
}

Eingabesperre::Eingabesperre()
{
    ++lebende;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

Eingabesperre::~Eingabesperre()
{
    // The filter itself needs no removal here: the QObject destructor takes it off.
    --lebende;
}

bool Eingabesperre::aktiv()
{
    return lebende > 0;
}

bool Eingabesperre::istEingabe(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    case QEvent::Close:
        // A click on a close box; the program's own closing is not spontaneous.
        return e->spontaneous();
    default:
        return false;
    }
}

bool Eingabesperre::eventFilter(QObject*, QEvent* e)
{
    if (istEingabe(e)) {
        // Returning true ends delivery; ignore() also leaves a close request unaccepted.
        e->ignore();
        return true;
    }
    return false;
}
