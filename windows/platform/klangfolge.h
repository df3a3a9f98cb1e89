#pragma once

#include <QByteArray>

#include <deque>

// What the sound output plays next, in 16-bit mono samples, independent of any sound
// server so its decisions can be tested. The output thread reads from it; the window
// thread starts and stops sounds in it.
//
// A blocking sound has already held the window thread for its whole length when the
// next sound arrives, so whatever of it the server has not played yet is latency, not
// a sound to cut: the next one follows it. A background sound is cut at once.
class Klangfolge {
public:
    static constexpr int rate = 22050;
    // The most of a blocking sound that may still be heard after its hold ended; more
    // than this (a server that took long to connect) is skipped, so delays never pile up.
    static constexpr qint64 nachlaufMs = 250;
    // A sound that starts from silence starts this much later than asked. The game's clock
    // may then run a few milliseconds late against the server's, and a blocking sound still
    // ends after its hold instead of leaving the server without data until the next one.
    static constexpr qint64 vorlaufMs = 30;

    // Returns true when what the server has buffered must be thrown away.
    bool spielen(const QByteArray& pcm, bool schleife, bool blockierend);
    bool stoppen();
    // Fills up to max bytes (whole samples); returns how many. 0 when nothing is to be heard.
    qint64 lesen(char* ziel, qint64 max);
    bool leer() const { return m_folge.empty(); }
    // The output was lost: what would have sounded meanwhile is gone, all but a loop,
    // which goes on where it stopped once the output is back.
    void verlieren();
    bool schleift() const { return !m_folge.empty() && m_folge.front().schleife; }

private:
    struct Stueck {
        QByteArray pcm;
        qint64 pos = 0;
        bool schleife = false;
        bool blockierend = false;
    };
    // A sound played from the program's own image gives back its pages once it leaves the
    // queue; only the front one has been read.
    static void abgeben(const Stueck& s);
    // Cuts what may be cut and reports whether buffered sound must go with it.
    bool schneiden();

    std::deque<Stueck> m_folge;
    // Whose bytes were handed out last: after a background sound the server must be
    // emptied before the next; after a blocking one the next simply follows it.
    enum class Zuletzt { nichts,
                         hintergrund,
                         blockierend };
    Zuletzt m_zuletzt = Zuletzt::nichts;
};
