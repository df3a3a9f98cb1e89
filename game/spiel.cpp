/*
 * Holds the state of a round and moves money between capital, stakes and prisons. feldKlick makes
 * a field current and bestaetigen commits an amount to it; the stake leaves the capital then, so
 * auswertung pays back stake and win together. In a spin zufall draws m_gewinnzahl, which the
 * later steps read. Settled records stay in m_satz for altersatz until neuePlatzierung clears
 * them.
 */
#include "spiel.h"

#include "texte.h"

#include <algorithm>

namespace cyl {

// quelle must not be null, as ini_var draws the twenty start numbers from it at once.
Spiel::Spiel(std::unique_ptr<Zahlenquelle> quelle)
    : m_quelle(std::move(quelle))
{
    ini_var();
}

// -5 becomes 0 and 250000 becomes 100000. Winnings are added without this limit and may lift the
// capital past it.
Geld Spiel::begrenzt(Geld betrag)
{
    return std::clamp<Geld>(betrag, 0, EinsatzMax);
}

void Spiel::ini_var()
{
    // Markers: hidden, the prison ones on their place holders for good.
    m_chips = {};
    for (int k = 0; k < 6; ++k) {
        m_prison[k] = {PrisonPlatz[k].x, PrisonPlatz[k].y, false};
        m_pprison[k] = {PPrisonPlatz[k].x, PPrisonPlatz[k].y, false};
    }
    m_leer = {};
    m_satz = m_leer;
    m_spielanzahl = 0;
    m_permanenz = {};
    for (int i = 0; i < Permanenz::Zeilen; ++i) {
        m_gewinnzahl = m_quelle->ziehe();
        m_permanenz.anhaengen(m_gewinnzahl);
    }
    m_kapitalAbfrage = true;
    m_prisonBelegt = m_pprisonBelegt = false;
    m_prisonEinsatz = {};
    m_pprisonEinsatz = {};
    // Counting the round as settled makes the first accepted field click, or Spielen, open a
    // placement.
    m_rundeAbgerechnet = true;
    m_altsatzMoeglich = false;

    m_laufphase = 0;
    m_kapital = 0;
    m_liste.clear();
    m_status.clear();
    m_aktFeld = KapitalFeld;
    m_aktFaktor = 2;
    m_anzeige = std::string(KapitalFrage);
    m_dialogWert = 0;
}

void Spiel::zeigeChip(int f, bool sichtbar)
{
    m_chips[static_cast<std::size_t>(f)].sichtbar = sichtbar;
}

void Spiel::neuePlatzierung()
{
    m_liste.assign(1, std::string(KopfPlatzierungen));
    m_rundeAbgerechnet = false;
    m_satz = m_leer;
    for (auto& m : m_chips)
        m.sichtbar = false;
    m_altsatzMoeglich = false;
}

Spiel::Oeffnung Spiel::feldKlick(int f)
{
    if (f < 0 || f >= FeldAnzahl)
        return Oeffnung::KeinKapital;
    m_aktFeld = f;
    // The marker is placed even if the click ends in KeinKapital. altersatz relies on this
    // position, since it only makes markers visible.
    const Punkt p = markerPosition(f);
    m_chips[static_cast<std::size_t>(f)].left = p.x;
    m_chips[static_cast<std::size_t>(f)].top = p.y;
    m_aktFaktor = feld(f).faktor;

    // holeinsatz: the record is read before a new placement may clear it.
    if (m_kapital == 0 && m_satz[static_cast<std::size_t>(f)].belegt == 0)
        return Oeffnung::KeinKapital;
    // On the first click after a settlement the old records go, so the dialog opens with 0.
    if (m_rundeAbgerechnet)
        neuePlatzierung();
    m_anzeige = feld(f).name;
    m_dialogWert = m_satz[static_cast<std::size_t>(f)].Einsatz;
    return Oeffnung::Dialog;
}

// Only the difference to the present stake moves, times the pieces of a series. With 9 pieces, 10
// costs 90, raising it to 12 takes 18 more, lowering it to 4 returns 72, and 0 returns the last
// 36. Abgelehnt leaves stake, list and capital as they were.
Spiel::Bestaetigung Spiel::bestaetigen(Geld betrag)
{
    const Geld v = begrenzt(betrag);
    if (m_kapitalAbfrage) {
        m_kapital = v;
        m_kapitalAbfrage = false;
        return Bestaetigung::Angenommen;
    }
    const int f = m_aktFeld;
    if (f < 0 || f >= FeldAnzahl)
        return Bestaetigung::Angenommen;
    TSatz& s = m_satz[static_cast<std::size_t>(f)];
    const Geld m = vielfaches(f);
    s.Bezeichnung = ersteZeichen(m_anzeige, BezeichnungMax);

    if (s.belegt) {
        const Geld a = s.Einsatz;
        if (v == a) {
            zeigeChip(f, true);
        } else if (v > a) {
            if (m * (v - a) > m_kapital)
                return Bestaetigung::Abgelehnt;
            s.Einsatz = v;
            m_kapital -= m * (v - a);
            m_liste.push_back(einsatzZeile(v, m_anzeige));
            zeigeChip(f, true);
        } else if (v == 0) {
            s.Einsatz = 0;
            s.belegt = 0;
            m_kapital += m * a;
            m_liste.push_back(rueckzugZeile(m_anzeige));
            zeigeChip(f, false);
        } else {
            s.Einsatz = v;
            m_kapital += m * (a - v);
            m_liste.push_back(einsatzZeile(v, m_anzeige));
            zeigeChip(f, true);
        }
        return Bestaetigung::Angenommen;
    }
    if (v == 0)
        return 0 > m_kapital ? Bestaetigung::Abgelehnt : Bestaetigung::Angenommen;
    if (m * v > m_kapital)
        return Bestaetigung::Abgelehnt;
    s.belegt = 1;
    s.Einsatz = v;
    s.Faktor = static_cast<std::uint8_t>(m_aktFaktor);
    m_kapital -= m * v;
    m_liste.push_back(m > 1 ? serienZeile(f, v) : einsatzZeile(v, m_anzeige));
    zeigeChip(f, true);
    return Bestaetigung::Angenommen;
}

bool Spiel::altersatz()
{
    if (!m_altsatzMoeglich)
        return false;
    m_liste.assign(1, std::string(KopfPlatzierungen));
    // The round is open again, so a following field click adds to the repeated stakes instead of
    // clearing them.
    m_rundeAbgerechnet = false;
    // Ordinary fields come before the series, which is plain index order.
    for (int i = 0; i < FeldAnzahl; ++i) {
        const TSatz& s = m_satz[static_cast<std::size_t>(i)];
        if (s.belegt != 1)
            continue;
        m_liste.push_back(einsatzZeile(s.Einsatz, s.Bezeichnung));
        m_kapital -= vielfaches(i) * s.Einsatz;
        zeigeChip(i, true);
    }
    // One repeat per settlement; a second would charge the same stakes twice.
    m_altsatzMoeglich = false;
    return true;
}

// Without this, a spin with no new stake would have auswertung pay the settled records again.
void Spiel::spielenBeginnen()
{
    if (m_rundeAbgerechnet)
        neuePlatzierung();
}

void Spiel::zufall()
{
    ++m_spielanzahl;
    m_status = std::string(RienNeVaPlus);
    m_gewinnzahl = m_quelle->ziehe();
    m_laufphase = 1;
}

int Spiel::zahlFach()
{
    m_laufphase = 2;
    return Fachbild[static_cast<std::size_t>(m_gewinnzahl)];
}

// The order inside the loop matters: the second prison is emptied first and its stake lost, then
// the first moves into it, then the fresh stake enters the first. Reversed, stakes would be
// overwritten or move twice in one spin. 10 on Rot survives two zeros in a row and is gone at the
// third.
void Spiel::prison_einsperren()
{
    for (int c = 0; c < 6; ++c) {
        if (m_pprisonEinsatz[c] > 0) {
            m_pprisonEinsatz[c] = 0;
            m_pprison[c].sichtbar = false;
        }
        if (m_prisonEinsatz[c] > 0) {
            m_pprisonEinsatz[c] = m_prisonEinsatz[c];
            m_pprisonBelegt = true;
            m_pprison[c].sichtbar = true;
            m_prisonEinsatz[c] = 0;
            m_prison[c].sichtbar = false;
        }
        const int feld = FeldRot + c;
        TSatz& s = m_satz[static_cast<std::size_t>(feld)];
        if (s.belegt) {
            m_prisonEinsatz[c] = s.Einsatz;
            s.Einsatz = 0;
            m_prisonBelegt = true;
            m_prison[c].sichtbar = true;
        }
    }
}

// A winner in the first prison gets the bare stake back; a loser is dropped, having been paid for
// at placement. The first prison is settled before winners from the second move into it, or they
// would be freed in the same spin. 10 in the second prison on Rot thus needs two red numbers in a
// row.
void Spiel::prison_aufloesen()
{
    m_prisonBelegt = false;
    for (int c = 0; c < 6; ++c) {
        m_prison[c].sichtbar = false;
        if (gewinnt(FeldRot + c, m_gewinnzahl) && m_prisonEinsatz[c] > 0)
            m_kapital += m_prisonEinsatz[c];
        m_prisonEinsatz[c] = 0;
    }
    m_pprisonBelegt = false;
    for (int c = 0; c < 6; ++c) {
        m_pprison[c].sichtbar = false;
        if (gewinnt(FeldRot + c, m_gewinnzahl) && m_pprisonEinsatz[c] > 0) {
            m_prisonEinsatz[c] = m_pprisonEinsatz[c];
            m_prison[c].sichtbar = true;
            m_prisonBelegt = true;
        }
        m_pprisonEinsatz[c] = 0;
    }
}

// The factor applies to one piece: 10 per piece costs 90 and returns 240 on 0, 2 or 3, otherwise
// 180.
std::uint8_t Spiel::faktor_serie_023() const
{
    const int z = m_gewinnzahl;
    return (z == 0 || z == 2 || z == 3) ? 24 : 18;
}

std::uint8_t Spiel::faktor_serie_5810() const
{
    return 18;
}

// 10 per piece costs 50; number 1 returns 360, the other seven 180.
std::uint8_t Spiel::faktor_orphelins() const
{
    return m_gewinnzahl == 1 ? 36 : 18;
}

std::uint8_t Spiel::serienFaktor(int f) const
{
    switch (f) {
    case FeldSerie023: return faktor_serie_023();
    case FeldSerie5810: return faktor_serie_5810();
    default: return faktor_orphelins();
    }
}

void Spiel::auswertung()
{
    const int z = m_gewinnzahl;
    // Prisons come first, so on zero the even-chance stakes leave the records before the payout
    // loop. Stakes freed here reach the capital but not gewonnen, so the losing line can still
    // appear.
    if (z == 0)
        prison_einsperren();
    else if (m_prisonBelegt || m_pprisonBelegt)
        prison_aufloesen();

    bool etwasGesetzt = false;
    Geld gewonnen = 0;
    // A separate pass, because the heading must stand above the win lines and appear once.
    for (int i = 0; i < FeldAnzahl; ++i) {
        if (m_satz[static_cast<std::size_t>(i)].belegt && gewinnt(i, z)) {
            m_liste.emplace_back(KopfGewonnen);
            break;
        }
    }
    for (int i = 0; i < FeldAnzahl; ++i) {
        TSatz& s = m_satz[static_cast<std::size_t>(i)];
        if (!s.belegt)
            continue;
        etwasGesetzt = true;
        if (!gewinnt(i, z))
            continue;
        if (i >= FeldSerie023)
            s.Faktor = serienFaktor(i);
        // The factor includes the stake: 10 on Rot returns 20, a gain of 10.
        const Geld gewinn = s.Einsatz * s.Faktor;
        m_liste.push_back(einsatzZeile(gewinn, s.Bezeichnung));
        m_kapital += gewinn;
        gewonnen += gewinn;
    }
    if (etwasGesetzt && gewonnen == 0) {
        m_liste.emplace_back();
        m_liste.emplace_back(NichtsGewonnen);
    }
    m_status.clear();
    for (auto& m : m_chips)
        m.sichtbar = false;
    m_rundeAbgerechnet = true;
    m_altsatzMoeglich = true;
}

// auswertung does not do this, and a second call would enter the same number twice.
void Spiel::anzeige_der_Zahl()
{
    m_permanenz.nachruecken(m_gewinnzahl);
}

} // namespace cyl
