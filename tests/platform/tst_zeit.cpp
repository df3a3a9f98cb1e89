// Guards the two time sources everything time-based stands on. TestZeit must
// fire calls in due order (ties in scheduling order, calls scheduled from calls
// included), must fire nothing while the thread is held but the calls meant to run
// in a hold (the clock's), each at its time, and must drop calls whose context
// died, or every other test built on it proves nothing. The real clock must never
// run a call inside nachMs itself, must honour abbrechen, must drop calls whose
// context died, and must run the clock's calls in a hold and the others after it.
#include "testzeit.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {
// Counts what reaches it: paints and input.
class Zaehler : public QWidget {
public:
    int malen = 0;
    int eingaben = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++malen; }
    void keyPressEvent(QKeyEvent*) override { ++eingaben; }
    void mousePressEvent(QMouseEvent*) override { ++eingaben; }
};
} // namespace

class ZeitTest : public QObject {
    Q_OBJECT
private slots:
    void faelligeAufrufeInReihenfolge_data();
    void faelligeAufrufeInReihenfolge();
    void aufrufePlanenWeitere();
    void haltenFeuertNichtsUndHoltSpaeterNach();
    void imHaltenLaeuftNurWasAuchGehaltenLaeuft_data();
    void imHaltenLaeuftNurWasAuchGehaltenLaeuft();
    void abbrechenUndToterKontext();
    void uhrzeitFolgtDerVirtuellenZeit_data();
    void uhrzeitFolgtDerVirtuellenZeit();
    void echteZeitRuftNieImAufrufSelbst();
    void echteZeitAbbrechenUndToterKontext();
    void echteZeitHaeltMalendOhneEingabe();
};

void ZeitTest::faelligeAufrufeInReihenfolge_data()
{
    QTest::addColumn<QList<int>>("verzoegerungen"); // scheduled in this order, all at 0
    QTest::addColumn<qint64>("vorruecken");
    QTest::addColumn<QList<int>>("erwartet"); // indices in firing order

    QTest::newRow("aufsteigend") << QList<int>{10, 20, 30} << qint64(30) << QList<int>{0, 1, 2};
    QTest::newRow("absteigend geplant") << QList<int>{30, 20, 10} << qint64(100) << QList<int>{2, 1, 0};
    QTest::newRow("gleichzeitig in Planungsreihenfolge") << QList<int>{5, 5, 0, 5} << qint64(5) << QList<int>{2, 0, 1, 3};
    QTest::newRow("nicht faellige bleiben") << QList<int>{10, 11, 9} << qint64(10) << QList<int>{2, 0};
    QTest::newRow("null ms erst beim Vorruecken") << QList<int>{0} << qint64(0) << QList<int>{0};
}

void ZeitTest::faelligeAufrufeInReihenfolge()
{
    QFETCH(QList<int>, verzoegerungen);
    QFETCH(qint64, vorruecken);
    QFETCH(QList<int>, erwartet);

    TestZeit zeit;
    QObject kontext;
    QList<int> gefeuert;
    QList<qint64> zeiten;
    for (int i = 0; i < verzoegerungen.size(); ++i)
        zeit.nachMs(verzoegerungen[i], &kontext, [&, i] {
            gefeuert << i;
            zeiten << zeit.jetztMs();
        });
    QVERIFY(gefeuert.isEmpty());
    zeit.vorruecken(vorruecken);
    QCOMPARE(gefeuert, erwartet);
    for (int k = 0; k < gefeuert.size(); ++k)
        QCOMPARE(zeiten[k], qint64(verzoegerungen[gefeuert[k]]));
    QCOMPARE(zeit.jetztMs(), vorruecken);
    QCOMPARE(zeit.anstehend(), verzoegerungen.size() - erwartet.size());
}

void ZeitTest::aufrufePlanenWeitere()
{
    TestZeit zeit;
    QObject kontext;
    QList<qint64> zeiten;
    std::function<void()> kette = [&] {
        zeiten << zeit.jetztMs();
        if (zeiten.size() < 5)
            zeit.nachMs(100, &kontext, kette);
    };
    zeit.nachMs(100, &kontext, kette);
    zeit.vorruecken(350);
    QCOMPARE(zeiten, (QList<qint64>{100, 200, 300}));
    QCOMPARE(zeit.naechsteFaelligkeit(), qint64(400));
    zeit.vorruecken(1000);
    QCOMPARE(zeiten, (QList<qint64>{100, 200, 300, 400, 500}));
    QCOMPARE(zeit.anstehend(), 0);
}

void ZeitTest::haltenFeuertNichtsUndHoltSpaeterNach()
{
    TestZeit zeit;
    QObject kontext;
    QList<qint64> zeiten;
    zeit.nachMs(50, &kontext, [&] { zeiten << zeit.jetztMs(); });
    zeit.nachMs(80, &kontext, [&] { zeiten << zeit.jetztMs(); });
    zeit.halten(70);
    QCOMPARE(zeit.jetztMs(), qint64(70));
    QCOMPARE(zeit.gehaltenMs(), qint64(70));
    QVERIFY(zeiten.isEmpty());
    zeit.abarbeiten();
    QCOMPARE(zeiten, (QList<qint64>{70})); // late, never back in time
    zeit.vorruecken(10);
    QCOMPARE(zeiten, (QList<qint64>{70, 80}));
    zeit.halten(5);
    QCOMPARE(zeit.gehaltenMs(), qint64(75));
}

void ZeitTest::imHaltenLaeuftNurWasAuchGehaltenLaeuft_data()
{
    QTest::addColumn<QList<int>>("auchGehalten"); // due times, scheduled with nachMsAuchGehalten
    QTest::addColumn<QList<int>>("normal");       // due times, scheduled with nachMs
    QTest::addColumn<qint64>("halten");
    QTest::addColumn<QList<qint64>>("imHalten"); // when each call ran during the hold
    QTest::addColumn<QList<qint64>>("danach");   // when each call ran on the next vorruecken(100)

    QTest::newRow("Uhr im Halten, Spiel danach")
        << QList<int>{50} << QList<int>{50} << qint64(70) << QList<qint64>{50} << QList<qint64>{70};
    QTest::newRow("in Reihenfolge, jeder zu seiner Zeit")
        << QList<int>{60, 10, 30} << QList<int>{} << qint64(100) << QList<qint64>{10, 30, 60} << QList<qint64>{};
    QTest::newRow("nach dem Halten faellig")
        << QList<int>{80} << QList<int>{20} << qint64(70) << QList<qint64>{} << QList<qint64>{70, 80};
    QTest::newRow("genau am Ende des Haltens")
        << QList<int>{70} << QList<int>{} << qint64(70) << QList<qint64>{70} << QList<qint64>{};
}

void ZeitTest::imHaltenLaeuftNurWasAuchGehaltenLaeuft()
{
    QFETCH(QList<int>, auchGehalten);
    QFETCH(QList<int>, normal);
    QFETCH(qint64, halten);
    QFETCH(QList<qint64>, imHalten);
    QFETCH(QList<qint64>, danach);
    TestZeit zeit;
    QObject kontext;
    QList<qint64> zeiten;
    for (int ms : auchGehalten)
        zeit.nachMsAuchGehalten(ms, &kontext, [&] { zeiten << zeit.jetztMs(); });
    for (int ms : normal)
        zeit.nachMs(ms, &kontext, [&] { zeiten << zeit.jetztMs(); });
    zeit.halten(halten);
    QCOMPARE(zeiten, imHalten);
    QCOMPARE(zeit.jetztMs(), halten);
    zeiten.clear();
    zeit.vorruecken(100);
    QCOMPARE(zeiten, danach);
}

void ZeitTest::abbrechenUndToterKontext()
{
    TestZeit zeit;
    QObject bleibt;
    auto* stirbt = new QObject;
    int gefeuert = 0;
    const int a = zeit.nachMs(10, &bleibt, [&] { gefeuert += 1; });
    zeit.nachMs(10, stirbt, [&] { gefeuert += 10; });
    zeit.nachMs(10, &bleibt, [&] { gefeuert += 100; });
    QVERIFY(a > 0);
    zeit.abbrechen(a);
    zeit.abbrechen(a);     // twice is harmless
    zeit.abbrechen(12345); // unknown too
    delete stirbt;
    QCOMPARE(zeit.anstehend(), 1);
    zeit.vorruecken(10);
    QCOMPARE(gefeuert, 100);
}

void ZeitTest::uhrzeitFolgtDerVirtuellenZeit_data()
{
    QTest::addColumn<QTime>("start");
    QTest::addColumn<qint64>("vorruecken");
    QTest::addColumn<QTime>("erwartet");
    QTest::newRow("Mittag") << QTime(12, 0) << qint64(1500) << QTime(12, 0, 1, 500);
    QTest::newRow("ueber Mitternacht") << QTime(23, 59, 59, 900) << qint64(200) << QTime(0, 0, 0, 100);
}

void ZeitTest::uhrzeitFolgtDerVirtuellenZeit()
{
    QFETCH(QTime, start);
    QFETCH(qint64, vorruecken);
    QFETCH(QTime, erwartet);
    TestZeit zeit(start);
    QCOMPARE(zeit.uhrzeit(), start);
    zeit.vorruecken(vorruecken);
    QCOMPARE(zeit.uhrzeit(), erwartet);
    zeit.setzeUhrzeit(QTime(8, 30));
    QCOMPARE(zeit.uhrzeit(), QTime(8, 30));
}

void ZeitTest::echteZeitRuftNieImAufrufSelbst()
{
    Zeitquelle& zeit = echteZeit();
    QObject kontext;
    bool gefeuert = false;
    const qint64 vorher = zeit.jetztMs();
    const int id = zeit.nachMs(0, &kontext, [&] { gefeuert = true; });
    QVERIFY(id > 0);
    QVERIFY(!gefeuert);
    QTRY_VERIFY_WITH_TIMEOUT(gefeuert, 2000);
    QVERIFY(zeit.jetztMs() >= vorher);
}

void ZeitTest::echteZeitAbbrechenUndToterKontext()
{
    Zeitquelle& zeit = echteZeit();
    QObject bleibt;
    auto* stirbt = new QObject;
    bool abgebrochenGefeuert = false;
    bool totGefeuert = false;
    bool marke = false;
    const int id = zeit.nachMs(0, &bleibt, [&] { abgebrochenGefeuert = true; });
    zeit.nachMs(0, stirbt, [&] { totGefeuert = true; });
    zeit.nachMs(5, &bleibt, [&] { marke = true; });
    zeit.abbrechen(id);
    delete stirbt;
    QTRY_VERIFY_WITH_TIMEOUT(marke, 2000);
    QVERIFY(!abgebrochenGefeuert);
    QVERIFY(!totGefeuert);
}

// A blocking sound holds for its length on the real clock, but not like a sleep: the
// window goes on painting, and a click or key that arrives meanwhile is thrown away, not
// handled once the hold is over. Calls planned with nachMs wait until after the hold, as
// they would behind a sleeping thread. Waits 0.2 s of real time.
void ZeitTest::echteZeitHaeltMalendOhneEingabe()
{
    Zaehler fenster;
    fenster.resize(50, 50);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    fenster.setFocus();

    QTimer neuMalen;
    neuMalen.callOnTimeout(&fenster, [&] { fenster.update(); });
    neuMalen.start(20);
    bool geplantGelaufen = false;
    echteZeit().nachMs(30, &fenster, [&] { geplantGelaufen = true; });
    bool uhrGelaufen = false;
    echteZeit().nachMsAuchGehalten(30, &fenster, [&] { uhrGelaufen = true; });
    QTimer::singleShot(50, &fenster, [&] {
        const QPointF p(10, 10);
        QCoreApplication::postEvent(fenster.windowHandle(), new QMouseEvent(QEvent::MouseButtonPress, p, p, fenster.mapToGlobal(p),
                                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(fenster.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    });

    const int gemaltVorher = fenster.malen;
    QElapsedTimer uhr;
    uhr.start();
    echteZeit().halten(200);
    const qint64 gedauert = uhr.elapsed();
    QVERIFY2(gedauert >= 200 && gedauert < 400, qPrintable(QString::number(gedauert)));
    QVERIFY2(fenster.malen - gemaltVorher >= 3, qPrintable(QString::number(fenster.malen - gemaltVorher)));
    QVERIFY(!geplantGelaufen);
    QVERIFY(uhrGelaufen); // the clock's calls run in the hold
    neuMalen.stop();

    QCoreApplication::processEvents();
    QTRY_VERIFY(geplantGelaufen);
    QCOMPARE(fenster.eingaben, 0);

    QCoreApplication::postEvent(fenster.windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QTRY_COMPARE(fenster.eingaben, 1);
}

QTEST_MAIN(ZeitTest)
#include "tst_zeit.moc"
