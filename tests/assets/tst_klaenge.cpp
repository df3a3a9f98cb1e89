// The 40 sounds, read by the program's own WAV reader: each must be plain
// 16-bit PCM the sound sink can play, and as long as the spin relies on (the
// call and the drop hold the window for their length). The rolling loops, so
// its end must run into its start without a click.
#include "wavdatei.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

WavDatei laden(const QString& name)
{
    QFile f(QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return wavLesen(f.readAll());
}

std::vector<int> abtastwerte(const WavDatei& w)
{
    std::vector<int> werte;
    const auto* d = reinterpret_cast<const uchar*>(w.daten.constData());
    for (qsizetype i = 0; i + 1 < w.daten.size(); i += 2 * w.kanaele)
        werte.push_back(qFromLittleEndian<qint16>(d + i));
    return werte;
}

} // namespace

class KlaengeTest : public QObject {
    Q_OBJECT

private slots:
    void klang_data();
    void klang();
    void rollenLaeuftOhneNaht();
};

void KlaengeTest::klang_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("vonMs");
    QTest::addColumn<int>("bisMs");
    for (int n = 0; n <= 36; ++n)
        QTest::addRow("wave%d announces %d", n + 1, n) << QStringLiteral("wave%1").arg(n + 1) << 1100 << 2600;
    QTest::newRow("wave38 rolling") << "wave38" << 1700 << 1900;
    QTest::newRow("wave39 drop") << "wave39" << 1050 << 1200;
    QTest::newRow("wave40 Rien ne va plus") << "wave40" << 1600 << 1800;
}

void KlaengeTest::klang()
{
    QFETCH(QString, name);
    QFETCH(int, vonMs);
    QFETCH(int, bisMs);
    const WavDatei w = laden(name);
    QVERIFY2(w.gueltig, "not a readable WAV file");
    QCOMPARE(w.formatKennung, quint16(1));
    QCOMPARE(w.bitsProAbtastwert, quint16(16));
    QCOMPARE(w.alsStrom(), w.daten); // played bit for bit, no conversion on the way
    QVERIFY2(w.laengeMs >= vonMs && w.laengeMs <= bisMs, qPrintable(QStringLiteral("%1 ms").arg(w.laengeMs)));

    // Audible: it reaches a quarter of full scale somewhere.
    const std::vector<int> werte = abtastwerte(w);
    int spitze = 0;
    for (int v : werte)
        spitze = std::max(spitze, std::abs(v));
    QVERIFY2(spitze > 32768 / 4, qPrintable(QStringLiteral("peak %1").arg(spitze)));
}

// The step from the last sample back to the first is no bigger than the
// steps the sound takes inside: looped, nothing clicks at the seam.
void KlaengeTest::rollenLaeuftOhneNaht()
{
    const std::vector<int> werte = abtastwerte(laden(QStringLiteral("wave38")));
    QVERIFY(werte.size() > 1000);
    std::vector<int> schritte;
    for (std::size_t i = 1; i < werte.size(); ++i)
        schritte.push_back(std::abs(werte[i] - werte[i - 1]));
    std::sort(schritte.begin(), schritte.end());
    const int grosserSchritt = schritte[schritte.size() * 999 / 1000];
    const int naht = std::abs(werte.front() - werte.back());
    QVERIFY2(naht <= grosserSchritt, qPrintable(QStringLiteral("seam %1, large step %2").arg(naht).arg(grosserSchritt)));
    // And the sound does not fade in or out: both ends are as loud as the middle.
    auto pegel = [&](std::size_t von, std::size_t n) {
        double summe = 0;
        for (std::size_t i = von; i < von + n; ++i)
            summe += double(werte[i]) * werte[i];
        return std::sqrt(summe / n);
    };
    const std::size_t n = werte.size() / 20;
    const double mitte = pegel(werte.size() / 2 - n / 2, n);
    QVERIFY(pegel(0, n) > mitte * 0.5);
    QVERIFY(pegel(werte.size() - n, n) > mitte * 0.5);
}

QTEST_GUILESS_MAIN(KlaengeTest)
#include "tst_klaenge.moc"
