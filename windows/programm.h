#pragma once
// The five windows of the program, each made once and kept to the end: the table at start, the
// others when first used (the capital dialog once the table stands there).

#include "waveplayer.h"

#include <functional>
#include <memory>

namespace cyl {
class Spiel;
class Zahlenquelle;
} // namespace cyl
class Zeitquelle;
class Klangspieler;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class Thinweis;

// A window made on its first use, wherever that comes from: making the secondary windows with
// the table delayed the table's first paint.
template <typename T>
class BeiBedarf {
public:
    explicit BeiBedarf(std::function<std::unique_ptr<T>()> machen)
        : m_machen(std::move(machen))
    {
    }
    T* get() const
    {
        if (!m_fenster)
            m_fenster = m_machen();
        return m_fenster.get();
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    bool gemacht() const { return m_fenster != nullptr; }

private:
    std::function<std::unique_ptr<T>()> m_machen;
    mutable std::unique_ptr<T> m_fenster;
};

class Programm {
public:
    // ausgabe: where the sounds go (serverAusgabe for the player, a silent one in tests).
    Programm(cyl::Spiel& spiel, Zeitquelle& zeit, WavePlayer::Ausgabequelle ausgabe);
    ~Programm();
    // Whether the start is through: the capital asked, or the table free where there is none to ask.
    bool begonnen() const { return m_begonnen; }

private:
    // Destroyed in reverse order, the windows made on use first: the notices point at the
    // dialog, the dialog at the table, and the sound player outlives every window that holds it.
    std::unique_ptr<Klangspieler> m_klaenge;
    std::unique_ptr<TForm1> m_form1;
    bool m_begonnen = false;

public:
    // The one sound player, handed to every window that plays a sound.
    Klangspieler* klaenge = nullptr;
    TForm1* Form1 = nullptr;
    BeiBedarf<TForm2> Form2;
    BeiBedarf<TForm3> Form3;
    BeiBedarf<TForm4> Form4;
    BeiBedarf<Thinweis> hinweis;
};

// Sets how the program's heap is kept; call first in main, before any thread starts.
void richteSpeicherEin();

// Loads the embedded pictures, sounds and fonts; call once before the first window.
void ladeRessourcen();

// A running game: the rules and the five windows over them. Closing the table window
// quits the application.
struct Sitzung {
    Sitzung(std::unique_ptr<cyl::Zahlenquelle> quelle, Zeitquelle& zeit, WavePlayer::Ausgabequelle ausgabe);
    ~Sitzung();
    std::unique_ptr<cyl::Spiel> spiel;
    std::unique_ptr<Programm> programm; // destroyed first: the windows show the game
};
