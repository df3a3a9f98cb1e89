// Guards the giving back of the embedded files' pages. Once a frame is decoded or a sound has
// been read to its end, the program holds none of its pages, so a long game does not gather every
// frame and sound in its memory; and what is read after that is the same bytes, decoded to the
// same picture and played as the same samples. Memory that is not a read-only part of a loaded
// file (the heap, the program's writable data, read-only anonymous pages) is never given back:
// there that would wipe what it holds.
#include "bilddatei.h"
#include "eingebettet.h"
#include "klangfolge.h"
#include "wavdatei.h"
#include "waveplayer.h"

#include "stilleausgabe.h"
#include "testzeit.h"

#include <QFile>
#include <QImage>
#include <QResource>
#include <QTest>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

// How many of the pages wholly inside [anfang, anfang + laenge) the program has mapped; -1 when
// the kernel does not tell.
int gemappteSeiten(const void* anfang, qint64 laenge)
{
    QFile karte(QStringLiteral("/proc/self/pagemap"));
    if (!karte.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    const auto seite = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto a = reinterpret_cast<std::uintptr_t>(anfang);
    int gemappt = 0;
    for (std::uintptr_t s = (a + seite - 1) / seite; (s + 1) * seite <= a + static_cast<std::uintptr_t>(laenge); ++s) {
        quint64 eintrag = 0;
        if (!karte.seek(static_cast<qint64>(s * sizeof eintrag))
            || karte.read(reinterpret_cast<char*>(&eintrag), sizeof eintrag) != sizeof eintrag)
            return -1;
        gemappt += (eintrag >> 63) ? 1 : 0;
    }
    return gemappt;
}

QByteArray kopie(const QResource& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
}

QByteArray allesLesen(Klangfolge& folge)
{
    QByteArray gelesen;
    char puffer[4096];
    while (const qint64 n = folge.lesen(puffer, sizeof puffer))
        gelesen.append(puffer, n);
    return gelesen;
}

// Writable data of the program, filled at run time: given back, its pages would fall back to
// what the file holds.
char g_beschreibbar[64 * 1024] = {1};

enum class Speicher { heap,
                      beschreibbareDaten,
                      anonymNurLesbar };

} // namespace

Q_DECLARE_METATYPE(Speicher)

class EingebettetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void gibtSeitenZurueckUndLiestDasGleiche_data();
    void gibtSeitenZurueckUndLiestDasGleiche();
    void bildNachDerRueckgabeGleich();
    void klangNachDerRueckgabeBitFuerBitGleich();
    void klangWirdErstBeimSpielenGelesen();
    void andererSpeicherBleibt_data();
    void andererSpeicherBleibt();
};

void EingebettetTest::initTestCase()
{
    Q_INIT_RESOURCE(assets);
    const QResource r(QStringLiteral(":/sounds/wave1.wav"));
    QVERIFY(r.isValid());
    if (gemappteSeiten(r.data(), r.size()) < 0)
        QSKIP("/proc/self/pagemap cannot be read here");
}

void EingebettetTest::gibtSeitenZurueckUndLiestDasGleiche_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::newRow("Kesselbild") << QStringLiteral(":/kessel/kessel17.png");
    QTest::newRow("Kesselbild doppelter Dichte") << QStringLiteral(":/kessel/kessel17@2x.png");
    QTest::newRow("Tischbild") << QStringLiteral(":/bilder/Image1.png");
    QTest::newRow("Zahlansage") << QStringLiteral(":/sounds/wave20.wav");
}

void EingebettetTest::gibtSeitenZurueckUndLiestDasGleiche()
{
    QFETCH(QString, pfad);
    const QResource r(pfad);
    QVERIFY(r.isValid());
    QCOMPARE(r.compressionAlgorithm(), QResource::NoCompression);
    const QByteArray vorher = kopie(r);
    QVERIFY(gemappteSeiten(r.data(), r.size()) > 0);

    eingebettet::abgeben(pfad);
    QCOMPARE(gemappteSeiten(r.data(), r.size()), 0);
    QVERIFY(kopie(r) == vorher);
    // Given back again and again, as over many spins: nothing stays behind.
    eingebettet::abgeben(pfad);
    QCOMPARE(gemappteSeiten(r.data(), r.size()), 0);
    QVERIFY(kopie(r) == vorher);
}

// A wheel frame is decoded anew each time it is shown; its pages go back after every decode.
void EingebettetTest::bildNachDerRueckgabeGleich()
{
    const QString pfad = QStringLiteral(":/kessel/kessel23.png");
    const QResource r(pfad);
    const QByteArray datei = kopie(r);
    const QImage erstes = bilddatei::ladeBild(pfad, 1);
    QVERIFY(!erstes.isNull());
    QCOMPARE(gemappteSeiten(r.data(), r.size()), 0);
    const QImage zweites = bilddatei::ladeBild(pfad, 1);
    QCOMPARE(gemappteSeiten(r.data(), r.size()), 0);
    QCOMPARE(zweites, erstes);
    QCOMPARE(zweites, QImage::fromData(datei));
}

// The output reads a sound straight from the program's image; read to its end, the sound gives
// its pages back, and the next play of it hands out the very same samples.
void EingebettetTest::klangNachDerRueckgabeBitFuerBitGleich()
{
    const QResource r(QStringLiteral(":/sounds/wave7.wav"));
    const WavDatei wav = wavAnsehen(reinterpret_cast<const char*>(r.data()), r.size());
    QVERIFY(wav.gueltig);
    const QByteArray pcm = wav.alsStrom();
    QCOMPARE(pcm.constData(), wav.daten.constData()); // played from the image, not a copy
    const QByteArray soll(pcm.constData(), pcm.size());

    for (int mal = 1; mal <= 2; ++mal) {
        Klangfolge folge;
        folge.spielen(pcm, false, false);
        const QByteArray gehoert = allesLesen(folge);
        QVERIFY2(gehoert.endsWith(soll), qPrintable(QStringLiteral("play %1").arg(mal)));
        QCOMPARE(gehoert.size() - soll.size(), qsizetype(Klangfolge::vorlaufMs * Klangfolge::rate / 1000 * 2));
        QCOMPARE(gemappteSeiten(wav.daten.constData(), wav.daten.size()), 0);
    }
}

// Asking for a sound (its length before a blocking play, or the play itself) reads its header
// only; the samples are read when the output plays them.
void EingebettetTest::klangWirdErstBeimSpielenGelesen()
{
    TestZeit zeit;
    WavePlayer spieler(zeit, stilleAusgabe);
    const QResource r(QStringLiteral(":/sounds/wave31.wav"));
    QVERIFY(kopie(r).size() > 0); // read once, as by an earlier play
    QVERIFY(spieler.laengeMs(QStringLiteral("Wave31")) > 0);
    QCOMPARE(gemappteSeiten(r.data(), r.size()), 0);
    spieler.spielen(QStringLiteral("wave31"), false, false);
    QCOMPARE(gemappteSeiten(r.data(), r.size()), 0);
}

void EingebettetTest::andererSpeicherBleibt_data()
{
    QTest::addColumn<Speicher>("art");
    QTest::newRow("Heap") << Speicher::heap;
    QTest::newRow("beschreibbare Daten des Programms") << Speicher::beschreibbareDaten;
    QTest::newRow("nur lesbarer anonymer Speicher") << Speicher::anonymNurLesbar;
}

void EingebettetTest::andererSpeicherBleibt()
{
    QFETCH(Speicher, art);
    constexpr qsizetype laenge = sizeof g_beschreibbar;
    QByteArray heap;
    char* ort = nullptr;
    void* anonym = MAP_FAILED;
    if (art == Speicher::heap) {
        heap.resize(laenge);
        ort = heap.data();
    } else if (art == Speicher::beschreibbareDaten) {
        ort = g_beschreibbar;
    } else {
        anonym = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(anonym != MAP_FAILED);
        ort = static_cast<char*>(anonym);
    }
    for (qsizetype i = 0; i < laenge; ++i)
        ort[i] = static_cast<char>('a' + i % 23);
    const QByteArray soll(ort, laenge);
    if (anonym != MAP_FAILED)
        QCOMPARE(mprotect(anonym, laenge, PROT_READ), 0);

    eingebettet::seitenAbgeben(ort, laenge);
    const bool gleich = std::memcmp(ort, soll.constData(), laenge) == 0;
    if (anonym != MAP_FAILED)
        munmap(anonym, laenge);
    QVERIFY(gleich);
}

QTEST_GUILESS_MAIN(EingebettetTest)
#include "tst_eingebettet.moc"
