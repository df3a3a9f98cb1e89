// Guards the reading of RIFF/WAVE files: the length of a sound decides how long
// a blocking play holds the window thread, and the format decides what the sink
// is told. Formats the program's sounds come in (8- and 16-bit PCM, MPEG data in a
// WAV container) and the usual oddities of real files (extra chunks, odd chunk
// sizes with padding, data before fmt, a wrong RIFF size) must be read right.
#include "klangfolge.h"
#include "testmedien.h"
#include "wavdatei.h"

#include <QTest>
#include <QtEndian>

#include <cmath>

namespace {

QByteArray chunk(const char* kennung, const QByteArray& inhalt)
{
    QByteArray a(kennung, 4);
    char n[4];
    qToLittleEndian<quint32>(static_cast<quint32>(inhalt.size()), n);
    a.append(n, 4);
    a.append(inhalt);
    if (inhalt.size() % 2)
        a.append('\0');
    return a;
}

QByteArray fmt(quint16 kennung, quint16 kanaele, quint32 rate, quint32 byteRate, quint16 block, quint16 bits,
               int zusatz = 0)
{
    QByteArray f(16 + zusatz, '\0');
    qToLittleEndian(kennung, f.data());
    qToLittleEndian(kanaele, f.data() + 2);
    qToLittleEndian(rate, f.data() + 4);
    qToLittleEndian(byteRate, f.data() + 8);
    qToLittleEndian(block, f.data() + 12);
    qToLittleEndian(bits, f.data() + 14);
    return f;
}

QByteArray riff(const QByteArray& chunks)
{
    QByteArray a("RIFF");
    char n[4];
    qToLittleEndian<quint32>(static_cast<quint32>(4 + chunks.size()), n);
    a.append(n, 4);
    a.append("WAVE");
    a.append(chunks);
    return a;
}

QByteArray u32(quint32 v)
{
    QByteArray a(4, '\0');
    qToLittleEndian(v, a.data());
    return a;
}

} // namespace

class WavDateiTest : public QObject {
    Q_OBJECT
private slots:
    void liestLaengeUndFormat_data();
    void liestLaengeUndFormat();
    void umrechnungInDenStrom_data();
    void umrechnungInDenStrom();
};

void WavDateiTest::liestLaengeUndFormat_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<qint64>("laengeMs");
    QTest::addColumn<int>("datenBytes");
    QTest::addColumn<bool>("spielbar"); // converts to the output's samples
    QTest::addColumn<int>("kanaele");
    QTest::addColumn<int>("rate");

    using testmedien::WavForm;
    QTest::newRow("16 bit mono 8 kHz")
        << testmedien::wavMs(1700, WavForm{1, 1, 8000, 16}) << qint64(1700) << 1700 * 16 << true << 1 << 8000;
    QTest::newRow("8 bit stereo 12 kHz")
        << testmedien::wavMs(1780, WavForm{1, 2, 12000, 8}) << qint64(1780) << 1780 * 24 << true << 2 << 12000;
    QTest::newRow("16 bit stereo 24 kHz")
        << testmedien::wavMs(1130, WavForm{1, 2, 24000, 16}) << qint64(1130) << 1130 * 96 << true << 2 << 24000;
    QTest::newRow("32 bit float")
        << testmedien::wavMs(500, WavForm{3, 1, 8000, 32}) << qint64(500) << 500 * 32 << true << 1 << 8000;
    QTest::newRow("gerundet auf ganze ms") // 12345 frames at 8 kHz = 1543.125 ms
        << testmedien::wav(12345) << qint64(1543) << 12345 * 2 << true << 1 << 8000;
    QTest::newRow("halbe ms aufgerundet") // 12 frames at 8 kHz = 1.5 ms
        << testmedien::wav(12) << qint64(2) << 24 << true << 1 << 8000;
    QTest::newRow("24 bit: Laenge ja, abspielbar nein")
        << testmedien::wavMs(1000, WavForm{1, 2, 8000, 24}) << qint64(1000) << 8000 * 6 << false << 2 << 8000;

    const QByteArray daten800(800, '\x11');
    QTest::newRow("Zusatzblock ungerader Groesse vor data")
        << riff(chunk("fmt ", fmt(1, 1, 8000, 16000, 2, 16)) + chunk("LIST", "abc") + chunk("data", daten800))
        << qint64(50) << 800 << true << 1 << 8000;
    QTest::newRow("data vor fmt")
        << riff(chunk("data", daten800) + chunk("fmt ", fmt(1, 1, 8000, 16000, 2, 16)))
        << qint64(50) << 800 << true << 1 << 8000;
    QTest::newRow("angebrochener Block wird abgeschnitten")
        << riff(chunk("fmt ", fmt(1, 1, 8000, 16000, 2, 16)) + chunk("data", QByteArray(801, '\x11')))
        << qint64(50) << 800 << true << 1 << 8000;
    QByteArray falscheRiffGroesse = riff(chunk("fmt ", fmt(1, 1, 8000, 16000, 2, 16)) + chunk("data", daten800));
    qToLittleEndian<quint32>(7, falscheRiffGroesse.data() + 4);
    QTest::newRow("falsche RIFF-Groesse") << falscheRiffGroesse << qint64(50) << 800 << true << 1 << 8000;

    QByteArray erweitert = fmt(0xFFFE, 2, 8000, 32000, 4, 16, 24);
    qToLittleEndian<quint16>(22, erweitert.data() + 16);
    qToLittleEndian<quint16>(1, erweitert.data() + 24); // sub-format PCM
    QTest::newRow("WAVE_FORMAT_EXTENSIBLE PCM")
        << riff(chunk("fmt ", erweitert) + chunk("data", QByteArray(3200, '\0')))
        << qint64(100) << 3200 << true << 2 << 8000;

    // MPEG layer 3 at 40 kbit/s, as the program's recordings come: 5000 bytes a second.
    QTest::newRow("MPEG mit fact")
        << riff(chunk("fmt ", fmt(0x55, 2, 24000, 5000, 1, 0, 14)) + chunk("fact", u32(40800)) + chunk("data", QByteArray(8000, 'x')))
        << qint64(1700) << 8000 << false << 2 << 24000;
    QTest::newRow("MPEG ohne fact")
        << riff(chunk("fmt ", fmt(0x55, 2, 24000, 5000, 1, 0, 14)) + chunk("data", QByteArray(5650, 'x')))
        << qint64(1130) << 5650 << false << 2 << 24000;
}

void WavDateiTest::liestLaengeUndFormat()
{
    QFETCH(QByteArray, datei);
    QFETCH(qint64, laengeMs);
    QFETCH(int, datenBytes);
    QFETCH(bool, spielbar);
    QFETCH(int, kanaele);
    QFETCH(int, rate);

    const WavDatei wav = wavLesen(datei);
    QVERIFY(wav.gueltig);
    QCOMPARE(wav.laengeMs, laengeMs);
    QCOMPARE(wav.daten.size(), datenBytes);
    QCOMPARE(wav.kanaele, kanaele);
    QCOMPARE(int(wav.abtastrate), rate);
    // Seen in place (an embedded file), the same sound, its samples not copied.
    const WavDatei gesehen = wavAnsehen(datei.constData(), datei.size());
    QVERIFY(gesehen.gueltig);
    QCOMPARE(gesehen.laengeMs, laengeMs);
    QCOMPARE(gesehen.daten, wav.daten);
    QVERIFY(gesehen.daten.constData() > datei.constData());
    QVERIFY(gesehen.daten.constData() + gesehen.daten.size() <= datei.constData() + datei.size());
    QCOMPARE(gesehen.alsStrom(), wav.alsStrom());
    const QByteArray strom = wav.alsStrom();
    QCOMPARE(!strom.isEmpty(), spielbar);
    if (spielbar) {
        // Same length at the output's rate, in whole samples, so loops join on a sample boundary.
        const qint64 bloecke = wav.daten.size() / wav.blockGroesse;
        QCOMPARE(strom.size(), int(bloecke * Klangfolge::rate / rate * 2));
    }
}

// The output plays 16-bit mono at one rate; every other layout is mixed down and
// resampled, and the program's own sounds pass bit for bit.
void WavDateiTest::umrechnungInDenStrom_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<int>("erwartet"); // the value every converted sample must have
    QTest::addColumn<int>("toleranz");

    auto le16 = [](qint16 v) { QByteArray b(2, '\0'); qToLittleEndian<qint16>(v, b.data()); return b; };
    auto lef = [](float v) { QByteArray b(4, '\0'); qToLittleEndian<float>(v, b.data()); return b; };
    QTest::newRow("16 bit mono in der Ausgaberate")
        << riff(chunk("fmt ", fmt(1, 1, 22050, 44100, 2, 16)) + chunk("data", le16(-1234).repeated(2205))) << -1234 << 0;
    QTest::newRow("8 bit stereo 12 kHz")
        << riff(chunk("fmt ", fmt(1, 2, 12000, 24000, 2, 8)) + chunk("data", QByteArray(2400, char(192)))) << 16384 << 1;
    QTest::newRow("16 bit stereo gegenphasig")
        << riff(chunk("fmt ", fmt(1, 2, 24000, 96000, 4, 16)) + chunk("data", (le16(16000) + le16(-16000)).repeated(2400))) << 0 << 0;
    QTest::newRow("32 bit float 8 kHz")
        << riff(chunk("fmt ", fmt(3, 1, 8000, 32000, 4, 32)) + chunk("data", lef(0.25f).repeated(800))) << 8192 << 1;
    QTest::newRow("float ueber Vollaussteuerung")
        << riff(chunk("fmt ", fmt(3, 1, 8000, 32000, 4, 32)) + chunk("data", lef(3.0f).repeated(800))) << 32767 << 0;
}

void WavDateiTest::umrechnungInDenStrom()
{
    QFETCH(QByteArray, datei);
    QFETCH(int, erwartet);
    QFETCH(int, toleranz);
    const QByteArray strom = wavLesen(datei).alsStrom();
    QCOMPARE(strom.size(), 2205 * 2); // a tenth of a second in each case
    for (int i = 0; i < strom.size(); i += 2) {
        const int wert = qFromLittleEndian<qint16>(strom.constData() + i);
        QVERIFY2(std::abs(wert - erwartet) <= toleranz, qPrintable(QStringLiteral("sample %1 is %2").arg(i / 2).arg(wert)));
    }
}

QTEST_GUILESS_MAIN(WavDateiTest)
#include "tst_wavdatei.moc"
