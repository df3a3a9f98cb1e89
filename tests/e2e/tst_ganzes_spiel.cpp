// A whole evening at the table through the real program: the session the program entry
// starts, a seeded generator chosen so the evening holds zeros in a row, and over thirty
// spins played only by clicks and keys — every family of fields, the three series, raises,
// lowerings, withdrawals, a refusal, repeats, an empty spin. After every spin the capital,
// the list line by line, the permanence and the visible markers must match what this test
// works out on its own from the numbers it knows are coming.

#include "feldmodell.h"
#include "spieler.h"

#include "Unit5.h"
#include "waveplayer.h"

#include <array>
#include <deque>

namespace {

constexpr int Spins = 34;

// What the table must show, kept by the test from the player's own steps.
struct Erwartung {
    struct Satz {
        bool belegt = false;
        long long einsatz = 0;
    };
    long long kapital = 0;
    std::array<Satz, 160> tisch{};
    std::array<bool, 160> chip{};
    std::array<long long, 6> erste{};
    std::array<long long, 6> doppelte{};
    std::array<bool, 6> ersteMarke{};
    std::array<bool, 6> doppelteMarke{};
    bool abgerechnet = true;
    bool wiederholbar = false;
    QStringList liste;
    std::deque<int> permanenz;

    static QString betrag(long long n)
    {
        const QString t = QString::number(n);
        return QString(t.size() < 5 ? 2 * (5 - t.size()) : 0, QLatin1Char(' ')) + t;
    }
    static QString name(int f) { return QString::fromStdString(cyl::feld(f).name); }
    static int stuecke(int f) { return feldmodell::stuecke(f); }
    static int zahlt(int f, int z) { return feldmodell::auszahlung(f, cyl::feld(f).name, z); }

    void neuePlatzierung()
    {
        liste = {QStringLiteral("Platzierungen:")};
        tisch = {};
        chip = {};
        abgerechnet = false;
        wiederholbar = false;
    }
    void oeffne()
    {
        if (abgerechnet)
            neuePlatzierung();
    }
    // False when the stake is refused.
    bool setze(int f, long long v)
    {
        Satz& s = tisch[f];
        const long long m = stuecke(f);
        if (s.belegt) {
            if (v == s.einsatz) {
                chip[f] = true;
                return true;
            }
            if (v > s.einsatz && m * (v - s.einsatz) > kapital)
                return false;
            kapital -= m * (v - s.einsatz);
            if (v == 0) {
                s = {};
                chip[f] = false;
                liste << name(f) + QStringLiteral(" zurückgenommen!");
                return true;
            }
            s.einsatz = v;
            chip[f] = true;
            liste << betrag(v) + QStringLiteral(" € ") + name(f);
            return true;
        }
        if (v == 0)
            return kapital >= 0;
        if (m * v > kapital)
            return false;
        s = {true, v};
        kapital -= m * v;
        chip[f] = true;
        if (f == 157)
            liste << QStringLiteral("9x ") + betrag(v) + QStringLiteral(" €  auf Serie 0/2/3");
        else if (f == 158)
            liste << QStringLiteral("6x ") + betrag(v) + QStringLiteral(" €  auf Serie 5/8");
        else if (f == 159)
            liste << QStringLiteral("5x ") + betrag(v) + QStringLiteral(" €  auf Orphelins");
        else
            liste << betrag(v) + QStringLiteral(" € ") + name(f);
        return true;
    }
    void wiederhole()
    {
        if (!wiederholbar)
            return;
        liste = {QStringLiteral("Platzierungen:")};
        abgerechnet = false;
        for (int f = 0; f < 160; ++f) {
            if (!tisch[f].belegt)
                continue;
            liste << betrag(tisch[f].einsatz) + QStringLiteral(" € ") + name(f);
            kapital -= stuecke(f) * tisch[f].einsatz;
            chip[f] = true;
        }
        wiederholbar = false;
    }
    void drehe(int z)
    {
        if (abgerechnet)
            neuePlatzierung();
        for (int c = 0; c < 6; ++c) {
            const bool gewinnt = zahlt(37 + c, z) > 0;
            if (z == 0) {
                if (doppelte[c] > 0)
                    doppelteMarke[c] = false;
                doppelte[c] = 0;
                if (erste[c] > 0) {
                    doppelte[c] = erste[c];
                    doppelteMarke[c] = true;
                    erste[c] = 0;
                    ersteMarke[c] = false;
                }
                // A chance placed at 0 (repeated out of prison) still goes in, and shows.
                if (tisch[37 + c].belegt) {
                    erste[c] = tisch[37 + c].einsatz;
                    tisch[37 + c].einsatz = 0;
                    ersteMarke[c] = true;
                }
            } else {
                if (gewinnt)
                    kapital += erste[c];
                erste[c] = gewinnt ? doppelte[c] : 0;
                ersteMarke[c] = gewinnt && doppelte[c] > 0;
                doppelte[c] = 0;
                doppelteMarke[c] = false;
            }
        }
        QStringList gewinne;
        bool gesetzt = false;
        long long summe = 0;
        for (int f = 0; f < 160; ++f) {
            if (!tisch[f].belegt)
                continue;
            gesetzt = true;
            const int faktor = zahlt(f, z);
            if (faktor == 0)
                continue;
            const long long gewinn = tisch[f].einsatz * faktor;
            gewinne << betrag(gewinn) + QStringLiteral(" € ") + name(f);
            kapital += gewinn;
            summe += gewinn;
        }
        if (!gewinne.isEmpty())
            liste << QStringLiteral("Gewonnen hat:") << gewinne;
        if (gesetzt && summe == 0)
            liste << QString() << QStringLiteral("        Leider nichts gewonnen!");
        chip = {};
        abgerechnet = true;
        wiederholbar = true;
        permanenz.push_back(z);
        permanenz.pop_front();
    }
    QStringList spalte(int welche) const
    {
        QStringList l;
        for (int z : permanenz) {
            const int farbe = z == 0 ? 1 : (zahlt(37, z) > 0 ? 0 : 2);
            l << (farbe == welche ? QString::number(z) : QString());
        }
        return l;
    }
};

// One step of the evening: a stake on a field through one of its buttons, a repeat, or nothing.
struct Zug {
    int knopf; // 0: repeat chip
    long long betrag;
};

// Each spin's steps; every family of fields comes up, the second buttons too.
const std::vector<std::vector<Zug>> Abend = {
    {{56, 10}, {19, 5}},                     // Rot, plein 17
    {{55, 10}, {81, 4}, {84, 4}},            // Schwarz, chevals in a row and in a column
    {{53, 10}, {58, 6}, {167, 6}},           // Gerade, transversales by their second buttons
    {{54, 10}, {85, 3}, {153, 3}},           // Ungerade, carrés
    {{51, 10}, {83, 5}, {164, 5}, {188, 2}}, // 19-36, fields with the zero
    {{52, 10}, {39, 8}, {40, 8}, {41, 8}},   // 1-18, the columns
    {{56, 10}, {43, 8}, {45, 8}, {46, 8}},   // dozens from both sides
    {{50, 2}, {49, 3}, {48, 4}},             // the three series
    {{0, 0}},                                // repeat
    {{56, 20}, {56, 30}, {56, 15}, {1, 5}},  // raise, lower, plein 0
    {{56, 10}, {2, 7}, {2, 0}},              // a withdrawal
    {{0, 0}, {50, 3}},                       // repeat, then a series on top
    {},                                      // an empty spin
    {{56, 10}, {55, 10}, {53, 10}, {54, 10}, {51, 10}, {52, 10}},
    {{0, 0}},
    {{57, 5}, {166, 5}, {110, 5}, {107, 5}, {165, 5}},
    {{56, 100000}}, // refused: more than the capital
    {{0, 0}},
};

int zufallsZahl(cyl::Zufall& g) { return g.ziehe(); }

bool setztChance(int spin)
{
    for (const Zug& zug : Abend[static_cast<std::size_t>(spin) % Abend.size()])
        if (zug.knopf >= 51 && zug.knopf <= 56 && zug.betrag < 1000)
            return true;
    return false;
}

// The first seed whose spins hold two zeros in a row early enough for the prisons to matter.
std::uint64_t suchSamen()
{
    for (std::uint64_t seed = 1;; ++seed) {
        cyl::Zufall g(seed);
        for (int i = 0; i < 20; ++i)
            zufallsZahl(g);
        int vorher = -1;
        for (int s = 0; s < Spins - 4; ++s) {
            const int z = zufallsZahl(g);
            if (z == 0 && vorher == 0 && s > 2 && setztChance(s - 1))
                return seed;
            vorher = z;
        }
    }
}

} // namespace

class TestGanzesSpiel : public QObject {
    Q_OBJECT

private slots:
    void einAbendAmTisch();
    void ohneTonGleicherTakt_data();
    void ohneTonGleicherTakt();
};

void TestGanzesSpiel::einAbendAmTisch()
{
    const std::uint64_t seed = suchSamen();
    qInfo("seed %llu", static_cast<unsigned long long>(seed));
    cyl::Zufall vorschau(seed);
    Erwartung e;
    for (int i = 0; i < 20; ++i)
        e.permanenz.push_back(zufallsZahl(vorschau));

    const QFont desktop = QApplication::font();
    Spieler p(std::make_unique<cyl::Zufall>(seed));
    // The game's font is the application's only while the first windows are made: Qt's menus,
    // hints and title bars keep the desktop's.
    QCOMPARE(QApplication::font(), desktop);
    QVERIFY(!p.tisch()->isEnabled());
    p.tippe(QStringLiteral("3000"));
    p.enter();
    e.kapital = 3000;
    QCOMPARE(p.edit1(), QStringLiteral("3000"));

    int nullen = 0, doppelt = 0, abgelehnt = 0;
    for (int spin = 0; spin < Spins; ++spin) {
        for (const Zug& zug : Abend[static_cast<std::size_t>(spin) % Abend.size()]) {
            if (zug.knopf == 0) {
                p.klicke(p.finde(p.tisch(), QStringLiteral("altersatz")));
                e.wiederhole();
                continue;
            }
            const int feld = cyl::knopf(zug.knopf)->feld;
            p.klickeKnopf(zug.knopf);
            e.oeffne();
            QVERIFY(p.dialog()->isVisible());
            QCOMPARE(p.dialog()->SpinEdit1->wert(), static_cast<int>(e.tisch[feld].einsatz));
            p.tippe(QString::number(zug.betrag));
            p.enter();
            if (!e.setze(feld, zug.betrag)) {
                ++abgelehnt;
                QVERIFY(p.sitzung->programm->hinweis->isVisible());
                QVERIFY(!p.dialog()->isEnabled());
                p.klicke(p.finde(p.sitzung->programm->hinweis, QStringLiteral("SpeedButton1")));
                QVERIFY(p.dialog()->isEnabled());
                p.escape();
            }
            QVERIFY(!p.dialog()->isVisible());
            QVERIFY(p.tisch()->isEnabled());
            QCOMPARE(p.edit1(), QString::number(e.kapital));
        }
        QCOMPARE(p.liste(), e.liste);
        for (int f = 0; f < 160; ++f)
            QVERIFY2(p.tisch()->chipmarke(f)->isVisible() == e.chip[f], qPrintable(QStringLiteral("marker %1").arg(f)));

        const int z = zufallsZahl(vorschau);
        nullen += z == 0;
        p.klicke(p.finde(p.tisch(), QStringLiteral("Button1")));
        QVERIFY(!p.tisch()->isEnabled());
        p.laufeAus();
        QVERIFY(p.tisch()->isEnabled());
        e.drehe(z);
        for (int c = 0; c < 6; ++c)
            doppelt += e.doppelte[c] > 0;

        const QString wo = QStringLiteral("spin %1, number %2").arg(spin + 1).arg(z);
        QVERIFY2(p.liste() == e.liste, qPrintable(wo + ": " + p.liste().join(QLatin1Char('|'))));
        QVERIFY2(p.edit1() == QString::number(e.kapital), qPrintable(wo));
        QCOMPARE(p.spalte("Memo1"), e.spalte(0));
        QCOMPARE(p.spalte("Memo3"), e.spalte(1));
        QCOMPARE(p.spalte("Memo2"), e.spalte(2));
        for (int f = 0; f < 160; ++f)
            QVERIFY2(p.tisch()->chipmarke(f)->isHidden(), qPrintable(wo));
        for (int c = 0; c < 6; ++c) {
            QVERIFY2(p.tisch()->prisonmarke(c)->isVisible() == e.ersteMarke[c], qPrintable(wo));
            QVERIFY2(p.tisch()->pprisonmarke(c)->isVisible() == e.doppelteMarke[c], qPrintable(wo));
        }
    }
    QVERIFY(nullen >= 2);
    QVERIFY(doppelt > 0);
    QVERIFY(abgelehnt > 0);

    // The evening ends by EXIT.
    p.klicke(p.finde(p.tisch(), QStringLiteral("Button2")));
    QVERIFY(!p.tisch()->isVisible());
}

// With no audio device (as on a machine without a sound card) the program plays silently
// and a spin keeps the lengths of its sounds: the call and the drop hold the table as long
// as their recordings last, the wheel turns at ten frames a second.
void TestGanzesSpiel::ohneTonGleicherTakt_data()
{
    QTest::addColumn<int>("zahl");
    QTest::newRow("0, the longest spin") << 0;
    QTest::newRow("7, the shortest pocket run") << 7;
    QTest::newRow("35, the pocket of the first frame") << 35;
}

void TestGanzesSpiel::ohneTonGleicherTakt()
{
    QFETCH(int, zahl);
    // A seed whose first spin brings the number wanted.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        cyl::Zufall g(seed);
        for (int i = 0; i < 20; ++i)
            g.ziehe();
        if (g.ziehe() == zahl)
            break;
    }
    // Through the machine's own sound server, where there is one, as the program plays.
    Spieler p(std::make_unique<cyl::Zufall>(seed), serverAusgabe);
    qInfo("audio output present: %s", p.player()->hatAusgabe() ? "yes" : "no");
    p.tippe(QStringLiteral("100"));
    p.enter();

    const WavePlayer* player = p.player();
    const qint64 ruf = player->laengeMs(QStringLiteral("wave40"));
    const qint64 fall = player->laengeMs(QStringLiteral("wave39"));
    QVERIFY(ruf > 1500 && fall > 1000);
    const qint64 start = p.zeit.jetztMs();
    p.klicke(p.finde(p.tisch(), QStringLiteral("Button1")));
    QCOMPARE(p.zeit.jetztMs() - start, ruf);
    while (!p.tisch()->isEnabled() && p.zeit.naechsteFaelligkeit() >= 0)
        p.zeit.vorruecken(p.zeit.naechsteFaelligkeit() - p.zeit.jetztMs());
    QVERIFY(p.tisch()->isEnabled());
    const qint64 taschenlauf = zahl == 35 ? 0 : 100 * cyl::Fachbild[zahl];
    QCOMPARE(p.zeit.jetztMs() - start, ruf + 3700 + taschenlauf + fall);
    QCOMPARE(p.zeit.gehaltenMs(), ruf + fall);
    QCOMPARE(p.spiel().Gewinnzahl(), zahl);
}

QTEST_MAIN(TestGanzesSpiel)
#include "tst_ganzes_spiel.moc"
