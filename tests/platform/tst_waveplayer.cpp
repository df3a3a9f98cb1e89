// Guards the sound player's contract with the spin: a blocking play holds the
// window thread for exactly the sound's length and fires nothing meanwhile; a
// background play ends after its length unless looped, and a looped one never
// ends by itself; a new sound cuts the old one off, including the old one's
// pending end; names ignore case; blocking switches looping off. Damaged or
// missing files must be silent and of length 0, never a crash, and the player
// must say nothing on the console even where there is no audio device. The output handed
// in is made before the first sound, once the event loop runs, so the first call does not
// wait for the server, and not inside the constructor, so the window comes first.
#include "stilleausgabe.h"
#include "testmedien.h"
#include "testzeit.h"
#include "waveplayer.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

class WavePlayerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void blockierendHaeltGenauDieLaenge_data();
    void blockierendHaeltGenauDieLaenge();
    void blockierendSchaltetDieSchleifeAb();
    void namenOhneGrossKlein_data();
    void namenOhneGrossKlein();
    void hintergrundEndetNachSeinerLaenge();
    void schleifeEndetNieVonSelbst();
    void neuerKlangSchneidetDenAlten_data();
    void neuerKlangSchneidetDenAlten();
    void stoppen_data();
    void stoppen();
    void kaputteDateienBleibenStumm_data();
    void kaputteDateienBleibenStumm();
    void gelesenWirdEinmal();
    void ausgabeVorDemErstenKlang_data();
    void ausgabeVorDemErstenKlang();

private:
    QString pfad(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name + QStringLiteral(".wav"); }

    QTemporaryDir m_dir;
    TestZeit* m_zeit = nullptr;
    WavePlayer* m_player = nullptr;
    QSignalSpy* m_gestartet = nullptr;
    QSignalSpy* m_gestoppt = nullptr;
};

void WavePlayerTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    using testmedien::WavForm;
    QVERIFY(testmedien::schreiben(pfad("wave40"), testmedien::wavMs(1700, WavForm{1, 2, 24000, 16})));
    QVERIFY(testmedien::schreiben(pfad("wave38"), testmedien::wavMs(1780, WavForm{1, 2, 12000, 8})));
    QVERIFY(testmedien::schreiben(pfad("wave39"), testmedien::wavMs(1130, WavForm{1, 2, 24000, 16})));
    QVERIFY(testmedien::schreiben(pfad("wave1"), testmedien::wavMs(1400, WavForm{1, 1, 8000, 16})));
    QVERIFY(testmedien::schreiben(pfad("krumm"), testmedien::wav(12345))); // 1543.125 ms
}

void WavePlayerTest::init()
{
    // Whatever the machine has or lacks in audio, the player stays quiet on the console.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_zeit = new TestZeit;
    m_player = new WavePlayer(*m_zeit, serverAusgabe);
    m_player->setzePrefix(m_dir.path() + QLatin1Char('/'));
    m_gestartet = new QSignalSpy(m_player, &WavePlayer::gestartet);
    m_gestoppt = new QSignalSpy(m_player, &WavePlayer::gestoppt);
}

void WavePlayerTest::cleanup()
{
    delete m_gestartet;
    delete m_gestoppt;
    delete m_player;
    delete m_zeit;
}

void WavePlayerTest::blockierendHaeltGenauDieLaenge_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("laenge");
    QTest::newRow("Ruf, 16 bit") << "wave40" << qint64(1700);
    QTest::newRow("Rollen, 8 bit") << "wave38" << qint64(1780);
    QTest::newRow("Fall der Kugel") << "wave39" << qint64(1130);
    QTest::newRow("krumme Laenge") << "krumm" << qint64(1543);
}

void WavePlayerTest::blockierendHaeltGenauDieLaenge()
{
    QFETCH(QString, name);
    QFETCH(qint64, laenge);
    QCOMPARE(m_player->laengeMs(name), laenge);

    // A call due while the thread is held must not run during the hold.
    QObject kontext;
    bool waehrendGefeuert = false;
    m_zeit->nachMs(1, &kontext, [&] { waehrendGefeuert = m_player->spielt(); });
    m_zeit->vorruecken(500);
    QVERIFY(!waehrendGefeuert);

    m_player->spielen(name, true, false);
    QCOMPARE(m_zeit->gehaltenMs(), laenge);
    QCOMPARE(m_zeit->jetztMs(), 500 + laenge);
    QVERIFY(!m_player->spielt());
    QCOMPARE(m_gestartet->size(), 1);
    QCOMPARE(m_gestartet->at(0), (QVariantList{name, true, false}));
    QCOMPARE(m_gestoppt->size(), 1);

    m_zeit->nachMs(0, &kontext, [&] { waehrendGefeuert = true; });
    m_player->spielen(name, true, false);
    QVERIFY(!waehrendGefeuert);
    QCOMPARE(m_zeit->gehaltenMs(), 2 * laenge);
}

void WavePlayerTest::blockierendSchaltetDieSchleifeAb()
{
    m_player->setzeSchleife(true);
    QVERIFY(m_player->schleife());
    m_player->setzeBlockierend(true);
    QVERIFY(!m_player->schleife());
    m_player->setzeSchleife(true); // looping exists only for background plays
    QVERIFY(!m_player->schleife());
    m_player->setzeBlockierend(false);
    QVERIFY(!m_player->schleife()); // does not come back by itself

    m_player->spielen(QStringLiteral("wave39"), true, true);
    QCOMPARE(m_gestartet->at(0), (QVariantList{QStringLiteral("wave39"), true, false}));
    QCOMPARE(m_zeit->gehaltenMs(), qint64(1130)); // held once, not for ever
    QVERIFY(!m_player->spielt());
}

void WavePlayerTest::namenOhneGrossKlein_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("klein") << "wave40";
    QTest::newRow("gross am Anfang") << "Wave40";
    QTest::newRow("ganz gross") << "WAVE40";
}

void WavePlayerTest::namenOhneGrossKlein()
{
    QFETCH(QString, name);
    QCOMPARE(m_player->laengeMs(name), qint64(1700));
    m_player->spielen(name, true, false);
    QCOMPARE(m_zeit->gehaltenMs(), qint64(1700));
    QCOMPARE(m_player->aktuell(), QStringLiteral("wave40"));
    QCOMPARE(m_gestartet->at(0).at(0).toString(), QStringLiteral("wave40"));
}

void WavePlayerTest::hintergrundEndetNachSeinerLaenge()
{
    m_player->spielen(QStringLiteral("wave1"), false, false);
    QCOMPARE(m_zeit->gehaltenMs(), qint64(0));
    QVERIFY(m_player->spielt());
    QCOMPARE(m_gestartet->at(0), (QVariantList{QStringLiteral("wave1"), false, false}));
    m_zeit->vorruecken(1399);
    QVERIFY(m_player->spielt());
    QCOMPARE(m_gestoppt->size(), 0);
    m_zeit->vorruecken(1);
    QVERIFY(!m_player->spielt());
    QCOMPARE(m_gestoppt->size(), 1);
    QCOMPARE(m_zeit->anstehend(), 0);
}

void WavePlayerTest::schleifeEndetNieVonSelbst()
{
    m_player->spielen(QStringLiteral("wave38"), false, true);
    QVERIFY(m_player->schleife());
    QCOMPARE(m_zeit->anstehend(), 0); // no timer while a loop plays
    m_zeit->vorruecken(60 * 60 * 1000);
    QVERIFY(m_player->spielt());
    QCOMPARE(m_gestoppt->size(), 0);
}

void WavePlayerTest::neuerKlangSchneidetDenAlten_data()
{
    QTest::addColumn<QString>("alt");
    QTest::addColumn<bool>("altSchleife");
    QTest::addColumn<qint64>("nach");
    QTest::addColumn<QString>("neu");
    QTest::addColumn<bool>("neuBlockierend");
    QTest::addColumn<qint64>("neuLaenge");

    QTest::newRow("Ansage vom Ruf geschnitten") << "wave1" << false << qint64(500) << "wave40" << true << qint64(1700);
    QTest::newRow("Rollen von Ansage geschnitten") << "wave38" << true << qint64(300) << "wave1" << false << qint64(1400);
    QTest::newRow("Ansage von Rollen geschnitten") << "wave1" << false << qint64(1000) << "wave38" << false << qint64(1780);
}

void WavePlayerTest::neuerKlangSchneidetDenAlten()
{
    QFETCH(QString, alt);
    QFETCH(bool, altSchleife);
    QFETCH(qint64, nach);
    QFETCH(QString, neu);
    QFETCH(bool, neuBlockierend);
    QFETCH(qint64, neuLaenge);

    m_player->spielen(alt, false, altSchleife);
    m_zeit->vorruecken(nach);
    m_player->spielen(neu, neuBlockierend, false);
    QCOMPARE(m_gestoppt->size(), neuBlockierend ? 2 : 1); // the cut, then a blocking play's own end
    QCOMPARE(m_player->aktuell(), neu);
    QVERIFY(!m_player->schleife());
    if (!neuBlockierend) {
        // The old sound's end must not end the new one.
        m_zeit->vorruecken(neuLaenge - 1);
        QVERIFY(m_player->spielt());
        QCOMPARE(m_gestoppt->size(), 1);
        m_zeit->vorruecken(1);
        QVERIFY(!m_player->spielt());
    }
    m_zeit->vorruecken(10000);
    QCOMPARE(m_gestoppt->size(), 2);
    QCOMPARE(m_zeit->anstehend(), 0);
}

void WavePlayerTest::stoppen_data()
{
    QTest::addColumn<bool>("spielenVorher");
    QTest::addColumn<bool>("schleife");
    QTest::addColumn<int>("meldungen");
    QTest::newRow("Schleife") << true << true << 1;
    QTest::newRow("einmal im Hintergrund") << true << false << 1;
    QTest::newRow("nichts spielt") << false << false << 0;
}

void WavePlayerTest::stoppen()
{
    QFETCH(bool, spielenVorher);
    QFETCH(bool, schleife);
    QFETCH(int, meldungen);
    if (spielenVorher)
        m_player->spielen(QStringLiteral("wave38"), false, schleife);
    m_zeit->vorruecken(100);
    m_player->stoppen();
    QVERIFY(!m_player->spielt());
    QCOMPARE(m_gestoppt->size(), meldungen);
    m_player->stoppen();
    m_zeit->vorruecken(10000);
    QCOMPARE(m_gestoppt->size(), meldungen);
    QCOMPARE(m_zeit->anstehend(), 0);
}

void WavePlayerTest::kaputteDateienBleibenStumm_data()
{
    QTest::addColumn<QByteArray>("inhalt"); // empty with fehlt: no file at all
    QTest::addColumn<bool>("fehlt");

    const QByteArray gut = testmedien::wavMs(1000); // fmt at 12, data header at 36, samples from 44
    auto geaendert = [&](int stelle, quint32 wert, int breite) {
        QByteArray a = gut;
        if (breite == 2)
            qToLittleEndian<quint16>(static_cast<quint16>(wert), a.data() + stelle);
        else
            qToLittleEndian<quint32>(wert, a.data() + stelle);
        return a;
    };

    QTest::newRow("fehlende Datei") << QByteArray() << true;
    QTest::newRow("leere Datei") << QByteArray() << false;
    QTest::newRow("Kopf abgeschnitten") << gut.left(20) << false;
    QTest::newRow("nur RIFF-Kopf") << gut.left(12) << false;
    QTest::newRow("data laenger als die Datei") << geaendert(40, 1000000, 4) << false;
    QTest::newRow("data-Groesse ffffffff") << geaendert(40, 0xFFFFFFFFu, 4) << false;
    QTest::newRow("null Kanaele") << geaendert(22, 0, 2) << false;
    QTest::newRow("null Abtastrate") << geaendert(24, 0, 4) << false;
    QTest::newRow("Blockgroesse passt nicht") << geaendert(32, 3, 2) << false;
    QTest::newRow("null Bits") << geaendert(34, 0, 2) << false;
    QTest::newRow("fmt zu kurz") << geaendert(16, 8, 4) << false;
    QTest::newRow("fmt laenger als die Datei") << geaendert(16, 0x7FFFFFF0u, 4) << false;
    QTest::newRow("kein data-Block") << gut.left(36) << false;
    QTest::newRow("kein RIFF") << QByteArray("RIFX") + gut.mid(4) << false;
    QTest::newRow("kein WAVE") << gut.left(8) + QByteArray("AVI ") + gut.mid(12) << false;
    QTest::newRow("Textdatei") << QByteArray("Das ist kein Klang.\n") << false;
}

void WavePlayerTest::kaputteDateienBleibenStumm()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, fehlt);
    const QString name = QStringLiteral("kaputt_%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (!fehlt)
        QVERIFY(testmedien::schreiben(pfad(name), inhalt));

    QCOMPARE(m_player->laengeMs(name), qint64(0));
    m_player->spielen(name, true, false);
    QCOMPARE(m_zeit->gehaltenMs(), qint64(0));
    m_player->spielen(name, false, false);
    QVERIFY(m_player->spielt());
    m_zeit->abarbeiten(); // ends, but never inside the call that started it
    QVERIFY(!m_player->spielt());
    m_player->spielen(name, false, true);
    m_zeit->vorruecken(1000);
    m_player->stoppen();
    QCOMPARE(m_gestartet->size(), 3);
}

void WavePlayerTest::gelesenWirdEinmal()
{
    const QString datei = pfad(QStringLiteral("einmal"));
    QVERIFY(testmedien::schreiben(datei, testmedien::wavMs(250)));
    QCOMPARE(m_player->laengeMs(QStringLiteral("einmal")), qint64(250));
    QVERIFY(QFile::remove(datei));
    m_player->spielen(QStringLiteral("Einmal"), true, false);
    QCOMPARE(m_zeit->gehaltenMs(), qint64(250));
}

void WavePlayerTest::ausgabeVorDemErstenKlang_data()
{
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("ohne");
    QTest::newRow("through the sound server") << true << false;
    QTest::newRow("silent") << false << false;
    QTest::newRow("none") << false << true;
}

void WavePlayerTest::ausgabeVorDemErstenKlang()
{
    QFETCH(bool, server);
    QFETCH(bool, ohne);
    int gemacht = 0;
    WavePlayer player(*m_zeit, [&]() -> std::unique_ptr<Klangausgabe> {
        ++gemacht;
        if (ohne)
            return nullptr;
        return server ? serverAusgabe() : std::make_unique<StilleAusgabe>();
    });
    player.setzePrefix(m_dir.path() + QLatin1Char('/'));
    QVERIFY(!player.hatAusgabe()); // not inside the constructor: the window comes first
    QCOMPARE(gemacht, 0);
    QCoreApplication::processEvents();
    QCOMPARE(gemacht, 1);
    QCOMPARE(player.hatAusgabe(), !ohne);
    QVERIFY(!player.spielt());
    QCOMPARE(m_zeit->geplantInsgesamt(), 0);
    // Made once, also when none came of it.
    player.spielen(QStringLiteral("wave1"), false, false);
    QCOMPARE(gemacht, 1);
}

QTEST_MAIN(WavePlayerTest)
#include "tst_waveplayer.moc"
