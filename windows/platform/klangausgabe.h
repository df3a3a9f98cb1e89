#pragma once

#include <QByteArray>

#include <memory>

// Where the wave player's samples go: 16-bit mono at Klangfolge::rate. Neither call
// waits for the sound; the player keeps the time itself.
class Klangausgabe {
public:
    virtual ~Klangausgabe() = default;
    // Starts pcm, cutting off a background sound and letting the last moments of a
    // blocking one finish first (see Klangfolge).
    virtual void spielen(const QByteArray& pcm, bool schleife, bool blockierend) = 0;
    virtual void stoppen() = 0;
};

// Output through the desktop's sound server (PulseAudio, or PipeWire through its pulse
// server). Starts connecting at once, off the calling thread, and again on a later sound
// after the server went away or was never there; meanwhile it is silent and never waits.
std::unique_ptr<Klangausgabe> serverAusgabe();
