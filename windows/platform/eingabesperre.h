#pragma once

#include <QObject>

// While it lives, every input event of the application is thrown away: mouse, keys,
// wheel, touch, and the window manager's close requests. Used while a blocking sound
// holds the game, so that a click made meanwhile is not acted on afterwards.
// Paints and timers go on. Assistive tools act through no input event, so what they can
// press asks aktiv() as well.
class Eingabesperre : public QObject {
public:
    Eingabesperre();
    ~Eingabesperre() override;
    Eingabesperre(const Eingabesperre&) = delete;
    Eingabesperre& operator=(const Eingabesperre&) = delete;

    static bool istEingabe(const QEvent* e);
    // Whether a hold is on now: nothing a player does may act.
    static bool aktiv();

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;
};
