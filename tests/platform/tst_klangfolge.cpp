// Guards what the sound server is given, without a server: a background sound is cut
// at once and what the server buffered is thrown away; a blocking sound, whose time the
// game has already held, is never cut but followed, and at most its last quarter second
// is left to hear; a sound that starts from silence gets a short lead so a server a few
// milliseconds behind never runs dry between a blocking sound and the next; a loop
// joins without a gap; and a lost server forgets all but the loop.
#include "klangfolge.h"

#include <QTest>
#include <QtEndian>

namespace {

// A sound whose every sample is its own marker value, so the read stream tells which
// sound and which sample of it was handed out.
QByteArray klang(qint16 marke, int samples)
{
    QByteArray b(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(marke, b.data() + 2 * i);
    return b;
}

// Reads n samples and writes them as runs, "40x3 0x2" for three of sound 40, two of silence.
QString lies(Klangfolge& f, int n)
{
    QByteArray puffer(n * 2, '\x7f');
    const qint64 gelesen = f.lesen(puffer.data(), puffer.size());
    QStringList laeufe;
    qint16 vorher = 0;
    int laenge = 0;
    for (qint64 i = 0; i < gelesen; i += 2) {
        const qint16 wert = qFromLittleEndian<qint16>(puffer.constData() + i);
        if (laenge > 0 && wert != vorher) {
            laeufe << QStringLiteral("%1x%2").arg(vorher).arg(laenge);
            laenge = 0;
        }
        vorher = wert;
        ++laenge;
    }
    if (laenge > 0)
        laeufe << QStringLiteral("%1x%2").arg(vorher).arg(laenge);
    return laeufe.join(QLatin1Char(' '));
}

constexpr int vorlauf = Klangfolge::rate * Klangfolge::vorlaufMs / 1000;
constexpr int nachlauf = Klangfolge::rate * Klangfolge::nachlaufMs / 1000;

} // namespace

class KlangfolgeTest : public QObject {
    Q_OBJECT
private slots:
    void schneidenOderFolgen_data();
    void schneidenOderFolgen();
    void schleifeOhneLuecke();
    void blockierenderRestHoechstensEineViertelsekunde();
    void verlorenerServerBehaeltNurDieSchleife();
    void ungeradeBytesUndLeeresZaehlenNicht();
};

void KlangfolgeTest::schneidenOderFolgen_data()
{
    QTest::addColumn<bool>("ersterBlockierend");
    QTest::addColumn<int>("ersterGelesen"); // samples of the first sound handed out before the second comes
    QTest::addColumn<bool>("verwerfen");
    QTest::addColumn<int>("lesen");
    QTest::addColumn<QString>("danach"); // what the next samples are

    // The first sound has 10 samples after its lead; the second is sound 2.
    const QString neuMitVorlauf = QStringLiteral("0x%1 2x20").arg(vorlauf);
    QTest::newRow("Ansage vom Ruf geschnitten") << false << vorlauf + 4 << true << vorlauf + 20 << neuMitVorlauf;
    QTest::newRow("ausgelaufene Ansage: Puffer geleert") << false << vorlauf + 10 << true << vorlauf + 20 << neuMitVorlauf;
    QTest::newRow("Ruf: Rollen folgt seinem Rest") << true << vorlauf + 4 << false << 20 << QStringLiteral("1x6 2x14");
    QTest::newRow("Ruf ganz gelesen: Rollen folgt ohne Vorlauf") << true << vorlauf + 10 << false << 20 << QStringLiteral("2x20");
}

void KlangfolgeTest::schneidenOderFolgen()
{
    QFETCH(bool, ersterBlockierend);
    QFETCH(int, ersterGelesen);
    QFETCH(bool, verwerfen);
    QFETCH(int, lesen);
    QFETCH(QString, danach);

    Klangfolge f;
    QVERIFY(!f.spielen(klang(1, 10), false, ersterBlockierend)); // nothing buffered yet
    lies(f, ersterGelesen);
    QCOMPARE(f.spielen(klang(2, 100), true, false), verwerfen);
    QCOMPARE(lies(f, lesen), danach);
}

void KlangfolgeTest::schleifeOhneLuecke()
{
    Klangfolge f;
    QByteArray rollen = klang(5, 3) + klang(6, 2);
    f.spielen(rollen, true, false);
    lies(f, vorlauf);
    QCOMPARE(lies(f, 12), QStringLiteral("5x3 6x2 5x3 6x2 5x2"));
    QVERIFY(f.stoppen());
    QCOMPARE(lies(f, 12), QString());
    QVERIFY(f.leer());
}

void KlangfolgeTest::blockierenderRestHoechstensEineViertelsekunde()
{
    // A server that came late: the held sound has hardly begun when its hold is over.
    Klangfolge f;
    f.spielen(klang(1, 2 * nachlauf), false, true);
    lies(f, vorlauf + 3);
    QVERIFY(!f.stoppen()); // stopping does not cut it either
    QVERIFY(!f.spielen(klang(2, 10), false, false));
    QCOMPARE(lies(f, nachlauf + 20), QStringLiteral("1x%1 2x10").arg(nachlauf));
}

void KlangfolgeTest::verlorenerServerBehaeltNurDieSchleife()
{
    Klangfolge f;
    f.spielen(klang(1, 10), false, true);
    f.verlieren();
    QVERIFY(f.leer());
    QVERIFY(!f.schleift());

    f.spielen(klang(7, 4), true, false);
    lies(f, vorlauf + 1);
    f.verlieren();
    QVERIFY(f.schleift());
    QCOMPARE(lies(f, 7), QStringLiteral("7x7"));
}

void KlangfolgeTest::ungeradeBytesUndLeeresZaehlenNicht()
{
    Klangfolge f;
    f.spielen(QByteArray(1, '\x01'), true, false);
    QVERIFY(f.leer());
    f.spielen(klang(3, 2) + QByteArray(1, '\x01'), false, false);
    QByteArray puffer(4 * vorlauf, '\0');
    QCOMPARE(f.lesen(puffer.data(), 9), qint64(8)); // whole samples only: none is split
    QCOMPARE(f.lesen(puffer.data(), puffer.size()), qint64(vorlauf * 2 + 4 - 8));
}

QTEST_APPLESS_MAIN(KlangfolgeTest)
#include "tst_klangfolge.moc"
