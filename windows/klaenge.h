#pragma once
// The game's sounds: one row per event saying which recording plays and how, and the one
// player the program makes and hands to every window that plays them.

#include "waveplayer.h"

#include <QObject>

#include <array>

class Zeitquelle;

enum class Klang {
    Ruf,        // the croupier closes the bets ("Nichts geht mehr!")
    Rollen,     // the ball runs round the wheel until the drop
    Fall,       // the ball drops into its pocket
    Zahlansage, // the voice announcing the winning number
};

struct Klangart {
    Klang klang;
    const char* datei; // the recording, or with nummern the start of its numbered names
    int nummern;       // 0: one recording; else datei1 ... datei<nummern>, the first for the number 0
    bool blockierend;  // holds the window thread for its length
    bool schleife;     // runs until stopped
    bool absagbar;     // left out while "Absage aus" is ticked
};

// The only list of the game's sounds: assets/CMakeLists.txt reads the recordings to embed
// from the rows below (one row a line, .datei and .nummern as written here).
inline constexpr auto Klangtabelle = std::to_array<Klangart>({
    {.klang = Klang::Ruf, .datei = "wave40", .nummern = 0, .blockierend = true, .schleife = false, .absagbar = true},
    {.klang = Klang::Rollen, .datei = "wave38", .nummern = 0, .blockierend = false, .schleife = true, .absagbar = false},
    {.klang = Klang::Fall, .datei = "wave39", .nummern = 0, .blockierend = true, .schleife = false, .absagbar = false},
    {.klang = Klang::Zahlansage, .datei = "wave", .nummern = 37, .blockierend = false, .schleife = false, .absagbar = false},
});

const Klangart& klangart(Klang k);
// The recording an event plays; zahl chooses a numbered one ("wave1" for 0 ... "wave37" for 36).
QString klangDatei(Klang k, int zahl = 0);

class Klangspieler : public QObject {
    Q_OBJECT
public:
    Klangspieler(Zeitquelle& zeit, WavePlayer::Ausgabequelle ausgabe, QObject* parent = nullptr);

    // Plays the event's recording as its row says; zahl chooses the announcement.
    void spielen(Klang k, int zahl = 0);
    // Silences whatever plays.
    void stoppen();
    // "Absage aus": the events marked absagbar are left out while it is set.
    void setzeAbsage(bool aus) { m_absage = aus; }

    WavePlayer& player() { return *m_player; }
    const WavePlayer& player() const { return *m_player; }

private:
    WavePlayer* m_player;
    bool m_absage = false;
};
