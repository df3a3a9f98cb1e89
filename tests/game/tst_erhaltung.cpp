// Guards that no euro appears or vanishes. Thousands of random steps a player could take
// (field clicks, stakes in and out of range, raises, withdrawals, cancels, repeats, spins
// with settlement) are played from a seeded generator, and after every step the money in
// the game must add up: capital + stakes on the unsettled table + both prisons = starting
// capital + net wins − stakes lost. Wins and losses are worked out by the test itself from
// the drawn number, with its own reading of the fields (feldmodell.h), of the series and of
// the prison moves, never from the game's totals. A failure names the seed to replay.

#include "feldmodell.h"
#include "tisch.h"

#include <QTest>

#include <array>
#include <deque>
#include <random>

using namespace cyl;
using testtisch::Tisch;

namespace {

// The test's own account of where the money went.
struct Buch {
    Geld start = 0;
    Geld gewonnen = 0; // net of the stake that won
    Geld verloren = 0;
    std::array<Geld, 6> erste{};
    std::array<Geld, 6> doppelte{};

    // Settles the records left on the table against z, the way the rules read at the table.
    void abrechnen(const Satzfeld& tisch, bool gesetzt, int z)
    {
        auto chanceGewinnt = [z](int c) { return feldmodell::auszahlung(37 + c, feld(37 + c).name, z) > 0; };
        for (int c = 0; c < 6; ++c) {
            if (z == 0) {
                verloren += doppelte[c];
                doppelte[c] = erste[c];
                erste[c] = gesetzt && tisch[static_cast<std::size_t>(37 + c)].belegt ? tisch[static_cast<std::size_t>(37 + c)].Einsatz : 0;
            } else if (!chanceGewinnt(c)) {
                verloren += erste[c] + doppelte[c];
                erste[c] = doppelte[c] = 0;
            } else {
                // First prison comes back into the capital, double prison moves up to first.
                erste[c] = doppelte[c];
                doppelte[c] = 0;
            }
        }
        if (!gesetzt)
            return;
        for (int i = 0; i < FeldAnzahl; ++i) {
            const TSatz& s = tisch[static_cast<std::size_t>(i)];
            if (!s.belegt || (z == 0 && i >= 37 && i <= 42))
                continue;
            const Geld kosten = s.Einsatz * feldmodell::stuecke(i);
            const int faktor = feldmodell::auszahlung(i, feld(i).name, z);
            if (faktor > 0)
                gewonnen += s.Einsatz * faktor - kosten;
            else
                verloren += kosten;
        }
    }
};

Geld aufDemTisch(const Spiel& s)
{
    if (s.RundeAbgerechnet())
        return 0;
    Geld summe = 0;
    for (int i = 0; i < FeldAnzahl; ++i) {
        const TSatz& r = s.Satztabelle()[static_cast<std::size_t>(i)];
        if (r.belegt)
            summe += r.Einsatz * feldmodell::stuecke(i);
    }
    return summe;
}

Geld imGefaengnis(const Spiel& s)
{
    Geld summe = 0;
    for (std::size_t c = 0; c < 6; ++c)
        summe += s.PrisonEinsatz()[c] + s.PPrisonEinsatz()[c];
    return summe;
}

} // namespace

class ErhaltungTest : public QObject {
    Q_OBJECT

private slots:
    void geldBleibtErhalten_data();
    void geldBleibtErhalten();
};

void ErhaltungTest::geldBleibtErhalten_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << quint32{1};
    QTest::newRow("seed 42") << quint32{42};
    QTest::newRow("seed 20240611") << quint32{20240611};
    QTest::newRow("seed 3735928559") << quint32{3735928559u};
    QTest::newRow("fresh seed") << quint32{std::random_device{}()};
}

void ErhaltungTest::geldBleibtErhalten()
{
    QFETCH(quint32, seed);
    std::mt19937 rng(seed);
    auto wurf = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    const Geld eingaben[] = {-5, 0, 1000000000000, 50, 2000, 20000, 100000};
    std::unique_ptr<Tisch> tisch;
    Buch buch;
    Geld gewonnenInsgesamt = 0, verlorenInsgesamt = 0;
    int spiele = 0;
    // A player whose money is gone starts the program again with a fresh capital.
    auto neuesSpiel = [&]() {
        gewonnenInsgesamt += buch.gewonnen;
        verlorenInsgesamt += buch.verloren;
        std::vector<int> start;
        for (int i = 0; i < 20; ++i)
            start.push_back(wurf(37));
        const Geld kapital = eingaben[wurf(7)];
        tisch = std::make_unique<Tisch>(kapital, start);
        buch = Buch{};
        buch.start = std::clamp<Geld>(kapital, 0, EinsatzMax);
        ++spiele;
    };
    neuesSpiel();

    bool dialogOffen = false;
    std::deque<QString> verlauf;
    for (int schritt = 0; schritt < 10000; ++schritt) {
        Tisch& t = *tisch;
        auto betrag = [&]() -> Geld {
            switch (wurf(16)) {
            case 0: return 0;
            case 1: return t->Satztabelle()[static_cast<std::size_t>(t->AktFeld())].Einsatz;
            case 2: return -5;
            case 3: return 1000000000000;
            case 4: return -1000000000000;
            case 5: return 100001;
            case 6: return 1 + wurf(100000);
            case 7: return 1 + wurf(2000);
            default: return 1 + wurf(20);
            }
        };

        QString was;
        if (dialogOffen) {
            if (wurf(4) != 0) {
                const Geld b = betrag();
                const bool ok = t->bestaetigen(b) == Spiel::Bestaetigung::Angenommen;
                was = QStringLiteral("commit %1 on %2: %3").arg(b).arg(t->AktFeld()).arg(ok ? "taken" : "refused");
                dialogOffen = !ok;
            } else {
                was = QStringLiteral("cancel");
                dialogOffen = false;
            }
        } else {
            const int art = wurf(20);
            if (art < 11) {
                // The simple chances get a fair share of the clicks, or the prisons would stay quiet.
                const int f = wurf(4) == 0 ? FeldRot + wurf(6) : wurf(FeldAnzahl);
                dialogOffen = t->feldKlick(f) == Spiel::Oeffnung::Dialog;
                was = QStringLiteral("click %1%2").arg(f).arg(dialogOffen ? "" : " (no capital)");
            } else if (art < 13) {
                was = QStringLiteral("repeat: %1").arg(t->altersatz() ? "done" : "nothing");
            } else {
                // Zeros come more often than on a real wheel, so the prisons get busy.
                const int z = wurf(5) == 0 ? 0 : wurf(37);
                buch.abrechnen(t->Satztabelle(), !t->RundeAbgerechnet(), z);
                t.dreh(z);
                was = QStringLiteral("spin %1").arg(z);
            }
        }
        verlauf.push_back(was);
        if (verlauf.size() > 8)
            verlauf.pop_front();

        const Geld links = t->Kapital() + aufDemTisch(t.spiel) + imGefaengnis(t.spiel);
        const Geld rechts = buch.start + buch.gewonnen - buch.verloren;
        if (links != rechts || t->PrisonEinsatz() != buch.erste || t->PPrisonEinsatz() != buch.doppelte) {
            QStringList l(verlauf.begin(), verlauf.end());
            QFAIL(qPrintable(QStringLiteral("seed %1, game %2, step %3: capital %4 + table %5 + prison %6 = %7, expected %8 "
                                            "(start %9 + won %10 - lost %11); last steps: %12")
                                 .arg(seed)
                                 .arg(spiele)
                                 .arg(schritt)
                                 .arg(t->Kapital())
                                 .arg(aufDemTisch(t.spiel))
                                 .arg(imGefaengnis(t.spiel))
                                 .arg(links)
                                 .arg(rechts)
                                 .arg(buch.start)
                                 .arg(buch.gewonnen)
                                 .arg(buch.verloren)
                                 .arg(l.join(QStringLiteral("; ")))));
        }
        if (!dialogOffen && t->Kapital() <= 0 && links <= 0 && wurf(10) == 0) {
            neuesSpiel();
            verlauf.push_back(QStringLiteral("new game"));
        }
    }
    // The walk itself must have moved money both ways, or it proved nothing.
    gewonnenInsgesamt += buch.gewonnen;
    verlorenInsgesamt += buch.verloren;
    QVERIFY2(gewonnenInsgesamt > 0 && verlorenInsgesamt > 0,
             qPrintable(QStringLiteral("seed %1: won %2, lost %3 in %4 games").arg(seed).arg(gewonnenInsgesamt).arg(verlorenInsgesamt).arg(spiele)));
}

QTEST_APPLESS_MAIN(ErhaltungTest)
#include "tst_erhaltung.moc"
