// Guards how a placement is built, played through the game's public calls the way the table
// window and the stake dialog make them: the capital entry, opening a field (marker, dialog
// amount, the no-capital refusal, the clearing at the first click after a settled spin), the
// commit rules of the stake dialog (new stake, raise, lowering, withdrawal, the over-capital
// refusal, series at their multiple, amounts outside 0..100000), the repeat of the last
// placement, and every list line these write, compared to the blank.

#include "tisch.h"

#include "texte.h"

#include <QTest>

using namespace cyl;
using testtisch::Tisch;
using testtisch::zeilen;

using Betraege = std::vector<Geld>;
using Ergebnisse = std::vector<bool>;
// Column values travel from addColumn to QFETCH through Qt's metatype system, so the vector types
// used as columns are declared to it here. The macro specialises a Qt template and has to stay
// outside any namespace, which is why it stands before the anonymous one.
Q_DECLARE_METATYPE(Betraege)
Q_DECLARE_METATYPE(Ergebnisse)

namespace {

// Checks flag, stake, factor and name separately, so a record that only had its belegt flag reset
// does not pass as empty. It looks at the table alone; markers and list lines have to be compared
// by the caller.
bool tabelleLeer(const Spiel& s)
{
    for (const TSatz& r : s.Satztabelle())
        if (r.belegt || r.Einsatz || r.Faktor || !r.Bezeichnung.empty())
            return false;
    return true;
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per row. The
// slots share no members: each one that plays the game builds its own Tisch, so they can be
// reordered or run singly.
class PlatzierungTest : public QObject {
    Q_OBJECT

private slots:
    void formatieren_data();
    void formatieren();
    void ersteZeichen_data();
    void ersteZeichen();

    void kapitalEingabe_data();
    void kapitalEingabe();
    void kapitalAbgebrochen();

    void neuerEinsatz_data();
    void neuerEinsatz();
    void abgelehntBleibtDerDialogOffen();
    void aenderungen_data();
    void aenderungen();

    void klickSetztMarkerUndOeffnet();
    void feldGrenzen_data();
    void feldGrenzen();
    void ersterKlickNachAbrechnungRaeumtAb();
    void abbrechenNachAbrechnungRaeumtTrotzdemAb();
    void keinKapitalNurBeiNullUndLeeremFeld();
    void kapitalNullNachAbrechnungAltesFeld();
    void negativesKapitalOeffnetDenDialog();

    void wiederholenGehtNicht_data();
    void wiederholenGehtNicht();
    void wiederholen();
    void wiederholenUeberDasKapital_data();
    void wiederholenUeberDasKapital();
    void wiederholenNachNull();
    void wiederholenOhnePlatzierung();
};

// The rule behind the rows is two blanks for each character missing from five: "42" lacks three
// and gets six blanks, "-5" is two characters long and gets the same six. Empty text is the
// exception, staying empty instead of getting ten. The expected list lines further down contain
// this padding, so changing it breaks them too.
void PlatzierungTest::formatieren_data()
{
    QTest::addColumn<QString>("zahl");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit: eight blanks") << "7"
                                             << "        7";
    QTest::newRow("two digits: six blanks") << "42"
                                            << "      42";
    QTest::newRow("three digits: four blanks") << "100"
                                               << "    100";
    QTest::newRow("four digits: two blanks") << "2500"
                                             << "  2500";
    QTest::newRow("five digits unchanged") << "12345"
                                           << "12345";
    QTest::newRow("six digits unchanged") << "100000"
                                          << "100000";
    QTest::newRow("minus sign counts as a character") << "-5"
                                                      << "      -5";
    QTest::newRow("empty text gets nothing") << ""
                                             << "";
}

void PlatzierungTest::formatieren()
{
    QFETCH(QString, zahl);
    QFETCH(QString, text);
    // The cyl:: is needed: inside the class the plain name would find the test slot formatieren
    // and not the function under test.
    QCOMPARE(QString::fromStdString(cyl::formatieren(zahl.toStdString())), text);
}

void PlatzierungTest::ersteZeichen_data()
{
    // Bezeichnung keeps 30 characters; an umlaut must neither count twice nor be cut in half.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("shorter text unchanged") << "     Rot" << 30 << "     Rot";
    // The ü takes two bytes in UTF-8, so the right answer for 3 characters is 4 bytes long.
    // Counting bytes would stop in the middle of the ü.
    QTest::newRow("umlaut counts once") << QString::fromUtf8("Stücken zu..") << 3 << QString::fromUtf8("Stü");
    QTest::newRow("cut right after an umlaut") << QString::fromUtf8("üüüü") << 2 << QString::fromUtf8("üü");
    // The text has 31 characters but 35 bytes, four of them being umlauts. Cutting to 30 must drop
    // just the final ü and leave 33 bytes.
    QTest::newRow("31 characters with umlauts cut to 30")
        << QString::fromUtf8("Serie 0/2/3- 9 Stücken zu.. äöü") << 30 << QString::fromUtf8("Serie 0/2/3- 9 Stücken zu.. äö");
}

void PlatzierungTest::ersteZeichen()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, erwartet);
    const std::string s = cyl::ersteZeichen(text.toStdString(), static_cast<std::size_t>(n));
    QCOMPARE(QString::fromStdString(s), erwartet);
    // QString::size counts UTF-16 units. That equals the number of characters here because every
    // letter in the rows fits in one unit; a row with an emoji would break the comparison.
    QCOMPARE(zeichenAnzahl(s), static_cast<std::size_t>(erwartet.size()));
}

// The entry is clamped to 0..100000 and not refused, so each row expects acceptance and differs
// only in the capital that results. The braces in Geld{1000000000000} forbid narrowing, so that
// row also keeps Geld wide enough for 10^12.
void PlatzierungTest::kapitalEingabe_data()
{
    QTest::addColumn<Geld>("eingabe");
    QTest::addColumn<Geld>("kapital");
    QTest::newRow("100") << Geld{100} << Geld{100};
    QTest::newRow("0 is taken") << Geld{0} << Geld{0};
    QTest::newRow("100000, the top of the range") << Geld{100000} << Geld{100000};
    QTest::newRow("-5 counts as 0") << Geld{-5} << Geld{0};
    QTest::newRow("10^12 is brought down to 100000") << Geld{1000000000000} << Geld{100000};
}

void PlatzierungTest::kapitalEingabe()
{
    QFETCH(Geld, eingabe);
    QFETCH(Geld, kapital);
    // std::nullopt leaves the capital question open, so the next bestaetigen answers that question
    // and not a stake dialog.
    Tisch t(std::nullopt);
    QVERIFY(t->KapitalAbfrage());
    QCOMPARE(t->bestaetigen(eingabe), Spiel::Bestaetigung::Angenommen);
    QCOMPARE(t->Kapital(), kapital);
    QVERIFY(!t->KapitalAbfrage());
    // The list has not even its heading yet: entering the capital does not begin a placement, the
    // first click that opens a field does.
    QCOMPARE(t.liste(), QStringList());
    QVERIFY(tabelleLeer(t.spiel));

    // With nothing to stake every empty field brings the notice instead of the dialog.
    const auto oeffnung = t->feldKlick(17);
    // Both sides are booleans, so this one line demands the notice for capital 0 and forbids it
    // for any other row.
    QCOMPARE(oeffnung == Spiel::Oeffnung::KeinKapital, kapital == 0);
}

// Cancelling is played by never calling bestaetigen: the capital stays 0 and the round stays
// marked as settled, because a click that only brings the notice does not begin a placement.
void PlatzierungTest::kapitalAbgebrochen()
{
    Tisch t(std::nullopt);
    for (int f = 0; f < FeldAnzahl; ++f)
        QCOMPARE(t->feldKlick(f), Spiel::Oeffnung::KeinKapital);
    QCOMPARE(t->Kapital(), Geld{0});
    QVERIFY(t->RundeAbgerechnet());
    QCOMPARE(t.liste(), QStringList());

    // A spin still runs, and afterwards nothing can be staked either.
    t.dreh(7);
    QCOMPARE(t->Spielanzahl(), 1);
    // With nothing placed, the settled spin leaves the heading alone, with neither a winning line
    // nor the line for a lost round.
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    for (int f = 0; f < FeldAnzahl; ++f)
        QCOMPARE(t->feldKlick(f), Spiel::Oeffnung::KeinKapital);
    QCOMPARE(t->Kapital(), Geld{0});
}

// A stake is judged by its full cost, the amount times the field's multiple: 9 for field 157, 6
// for 158, 5 for 159 and 1 for the single fields here. The capital may be used up exactly but not
// exceeded, hence the pairs at 100 and 101 and at 90 and 89. The heading appears in refused rows
// too, since the click writes it before any amount is judged.
void PlatzierungTest::neuerEinsatz_data()
{
    QTest::addColumn<Geld>("kapital");
    QTest::addColumn<int>("feld");
    QTest::addColumn<Geld>("betrag");
    QTest::addColumn<bool>("angenommen");
    QTest::addColumn<Geld>("kapitalDanach");
    QTest::addColumn<QStringList>("liste");

    QTest::newRow("the whole capital of 100 on 17") << Geld{100} << 17 << Geld{100} << true << Geld{0}
                                                    << zeilen({"Platzierungen:", "    100 € "
                                                                                 "     17"});
    QTest::newRow("101 against 100 refused") << Geld{100} << 17 << Geld{101} << false << Geld{100} << zeilen({"Platzierungen:"});
    QTest::newRow("5 on Rot, 20 characters") << Geld{100} << 37 << Geld{5} << true << Geld{95}
                                             << zeilen({"Platzierungen:", "        5 € "
                                                                          "     Rot"});
    QTest::newRow("four digits on a dozen") << Geld{5000} << 48 << Geld{2500} << true << Geld{2500}
                                            << zeilen({"Platzierungen:", "  2500 € "
                                                                         "     3. Dutzend"});
    QTest::newRow("0/2/3 at 10 uses up 90") << Geld{90} << 157 << Geld{10} << true << Geld{0}
                                            << zeilen({"Platzierungen:", "9x       10 €  auf Serie 0/2/3"});
    QTest::newRow("0/2/3 at 10 against 89 refused") << Geld{89} << 157 << Geld{10} << false << Geld{89} << zeilen({"Platzierungen:"});
    QTest::newRow("0/2/3 at 10 against 80 refused") << Geld{80} << 157 << Geld{10} << false << Geld{80} << zeilen({"Platzierungen:"});
    // 8 times 9 is 72, which leaves 8 of the 80. The gap after "9x" is one blank plus the padding
    // of the amount, so it is wider for 8 than for 10.
    QTest::newRow("0/2/3 at 8 against 80") << Geld{80} << 157 << Geld{8} << true << Geld{8}
                                           << zeilen({"Platzierungen:", "9x         8 €  auf Serie 0/2/3"});
    QTest::newRow("5/8/10 line says 5/8") << Geld{100} << 158 << Geld{10} << true << Geld{40}
                                          << zeilen({"Platzierungen:", "6x       10 €  auf Serie 5/8"});
    QTest::newRow("Orphelins at 10 costs 50") << Geld{100} << 159 << Geld{10} << true << Geld{50}
                                              << zeilen({"Platzierungen:", "5x       10 €  auf Orphelins"});
    QTest::newRow("0 on an empty field places nothing") << Geld{100} << 17 << Geld{0} << true << Geld{100}
                                                        << zeilen({"Platzierungen:"});
    QTest::newRow("-5 counts as 0") << Geld{100} << 17 << Geld{-5} << true << Geld{100} << zeilen({"Platzierungen:"});
    // The clamp comes before the comparison with the capital, so the same entry is refused here
    // and accepted in the next row, where the capital is exactly 100000.
    QTest::newRow("10^12 is 100000, refused against 1000") << Geld{1000} << 17 << Geld{1000000000000} << false << Geld{1000}
                                                           << zeilen({"Platzierungen:"});
    QTest::newRow("10^12 is 100000, taken against 100000") << Geld{100000} << 17 << Geld{1000000000000} << true << Geld{0}
                                                           << zeilen({"Platzierungen:", "100000 € "
                                                                                        "     17"});
}

// Opens one field on a fresh table, commits one amount and checks that capital, list, record and
// marker agree about whether a stake was placed.
void PlatzierungTest::neuerEinsatz()
{
    QFETCH(Geld, kapital);
    QFETCH(int, feld);
    QFETCH(Geld, betrag);
    QFETCH(bool, angenommen);
    QFETCH(Geld, kapitalDanach);
    QFETCH(QStringList, liste);

    Tisch t(kapital);
    QCOMPARE(t->feldKlick(feld), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->dialogWert(), Geld{0});
    QCOMPARE(t->bestaetigen(betrag) == Spiel::Bestaetigung::Angenommen, angenommen);
    QCOMPARE(t->Kapital(), kapitalDanach);
    QCOMPARE(t.liste(), liste);

    const TSatz& s = t->Satztabelle()[static_cast<std::size_t>(feld)];
    // Whether a stake was placed is read from the capital and not from angenommen, because 0 on an
    // empty field is accepted and still places nothing. This works as long as no row expects a
    // placed stake that costs nothing.
    const bool gesetzt = kapitalDanach != kapital;
    QCOMPARE(s.belegt == 1, gesetzt);
    if (!gesetzt) {
        QCOMPARE(s.Einsatz, Geld{0});
    } else {
        // The record holds the amount per piece, not the total: 8 on field 157 is stored as 8
        // while 72 leaves the capital.
        QCOMPARE(s.Einsatz * Spiel::vielfaches(feld), kapital - kapitalDanach);
        QCOMPARE(int(s.Faktor), int(cyl::feld(feld).faktor));
    }
    // The name is taken before the amount is judged, refusals included.
    QCOMPARE(s.Bezeichnung, cyl::feld(feld).name);
    QCOMPARE(t->Chipmarken()[static_cast<std::size_t>(feld)].sichtbar, gesetzt);
    // Counting the visible markers on the whole table also catches one that appeared on a wrong
    // field, which the line above would miss.
    QCOMPARE(t.sichtbareChips(), gesetzt ? 1 : 0);
}

// There is deliberately no second feldKlick between the attempts. Two refusals in a row show that
// the first one left capital and dialog as they were, and the final list shows that refused
// amounts write no line.
void PlatzierungTest::abgelehntBleibtDerDialogOffen()
{
    Tisch t(100);
    QCOMPARE(t->feldKlick(17), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->bestaetigen(101), Spiel::Bestaetigung::Abgelehnt);
    QCOMPARE(t->bestaetigen(101), Spiel::Bestaetigung::Abgelehnt);
    QCOMPARE(t->Satztabelle()[17].belegt, std::uint8_t{0});
    // After the notice the same dialog commits a smaller amount.
    QCOMPARE(t->bestaetigen(50), Spiel::Bestaetigung::Angenommen);
    QCOMPARE(t->Kapital(), Geld{50});
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      50 € "
                                                  "     17"}));
}

// The entries of betraege, angenommen and kapitalDanach belong together by position, one per step,
// so the three vectors of a row need the same length. A change is charged or refunded by its
// difference from the stake already there, times the field's multiple.
void PlatzierungTest::aenderungen_data()
{
    // Each amount is committed after a fresh click on the same field.
    QTest::addColumn<Geld>("kapital");
    QTest::addColumn<int>("feld");
    QTest::addColumn<Betraege>("betraege");
    QTest::addColumn<Ergebnisse>("angenommen");
    QTest::addColumn<Betraege>("kapitalDanach");
    QTest::addColumn<QStringList>("liste");

    QTest::newRow("Rot 5, raised to 10, withdrawn: three lines")
        << Geld{100} << 37 << Betraege{5, 10, 0} << Ergebnisse{true, true, true} << Betraege{95, 90, 100}
        << zeilen({"Platzierungen:", "        5 € "
                                     "     Rot",
                   "      10 € "
                   "     Rot",
                   "     Rot"
                   " zurückgenommen!"});
    QTest::newRow("the same amount again writes nothing")
        << Geld{100} << 17 << Betraege{20, 20} << Ergebnisse{true, true} << Betraege{80, 80}
        << zeilen({"Platzierungen:", "      20 € "
                                     "     17"});
    // With 60 placed and 40 left, 101 would cost 41 more and is refused, while 100 costs exactly
    // the remaining 40. Comparing the full new amount with the capital would wrongly refuse the
    // 100.
    QTest::newRow("raise beyond the capital refused, up to all of it taken")
        << Geld{100} << 37 << Betraege{60, 101, 100} << Ergebnisse{true, false, true} << Betraege{40, 40, 0}
        << zeilen({"Platzierungen:", "      60 € "
                                     "     Rot",
                   "    100 € "
                   "     Rot"});
    QTest::newRow("lowering gives the difference back")
        << Geld{100} << 96 << Betraege{60, 25} << Ergebnisse{true, true} << Betraege{40, 75}
        << zeilen({"Platzierungen:", "      60 € "
                                     "     Cheval 1/4",
                   "      25 € "
                   "     Cheval 1/4"});
    QTest::newRow("-5 on a placed field withdraws it")
        << Geld{100} << 17 << Betraege{30, -5} << Ergebnisse{true, true} << Betraege{70, 100}
        << zeilen({"Platzierungen:", "      30 € "
                                     "     17",
                   "     17"
                   " zurückgenommen!"});
    // Step by step: 190 - 90 = 100, raising by 10 costs another 90 and leaves 10, lowering from 20
    // to 5 returns 135, and withdrawing 5 returns 45. The first line of a series has the short "9x
    // ... auf" form; later changes print the amount followed by the field's name.
    QTest::newRow("0/2/3 raised 10 to 20, lowered to 5, withdrawn, nine pieces each time")
        << Geld{190} << 157 << Betraege{10, 20, 5, 0} << Ergebnisse{true, true, true, true} << Betraege{100, 10, 145, 190}
        << zeilen({"Platzierungen:", "9x       10 €  auf Serie 0/2/3", "      20 € Serie 0/2/3- 9 Stücken zu..",
                   "        5 € Serie 0/2/3- 9 Stücken zu..", "Serie 0/2/3- 9 Stücken zu.. zurückgenommen!"});
    // The raise by 2 costs 18 and only 10 is left. The old stake of 10 stays on the field, and no
    // line is written.
    QTest::newRow("0/2/3 raise refused at nine times the difference")
        << Geld{100} << 157 << Betraege{10, 12} << Ergebnisse{true, false} << Betraege{10, 10}
        << zeilen({"Platzierungen:", "9x       10 €  auf Serie 0/2/3"});
    QTest::newRow("5/8/10 placed and withdrawn: 60 out, 60 back")
        << Geld{100} << 158 << Betraege{10, 0} << Ergebnisse{true, true} << Betraege{40, 100}
        << zeilen({"Platzierungen:", "6x       10 €  auf Serie 5/8", "Serie 5/8/10- 6 Stücken zu.. zurückgenommen!"});
    QTest::newRow("Orphelins raised 10 to 12 costs 10 more")
        << Geld{100} << 159 << Betraege{10, 12} << Ergebnisse{true, true} << Betraege{50, 40}
        << zeilen({"Platzierungen:", "5x       10 €  auf Orphelins", "      12 € Orphlines- 5 Stücken zu.."});
}

void PlatzierungTest::aenderungen()
{
    QFETCH(Geld, kapital);
    QFETCH(int, feld);
    QFETCH(Betraege, betraege);
    QFETCH(Ergebnisse, angenommen);
    QFETCH(Betraege, kapitalDanach);
    QFETCH(QStringList, liste);

    Tisch t(kapital);
    // This is a reference into the game's own table, so satz shows the record as it is after each
    // commit without being fetched again.
    const auto& satz = t->Satztabelle()[static_cast<std::size_t>(feld)];
    for (std::size_t i = 0; i < betraege.size(); ++i) {
        // Copied before the click, because satz changes with the commit. It is 0 in the first
        // step, and after a refused raise still the older amount, which the dialog has to offer
        // again.
        const Geld vorher = satz.Einsatz;
        QCOMPARE(t->feldKlick(feld), Spiel::Oeffnung::Dialog);
        QCOMPARE(t->dialogWert(), vorher);
        QCOMPARE(t->bestaetigen(betraege[i]) == Spiel::Bestaetigung::Angenommen, angenommen[i]);
        QCOMPARE(t->Kapital(), kapitalDanach[i]);
        // The factor is the field's own whatever the later changes.
        if (satz.belegt)
            QCOMPARE(int(satz.Faktor), int(cyl::feld(feld).faktor));
        QCOMPARE(t->Chipmarken()[static_cast<std::size_t>(feld)].sichtbar, satz.belegt == 1);
    }
    QCOMPARE(t.liste(), liste);
    // Money is conserved over all steps: what lies on the field must be what is missing from the
    // starting capital. For the Orphelins row that is 12 times 5, the same 60 as 100 - 40.
    QCOMPARE(satz.Einsatz * Spiel::vielfaches(feld), kapital - kapitalDanach.back());
    // Opened once more, the dialog shows what is left on the field: 0 after a withdrawal.
    QCOMPARE(t->feldKlick(feld), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->dialogWert(), satz.Einsatz);
}

// Follows the click itself: it sets current field, factor, dialog text and amount and moves the
// marker into place, while showing the marker is left to the commit. Clicks follow each other
// without a commit here, so a new click has to replace the dialog state of the one before.
void PlatzierungTest::klickSetztMarkerUndOeffnet()
{
    Tisch t(1000);
    QCOMPARE(t->feldKlick(37), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->AktFeld(), 37);
    QCOMPARE(t->AktFaktor(), 2);
    QCOMPARE(t->anzeige(), std::string("     Rot"));
    QCOMPARE(t->dialogWert(), Geld{0});
    // A reference, not a copy: the later checks on rot read the marker as it is then, after other
    // fields were placed and opened.
    const Marke& rot = t->Chipmarken()[37];
    QCOMPARE(rot.left, 288);
    QCOMPARE(rot.top, 371);
    // The marker only shows once a stake is recorded; a cancel leaves it hidden.
    QVERIFY(!rot.sichtbar);

    QVERIFY(t.setze(158, 3));
    QCOMPARE(t->AktFaktor(), 14);
    // Reopening a placed field shows its stake and, cancelled, leaves its marker up.
    QCOMPARE(t->feldKlick(158), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->dialogWert(), Geld{3});
    QCOMPARE(t->anzeige(), std::string("Serie 5/8/10- 6 Stücken zu.."));
    QVERIFY(t->Chipmarken()[158].sichtbar);
    QVERIFY(!rot.sichtbar);
    QCOMPARE(t->feldKlick(46), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->AktFaktor(), 3);
    QCOMPARE(t->Chipmarken()[46].left, 47);
    QCOMPARE(t->Chipmarken()[46].top, 448);
}

// A settled round keeps its records, since the repeat needs them, and the next field opened wipes
// them. The test pins that order: stakes still readable after the spin, then records, markers,
// list and the right to repeat all gone at the click, before anything is committed.
void PlatzierungTest::ersterKlickNachAbrechnungRaeumtAb()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    QVERIFY(t.setze(17, 5));
    t.dreh(17);
    QVERIFY(t->RundeAbgerechnet());
    QVERIFY(t->AltsatzMoeglich());
    QCOMPARE(t->Satztabelle()[17].Einsatz, Geld{5});

    // Even the field that was placed opens at 0: the table is cleared first.
    QCOMPARE(t->feldKlick(17), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->dialogWert(), Geld{0});
    QVERIFY(tabelleLeer(t.spiel));
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    QCOMPARE(t.sichtbareChips(), 0);
    QVERIFY(!t->RundeAbgerechnet());
    QVERIFY(!t->AltsatzMoeglich());

    // Further clicks add to the new placement.
    QVERIFY(t->bestaetigen(5) == Spiel::Bestaetigung::Angenommen);
    QVERIFY(t.setze(0, 1));
    // Placed by hand, the lines follow the order of placing, 17 before 0. A repeat writes them in
    // field order instead.
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "        5 € "
                                                  "     17",
                                "        1 € "
                                "     0"}));
    QCOMPARE(t.sichtbareChips(), 2);
}

void PlatzierungTest::abbrechenNachAbrechnungRaeumtTrotzdemAb()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    t.dreh(1);
    QCOMPARE(t->feldKlick(5), Spiel::Oeffnung::Dialog);
    // No commit: the dialog is cancelled.
    QVERIFY(tabelleLeer(t.spiel));
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    // The click alone has used up the right to repeat, even though no stake followed it.
    QVERIFY(!t->altersatz());
    // 1000 - 10 for the stake + 20 for the win on Rot. Clearing the table must not touch money
    // already paid out.
    QCOMPARE(t->Kapital(), Geld{1010});
}

// Only the bet fields 0..159 open; a number just outside (the capital's record 160 among
// them) changes nothing: no marker moved, no dialog text, no placement begun.
void PlatzierungTest::feldGrenzen_data()
{
    QTest::addColumn<int>("feld");
    QTest::addColumn<bool>("oeffnet");
    QTest::newRow("-1 just before the first field") << -1 << false;
    QTest::newRow("0 the first field") << 0 << true;
    QTest::newRow("159 the last field") << FeldAnzahl - 1 << true;
    // The record table has 161 entries, so 160 is a valid index there and would not fail by
    // itself. Only the check against the number of bet fields keeps a click from reaching the
    // capital's record.
    QTest::newRow("160 just past the last field") << FeldAnzahl << false;
}

void PlatzierungTest::feldGrenzen()
{
    QFETCH(int, feld);
    QFETCH(bool, oeffnet);
    Tisch t(1000);
    // A copy, unlike the references used elsewhere. With a reference the comparison at the end
    // would hold the markers against themselves and could never fail.
    const auto marken = t->Chipmarken();
    const std::string anzeige = t->anzeige();
    const int aktFeld = t->AktFeld();

    // A number outside the fields gives the same answer as a lack of money, even with 1000 in
    // hand. Callers can only read KeinKapital as "nothing opens".
    QCOMPARE(t->feldKlick(feld), oeffnet ? Spiel::Oeffnung::Dialog : Spiel::Oeffnung::KeinKapital);
    if (oeffnet) {
        QCOMPARE(t->AktFeld(), feld);
        QCOMPARE(t->anzeige(), cyl::feld(feld).name);
        QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
        return;
    }
    QCOMPARE(t->AktFeld(), aktFeld);
    QCOMPARE(t->anzeige(), anzeige);
    QCOMPARE(t.liste(), QStringList());
    for (int f = 0; f < FeldAnzahl; ++f) {
        QCOMPARE(t->Chipmarken()[f].left, marken[f].left);
        QCOMPARE(t->Chipmarken()[f].top, marken[f].top);
    }
}

// The notice needs both conditions, capital exactly 0 and no stake on the clicked field. Current
// field and marker position are set before that test, and so they change even when the field does
// not open; the dialog text is set only after it and still names 17.
void PlatzierungTest::keinKapitalNurBeiNullUndLeeremFeld()
{
    Tisch t(100);
    QVERIFY(t.setze(17, 100));
    QCOMPARE(t->Kapital(), Geld{0});
    const auto listeVorher = t.liste();

    QCOMPARE(t->feldKlick(18), Spiel::Oeffnung::KeinKapital);
    // The notice changes nothing but the current field and its marker's place.
    QCOMPARE(t->AktFeld(), 18);
    QCOMPARE(t->Chipmarken()[18].left, 232);
    QCOMPARE(t->Chipmarken()[18].top, 229);
    QVERIFY(!t->Chipmarken()[18].sichtbar);
    QCOMPARE(t.liste(), listeVorher);
    QVERIFY(!t->RundeAbgerechnet());
    QCOMPARE(t->anzeige(), std::string("     17"));

    // A field that holds a stake still opens, so the stake can be lowered.
    QCOMPARE(t->feldKlick(17), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->dialogWert(), Geld{100});
    // Lowering from 100 to 40 returns 60, and with money in hand the empty field 18 opens on the
    // next click.
    QCOMPARE(t->bestaetigen(40), Spiel::Bestaetigung::Angenommen);
    QCOMPARE(t->Kapital(), Geld{60});
    QCOMPARE(t->feldKlick(18), Spiel::Oeffnung::Dialog);
}

// Pins the order inside the click: the capital test comes first and still sees the settled
// records, the clearing follows only if the field opens. Clearing first would bring the notice on
// field 37 as well and lose the placement that could be repeated.
void PlatzierungTest::kapitalNullNachAbrechnungAltesFeld()
{
    Tisch t(10);
    QVERIFY(t.setze(37, 10));
    t.dreh(2);
    QCOMPARE(t->Kapital(), Geld{0});

    // Another field brings the notice and leaves the settled placement alone.
    QCOMPARE(t->feldKlick(5), Spiel::Oeffnung::KeinKapital);
    QVERIFY(t->AltsatzMoeglich());
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      10 € "
                                                  "     Rot",
                                "", "        Leider nichts gewonnen!"}));

    // The field of the last placement passes the capital test on its old record, then the table is cleared.
    QCOMPARE(t->feldKlick(37), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->dialogWert(), Geld{0});
    QVERIFY(tabelleLeer(t.spiel));
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    QVERIFY(!t->AltsatzMoeglich());
    // The old stake opened the field but returned no money, so even 1 is more than the capital of
    // 0. The record is empty by now, and the next click on the same field brings the notice.
    QCOMPARE(t->bestaetigen(1), Spiel::Bestaetigung::Abgelehnt);
    QCOMPARE(t->feldKlick(37), Spiel::Oeffnung::KeinKapital);
}

// The way below 0 is the repeat, which takes its stakes without asking whether the capital covers
// them: 20 is lost on the 5, then 20 more is taken from 0.
void PlatzierungTest::negativesKapitalOeffnetDenDialog()
{
    Tisch t(20);
    QVERIFY(t.setze(17, 20));
    t.dreh(5);
    QVERIFY(t->altersatz());
    QCOMPARE(t->Kapital(), Geld{-20});

    // Below 0 there is no notice, but the dialog takes no new stake, not even 0.
    QCOMPARE(t->feldKlick(5), Spiel::Oeffnung::Dialog);
    // The cost is compared with the capital as it stands: 1 is more than -20, and so is 0, which
    // is why even an empty commit is refused here while it is accepted at a capital of 0 or more.
    QCOMPARE(t->bestaetigen(1), Spiel::Bestaetigung::Abgelehnt);
    QCOMPARE(t->bestaetigen(0), Spiel::Bestaetigung::Abgelehnt);
    QCOMPARE(t->Satztabelle()[5].belegt, std::uint8_t{0});
    // The repeated stake can be lowered and withdrawn.
    QCOMPARE(t->feldKlick(17), Spiel::Oeffnung::Dialog);
    // The raise to 25 would cost 5 and fails against -20. Lowering to 10 and then withdrawing
    // return 10 each and go through, bringing the capital from -20 to -10 and to 0.
    QCOMPARE(t->bestaetigen(25), Spiel::Bestaetigung::Abgelehnt);
    QCOMPARE(t->bestaetigen(10), Spiel::Bestaetigung::Angenommen);
    QCOMPARE(t->Kapital(), Geld{-10});
    QCOMPARE(t->feldKlick(17), Spiel::Oeffnung::Dialog);
    QCOMPARE(t->bestaetigen(0), Spiel::Bestaetigung::Angenommen);
    QCOMPARE(t->Kapital(), Geld{0});
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      20 € "
                                                  "     17",
                                "      10 € "
                                "     17",
                                "     17"
                                " zurückgenommen!"}));
}

void PlatzierungTest::wiederholenGehtNicht_data()
{
    QTest::addColumn<int>("fall");
    QTest::newRow("before the first settled spin") << 0;
    QTest::newRow("a second time after a repeat") << 1;
    QTest::newRow("after a field was opened since the settlement") << 2;
    QTest::newRow("after Spielen without a new placement, until that spin is settled") << 3;
}

// The column fall selects how far the game is played before the repeat is tried. Case 0 stops
// after placing, the others go through a settled spin first and then use up the right to repeat in
// different ways.
void PlatzierungTest::wiederholenGehtNicht()
{
    QFETCH(int, fall);
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    if (fall >= 1) {
        t.dreh(2);
        if (fall == 1)
            QVERIFY(t->altersatz());
        if (fall == 2)
            QCOMPARE(t->feldKlick(5), Spiel::Oeffnung::Dialog);
        if (fall == 3) {
            // The spin is taken apart here because dreh would also settle it. The 4 is put into
            // the shared list of numbers for zufall to draw, and the round is left unsettled.
            t->spielenBeginnen();
            t.zahlen->push_back(4);
            t->zufall();
        }
    }
    // Taken after the preparation and right before the attempt, so the comparisons below measure
    // the refused repeat alone.
    const Geld kapital = t->Kapital();
    const QStringList liste = t.liste();
    const bool abgerechnet = t->RundeAbgerechnet();
    const int chips = t.sichtbareChips();

    QVERIFY(!t->altersatz());
    QCOMPARE(t->Kapital(), kapital);
    QCOMPARE(t.liste(), liste);
    QCOMPARE(t->RundeAbgerechnet(), abgerechnet);
    QCOMPARE(t.sichtbareChips(), chips);
}

// Places a series and Rot, spins, repeats, and then plays the repeated placement to its
// settlement. This shows that repeated records are full stakes, which can be added to and which
// win like stakes entered by hand.
void PlatzierungTest::wiederholen()
{
    Tisch t(1000);
    QVERIFY(t.setze(157, 5));
    QVERIFY(t.setze(37, 10));
    t.dreh(1);
    QCOMPARE(t->Kapital(), Geld{1000 - 45 - 10 + 20});
    // A copy of the whole table, since the repeat works on the live one. All 161 records are
    // compared afterwards, including the empty ones, so the repeat must neither lose nor add
    // anything.
    const Satzfeld vorher = t->Satztabelle();

    QVERIFY(t->altersatz());
    // Lines follow the field order, not the order of placing; the series in the plain form.
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      10 € "
                                                  "     Rot",
                                "        5 € Serie 0/2/3- 9 Stücken zu.."}));
    // After the first round 965 was left. The repeat charges the series at its multiple again, 9
    // times 5 = 45, and 10 for Rot, which leaves 910.
    QCOMPARE(t->Kapital(), Geld{965 - 10 - 45});
    QVERIFY(t->Chipmarken()[37].sichtbar);
    QVERIFY(t->Chipmarken()[157].sichtbar);
    QCOMPARE(t.sichtbareChips(), 2);
    QVERIFY(!t->RundeAbgerechnet());
    QVERIFY(!t->AltsatzMoeglich());
    for (std::size_t i = 0; i < vorher.size(); ++i) {
        QCOMPARE(t->Satztabelle()[i].belegt, vorher[i].belegt);
        QCOMPARE(t->Satztabelle()[i].Einsatz, vorher[i].Einsatz);
        QCOMPARE(t->Satztabelle()[i].Faktor, vorher[i].Faktor);
        QCOMPARE(t->Satztabelle()[i].Bezeichnung, vorher[i].Bezeichnung);
    }

    // A click now adds to the repeated placement, and the next spin settles all of it.
    QVERIFY(t.setze(3, 2));
    t.dreh(3);
    // The stake on 3 comes last among the placements because it was added after the repeat, while
    // the wins are listed by field number: 3, 37, 157. They pay 2 * 36 = 72, 10 * 2 = 20 and 5 *
    // 24 = 120.
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      10 € "
                                                  "     Rot",
                                "        5 € Serie 0/2/3- 9 Stücken zu..",
                                "        2 € "
                                "     3",
                                "Gewonnen hat:", "      72 € "
                                                 "     3",
                                "      20 € "
                                "     Rot",
                                "    120 € Serie 0/2/3- 9 Stücken zu.."}));
    QCOMPARE(t->Kapital(), Geld{910 - 2 + 72 + 20 + 120});
}

void PlatzierungTest::wiederholenUeberDasKapital_data()
{
    QTest::addColumn<bool>("andererKlick");
    QTest::newRow("capital 0, repeated at once") << false;
    QTest::newRow("capital 0, an empty field brings the notice first") << true;
}

// Both stakes, 60 and 40, are lost and then charged again in full, from 0 to -100. In the second
// row a notice comes in between and must leave the right to repeat intact, because it does not
// clear the table.
void PlatzierungTest::wiederholenUeberDasKapital()
{
    QFETCH(bool, andererKlick);
    Tisch t(100);
    QVERIFY(t.setze(17, 60));
    QVERIFY(t.setze(18, 40));
    t.dreh(1);
    QCOMPARE(t->Kapital(), Geld{0});
    if (andererKlick) {
        QCOMPARE(t->feldKlick(5), Spiel::Oeffnung::KeinKapital);
        QVERIFY(t->AltsatzMoeglich());
    }
    QVERIFY(t->altersatz());
    QCOMPARE(t->Kapital(), Geld{-100});
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      60 € "
                                                  "     17",
                                "      40 € "
                                "     18"}));
    QCOMPARE(t.sichtbareChips(), 2);
}

// On zero the stake on 20 is lost, and the 10 on Rot moves to prison, so Rot's record stays placed
// with an amount of 0. The repeat then charges only the 10 for field 20, from 980 to 970, but
// still writes a line and shows a marker for Rot. The imprisoned 10 is not touched.
void PlatzierungTest::wiederholenNachNull()
{
    Tisch t(1000);
    QVERIFY(t.setze(37, 10));
    QVERIFY(t.setze(20, 10));
    t.dreh(0);
    QCOMPARE(t->Kapital(), Geld{980});
    // Rot's stake sits in prison; its record is still placed, at 0.
    QVERIFY(t->altersatz());
    QCOMPARE(t.liste(), zeilen({"Platzierungen:", "      10 € "
                                                  "     20",
                                "        0 € "
                                "     Rot"}));
    QCOMPARE(t->Kapital(), Geld{970});
    QVERIFY(t->Chipmarken()[37].sichtbar);
    QCOMPARE(t->PrisonEinsatz()[0], Geld{10});
}

// The right to repeat depends on a settled spin, not on there having been stakes. Repeating an
// empty table succeeds, costs nothing and still begins a new placement, so it cannot be done a
// second time.
void PlatzierungTest::wiederholenOhnePlatzierung()
{
    Tisch t(1000);
    t.dreh(8);
    QVERIFY(t->AltsatzMoeglich());
    QVERIFY(t->altersatz());
    QCOMPARE(t.liste(), zeilen({"Platzierungen:"}));
    QCOMPARE(t->Kapital(), Geld{1000});
    QVERIFY(!t->RundeAbgerechnet());
    QVERIFY(!t->AltsatzMoeglich());
    QCOMPARE(t.sichtbareChips(), 0);
}

// This main creates no application object, so the tests must not come to need an event loop or a
// window. The .moc include after it is required because the class with Q_OBJECT is defined in this
// .cpp and not in a header.
QTEST_APPLESS_MAIN(PlatzierungTest)
#include "tst_platzierung.moc"
