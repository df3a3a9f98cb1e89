// Whole games by clicks and keys, with the placement list read line by line and the capital
// display after every step: a stake placed, raised, lowered, confirmed and withdrawn; a
// refused stake, the over-capital notice and the way back into the dialog; the three series;
// a spin with wins on many kinds of field; a spin that wins nothing; the repeat of the last
// placement down to a capital below 0; and the prison after a zero with its markers.
// Every expected line is worked out from the line rules: amounts padded with two blanks for
// each character short of five, " € " and the field's name with its five leading blanks.

#include "tischfixture.h"

#include <QScrollBar>

using tischplan::leer;

namespace {
const QString H = QStringLiteral("Platzierungen:");
const QString G = QStringLiteral("Gewonnen hat:");
const QString Leider = leer(8) + "Leider nichts gewonnen!";
const QString Serie023 = QStringLiteral("Serie 0/2/3- 9 Stücken zu..");
const QString Serie5810 = QStringLiteral("Serie 5/8/10- 6 Stücken zu..");
const QString Orphelins = QStringLiteral("Orphlines- 5 Stücken zu..");
} // namespace

class TestSpielablauf : public QObject {
    Q_OBJECT

private slots:
    void setzenErhoehenSenkenZuruecknehmen();
    void ablehnungUndZurueckInDenDialog_data();
    void ablehnungUndZurueckInDenDialog();
    void serien();
    void gewinnzeilen();
    void nichtsGewonnen();
    void wiederholungBisUnterNull();
    void kapitalNullMitEinsatz();
    void prisonNachZero();
};

void TestSpielablauf::setzenErhoehenSenkenZuruecknehmen()
{
    Tisch t;
    t.kapital(200);
    QStringList l{H};

    t.oeffne(37);
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.anzeige(), leer(5) + "Rot");
    QCOMPARE(t.spinText(), QStringLiteral("0"));
    t.setze("10");
    PRUEFE_LISTE(t, l << leer(6) + "10 € " + leer(5) + "Rot");
    QCOMPARE(t.edit1(), QStringLiteral("190"));
    QCOMPARE(t.sichtbareChips(), QList<int>{37});
    QCOMPARE(t.form1()->chipmarke(37)->pos(), QPoint(288, 371));

    t.oeffne(37);
    QCOMPARE(t.spinText(), QStringLiteral("10"));
    t.setze("25");
    PRUEFE_LISTE(t, l << leer(6) + "25 € " + leer(5) + "Rot");
    QCOMPARE(t.edit1(), QStringLiteral("175"));

    t.oeffne(37);
    QCOMPARE(t.spinText(), QStringLiteral("25"));
    t.setze("5");
    PRUEFE_LISTE(t, l << leer(8) + "5 € " + leer(5) + "Rot");
    QCOMPARE(t.edit1(), QStringLiteral("195"));

    // The same amount again changes nothing and writes nothing.
    t.oeffne(37);
    t.setze("5");
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("195"));
    QCOMPARE(t.sichtbareChips(), QList<int>{37});

    t.oeffne(37);
    t.setze("0");
    PRUEFE_LISTE(t, l << leer(5) + "Rot zurückgenommen!");
    QCOMPARE(t.edit1(), QStringLiteral("200"));
    QVERIFY(t.sichtbareChips().isEmpty());

    t.oeffne(37);
    QCOMPARE(t.spinText(), QStringLiteral("0"));
    t.escape();
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("200"));
    QVERIFY(t.sichtbareChips().isEmpty());
    QCOMPARE(t.form1()->chipmarke(37)->pos(), QPoint(288, 371));
}

void TestSpielablauf::ablehnungUndZurueckInDenDialog_data()
{
    QTest::addColumn<bool>("okKnopf");
    QTest::newRow("notice left by its OK button") << true;
    QTest::newRow("notice left by its close box") << false;
}

void TestSpielablauf::ablehnungUndZurueckInDenDialog()
{
    QFETCH(bool, okKnopf);
    Tisch t;
    t.kapital(100);
    t.oeffne(17);
    t.setze("101");
    QVERIFY(t.hinweis()->isVisible());
    QVERIFY(t.form2()->isVisible());
    QVERIFY(!t.form2()->isEnabled());
    QVERIFY(!t.form1()->isEnabled());
    PRUEFE_LISTE(t, QStringList{H});
    QCOMPARE(t.edit1(), QStringLiteral("100"));
    QCOMPARE(t.spinText(), QStringLiteral("101"));
    QVERIFY(t.sichtbareChips().isEmpty());

    if (okKnopf)
        t.hinweisOk();
    else
        t.hinweis()->close();
    Tisch::ruhe();
    QVERIFY(!t.hinweis()->isVisible());
    QVERIFY(t.form2()->isEnabled());
    QVERIFY(!t.form1()->isEnabled());
    QCOMPARE(t.spinText(), QStringLiteral("101"));

    // The player types on at once, without clicking into the amount first.
    t.setze("100");
    QVERIFY(!t.hinweis()->isVisible());
    QVERIFY(!t.form2()->isVisible());
    QVERIFY(t.form1()->isEnabled());
    PRUEFE_LISTE(t, (QStringList{H, leer(4) + "100 € " + leer(5) + "17"}));
    QCOMPARE(t.edit1(), QStringLiteral("0"));
    QCOMPARE(t.sichtbareChips(), QList<int>{17});
}

void TestSpielablauf::serien()
{
    Tisch t;
    t.kapital(200);
    QStringList l{H};
    t.oeffne(157);
    QCOMPARE(t.anzeige(), Serie023);
    t.setze("10");
    PRUEFE_LISTE(t, l << "9x " + leer(6) + "10 €  auf Serie 0/2/3");
    QCOMPARE(t.edit1(), QStringLiteral("110"));
    t.oeffne(158);
    QCOMPARE(t.anzeige(), Serie5810);
    t.setze("5");
    PRUEFE_LISTE(t, l << "6x " + leer(8) + "5 €  auf Serie 5/8");
    QCOMPARE(t.edit1(), QStringLiteral("80"));
    t.oeffne(159);
    QCOMPARE(t.anzeige(), Orphelins);
    t.setze("2");
    PRUEFE_LISTE(t, l << "5x " + leer(8) + "2 €  auf Orphelins");
    QCOMPARE(t.edit1(), QStringLiteral("70"));
    QCOMPARE(t.sichtbareChips(), (QList<int>{157, 158, 159}));

    // A raise writes the plain line with the series' name and costs nine pieces.
    t.oeffne(157);
    QCOMPARE(t.spinText(), QStringLiteral("10"));
    t.setze("11");
    PRUEFE_LISTE(t, l << leer(6) + "11 € " + Serie023);
    QCOMPARE(t.edit1(), QStringLiteral("61"));

    // 5 to 16 per piece would cost 66 more than the 61 left.
    t.oeffne(158);
    t.setze("16");
    QVERIFY(t.hinweis()->isVisible());
    t.hinweisOk();
    t.escape();
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("61"));
    t.oeffne(158);
    t.setze("15");
    PRUEFE_LISTE(t, l << leer(6) + "15 € " + Serie5810);
    QCOMPARE(t.edit1(), QStringLiteral("1"));

    // A lowering gives the pieces back.
    t.oeffne(159);
    t.setze("1");
    PRUEFE_LISTE(t, l << leer(8) + "1 € " + Orphelins);
    QCOMPARE(t.edit1(), QStringLiteral("6"));

    // 8 is one of the six pieces of 5/8/10, paid 18 times the piece.
    t.spiele(8);
    PRUEFE_LISTE(t, l << G << leer(4) + "270 € " + Serie5810);
    QCOMPARE(t.edit1(), QStringLiteral("276"));
}

void TestSpielablauf::gewinnzeilen()
{
    Tisch t;
    t.kapital(1000);
    // Set in an order of their own; wins are listed by field.
    t.setzeFeld(159, 1);
    t.setzeFeld(37, 3);
    t.setzeFeld(17, 10);
    t.setzeFeld(38, 20);
    t.setzeFeld(47, 5);
    t.setzeFeld(109, 4);
    t.setzeFeld(137, 2);
    QStringList l{H,
                  "5x " + leer(8) + "1 €  auf Orphelins",
                  leer(8) + "3 € " + leer(5) + "Rot",
                  leer(6) + "10 € " + leer(5) + "17",
                  leer(6) + "20 € " + leer(5) + "Schwarz",
                  leer(8) + "5 € " + leer(5) + "2. Dutzend",
                  leer(8) + "4 € " + leer(5) + "Cheval 14/17",
                  leer(8) + "2 € " + leer(5) + "Carre 13/17"};
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("951"));
    QCOMPARE(t.sichtbareChips(), (QList<int>{17, 37, 38, 47, 109, 137, 159}));

    t.skript->danach(17);
    t.spielen();
    QCOMPARE(t.label1(), QStringLiteral("Rien ne va plus!"));
    PRUEFE_LISTE(t, l);
    t.laufeAus();
    l << G << leer(4) + "360 € " + leer(5) + "17" << leer(6) + "40 € " + leer(5) + "Schwarz"
      << leer(6) + "15 € " + leer(5) + "2. Dutzend" << leer(6) + "72 € " + leer(5) + "Cheval 14/17"
      << leer(6) + "18 € " + leer(5) + "Carre 13/17" << leer(6) + "18 € " + Orphelins;
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("1474"));
    // More lines than the list shows: appending neither selects nor scrolls.
    auto* lb = t.tisch<QListWidget>(QStringLiteral("ListBox1"));
    QVERIFY(lb->selectedItems().isEmpty());
    QCOMPARE(lb->verticalScrollBar()->value(), 0);
    QCOMPARE(lb->visualItemRect(lb->item(0)).top(), 0);
    QCOMPARE(t.label1(), QString());
    QVERIFY(t.sichtbareChips().isEmpty());

    // The next field click starts a new placement before the dialog opens.
    t.oeffne(17);
    PRUEFE_LISTE(t, QStringList{H});
    QCOMPARE(t.spinText(), QStringLiteral("0"));
    t.escape();
    PRUEFE_LISTE(t, QStringList{H});
    // The settled placement is gone for the repeat too.
    t.altersatz();
    PRUEFE_LISTE(t, QStringList{H});
    QCOMPARE(t.edit1(), QStringLiteral("1474"));
}

void TestSpielablauf::nichtsGewonnen()
{
    Tisch t;
    t.kapital(50);
    t.setzeFeld(37, 10);
    t.spiele(2);
    PRUEFE_LISTE(t, (QStringList{H, leer(6) + "10 € " + leer(5) + "Rot", QString(), Leider}));
    QCOMPARE(t.edit1(), QStringLiteral("40"));

    // "Spielen" straight after a settlement plays an empty table.
    t.skript->danach(7);
    t.spielen();
    PRUEFE_LISTE(t, QStringList{H});
    t.laufeAus();
    PRUEFE_LISTE(t, QStringList{H});
    QCOMPARE(t.edit1(), QStringLiteral("40"));
    // ... and the placement before it can no longer be repeated.
    t.altersatz();
    t.altersatz();
    PRUEFE_LISTE(t, QStringList{H});
    QCOMPARE(t.edit1(), QStringLiteral("40"));
    QVERIFY(t.sichtbareChips().isEmpty());
}

void TestSpielablauf::wiederholungBisUnterNull()
{
    Tisch t;
    t.kapital(30);
    // Nothing settled yet: the repeat chip does nothing.
    t.altersatz();
    QCOMPARE(t.liste(), QStringList());
    t.setzeFeld(37, 10);
    t.setzeFeld(159, 2);
    t.setzeFeld(0, 10);
    QCOMPARE(t.edit1(), QStringLiteral("0"));
    t.spiele(2);
    const QStringList gespielt{H,
                               leer(6) + "10 € " + leer(5) + "Rot",
                               "5x " + leer(8) + "2 €  auf Orphelins",
                               leer(6) + "10 € " + leer(5) + "0",
                               QString(),
                               Leider};
    PRUEFE_LISTE(t, gespielt);
    QCOMPARE(t.edit1(), QStringLiteral("0"));

    // A field outside the last placement brings the no-capital notice and leaves the repeat possible.
    t.oeffne(5);
    QVERIFY(t.form4()->isVisible());
    Tisch::klicke(t.in(t.form4(), QStringLiteral("SpeedButton1")));
    QVERIFY(t.form1()->isEnabled());
    PRUEFE_LISTE(t, gespielt);

    t.altersatz();
    QStringList l{H, leer(6) + "10 € " + leer(5) + "0", leer(6) + "10 € " + leer(5) + "Rot", leer(8) + "2 € " + Orphelins};
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("-30"));
    QCOMPARE(t.sichtbareChips(), (QList<int>{0, 37, 159}));
    t.altersatz();
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("-30"));

    // Below 0 a field opens, and even 0 on a field without a stake is more than there is.
    t.oeffne(5);
    QVERIFY(t.form2()->isVisible());
    QVERIFY(!t.form4()->isVisible());
    t.enter();
    QVERIFY(t.hinweis()->isVisible());
    t.hinweisOk();
    t.escape();
    PRUEFE_LISTE(t, l);

    t.spiele(1);
    PRUEFE_LISTE(t, l << G << leer(6) + "20 € " + leer(5) + "Rot" << leer(6) + "72 € " + Orphelins);
    QCOMPARE(t.edit1(), QStringLiteral("62"));
}

void TestSpielablauf::kapitalNullMitEinsatz()
{
    Tisch t;
    t.kapital(30);
    t.setzeFeld(17, 30);
    QStringList l{H, leer(6) + "30 € " + leer(5) + "17"};
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("0"));

    // Without capital only a field with a stake opens, so that it can be lowered.
    t.oeffne(5);
    QVERIFY(t.form4()->isVisible());
    Tisch::klicke(t.in(t.form4(), QStringLiteral("SpeedButton1")));
    t.oeffne(17);
    QVERIFY(t.form2()->isVisible());
    QCOMPARE(t.spinText(), QStringLiteral("30"));
    t.setze("10");
    PRUEFE_LISTE(t, l << leer(6) + "10 € " + leer(5) + "17");
    QCOMPARE(t.edit1(), QStringLiteral("20"));
    // Raised by exactly what is left.
    t.oeffne(17);
    t.setze("30");
    PRUEFE_LISTE(t, l << leer(6) + "30 € " + leer(5) + "17");
    QCOMPARE(t.edit1(), QStringLiteral("0"));

    t.spiele(2);
    PRUEFE_LISTE(t, l << QString() << Leider);
    QCOMPARE(t.edit1(), QStringLiteral("0"));

    // The field of the last placement still opens, but as the first of a new placement.
    t.oeffne(17);
    QVERIFY(t.form2()->isVisible());
    PRUEFE_LISTE(t, QStringList{H});
    QCOMPARE(t.spinText(), QStringLiteral("0"));
    t.escape();
    t.altersatz();
    PRUEFE_LISTE(t, QStringList{H});
    QCOMPARE(t.edit1(), QStringLiteral("0"));
    t.oeffne(17);
    QVERIFY(t.form4()->isVisible());
    QVERIFY(!t.form2()->isVisible());
}

void TestSpielablauf::prisonNachZero()
{
    Tisch t;
    t.kapital(100);
    t.setzeFeld(37, 10);
    t.setzeFeld(39, 5);
    t.setzeFeld(17, 5);
    QCOMPARE(t.edit1(), QStringLiteral("80"));
    t.spiele(0);
    PRUEFE_LISTE(t, (QStringList{H, leer(6) + "10 € " + leer(5) + "Rot", leer(8) + "5 € " + leer(5) + "Gerade",
                                 leer(8) + "5 € " + leer(5) + "17", QString(), Leider}));
    QCOMPARE(t.edit1(), QStringLiteral("80"));
    QVERIFY(t.sichtbareChips().isEmpty());
    const auto prisonMarken = [&t] {
        QList<QPoint> l;
        for (int k = 0; k < 6; ++k) {
            if (t.form1()->prisonmarke(k)->isVisible())
                l << t.form1()->prisonmarke(k)->pos();
            if (t.form1()->pprisonmarke(k)->isVisible())
                l << t.form1()->pprisonmarke(k)->pos();
        }
        return l;
    };
    QCOMPARE(prisonMarken(), (QList<QPoint>{QPoint(328, 344), QPoint(69, 216)}));

    // The chances in prison come back with the stake 0.
    t.altersatz();
    QStringList l{H, leer(8) + "5 € " + leer(5) + "17", leer(8) + "0 € " + leer(5) + "Rot",
                  leer(8) + "0 € " + leer(5) + "Gerade"};
    PRUEFE_LISTE(t, l);
    QCOMPARE(t.edit1(), QStringLiteral("75"));
    QCOMPARE(t.sichtbareChips(), (QList<int>{17, 37, 39}));
    QCOMPARE(prisonMarken(), (QList<QPoint>{QPoint(328, 344), QPoint(69, 216)}));

    // 12 is red and even: both prison stakes come back without a line, the stakes of 0 win nothing.
    t.spiele(12);
    PRUEFE_LISTE(t, l << G << leer(8) + "0 € " + leer(5) + "Rot" << leer(8) + "0 € " + leer(5) + "Gerade"
                      << QString() << Leider);
    QCOMPARE(t.edit1(), QStringLiteral("90"));
    QVERIFY(prisonMarken().isEmpty());
}

QTEST_MAIN(TestSpielablauf)
#include "tst_spielablauf.moc"
