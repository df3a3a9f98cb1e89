#pragma once
// A game on a scripted wheel, played through the same calls the table window makes, and
// the comparison of list lines as text so a failure shows the first differing line.

#include "spiel.h"

#include <QStringList>
#include <QTest>

#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testtisch {

// Hands out the numbers a test lines up. Running dry is a fault of the test, not of the game.
class Skript final : public cyl::Zahlenquelle {
public:
    explicit Skript(std::shared_ptr<std::deque<int>> zahlen)
        : m_zahlen(std::move(zahlen))
    {
    }
    int ziehe() override
    {
        if (m_zahlen->empty())
            throw std::logic_error("scripted wheel ran out of numbers");
        const int z = m_zahlen->front();
        m_zahlen->pop_front();
        return z;
    }

private:
    std::shared_ptr<std::deque<int>> m_zahlen;
};

// Twenty numbers for the permanence at start; tests that look at the columns pass their own.
inline std::vector<int> standardStart()
{
    std::vector<int> v;
    for (int z = 1; z <= 20; ++z)
        v.push_back(z);
    return v;
}

struct Tisch {
    std::shared_ptr<std::deque<int>> zahlen;
    cyl::Spiel spiel;

    // kapital empty: the capital question is left open, as after a cancel.
    explicit Tisch(std::optional<cyl::Geld> kapital = cyl::Geld{1000}, const std::vector<int>& start = standardStart())
        : zahlen(std::make_shared<std::deque<int>>(start.begin(), start.end()))
        , spiel(std::make_unique<Skript>(zahlen))
    {
        if (kapital)
            spiel.bestaetigen(*kapital);
    }

    cyl::Spiel* operator->() { return &spiel; }
    const cyl::Spiel* operator->() const { return &spiel; }

    // Click on the field and OK with the amount; true when the stake dialog took it.
    bool setze(int feld, cyl::Geld betrag)
    {
        return spiel.feldKlick(feld) == cyl::Spiel::Oeffnung::Dialog
               && spiel.bestaetigen(betrag) == cyl::Spiel::Bestaetigung::Angenommen;
    }

    // "Spielen" through to the end of the announcement; returns the pocket frame.
    int dreh(int z)
    {
        zahlen->push_back(z);
        spiel.spielenBeginnen();
        spiel.zufall();
        const int frame = spiel.zahlFach();
        spiel.auswertung();
        spiel.anzeige_der_Zahl();
        return frame;
    }

    QStringList liste() const
    {
        QStringList l;
        for (const auto& s : spiel.Platzierungsliste())
            l << QString::fromStdString(s);
        return l;
    }

    int sichtbareChips() const
    {
        int n = 0;
        for (const auto& m : spiel.Chipmarken())
            n += m.sichtbar ? 1 : 0;
        return n;
    }
};

inline QStringList zeilen(std::initializer_list<const char*> z)
{
    QStringList l;
    for (const char* s : z)
        l << QString::fromUtf8(s);
    return l;
}

inline QStringList alsListe(const std::deque<std::string>& d)
{
    QStringList l;
    for (const auto& s : d)
        l << QString::fromStdString(s);
    return l;
}

} // namespace testtisch
