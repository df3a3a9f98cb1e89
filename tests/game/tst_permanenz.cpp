// Guards the game as it stands right after start, before the capital is entered, and the
// permanence: the three colour columns filled from 20 drawn numbers at start, one row per
// number with the number in its colour's column and empty lines beside it, moving on by
// exactly one row per spin, always 20 lines each, the newest at the bottom.

#include "feldmodell.h"
#include "tisch.h"

#include <QTest>

using namespace cyl;
using testtisch::alsListe;
using testtisch::Tisch;

using Zahlen = std::vector<int>;
Q_DECLARE_METATYPE(Zahlen)

namespace {

const Zahlen Start = {3, 0, 26, 26, 5, 0, 36, 35, 1, 2, 19, 18, 10, 28, 27, 0, 7, 11, 12, 13};

// The rows the columns should show for these numbers, each column as a list of lines.
struct Spalten {
    QStringList rot, null, schwarz;
};

Spalten erwartet(const Zahlen& zahlen)
{
    Spalten s;
    const auto rot = feldmodell::rot();
    for (int z : zahlen) {
        const QString text = QString::number(z);
        s.rot << (rot.test(static_cast<std::size_t>(z)) ? text : QString());
        s.null << (z == 0 ? text : QString());
        s.schwarz << (z != 0 && !rot.test(static_cast<std::size_t>(z)) ? text : QString());
    }
    return s;
}

} // namespace

class PermanenzTest : public QObject {
    Q_OBJECT

private slots:
    void vorDerKapitaleingabe();
    void startfuellung();
    void nachKSpielen_data();
    void nachKSpielen();
    void satz160BleibtLeer();
};

void PermanenzTest::vorDerKapitaleingabe()
{
    Zahlen zahlen = Start;
    zahlen.push_back(9); // must still be there: the start fill draws exactly 20
    Tisch t(std::nullopt, zahlen);

    QCOMPARE(t.zahlen->size(), std::size_t{1});
    QCOMPARE(t->Gewinnzahl(), 13);
    QCOMPARE(t->Spielanzahl(), 0);
    QCOMPARE(t->Laufphase(), std::uint8_t{0});
    QCOMPARE(t->Kapital(), Geld{0});
    QVERIFY(t->KapitalAbfrage());
    QVERIFY(t->RundeAbgerechnet());
    QVERIFY(!t->AltsatzMoeglich());
    QVERIFY(!t->PrisonBelegt() && !t->PPrisonBelegt());
    QCOMPARE(t->AktFeld(), KapitalFeld);
    QCOMPARE(t->AktFaktor(), 2);
    QCOMPARE(t->anzeige(), std::string("Dein Spielkapital:"));
    QCOMPARE(t->dialogWert(), Geld{0});
    QCOMPARE(t->status(), std::string());
    QVERIFY(t->Platzierungsliste().empty());
    QCOMPARE(t.sichtbareChips(), 0);
    for (std::size_t k = 0; k < 6; ++k) {
        QVERIFY(!t->Prisonmarken()[k].sichtbar && !t->PPrisonmarken()[k].sichtbar);
        QCOMPARE(t->PrisonEinsatz()[k], Geld{0});
        QCOMPARE(t->PPrisonEinsatz()[k], Geld{0});
    }
    QCOMPARE(t->Satztabelle().size(), std::size_t{161});
    for (const auto* tabelle : {&t->Satztabelle(), &t->Leersatz()})
        for (const TSatz& s : *tabelle)
            QVERIFY(!s.belegt && s.Einsatz == 0 && s.Faktor == 0 && s.Bezeichnung.empty());
}

void PermanenzTest::startfuellung()
{
    Tisch t(std::nullopt, Start);
    const Permanenz& p = t->permanenz();
    // Written out by hand: two zeros in the middle, 26 twice, red left and black right.
    const QStringList rot = {"3", "", "", "", "5", "", "36", "", "1", "", "19", "18", "", "", "27", "", "7", "", "12", ""};
    const QStringList null = {"", "0", "", "", "", "0", "", "", "", "", "", "", "", "", "", "0", "", "", "", ""};
    const QStringList schwarz = {"", "", "26", "26", "", "", "", "35", "", "2", "", "", "10", "28", "", "", "", "11", "", "13"};
    QCOMPARE(alsListe(p.rot), rot);
    QCOMPARE(alsListe(p.null), null);
    QCOMPARE(alsListe(p.schwarz), schwarz);
}

void PermanenzTest::nachKSpielen_data()
{
    QTest::addColumn<Zahlen>("spiele");
    QTest::newRow("a zero") << Zahlen{0};
    QTest::newRow("a red run") << Zahlen{1, 3, 5, 7};
    QTest::newRow("the same number twice fills two rows") << Zahlen{17, 17};
    QTest::newRow("19 spins: one start row left") << Zahlen{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    QTest::newRow("20 spins: only spins")
        << Zahlen{20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 0, 1, 2};
    Zahlen viele;
    for (int i = 0; i < 100; ++i)
        viele.push_back((i * 7) % 37);
    QTest::newRow("100 spins") << viele;
}

void PermanenzTest::nachKSpielen()
{
    QFETCH(Zahlen, spiele);
    Tisch t(1000, Start);
    for (int z : spiele) {
        t.dreh(z);
        const Permanenz& p = t->permanenz();
        QCOMPARE(p.rot.size(), std::size_t{20});
        QCOMPARE(p.null.size(), std::size_t{20});
        QCOMPARE(p.schwarz.size(), std::size_t{20});
    }
    // The top rows still from the start fill, the bottom rows the spins, newest last.
    Zahlen alle = Start;
    alle.insert(alle.end(), spiele.begin(), spiele.end());
    const Spalten e = erwartet(Zahlen(alle.end() - 20, alle.end()));
    QCOMPARE(alsListe(t->permanenz().rot), e.rot);
    QCOMPARE(alsListe(t->permanenz().null), e.null);
    QCOMPARE(alsListe(t->permanenz().schwarz), e.schwarz);
    QCOMPARE(t->Spielanzahl(), int(spiele.size()));
}

void PermanenzTest::satz160BleibtLeer()
{
    Tisch t(100000);
    for (int runde = 0; runde < 40; ++runde) {
        for (int f = 0; f < FeldAnzahl; f += 7)
            QVERIFY(t.setze(f, 1 + runde % 3));
        t.dreh(runde % 37);
        if (runde % 5 == 0)
            QVERIFY(t->altersatz());
        const TSatz& s = t->Satztabelle()[KapitalFeld];
        QVERIFY(!s.belegt && s.Einsatz == 0 && s.Faktor == 0 && s.Bezeichnung.empty());
    }
}

QTEST_APPLESS_MAIN(PermanenzTest)
#include "tst_permanenz.moc"
