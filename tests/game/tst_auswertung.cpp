// Guards the spin and its settlement, played as whole little games on a scripted wheel:
// the draw (a number source without bias, counter, status line, clip phases, pocket frame),
// the pay-out of every placed field with its win lines or the nothing-won lines, the three
// announced series and their factors, and the prison rule of the simple chances through all
// its states (amounts, markers, flags, capital), including a stake that is in prison and
// live at once and a prison stake repeated at 0.

#include "feldmodell.h"
#include "tisch.h"

#include <QTest>

#include <chrono>
#include <cstdlib>

using namespace cyl;
using testtisch::Tisch;
using testtisch::zeilen;

using Saetze = std::vector<std::pair<int, Geld>>;
// The alias is needed as well as the registration: written out, the type has a comma between int
// and Geld, which the preprocessor would split into two macro arguments. The registration is what
// lets a test column carry a whole list of placements.
Q_DECLARE_METATYPE(Saetze)

class AuswertungTest : public QObject {
    Q_OBJECT

private slots:
    void zahlenquelleIstGleichverteilt();
    void zweiSpieleZiehenVerschieden();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // prepared there, so renaming one of the two without the other cuts the test off from its
    // rows.
    void drehung_data();
    void drehung();
    void leererTisch();
    void spielenNachAbrechnungRaeumtAb();

    void abrechnung_data();
    void abrechnung();
    void genauEineSerieGewinnt();

    void gefaengnisZustaende_data();
    void gefaengnisZustaende();
    void gefaengnisJeChance_data();
    void gefaengnisJeChance();
    void dreiNullenInFolge();
    void imGefaengnisUndLiveZugleich();
    void rueckgabeIstKeinGewinn();
    void wiederholteGefaengnischanceGewinntNull();
    void wiederholteGefaengnischanceBeiNull();
};

void AuswertungTest::zahlenquelleIstGleichverteilt()
{
    // Seeded, so the counts are fixed; the bounds are about five standard deviations wide.
    Zufall quelle(12345);
    std::array<int, 37> anzahl{};
    // 74000 draws give each of the 37 numbers an expected 2000. The standard deviation is the root
    // of 74000 * 1/37 * 36/37, about 44, so the limit of 220 below is five of them. A change to
    // the number of draws must move both 2000 and 220.
    for (int i = 0; i < 37 * 2000; ++i) {
        const int z = quelle.ziehe();
        QVERIFY2(z >= 0 && z <= 36, qPrintable(QString::number(z)));
        ++anzahl[static_cast<std::size_t>(z)];
    }
    for (int z = 0; z <= 36; ++z)
        QVERIFY2(std::abs(anzahl[static_cast<std::size_t>(z)] - 2000) < 220,
                 qPrintable(QStringLiteral("%1 drawn %2 times").arg(z).arg(anzahl[static_cast<std::size_t>(z)])));

    // The same seed gives the same numbers, and the clock-seeded game starts with a full history.
    Zufall a(7), b(7);
    for (int i = 0; i < 100; ++i)
        QCOMPARE(a.ziehe(), b.ziehe());
    // This generator gets a different seed on each run, so only the length of the column can be
    // checked here, not what stands in it.
    Spiel spiel(std::make_unique<Zufall>());
    QCOMPARE(spiel.permanenz().rot.size(), std::size_t{20});
}

// Two games draw different numbers: each generator made the way the program makes it is
// seeded anew, not with a fixed value. The second is made once the clock has moved on, so
// a coarse clock cannot hand both the same seed; 64 draws alike by chance do not happen.
void AuswertungTest::zweiSpieleZiehenVerschieden()
{
    using Uhr = std::chrono::high_resolution_clock;
    Zufall erstes;
    // Read after the first generator exists, so any later clock value also lies after the moment
    // at which that generator could have taken its seed.
    const auto danach = Uhr::now();
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Busy wait until the clock shows a new value. The limit runs on the steady clock, so a
    // high-resolution clock that stands still or is set back cannot hang the test; after five
    // seconds the second generator is made regardless.
    while (Uhr::now() == danach && std::chrono::steady_clock::now() < frist) { }
    Zufall zweites;
    std::vector<int> a, b;
    for (int i = 0; i < 64; ++i) {
        a.push_back(erstes.ziehe());
        b.push_back(zweites.ziehe());
    }
    // Whole sequences are compared because single draws of two independent generators agree once
    // in 37 times; 64 agreements in a row have a chance of 1 in 37 to the power of 64.
    QVERIFY2(a != b, "two games drew the same 64 numbers");
}

void AuswertungTest::drehung_data()
{
    QTest::addColumn<int>("zahl");
    QTest::addColumn<int>("bild");
    // The four rows take the first two and the last two of the 37 frames, where a frame count that
    // is off by one would show.
    QTest::newRow("0 runs all 37 frames") << 0 << 37;
    QTest::newRow("35 ends on the first frame") << 35 << 1;
    QTest::newRow("19 on frame 36") << 19 << 36;
    QTest::newRow("7 on frame 2") << 7 << 2;
}

void AuswertungTest::drehung()
{
    QFETCH(int, zahl);
    QFETCH(int, bild);
    Tisch t(1000);
    QCOMPARE(t->Laufphase(), std::uint8_t{0});
    // The second round repeats the same number on the same table, which shows that the counter
    // goes on to 2 and that the phase falls back from 2 to 1 at the draw instead of staying where
    // the first round left it.
    for (int runde = 1; runde <= 2; ++runde) {
        // The script is a queue, so this number comes up next only because the start numbers have
        // already been used up while the table was built.
        t.zahlen->push_back(zahl);
        t->spielenBeginnen();
        t->zufall();
        QCOMPARE(t->Spielanzahl(), runde);
        QCOMPARE(t->status(), std::string("Rien ne va plus!"));
        QCOMPARE(t->Gewinnzahl(), zahl);
        QCOMPARE(t->Laufphase(), std::uint8_t{1});
        // Asking for the frame also moves the phase on from 1 to 2, so the phase has to be read
        // both before and after this call. The steps are written out here because Tisch::dreh runs
        // them in one go and leaves no room for checks in between.
        QCOMPARE(t->zahlFach(), bild);
        QCOMPARE(t->Laufphase(), std::uint8_t{2});
        t->auswertung();
        t->anzeige_der_Zahl();
        QCOMPARE(t->status(), std::string());
        // Between spins the phase stays at the pocket run.
        QCOMPARE(t->Laufphase(), std::uint8_t{2});
        QCOMPARE(t->Gewinnzahl(), zahl);
    }
}

void AuswertungTest::leererTisch()
{
    Tisch t(1000);
    t.dreh(17);
    t.dreh(0);
    t.dreh(4);
    QCOMPARE(t->Spielanzahl(), 3);
    // With nothing placed there is neither a win header nor a nothing-won line, only the heading.
    // The round still counts as settled and may be repeated, as the checks below show.
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    QCOMPARE(t->Kapital(), Geld{1000});
    QVERIFY(t->RundeAbgerechnet());
    QVERIFY(t->AltsatzMoeglich());
    QVERIFY(!t->PrisonBelegt() && !t->PPrisonBelegt());
}

void AuswertungTest::spielenNachAbrechnungRaeumtAb()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    t.dreh(1);
    // The 10 leave the capital when they are placed, giving 990, and red 1 pays them back twofold:
    // 990 + 20 = 1010.
    QCOMPARE(t->Kapital(), Geld{1010});

    // "Spielen" again without placing: an empty table, and nothing left to repeat during the spin.
    t.zahlen->push_back(3);
    // The round is stepped through by hand so that the table can be looked at after it is cleared
    // and before the number is drawn.
    t->spielenBeginnen();
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    QCOMPARE(t->Satztabelle()[37].belegt, std::uint8_t{0});
    QCOMPARE(t.sichtbareChips(), 0);
    QVERIFY(!t->AltsatzMoeglich());
    t->zufall();
    t->zahlFach();
    t->auswertung();
    t->anzeige_der_Zahl();
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    // The second number, 3, is red too, so a stake left lying on Rot would have been paid again
    // and shown up here as 1030.
    QCOMPARE(t->Kapital(), Geld{1010});
    QCOMPARE(t->Spielanzahl(), 2);
}

void AuswertungTest::abrechnung_data()
{
    // A placement is a pair of field index and amount, and the order in the list is the order in
    // which the fields are clicked.
    QTest::addColumn<Saetze>("saetze");
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QStringList>("liste");
    // The win is the change of capital after placing, so it contains the returned stake but not
    // its deduction: a lost 10 counts as 0, not as -10.
    QTest::addColumn<Geld>("gewinn");

    // Amounts are lined up to five digits with two spaces for each missing digit: 10 has six in
    // front, 5 has eight, 180 has four. The expected lines must match to the space.
    QTest::newRow("nothing wins: empty line and the nothing-won line")
        << Saetze{{37, 10}} << 2
        << zeilen({"Platzierungen:", "      10 € "
                                     "     Rot",
                   "", "        Leider nichts gewonnen!"})
        << Geld{0};
    QTest::newRow("plain 17 pays 36")
        << Saetze{{17, 5}} << 17
        << zeilen({"Platzierungen:", "        5 € "
                                     "     17",
                   "Gewonnen hat:", "    180 € "
                                    "     17"})
        << Geld{180};
    // An ordinary field pays 36 divided by the numbers it covers, stake included: two numbers give
    // 18, and 18 * 10 = 180.
    QTest::newRow("split 17/20 wins on 20")
        << Saetze{{112, 10}} << 20
        << zeilen({"Platzierungen:", "      10 € "
                                     "     Cheval 17/20",
                   "Gewonnen hat:", "    180 € "
                                    "     Cheval 17/20"})
        << Geld{180};
    QTest::newRow("transversale simple 31/36 pays 6")
        << Saetze{{71, 7}} << 31
        << zeilen({"Platzierungen:", "        7 € "
                                     "     Transv. Simple 31/36",
                   "Gewonnen hat:", "      42 € "
                                    "     Transv. Simple 31/36"})
        << Geld{42};
    QTest::newRow("five-digit win is not padded")
        << Saetze{{0, 1000}} << 0
        << zeilen({"Platzierungen:", "  1000 € "
                                     "     0",
                   "Gewonnen hat:", "36000 € "
                                    "     0"})
        << Geld{36000};
    // The amount is per piece, so 10 on this series costs 60. Only the one cheval with the 8 wins
    // and pays 18 * 10 = 180, yet the win line names all 6 pieces.
    QTest::newRow("5/8/10 at 10 on 8 pays 180")
        << Saetze{{158, 10}} << 8
        << zeilen({"Platzierungen:", "6x       10 €  auf Serie 5/8", "Gewonnen hat:", "    180 € Serie 5/8/10- 6 Stücken zu.."}) << Geld{180};
    QTest::newRow("Orphelins at 10 on 1 pays 360")
        << Saetze{{159, 10}} << 1
        << zeilen({"Platzierungen:", "5x       10 €  auf Orphelins", "Gewonnen hat:", "    360 € Orphlines- 5 Stücken zu.."}) << Geld{360};
    // Same series and stake as in the row above but half the win, because 1 is paid as a plain
    // number at 36 and 17 as a cheval at 18.
    QTest::newRow("Orphelins at 10 on 17 pays 180")
        << Saetze{{159, 10}} << 17
        << zeilen({"Platzierungen:", "5x       10 €  auf Orphelins", "Gewonnen hat:", "    180 € Orphlines- 5 Stücken zu.."}) << Geld{180};
    // The zero lies on the trio, which carries two pieces at 12 each, so the factor is 24 and 24 *
    // 5 = 120. The row after this one hits a cheval at 18 and gets 90.
    QTest::newRow("0/2/3 at 5 on 0 pays 120")
        << Saetze{{157, 5}} << 0
        << zeilen({"Platzierungen:", "9x         5 €  auf Serie 0/2/3", "Gewonnen hat:", "    120 € Serie 0/2/3- 9 Stücken zu.."}) << Geld{120};
    QTest::newRow("0/2/3 at 5 on 26 pays 90")
        << Saetze{{157, 5}} << 26
        << zeilen({"Platzierungen:", "9x         5 €  auf Serie 0/2/3", "Gewonnen hat:", "      90 € Serie 0/2/3- 9 Stücken zu.."}) << Geld{90};
    QTest::newRow("0/2/3 at 5 on 1 pays nothing")
        << Saetze{{157, 5}} << 1
        << zeilen({"Platzierungen:", "9x         5 €  auf Serie 0/2/3", "", "        Leider nichts gewonnen!"}) << Geld{0};
    // Placement lines keep the order of the clicks, while win lines go by field index, 1, 37, 46,
    // 154, with the series last. The sum is 5 * 36 + 10 * 2 + 3 * 3 + 4 * 12 + 2 * 36 = 329.
    QTest::newRow("ordinary fields by index, then the series, under one header")
        << Saetze{{159, 2}, {46, 3}, {154, 4}, {37, 10}, {1, 5}} << 1
        << zeilen({"Platzierungen:", "5x         2 €  auf Orphelins", "        3 € "
                                                                      "     1. Dutzend",
                   "        4 € "
                   "     0/1/2",
                   "      10 € "
                   "     Rot",
                   "        5 € "
                   "     1",
                   "Gewonnen hat:", "    180 € "
                                    "     1",
                   "      20 € "
                   "     Rot",
                   "        9 € "
                   "     1. Dutzend",
                   "      48 € "
                   "     0/1/2",
                   "      72 € Orphlines- 5 Stücken zu.."})
        << Geld{329};
    // Four fields contain the zero: 1 * 36 + 2 * 18 + 1 * 9 + 1 * 24 = 105. The 3 loses, and the
    // 10 on Rot are neither paid nor mentioned in the win lines.
    QTest::newRow("zero pays the fields with 0, the simple chance goes to prison")
        << Saetze{{37, 10}, {157, 1}, {156, 1}, {151, 2}, {0, 1}, {3, 8}} << 0
        << zeilen({"Platzierungen:", "      10 € "
                                     "     Rot",
                   "9x         1 €  auf Serie 0/2/3", "        1 € "
                                                      "     Carre 0/1/2/3/",
                   "        2 € "
                   "     Cheval 0/1",
                   "        1 € "
                   "     0",
                   "        8 € "
                   "     3",
                   "Gewonnen hat:",
                   "      36 € "
                   "     0",
                   "      36 € "
                   "     Cheval 0/1",
                   "        9 € "
                   "     Carre 0/1/2/3/",
                   "      24 € Serie 0/2/3- 9 Stücken zu.."})
        << Geld{105};
    QTest::newRow("zero with only simple chances: prison, and the nothing-won lines")
        << Saetze{{37, 10}, {39, 5}} << 0
        << zeilen({"Platzierungen:", "      10 € "
                                     "     Rot",
                   "        5 € "
                   "     Gerade",
                   "", "        Leider nichts gewonnen!"})
        << Geld{0};
}

void AuswertungTest::abrechnung()
{
    QFETCH(Saetze, saetze);
    QFETCH(int, zahl);
    QFETCH(QStringList, liste);
    QFETCH(Geld, gewinn);

    // The capital is far above what any row places, so no stake is refused for want of money.
    Tisch t(100000);
    for (const auto& [feld, betrag] : saetze)
        QVERIFY(t.setze(feld, betrag));
    // Taken after placing, so that the difference below is the pay-out alone.
    const Geld vorher = t->Kapital();
    // A series shows one chip like any other field, however many pieces it stands for. The count
    // also relies on no row naming a field twice.
    QCOMPARE(t.sichtbareChips(), int(saetze.size()));
    t.dreh(zahl);

    QCOMPARE(t.liste(), liste);
    QCOMPARE(t->Kapital() - vorher, gewinn);
    QCOMPARE(t.sichtbareChips(), 0);
    QVERIFY(t->RundeAbgerechnet());
    QVERIFY(t->AltsatzMoeglich());
    QCOMPARE(t->status(), std::string());

    // The placement stays on record; a paid series carries the factor it was paid with.
    for (const auto& [feld, betrag] : saetze) {
        const TSatz& s = t->Satztabelle()[static_cast<std::size_t>(feld)];
        QCOMPARE(s.belegt, std::uint8_t{1});
        // Fields 37 to 42 are the simple chances. At zero their stake moves to prison, so the
        // record falls to 0 but stays marked as placed.
        const bool insGefaengnis = zahl == 0 && feld >= 37 && feld <= 42;
        QCOMPARE(s.Einsatz, insGefaengnis ? Geld{0} : betrag);
        const int bezahlt = feldmodell::auszahlung(feld, cyl::feld(feld).name, zahl);
        // Only a winning series changes its factor with the number, for instance Orphelins to 36
        // on 1 and to 18 on 17. A losing series and every ordinary field are expected to keep the
        // factor from the catalogue.
        const int faktor = feld >= 157 && bezahlt > 0 ? bezahlt : cyl::feld(feld).faktor;
        QCOMPARE(int(s.Faktor), faktor);
    }
}

void AuswertungTest::genauEineSerieGewinnt()
{
    // The three series share out the wheel without overlap, 17 + 12 + 8 = 37 numbers, so each
    // number has to hit exactly one of them.
    for (int z = 0; z <= 36; ++z) {
        Tisch t(1000);
        QVERIFY(t.setze(157, 2));
        QVERIFY(t.setze(158, 2));
        QVERIFY(t.setze(159, 2));
        // The series take 9, 6 and 5 pieces, together 20, at 2 each.
        QCOMPARE(t->Kapital(), Geld{1000 - 20 * 2});
        t.dreh(z);
        const QStringList l = t.liste();
        // Six lines are the heading, three placements, the win header and one win. A second
        // winning series would add a line, and a number without a winner would put the empty line
        // at index 4.
        QVERIFY2(l.size() == 6 && l[4] == "Gewonnen hat:", qPrintable(QStringLiteral("number %1: %2").arg(z).arg(l.join('|'))));
    }
}

void AuswertungTest::gefaengnisZustaende_data()
{
    // Rot only. Before: empty; 10 in first prison; 10 in double prison; 10 in double and 20 in first.
    // Events: zero with 30 placed on Rot, zero without, a red number (1), a black number (2).
    QTest::addColumn<int>("vorher");
    QTest::addColumn<int>("ereignis");
    QTest::addColumn<Geld>("erste");
    QTest::addColumn<Geld>("doppelte");
    QTest::addColumn<Geld>("kapital"); // change from before the event, the new stake included
    // The two flags are expected separately from the amounts because they can differ: after a zero
    // a flag may be up although its stake has moved on or is lost.
    QTest::addColumn<bool>("prisonBelegt");
    QTest::addColumn<bool>("pprisonBelegt");

    const char* lage[] = {"empty", "first", "double", "both"};
    const char* ereignis[] = {"zero, Rot placed", "zero, Rot not placed", "red number", "black number"};
    struct Zeile {
        Geld erste, doppelte, kapital;
        bool pb, ppb;
    };
    // The first index is the state before, the second the event. At a zero the order of moves
    // matters: double prison is lost, first moves on to double, and only then does the new stake
    // enter first. From "both" with 30 placed, the old 10 go, the 20 move up and the 30 take their
    // place. In any other order stakes would merge or be lost too early.
    const Zeile erwartet[4][4] = {
        // empty
        {{30, 0, -30, true, false}, {0, 0, 0, false, false}, {0, 0, 0, false, false}, {0, 0, 0, false, false}},
        // first: 10 on to double; paid back at red; lost at black
        {{30, 10, -30, true, true}, {0, 10, 0, true, true}, {0, 0, 10, false, false}, {0, 0, 0, false, false}},
        // double: lost at a zero; back to first at red; lost at black
        {{30, 0, -30, true, true}, {0, 0, 0, true, true}, {10, 0, 0, true, false}, {0, 0, 0, false, false}},
        // both: double lost and first on to double at a zero; at red the 20 paid, the 10 to first
        {{30, 20, -30, true, true}, {0, 20, 0, true, true}, {10, 0, 20, true, false}, {0, 0, 0, false, false}},
    };
    for (int v = 0; v < 4; ++v)
        for (int e = 0; e < 4; ++e) {
            const Zeile& z = erwartet[v][e];
            QTest::addRow("%s, %s", lage[v], ereignis[e]) << v << e << z.erste << z.doppelte << z.kapital << z.pb << z.ppb;
        }
}

void AuswertungTest::gefaengnisZustaende()
{
    QFETCH(int, vorher);
    QFETCH(int, ereignis);
    QFETCH(Geld, erste);
    QFETCH(Geld, doppelte);
    QFETCH(Geld, kapital);
    QFETCH(bool, prisonBelegt);
    QFETCH(bool, pprisonBelegt);

    Tisch t(1000);
    // The starting states are reached by play, not set: a 10 on Rot and a zero give first prison,
    // a second zero double. For "both", 20 more are placed before that second zero, so the 10 move
    // up while the 20 come in behind them.
    if (vorher >= 1) {
        QVERIFY(t.setze(37, 10));
        t.dreh(0);
    }
    if (vorher == 2)
        t.dreh(0);
    if (vorher == 3) {
        QVERIFY(t.setze(37, 20));
        t.dreh(0);
    }
    const Geld start = t->Kapital();
    // Stakes in prison have already left the capital, so "both" starts from 970 and the other two
    // prison states from 990.
    QCOMPARE(start, Geld{1000 - (vorher >= 1 ? 10 : 0) - (vorher == 3 ? 20 : 0)});

    if (ereignis == 0)
        QVERIFY(t.setze(37, 30));
    t.dreh(ereignis <= 1 ? 0 : ereignis == 2 ? 1
                                             : 2);

    QCOMPARE(t->PrisonEinsatz()[0], erste);
    QCOMPARE(t->PPrisonEinsatz()[0], doppelte);
    // Marker and amount go together here because every stake sent to prison is above 0. That is
    // not a general rule: wiederholteGefaengnischanceBeiNull has a marker with 0 behind it.
    QCOMPARE(t->Prisonmarken()[0].sichtbar, erste > 0);
    QCOMPARE(t->PPrisonmarken()[0].sichtbar, doppelte > 0);
    QCOMPARE(t->Kapital() - start, kapital);
    QCOMPARE(t->PrisonBelegt(), prisonBelegt);
    QCOMPARE(t->PPrisonBelegt(), pprisonBelegt);
    // A prison writes no line of its own.
    if (ereignis == 0)
        QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      30 € "
                                                      "     Rot",
                                    "", "        Leider nichts gewonnen!"}));
    else
        QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    // Slot 0 belongs to Rot, field 37. The other five chances must stay untouched by whatever
    // happens to it.
    for (int c = 1; c < 6; ++c) {
        QCOMPARE(t->PrisonEinsatz()[static_cast<std::size_t>(c)], Geld{0});
        QCOMPARE(t->PPrisonEinsatz()[static_cast<std::size_t>(c)], Geld{0});
    }
}

void AuswertungTest::gefaengnisJeChance_data()
{
    QTest::addColumn<int>("feld");
    QTest::addColumn<int>("gewinnt");
    QTest::addColumn<int>("verliert");
    QTest::addColumn<int>("ersteLeft");
    QTest::addColumn<int>("ersteTop");
    QTest::addColumn<int>("doppelteLeft");
    QTest::addColumn<int>("doppelteTop");
    // Winning and losing numbers are neighbours, and for Passe and Manque they sit on the border
    // between 18 and 19, so a limit shifted by one would turn the result round.
    QTest::newRow("Rot") << 37 << 27 << 28 << 328 << 344 << 347 << 373;
    QTest::newRow("Schwarz") << 38 << 10 << 9 << 69 << 344 << 52 << 373;
    QTest::newRow("Pair") << 39 << 36 << 35 << 69 << 216 << 52 << 248;
    QTest::newRow("Impair") << 40 << 35 << 36 << 328 << 216 << 347 << 248;
    QTest::newRow("Passe") << 41 << 19 << 18 << 69 << 96 << 52 << 128;
    QTest::newRow("Manque") << 42 << 18 << 19 << 328 << 96 << 347 << 128;
}

void AuswertungTest::gefaengnisJeChance()
{
    QFETCH(int, feld);
    QFETCH(int, gewinnt);
    QFETCH(int, verliert);
    QFETCH(int, ersteLeft);
    QFETCH(int, ersteTop);
    QFETCH(int, doppelteLeft);
    QFETCH(int, doppelteTop);
    const std::size_t c = static_cast<std::size_t>(feld - 37);

    // Looks at all six chances, so a marker lit for the wrong one fails too. It returns a bool
    // because QVERIFY leaves its function with a bare return, which a lambda with a result cannot
    // do; the callers wrap it instead.
    auto nurSichtbar = [&](const Tisch& t, bool ersteSichtbar, bool doppelteSichtbar) {
        for (std::size_t k = 0; k < 6; ++k) {
            if (t->Prisonmarken()[k].sichtbar != (k == c && ersteSichtbar))
                return false;
            if (t->PPrisonmarken()[k].sichtbar != (k == c && doppelteSichtbar))
                return false;
        }
        return true;
    };

    Tisch t(1000);
    // The places are checked before any stake is in prison: they are fixed from the start, and
    // only the visibility changes later.
    QCOMPARE(t->Prisonmarken()[c].left, ersteLeft);
    QCOMPARE(t->Prisonmarken()[c].top, ersteTop);
    QCOMPARE(t->PPrisonmarken()[c].left, doppelteLeft);
    QCOMPARE(t->PPrisonmarken()[c].top, doppelteTop);

    QVERIFY(t.setze(feld, 10));
    t.dreh(0);
    QCOMPARE(t->PrisonEinsatz()[c], Geld{10});
    QCOMPARE(t->Kapital(), Geld{990});
    QCOMPARE(t->Satztabelle()[static_cast<std::size_t>(feld)].belegt, std::uint8_t{1});
    QCOMPARE(t->Satztabelle()[static_cast<std::size_t>(feld)].Einsatz, Geld{0});
    QCOMPARE(t.sichtbareChips(), 0);
    QVERIFY(nurSichtbar(t, true, false));

    // Nothing is placed for this spin. The table is cleared for it, but stakes in prison stay in
    // play and move on.
    t.dreh(0);
    QCOMPARE(t->PrisonEinsatz()[c], Geld{0});
    QCOMPARE(t->PPrisonEinsatz()[c], Geld{10});
    QVERIFY(nurSichtbar(t, false, true));

    t.dreh(gewinnt);
    QCOMPARE(t->PrisonEinsatz()[c], Geld{10});
    QCOMPARE(t->PPrisonEinsatz()[c], Geld{0});
    QCOMPARE(t->Kapital(), Geld{990});
    QVERIFY(nurSichtbar(t, true, false));

    // Back in first prison it is never paid in the same settlement; the next win pays it.
    t.dreh(gewinnt);
    QCOMPARE(t->PrisonEinsatz()[c], Geld{0});
    QCOMPARE(t->Kapital(), Geld{1000});
    QVERIFY(nurSichtbar(t, false, false));

    // The second pass starts from 1000 again and takes the short way out: the losing number ends
    // first prison at once, so the 10 are gone and 990 remain.
    QVERIFY(t.setze(feld, 10));
    t.dreh(0);
    t.dreh(verliert);
    QCOMPARE(t->PrisonEinsatz()[c], Geld{0});
    QCOMPARE(t->Kapital(), Geld{990});
    QVERIFY(nurSichtbar(t, false, false));
}

void AuswertungTest::dreiNullenInFolge()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    // The three zeros take the 10 to first prison, then to double, then away. Nothing is deducted
    // on the way, since the capital already fell to 990 when they were placed.
    t.dreh(0);
    t.dreh(0);
    t.dreh(0);
    QCOMPARE(t->PrisonEinsatz()[0], Geld{0});
    QCOMPARE(t->PPrisonEinsatz()[0], Geld{0});
    QVERIFY(!t->Prisonmarken()[0].sichtbar);
    QVERIFY(!t->PPrisonmarken()[0].sichtbar);
    QCOMPARE(t->Kapital(), Geld{990});
    // The zeros leave their flags up with nothing behind them; the next number clears them harmlessly.
    QVERIFY(t->PrisonBelegt() && t->PPrisonBelegt());
    t.dreh(5);
    QVERIFY(!t->PrisonBelegt() && !t->PPrisonBelegt());
    QCOMPARE(t->Kapital(), Geld{990});
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
}

void AuswertungTest::imGefaengnisUndLiveZugleich()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    t.dreh(0);
    QVERIFY(t.setze(37, 20));
    QCOMPARE(t->Kapital(), Geld{970});
    t.dreh(1);
    // 10 back from prison without a line, 40 paid for the live stake.
    QCOMPARE(t->Kapital(), Geld{970 + 10 + 40});
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      20 € "
                                                  "     Rot",
                                "Gewonnen hat:", "      40 € "
                                                 "     Rot"}));
    QCOMPARE(t->PrisonEinsatz()[0], Geld{0});
}

void AuswertungTest::rueckgabeIstKeinGewinn()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    t.dreh(0);
    QVERIFY(t.setze(17, 5));
    t.dreh(1);
    // 990 after the prison stake, less 5 on the losing 17, plus the 10 that red 1 sets free. The
    // returned stake does not count as a win, so the nothing-won lines still appear.
    QCOMPARE(t->Kapital(), Geld{990 - 5 + 10});
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "        5 € "
                                                  "     17",
                                "", "        Leider nichts gewonnen!"}));

    // With nothing placed the returned stake shows only in the capital.
    QVERIFY(t.setze(38, 10));
    // Placing took the capital from 995 to 985; black 2 then hands the 10 back. No field is placed
    // in that last round, so not even the nothing-won line is written.
    t.dreh(0);
    t.dreh(2);
    QCOMPARE(t->Kapital(), Geld{995});
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
}

void AuswertungTest::wiederholteGefaengnischanceGewinntNull()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    t.dreh(0);
    // The settled record of Rot stands at 0 because its 10 went to prison. Repeating it therefore
    // places Rot at 0 and costs nothing, which is why the capital stays at 990.
    QVERIFY(t->altersatz());
    QCOMPARE(t->Kapital(), Geld{990});
    t.dreh(1);
    // The record at 0 wins 0: a header and a line of 0, and still nothing won.
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "        0 € "
                                                  "     Rot",
                                "Gewonnen hat:", "        0 € "
                                                 "     Rot",
                                "",
                                "        Leider nichts gewonnen!"}));
    // The 10 added here come from prison alone; the repeated record contributes 2 * 0.
    QCOMPARE(t->Kapital(), Geld{1000});
}

void AuswertungTest::wiederholteGefaengnischanceBeiNull()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    t.dreh(0);
    QVERIFY(t->altersatz());
    t.dreh(0);
    // The 10 move on to double prison; the record at 0 still goes to first prison, because
    // placed is placed: an empty stake, but its marker and flag stand.
    QCOMPARE(t->PPrisonEinsatz()[0], Geld{10});
    QCOMPARE(t->PrisonEinsatz()[0], Geld{0});
    QVERIFY(t->Prisonmarken()[0].sichtbar);
    QVERIFY(t->PPrisonmarken()[0].sichtbar);
    QVERIFY(t->PrisonBelegt() && t->PPrisonBelegt());
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "        0 € "
                                                  "     Rot",
                                "", "        Leider nichts gewonnen!"}));

    // Red settles first prison before double moves back into it: the empty stake pays 0, then the
    // 10 return to first prison and have to wait for another win, so the capital does not change.
    t.dreh(1);
    QCOMPARE(t->PrisonEinsatz()[0], Geld{10});
    QCOMPARE(t->PPrisonEinsatz()[0], Geld{0});
    QCOMPARE(t->Kapital(), Geld{990});
}

// Runs without an application object, which is enough because the tests call the game directly and
// need no event loop.
QTEST_APPLESS_MAIN(AuswertungTest)
#include "tst_auswertung.moc"
