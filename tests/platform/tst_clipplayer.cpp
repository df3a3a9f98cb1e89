// Guards the clip player the spin hangs on: every run, of any length from one
// frame up, shows its frames at 100 ms steps measured from the run's start and
// ends with exactly one gestoppt(), never inside the call that started it and
// never for a run that was replaced. A seek while idle is silent; a seek during a
// run ends that run with its one stop, later. The frames come from small files
// written here, and the widget must paint the frame it claims to show.
#include "clipplayer.h"
#include "testmedien.h"
#include "testzeit.h"

#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Drives one real clip widget against a clock moved by hand and compares frame numbers, signal
// counts and pixels with values worked out in advance. Two small clips are written once for the
// whole run; a new clock, player and signal spy are then built for each data row, with the
// 37-frame clip already open. Time passes through calls on the clock: vorruecken moves it and lets
// due calls run, halten moves it while the player gets no call, and abarbeiten delivers what is
// overdue. The millisecond figures in the rows are therefore exact and cost no real waiting.
class ClipPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oeffnenZeigtBildEins_data();
    void oeffnenZeigtBildEins();
    void laufZeigtBilderImTaktUndStopptEinmal_data();
    void laufZeigtBilderImTaktUndStopptEinmal();
    void spaeteAufrufeVerschiebenDenTaktNicht_data();
    void spaeteAufrufeVerschiebenDenTaktNicht();
    void suchenWaehrendDesLaufs_data();
    void suchenWaehrendDesLaufs();
    void suchenImLeerlaufMeldetNichts_data();
    void suchenImLeerlaufMeldetNichts();
    void ersetzterLaufMeldetNichts_data();
    void ersetzterLaufMeldetNichts();
    void drehungUndFachlauf_data();
    void drehungUndFachlauf();
    void startenNimmtDenBereich();
    void zeichnetDasGezeigteBild();
    void zerstoertWaehrendDesLaufs();
    void ohneClipBleibtDerTakt();

private:
    // Records every frame change with its virtual time, stepping 1 ms at a time.
    QList<QPair<qint64, int>> beobachte(qint64 dauer);

    // Holds the written clips as long as the test object lives; QTemporaryDir removes the folder
    // when it is destroyed.
    QTemporaryDir m_dir;
    QString m_prefix;
    // These three are built in init and deleted in cleanup, so test bodies may use them but the
    // _data functions may not, as Qt Test calls those outside the init and cleanup pair.
    TestZeit* m_zeit = nullptr;
    ClipPlayer* m_clip = nullptr;
    QSignalSpy* m_stops = nullptr;
};

void ClipPlayerTest::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the test functions, so none of them runs
    // against missing clips.
    QVERIFY(m_dir.isValid());
    m_prefix = m_dir.path() + QLatin1Char('/');
    QVERIFY(testmedien::clipSchreiben(m_dir.path(), QStringLiteral("kessel"), 37));
    QVERIFY(testmedien::clipSchreiben(m_dir.path(), QStringLiteral("kurz"), 3));
}

void ClipPlayerTest::init()
{
    m_zeit = new TestZeit;
    m_clip = new ClipPlayer(*m_zeit);
    m_clip->setzePrefix(m_prefix);
    // The spy is attached before the clip is opened, so a stop raised by opening would be counted
    // as well.
    m_stops = new QSignalSpy(m_clip, &ClipPlayer::gestoppt);
    // The file was written as "kessel"; opening it as "Kessel" already relies on the lookup
    // ignoring case.
    QVERIFY(m_clip->oeffnen(QStringLiteral("Kessel")));
}

// The player was given the clock by reference, so it has to be deleted first. One test deletes the
// player itself and leaves a null pointer here, which delete accepts.
void ClipPlayerTest::cleanup()
{
    delete m_stops;
    delete m_clip;
    delete m_zeit;
}

QList<QPair<qint64, int>> ClipPlayerTest::beobachte(qint64 dauer)
{
    // Starts with the frame shown at the moment of the call, so the list is never empty and last()
    // is valid. The first entry is thus a state and the later ones are changes.
    QList<QPair<qint64, int>> wechsel{{m_zeit->jetztMs(), m_clip->bild()}};
    for (qint64 t = 0; t < dauer; ++t) {
        m_zeit->vorruecken(1);
        if (m_clip->bild() != wechsel.last().second)
            wechsel.append({m_zeit->jetztMs(), m_clip->bild()});
    }
    return wechsel;
}

void ClipPlayerTest::oeffnenZeigtBildEins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("gefunden");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("wie abgelegt") << "kessel" << true << 37;
    QTest::newRow("andere Schreibung") << "KeSSeL" << true << 37;
    QTest::newRow("anderer Clip") << "Kurz" << true << 3;
    // No such clip was written, so opening must report failure and also let go of the clip from
    // init: zero frames and frame number 0.
    QTest::newRow("fehlt") << "Rad" << false << 0;
}

void ClipPlayerTest::oeffnenZeigtBildEins()
{
    QFETCH(QString, name);
    QFETCH(bool, gefunden);
    QFETCH(int, anzahl);
    // Leaves frame 1 first, since init has already opened a clip and a 1 left over from there
    // would prove nothing.
    m_clip->suchen(9);
    QCOMPARE(m_clip->oeffnen(name), gefunden);
    QCOMPARE(m_clip->bildAnzahl(), anzahl);
    QCOMPARE(m_clip->bild(), gefunden ? 1 : 0);
    QVERIFY(!m_clip->laeuft());
    m_zeit->vorruecken(10000);
    QCOMPARE(m_stops->size(), 0);
    QCOMPARE(m_zeit->anstehend(), 0);
}

void ClipPlayerTest::laufZeigtBilderImTaktUndStopptEinmal_data()
{
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("bis");
    QTest::addColumn<int>("erstes"); // after clamping to the clip
    QTest::addColumn<int>("letztes");

    QTest::newRow("ganze Drehung 1..37") << 1 << 37 << 1 << 37;
    QTest::newRow("ein Bild 1..1") << 1 << 1 << 1 << 1;
    QTest::newRow("1..2") << 1 << 2 << 1 << 2;
    QTest::newRow("1..17") << 1 << 17 << 1 << 17;
    QTest::newRow("1..36") << 1 << 36 << 1 << 36;
    QTest::newRow("ein Bild am Ende 37..37") << 37 << 37 << 37 << 37;
    QTest::newRow("mittendrin 5..9") << 5 << 9 << 5 << 9;
    QTest::newRow("ausserhalb begrenzt 0..99") << 0 << 99 << 1 << 37;
    QTest::newRow("rueckwaerts 4..1") << 4 << 1 << 4 << 1;
}

void ClipPlayerTest::laufZeigtBilderImTaktUndStopptEinmal()
{
    QFETCH(int, von);
    QFETCH(int, bis);
    QFETCH(int, erstes);
    QFETCH(int, letztes);
    m_zeit->vorruecken(1234); // runs are timed from their own start, not from zero
    const qint64 start = m_zeit->jetztMs();
    // The row 4..1 gives step -1 and 4 frames: 4, 3, 2, 1 at start, +100, +200 and +300 ms, with
    // the stop at +400.
    const int schritt = erstes <= letztes ? 1 : -1;
    const int anzahl = std::abs(letztes - erstes) + 1;

    // No row starts on frame 20, so the first frame checked below must come from abspielen and not
    // from the position before it.
    m_clip->suchen(20);
    m_clip->abspielen(von, bis);
    QCOMPARE(m_stops->size(), 0);
    QVERIFY(m_clip->laeuft());
    QCOMPARE(m_clip->bild(), erstes);

    // The first frame is shown inside abspielen, before the connection below exists, so it is
    // entered by hand to make this list comparable with the observed one.
    QList<QPair<qint64, int>> gemeldet{{start, erstes}};
    connect(m_clip, &ClipPlayer::bildGezeigt, this, [&](int bild) { gemeldet.append({m_zeit->jetztMs(), bild}); });
    int stopBeiBild = -1;
    qint64 stopZeit = -1;
    connect(m_clip, &ClipPlayer::gestoppt, this, [&] {
        stopBeiBild = m_clip->bild();
        stopZeit = m_zeit->jetztMs();
    });

    // Watches 500 ms past the planned end, long enough to catch an extra frame or a second stop.
    const auto wechsel = beobachte(anzahl * 100 + 500);
    QList<QPair<qint64, int>> erwartet;
    for (int k = 0; k < anzahl; ++k)
        erwartet.append({start + k * 100, erstes + k * schritt});
    QCOMPARE(wechsel, erwartet);
    QCOMPARE(gemeldet, erwartet);

    QCOMPARE(m_stops->size(), 1);
    // The last frame also stays for its full 100 ms before the stop, so a run of one frame ends
    // 100 ms after its start.
    QCOMPARE(stopZeit, start + anzahl * 100);
    QCOMPARE(stopBeiBild, letztes);
    QCOMPARE(m_clip->bild(), letztes);
    QVERIFY(!m_clip->laeuft());
    QCOMPARE(m_zeit->anstehend(), 0); // idle means no timer at all
}

void ClipPlayerTest::spaeteAufrufeVerschiebenDenTaktNicht_data()
{
    QTest::addColumn<qint64>("haltBei");
    QTest::addColumn<qint64>("haltDauer");
    QTest::addColumn<int>("bildDanach");
    QTest::addColumn<qint64>("naechsteFaelligkeit");

    // The hold ends at 50 + 70 = 120 ms, when frame 2 has been due since 100; the next call
    // belongs at 200, not at 220. In the second row 370 ms lands on frame 4, skipping 2 and 3,
    // with 400 next. The third ends far past the run's 1000 ms, so the last frame shows and
    // nothing is planned, written as -1.
    QTest::newRow("knapp verspaetet") << qint64(50) << qint64(70) << 2 << qint64(200);
    QTest::newRow("um Bilder verspaetet") << qint64(50) << qint64(320) << 4 << qint64(400);
    QTest::newRow("ueber das Ende hinaus") << qint64(50) << qint64(5000) << 10 << qint64(-1);
}

void ClipPlayerTest::spaeteAufrufeVerschiebenDenTaktNicht()
{
    QFETCH(qint64, haltBei);
    QFETCH(qint64, haltDauer);
    QFETCH(int, bildDanach);
    QFETCH(qint64, naechsteFaelligkeit);

    m_clip->abspielen(1, 10);
    m_zeit->vorruecken(haltBei);
    m_zeit->halten(haltDauer);
    QCOMPARE(m_clip->bild(), 1); // a held thread shows nothing new
    m_zeit->abarbeiten();
    QCOMPARE(m_clip->bild(), bildDanach);
    QCOMPARE(m_zeit->naechsteFaelligkeit(), naechsteFaelligkeit);
    m_zeit->vorruecken(2000);
    QCOMPARE(m_stops->size(), 1);
    QCOMPARE(m_clip->bild(), 10);
}

void ClipPlayerTest::suchenWaehrendDesLaufs_data()
{
    QTest::addColumn<int>("bis");
    QTest::addColumn<qint64>("suchenNach");
    QTest::addColumn<int>("ziel");

    QTest::newRow("Drehung, sofort Bild 1") << 37 << qint64(0) << 1;
    QTest::newRow("Drehung, mittendrin Bild 20") << 37 << qint64(550) << 20;
    QTest::newRow("kurzer Lauf, sofort Bild 1") << 2 << qint64(0) << 1;
    // Seeking to the frame already on show must still end the run, so the player may not treat it
    // as nothing to do.
    QTest::newRow("ein Bild, gleiches Bild") << 1 << qint64(0) << 1;
}

void ClipPlayerTest::suchenWaehrendDesLaufs()
{
    QFETCH(int, bis);
    QFETCH(qint64, suchenNach);
    QFETCH(int, ziel);
    m_clip->abspielen(1, bis);
    m_zeit->vorruecken(suchenNach);
    m_clip->suchen(ziel);
    QCOMPARE(m_stops->size(), 0); // never inside suchen()
    QCOMPARE(m_clip->bild(), ziel);
    // The run counts as over as soon as the seek returns, although its stop is still to be
    // delivered; code that asks laeuft() in between gets false.
    QVERIFY(!m_clip->laeuft());
    m_zeit->abarbeiten();
    QCOMPARE(m_stops->size(), 1);
    m_zeit->vorruecken(10000);
    QCOMPARE(m_stops->size(), 1);
    QCOMPARE(m_clip->bild(), ziel);
    QCOMPARE(m_zeit->anstehend(), 0);
}

void ClipPlayerTest::suchenImLeerlaufMeldetNichts_data()
{
    QTest::addColumn<bool>("nachEinemLauf");
    QTest::addColumn<int>("ziel");
    QTest::addColumn<int>("gezeigt");
    QTest::newRow("nach dem Oeffnen") << false << 12 << 12;
    QTest::newRow("nach einem Lauf") << true << 1 << 1;
    QTest::newRow("ausserhalb begrenzt") << false << 50 << 37;
}

void ClipPlayerTest::suchenImLeerlaufMeldetNichts()
{
    QFETCH(bool, nachEinemLauf);
    QFETCH(int, ziel);
    QFETCH(int, gezeigt);
    if (nachEinemLauf) {
        m_clip->abspielen(1, 3);
        m_zeit->vorruecken(300);
        QCOMPARE(m_stops->size(), 1);
        // Drops the stop of the run just finished, so the zero expected below concerns the seek
        // alone.
        m_stops->clear();
    }
    m_clip->suchen(ziel);
    QCOMPARE(m_clip->bild(), gezeigt);
    m_zeit->vorruecken(10000);
    QCOMPARE(m_stops->size(), 0);
    QCOMPARE(m_zeit->anstehend(), 0);
}

void ClipPlayerTest::ersetzterLaufMeldetNichts_data()
{
    QTest::addColumn<bool>("neuGeoeffnet");
    QTest::addColumn<qint64>("ersetztNach");
    QTest::addColumn<int>("stopsErwartet");
    QTest::addColumn<int>("endBild");
    QTest::newRow("neuer Lauf sofort") << false << qint64(0) << 1 << 5;
    QTest::newRow("neuer Lauf mittendrin") << false << qint64(500) << 1 << 5;
    // Opening a clip cancels a run without any stop, unlike a seek. A caller waiting for
    // gestoppt() would wait in vain after this.
    QTest::newRow("Clip neu geoeffnet") << true << qint64(500) << 0 << 1;
}

void ClipPlayerTest::ersetzterLaufMeldetNichts()
{
    QFETCH(bool, neuGeoeffnet);
    QFETCH(qint64, ersetztNach);
    QFETCH(int, stopsErwartet);
    QFETCH(int, endBild);
    m_clip->abspielen(1, 37);
    m_zeit->vorruecken(ersetztNach);
    const qint64 start = m_zeit->jetztMs();
    if (neuGeoeffnet)
        QVERIFY(m_clip->oeffnen(QStringLiteral("kessel")));
    else
        m_clip->abspielen(1, 5);
    QCOMPARE(m_stops->size(), 0);
    // The new run 1..5 takes 500 ms from its own start, so its stop must be absent at 499 and
    // present one step later.
    m_zeit->vorruecken(499);
    QCOMPARE(m_stops->size(), 0);
    m_zeit->vorruecken(1);
    QCOMPARE(m_stops->size(), stopsErwartet);
    QCOMPARE(m_zeit->jetztMs(), start + 500);
    m_zeit->vorruecken(10000); // well past where the replaced run would have ended
    QCOMPARE(m_stops->size(), stopsErwartet);
    QCOMPARE(m_clip->bild(), endBild);
}

void ClipPlayerTest::drehungUndFachlauf_data()
{
    QTest::addColumn<int>("fachbild");
    QTest::addColumn<bool>("mitSuchen"); // the way a spin ends on frame 1
    QTest::newRow("Fach auf Bild 1, eigener Weg") << 1 << false;
    QTest::newRow("Fach auf Bild 1, Lauf und Suchen") << 1 << true;
    QTest::newRow("Fach auf Bild 2") << 2 << false;
    QTest::newRow("Fach auf Bild 17") << 17 << false;
    QTest::newRow("Fach auf Bild 37") << 37 << false;
}

// The spin's own sequence: each step is started from the previous stop.
void ClipPlayerTest::drehungUndFachlauf()
{
    QFETCH(int, fachbild);
    QFETCH(bool, mitSuchen);
    bool imStartAufruf = false;
    // Remembers whether any stop arrived while a start call was still on the stack, which would
    // re-enter the caller before it had finished.
    bool stopImStartAufruf = false;
    int phase = 1;
    int enden = 0;
    qint64 endZeit = -1;
    connect(m_clip, &ClipPlayer::gestoppt, this, [&] {
        stopImStartAufruf = stopImStartAufruf || imStartAufruf;
        if (phase == 1) {
            // The phase moves on before the next run starts, so any further stop is counted as an
            // end and cannot start a third run.
            phase = 2;
            imStartAufruf = true;
            if (mitSuchen) {
                m_clip->abspielen(1, 37);
                m_clip->suchen(1);
            } else {
                m_clip->abspielen(1, fachbild);
            }
            imStartAufruf = false;
        } else {
            ++enden;
            endZeit = m_zeit->jetztMs();
        }
    });
    imStartAufruf = true;
    m_clip->starten();
    imStartAufruf = false;
    m_zeit->vorruecken(20000);
    QVERIFY(!stopImStartAufruf);
    // One stop for the first run and one for the second; playing and then seeking at once still
    // adds up to a single stop.
    QCOMPARE(m_stops->size(), 2);
    QCOMPARE(enden, 1);
    QCOMPARE(m_clip->bild(), fachbild);
    // The first run takes 37 frames, 3700 ms. With the seek the second stop follows at the same
    // virtual time; otherwise the second run adds 100 ms per frame, so frame 17 ends at 5400.
    QCOMPARE(endZeit, 3700 + (mitSuchen ? 0 : fachbild * 100));
}

void ClipPlayerTest::startenNimmtDenBereich()
{
    // No range has been set here, so starten must play the whole open clip.
    m_clip->starten();
    m_zeit->vorruecken(3699);
    QCOMPARE(m_stops->size(), 0);
    m_zeit->vorruecken(1);
    QCOMPARE(m_stops->size(), 1);
    QCOMPARE(m_clip->bild(), 37);

    m_clip->setzeBereich(3, 6);
    m_clip->starten();
    QCOMPARE(m_clip->bild(), 3);
    m_zeit->vorruecken(400);
    QCOMPARE(m_stops->size(), 2);
    QCOMPARE(m_clip->bild(), 6);
}

void ClipPlayerTest::zeichnetDasGezeigteBild()
{
    // An 8 x 8 frame centred in 60 x 40 begins at (60 - 8) / 2 = 26 and (40 - 8) / 2 = 16 and
    // covers x 26 to 33, y 16 to 23. The points below touch both corners of that square and the
    // pixels just left and right of it. They hold at a device pixel ratio of 1, which the size
    // check enforces.
    m_clip->resize(60, 40);
    for (int bild : {1, 5, 37}) {
        m_clip->suchen(bild);
        const QImage aufnahme = m_clip->grab().toImage();
        QCOMPARE(aufnahme.size(), QSize(60, 40));
        // The 8 x 8 frame at its own size in the middle, never stretched to the corners.
        for (const QPoint p : {QPoint(26, 16), QPoint(30, 20), QPoint(33, 23)})
            QCOMPARE(aufnahme.pixel(p), testmedien::bildFarbe(bild).rgb());
        for (const QPoint p : {QPoint(0, 0), QPoint(25, 20), QPoint(34, 20), QPoint(59, 39)})
            QVERIFY(aufnahme.pixel(p) != testmedien::bildFarbe(bild).rgb());
    }
    m_clip->abspielen(1, 3);
    m_zeit->vorruecken(100);
    QCOMPARE(m_clip->grab().toImage().pixel(30, 20), testmedien::bildFarbe(2).rgb());
}

void ClipPlayerTest::zerstoertWaehrendDesLaufs()
{
    m_clip->abspielen(1, 37);
    m_zeit->vorruecken(300);
    delete m_clip;
    // Without this, cleanup would delete the player a second time.
    m_clip = nullptr;
    // The player must withdraw its planned call when it is destroyed, or the clock, which lives
    // on, would call into a dead object.
    QCOMPARE(m_zeit->anstehend(), 0);
    m_zeit->vorruecken(10000);
    QCOMPARE(m_stops->size(), 0);
}

void ClipPlayerTest::ohneClipBleibtDerTakt()
{
    QVERIFY(!m_clip->oeffnen(QStringLiteral("fehlt")));
    // With no frames to clamp to, the run still lasts 4 x 100 ms and ends with its stop, so a
    // sequence built on gestoppt() goes on even when a clip is absent.
    m_clip->abspielen(1, 4);
    m_zeit->vorruecken(399);
    QCOMPARE(m_stops->size(), 0);
    m_zeit->vorruecken(1);
    QCOMPARE(m_stops->size(), 1);
    m_clip->resize(20, 20);
    QVERIFY(!m_clip->grab().isNull()); // paints its ground, no frame to index
}

QTEST_MAIN(ClipPlayerTest)
#include "tst_clipplayer.moc"
