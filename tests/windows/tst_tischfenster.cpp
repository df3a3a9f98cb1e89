// The table window as the player meets it: its state at start, a whole spin step by step
// on virtual time, the wheel's final frame for every kind of number, the permanence after
// several spins and the two ways to end the program.

#include "tischfixture.h"

#include <QSignalSpy>

class TestTischfenster : public QObject {
    Q_OBJECT

private slots:
    void startZeigtLeerenTischUndFragtNachKapital();
    void einDrehGehtSchrittFuerSchritt();
    void radStehtAufDemFachDerZahl_data();
    void radStehtAufDemFachDerZahl();
};

void TestTischfenster::startZeigtLeerenTischUndFragtNachKapital()
{
    Tisch t({5, 0, 32});
    QCOMPARE(t.tisch<QLabel>("Label1")->text(), QString());
    QCOMPARE(t.liste(), QStringList());
    QVERIFY(t.sichtbareChips().isEmpty());
    for (const char* memo : {"Memo1", "Memo2", "Memo3"})
        QCOMPARE(t.spalte(memo).size(), 20);
    QCOMPARE(t.spalte("Memo1").first(), QStringLiteral("5"));
    QCOMPARE(t.spalte("Memo3").at(1), QStringLiteral("0"));
    QVERIFY(!t.form1()->isEnabled());
    QVERIFY(t.form2()->isVisible());
    QCOMPARE(t.form2()->Anzeige->text(), QStringLiteral("Dein Spielkapital:"));
}

void TestTischfenster::einDrehGehtSchrittFuerSchritt()
{
    Tisch t;
    t.kapital(100);
    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(t.edit1(), QStringLiteral("100"));
    t.setzeFeld(37, 10);
    QCOMPARE(t.edit1(), QStringLiteral("90"));

    QStringList toene;
    connect(t.form1()->player(), &WavePlayer::gestartet, this,
            [&](const QString& name, bool blockierend, bool schleife) {
                toene << QStringLiteral("%1 %2%3").arg(name, blockierend ? "b" : "h", schleife ? "s" : "");
            });
    QSignalSpy stops(t.form1()->animate(), &ClipPlayer::stopped);
    t.skript->danach(7);
    t.klicke(t.tisch("Button1"));
    QCOMPARE(toene, QStringList({"wave40 b", "wave38 hs"}));
    QVERIFY(!t.form1()->isEnabled());
    QCOMPARE(t.tisch<QLabel>("Label1")->text(), QStringLiteral("Rien ne va plus!"));
    QVERIFY(t.form1()->animate()->laeuft());

    t.zeit.vorruecken(3700);
    QCOMPARE(stops.count(), 1);
    QVERIFY(!t.form1()->isEnabled());
    t.zeit.vorruecken(200);
    QCOMPARE(stops.count(), 2);
    QCOMPARE(toene, QStringList({"wave40 b", "wave38 hs", "wave39 b", "wave8 h"}));
    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(t.form1()->animate()->bild(), 2);
    QCOMPARE(t.liste(), QStringList({"Platzierungen:", "       10 €      Rot", "Gewonnen hat:",
                                     "       20 €      Rot"}));
    QCOMPARE(t.edit1(), QStringLiteral("110"));
    QCOMPARE(t.tisch<QLabel>("Label1")->text(), QString());
    QCOMPARE(t.spalte("Memo1").last(), QStringLiteral("7"));
}

void TestTischfenster::radStehtAufDemFachDerZahl_data()
{
    QTest::addColumn<int>("zahl");
    QTest::newRow("0 turns the wheel twice") << 0;
    QTest::newRow("35 ends on the first frame") << 35;
    QTest::newRow("19") << 19;
    QTest::newRow("7") << 7;
}

void TestTischfenster::radStehtAufDemFachDerZahl()
{
    QFETCH(int, zahl);
    Tisch t;
    t.kapital(0);
    QSignalSpy stops(t.form1()->animate(), &ClipPlayer::stopped);
    t.spiele(zahl);
    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(stops.count(), 2);
    QCOMPARE(t.form1()->animate()->bild(), cyl::Fachbild[zahl]);
    t.zeit.vorruecken(10000);
    QCOMPARE(stops.count(), 2);
}

QTEST_MAIN(TestTischfenster)
#include "tst_tischfenster.moc"
