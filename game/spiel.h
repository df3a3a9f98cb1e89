#pragma once
// The whole game without a window: placement table, capital, prisons, list lines, markers,
// permanence and the flags that tie a settlement to the next placement. The windows render
// this state and call the rules below; they decide nothing themselves.

#include "katalog.h"
#include "permanenz.h"
#include "zufall.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cyl {

// Whole euros. 64 bits, so no run of wins can wrap around.
using Geld = std::int64_t;

// Stakes and capital are taken only from this range; anything outside is brought into it.
inline constexpr Geld EinsatzMax = 100000;

struct TSatz {
    std::uint8_t belegt = 0;
    Geld Einsatz = 0; // per piece for a series
    std::uint8_t Faktor = 0;
    std::string Bezeichnung; // at most 30 characters
};

using Satzfeld = std::array<TSatz, SatzAnzahl>;

struct Marke {
    int left = 0;
    int top = 0;
    bool sichtbar = false;
};

class Spiel {
public:
    // The program hands in a generator seeded from the clock, tests their own source; the
    // start fill of the permanence already draws from it.
    explicit Spiel(std::unique_ptr<Zahlenquelle> quelle);

    // What a click on a bet field leads to.
    enum class Oeffnung { Dialog,
                          KeinKapital };
    // What the stake dialog's OK leads to.
    enum class Bestaetigung { Angenommen,
                              Abgelehnt };

    // A bet-field click: current field, marker position, dialog text, then holeinsatz.
    Oeffnung feldKlick(int feld);
    // OK of the stake dialog with the typed amount (capital entry or stake commit).
    Bestaetigung bestaetigen(Geld betrag);
    // A click on the repeat chip; false when there is nothing to repeat.
    bool altersatz();

    // "Spielen": a new, empty placement if the last one is settled.
    void spielenBeginnen();
    // The draw of a spin: counter, status line, winning number, first clip phase.
    void zufall();
    // The pocket run begins; returns the frame on which the ball lies.
    int zahlFach();
    // Settles the placement against Gewinnzahl.
    void auswertung();
    // Enters Gewinnzahl into the permanence.
    void anzeige_der_Zahl();

    // State, read by the windows and the tests.
    const Satzfeld& Satztabelle() const { return m_satz; }
    const Satzfeld& Leersatz() const { return m_leer; }
    Geld Kapital() const { return m_kapital; }
    int Gewinnzahl() const { return m_gewinnzahl; }
    std::int32_t Spielanzahl() const { return m_spielanzahl; }
    std::uint8_t Laufphase() const { return m_laufphase; }
    int AktFeld() const { return m_aktFeld; }
    int AktFaktor() const { return m_aktFaktor; }
    bool KapitalAbfrage() const { return m_kapitalAbfrage; }
    bool RundeAbgerechnet() const { return m_rundeAbgerechnet; }
    bool AltsatzMoeglich() const { return m_altsatzMoeglich; }
    bool PrisonBelegt() const { return m_prisonBelegt; }
    bool PPrisonBelegt() const { return m_pprisonBelegt; }
    const std::array<Geld, 6>& PrisonEinsatz() const { return m_prisonEinsatz; }
    const std::array<Geld, 6>& PPrisonEinsatz() const { return m_pprisonEinsatz; }

    const std::vector<std::string>& Platzierungsliste() const { return m_liste; }
    const std::string& status() const { return m_status; }   // Label1
    const std::string& anzeige() const { return m_anzeige; } // the dialog's Anzeige
    Geld dialogWert() const { return m_dialogWert; }         // the dialog's amount on opening
    const std::array<Marke, FeldAnzahl>& Chipmarken() const { return m_chips; }
    const std::array<Marke, 6>& Prisonmarken() const { return m_prison; }
    const std::array<Marke, 6>& PPrisonmarken() const { return m_pprison; }
    const Permanenz& permanenz() const { return m_permanenz; }

    // Stake multiple of a field: the pieces of a series, 1 elsewhere.
    static int vielfaches(int feld) { return feld < FeldAnzahl ? cyl::feld(feld).vielfaches : 1; }
    // An amount brought into 0..EinsatzMax.
    static Geld begrenzt(Geld betrag);

private:
    // The full reset at start.
    void ini_var();
    // Steps of the settlement, called by auswertung() alone.
    void prison_einsperren();
    void prison_aufloesen();
    std::uint8_t faktor_serie_023() const;
    std::uint8_t faktor_serie_5810() const;
    std::uint8_t faktor_orphelins() const;

    void neuePlatzierung();
    void zeigeChip(int feld, bool sichtbar);
    std::uint8_t serienFaktor(int feld) const;

    std::unique_ptr<Zahlenquelle> m_quelle;

    Satzfeld m_leer{};
    Satzfeld m_satz{};
    Geld m_kapital = 0;
    int m_gewinnzahl = 0;
    std::int32_t m_spielanzahl = 0;
    std::uint8_t m_laufphase = 0;
    int m_aktFeld = KapitalFeld;
    int m_aktFaktor = 2;
    bool m_kapitalAbfrage = false;
    bool m_rundeAbgerechnet = false;
    bool m_altsatzMoeglich = false;
    bool m_prisonBelegt = false;
    bool m_pprisonBelegt = false;
    std::array<Geld, 6> m_prisonEinsatz{};
    std::array<Geld, 6> m_pprisonEinsatz{};

    std::vector<std::string> m_liste;
    std::string m_status;
    std::string m_anzeige;
    Geld m_dialogWert = 0;
    std::array<Marke, FeldAnzahl> m_chips{};
    std::array<Marke, 6> m_prison{};
    std::array<Marke, 6> m_pprison{};
    Permanenz m_permanenz;
};

} // namespace cyl
