#pragma once

#include <QObject>
#include <QTime>
#include <QtGlobal>

#include <functional>

// Where every time-based component takes its time from. The program uses the
// real clock; tests hand in a virtual one so nothing ever waits real seconds.
class Zeitquelle {
public:
    virtual ~Zeitquelle() = default;
    virtual qint64 jetztMs() const = 0; // monotonic milliseconds
    virtual QTime uhrzeit() const = 0;  // time of day, for the clock display
    // Runs fn once on the window thread after ms (>= 0), unless cancelled; returns an id > 0.
    // The call is dropped when context is destroyed before it is due. While the thread is
    // held it waits for the hold to end.
    virtual int nachMs(qint64 ms, QObject* context, std::function<void()> fn) = 0;
    // As nachMs, but runs on time while the thread is held too: for what only shows the
    // time (the clock), which must not stand still for a call or the drop of the ball.
    virtual int nachMsAuchGehalten(qint64 ms, QObject* context, std::function<void()> fn) = 0;
    // Unknown, fired or already cancelled ids of either kind are ignored.
    virtual void abbrechen(int id) = 0;
    // Holds the calling (window) thread for ms (a blocking sound): windows go on painting,
    // and calls scheduled with nachMsAuchGehalten run, but input that arrives meanwhile is
    // thrown away, never handled afterwards. Calls scheduled with nachMs for this thread
    // wait until after.
    virtual void halten(qint64 ms) = 0;
};

// The process-wide real clock.
Zeitquelle& echteZeit();
