// Guards the two seven-segment displays. The counter must always show four
// digits with leading zeros, and past 9999 roll over to the last four digits;
// the number it displays must be the text it reports. The clock must show the
// injected time of day, change exactly on each second boundary and not before,
// and schedule one call per second, not poll; it goes on ticking while a blocking
// sound holds the window thread, never standing still and then jumping.
#include "digitalclock.h"
#include "leddisplay.h"
#include "testzeit.h"

#include <QTest>

class AnzeigenTest : public QObject {
    Q_OBJECT
private slots:
    void zaehlerVierStellig_data();
    void zaehlerVierStellig();
    void uhrZeigtDieUhrzeit_data();
    void uhrZeigtDieUhrzeit();
    void uhrWechseltGenauAufDerSekunde_data();
    void uhrWechseltGenauAufDerSekunde();
    void uhrFolgtEinerVerstelltenUhrzeit();
    void uhrTicktWaehrendDesHaltens_data();
    void uhrTicktWaehrendDesHaltens();
};

void AnzeigenTest::zaehlerVierStellig_data()
{
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("text");
    QTest::newRow("Start") << 0 << "0000";
    QTest::newRow("einstellig") << 7 << "0007";
    QTest::newRow("zweistellig") << 42 << "0042";
    QTest::newRow("voll") << 9999 << "9999";
    QTest::newRow("Ueberlauf auf null") << 10000 << "0000";
    QTest::newRow("Ueberlauf, letzte vier Ziffern") << 12345 << "2345";
    QTest::newRow("negativ") << -3 << "0000";
}

void AnzeigenTest::zaehlerVierStellig()
{
    QFETCH(int, zahl);
    QFETCH(QString, text);
    LedDisplay led;
    QCOMPARE(led.text(), QStringLiteral("0000"));
    led.zeigen(1);
    led.zeigen(zahl);
    QCOMPARE(led.text(), text);
    QCOMPARE(led.intValue(), text.toInt());
    QVERIFY(!led.checkOverflow(led.intValue()));
}

void AnzeigenTest::uhrZeigtDieUhrzeit_data()
{
    QTest::addColumn<QTime>("zeit");
    QTest::addColumn<QString>("text");
    QTest::newRow("Mitternacht") << QTime(0, 0) << "00:00:00";
    QTest::newRow("Vormittag, Millisekunden fallen weg") << QTime(9, 5, 7, 999) << "09:05:07";
    QTest::newRow("Abend") << QTime(23, 59, 59) << "23:59:59";
}

void AnzeigenTest::uhrZeigtDieUhrzeit()
{
    QFETCH(QTime, zeit);
    QFETCH(QString, text);
    TestZeit quelle(zeit);
    DigitalClock uhr(quelle);
    QCOMPARE(uhr.text(), text);
}

void AnzeigenTest::uhrWechseltGenauAufDerSekunde_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QList<qint64>>("wechselBei"); // virtual ms of the first three changes
    QTest::addColumn<QStringList>("texte");        // shown from each change on
    QTest::newRow("auf der Sekunde") << QTime(12, 0, 0, 0) << QList<qint64>{1000, 2000, 3000}
                                     << QStringList{"12:00:01", "12:00:02", "12:00:03"};
    QTest::newRow("mitten in der Sekunde") << QTime(12, 0, 0, 300) << QList<qint64>{700, 1700, 2700}
                                           << QStringList{"12:00:01", "12:00:02", "12:00:03"};
    QTest::newRow("ueber Mitternacht") << QTime(23, 59, 58, 999) << QList<qint64>{1, 1001, 2001}
                                       << QStringList{"23:59:59", "00:00:00", "00:00:01"};
}

void AnzeigenTest::uhrWechseltGenauAufDerSekunde()
{
    QFETCH(QTime, start);
    QFETCH(QList<qint64>, wechselBei);
    QFETCH(QStringList, texte);
    TestZeit zeit(start);
    DigitalClock uhr(zeit);
    const int geplantVorher = zeit.geplantInsgesamt();
    QList<qint64> bei;
    QStringList gezeigt;
    QString zuletzt = uhr.text();
    while (zeit.jetztMs() < wechselBei.last() + 500) {
        zeit.vorruecken(1);
        if (uhr.text() != zuletzt) {
            zuletzt = uhr.text();
            bei << zeit.jetztMs();
            gezeigt << zuletzt;
        }
    }
    QCOMPARE(bei, wechselBei);
    QCOMPARE(gezeigt, texte);
    QCOMPARE(zeit.geplantInsgesamt() - geplantVorher, 3);
    QCOMPARE(zeit.anstehend(), 1);
}

void AnzeigenTest::uhrFolgtEinerVerstelltenUhrzeit()
{
    TestZeit zeit(QTime(10, 0));
    DigitalClock uhr(zeit);
    zeit.vorruecken(400);
    zeit.setzeUhrzeit(QTime(15, 30, 20, 900));
    zeit.vorruecken(600); // the call planned for 10:00:01 comes, and shows what time it is now
    QCOMPARE(uhr.text(), QStringLiteral("15:30:21"));
    zeit.vorruecken(499);
    QCOMPARE(uhr.text(), QStringLiteral("15:30:21"));
    zeit.vorruecken(1);
    QCOMPARE(uhr.text(), QStringLiteral("15:30:22"));
}

void AnzeigenTest::uhrTicktWaehrendDesHaltens_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<qint64>("vorher"); // virtual ms before the hold begins
    QTest::addColumn<qint64>("halten");
    QTest::newRow("Ruf, mitten in der Sekunde") << QTime(12, 0, 0, 400) << qint64(0) << qint64(1400);
    QTest::newRow("Fall der Kugel nach dem Rad") << QTime(12, 0, 0, 0) << qint64(5300) << qint64(1130);
    QTest::newRow("langes Halten ueber Mitternacht") << QTime(23, 59, 58, 999) << qint64(250) << qint64(3700);
}

void AnzeigenTest::uhrTicktWaehrendDesHaltens()
{
    QFETCH(QTime, start);
    QFETCH(qint64, vorher);
    QFETCH(qint64, halten);
    TestZeit zeit(start);
    DigitalClock uhr(zeit);
    zeit.vorruecken(vorher);
    // Looks at the clock every 50 ms of the hold, as a player would while the call sounds;
    // never on a second boundary itself, where it would depend on who was planned first.
    QObject kontext;
    QStringList falsch;
    int geschaut = 0;
    for (qint64 t = 25; t <= halten; t += 50)
        zeit.nachMsAuchGehalten(t, &kontext, [&] {
            ++geschaut;
            const QString soll = zeit.uhrzeit().toString(QStringLiteral("hh:mm:ss"));
            if (uhr.text() != soll)
                falsch << QStringLiteral("%1 ms: %2 statt %3").arg(zeit.jetztMs()).arg(uhr.text(), soll);
        });
    zeit.halten(halten);
    QCOMPARE(geschaut, int((halten - 25) / 50 + 1));
    QVERIFY2(falsch.isEmpty(), qPrintable(falsch.join(QStringLiteral("; "))));
    // At the hold's end the clock shows the time already, without anything left to catch up.
    QCOMPARE(uhr.text(), zeit.uhrzeit().toString(QStringLiteral("hh:mm:ss")));
    QCOMPARE(zeit.anstehend(), 1);
}

QTEST_MAIN(AnzeigenTest)
#include "tst_anzeigen.moc"
