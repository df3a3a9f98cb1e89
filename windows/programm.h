#pragma once
// The five windows of the program, made once at start in their order and kept to the end.

#include "waveplayer.h"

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

class Programm {
public:
    // ausgabe: where the sounds go (serverAusgabe for the player, a silent one in tests).
    Programm(cyl::Spiel& spiel, Zeitquelle& zeit, WavePlayer::Ausgabequelle ausgabe);
    ~Programm();

    // The one sound player, handed to every window that plays a sound.
    Klangspieler* klaenge = nullptr;
    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    Thinweis* hinweis = nullptr;

private:
    // Destroyed in reverse order: the notices point at the dialog, the dialog at the table,
    // and the sound player outlives every window that holds it.
    std::unique_ptr<Klangspieler> m_klaenge;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
    std::unique_ptr<TForm4> m_form4;
    std::unique_ptr<Thinweis> m_hinweis;
};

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
