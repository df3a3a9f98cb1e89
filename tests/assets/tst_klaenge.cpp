// The game's sounds, every one the sound table names: embedded, read by the program's own
// WAV reader as plain 16-bit PCM the sound sink can play, handed to the output bit for bit
// when the table's event plays, and as long as the spin relies on (the call and the drop
// hold the window for their length). Nothing is embedded that the table does not name. The
// rolling loops, so its end must run into its start without a click.
#include "klaenge.h"
#include "testzeit.h"
#include "wavdatei.h"

#include <QDir>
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

// Keeps what the player hands to the sound server.
struct Aufnahme final : Klangausgabe {
    QByteArray* pcm;
    explicit Aufnahme(QByteArray* ziel)
        : pcm(ziel)
    {
    }
    void spielen(const QByteArray& p, bool, bool) override { *pcm = p; }
    void stoppen() override { }
};

// Every recording of the table, with the event and number that play it.
struct Eintrag {
    Klang klang;
    int zahl;
    QString name;
};

std::vector<Eintrag> alleKlaenge()
{
    std::vector<Eintrag> alle;
    for (const Klangart& art : Klangtabelle)
        for (int zahl = 0; zahl < std::max(art.nummern, 1); ++zahl)
            alle.push_back({art.klang, zahl, klangDatei(art.klang, zahl)});
    return alle;
}

} // namespace

Q_DECLARE_METATYPE(Klang)

class KlaengeTest : public QObject {
    Q_OBJECT

private slots:
    void klang_data();
    void klang();
    void nurWasDieTabelleNennt();
    void rollenLaeuftOhneNaht();
};

void KlaengeTest::klang_data()
{
    QTest::addColumn<Klang>("klang");
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("vonMs");
    QTest::addColumn<int>("bisMs");
    for (const Eintrag& e : alleKlaenge()) {
        const QByteArray n = e.name.toLatin1();
        switch (e.klang) {
        case Klang::Ruf:
            QTest::addRow("%s Rien ne va plus", n.constData()) << e.klang << e.zahl << e.name << 1600 << 1800;
            break;
        case Klang::Rollen:
            QTest::addRow("%s rolling", n.constData()) << e.klang << e.zahl << e.name << 1700 << 1900;
            break;
        case Klang::Fall:
            QTest::addRow("%s drop", n.constData()) << e.klang << e.zahl << e.name << 1050 << 1200;
            break;
        case Klang::Zahlansage:
            QTest::addRow("%s announces %d", n.constData(), e.zahl) << e.klang << e.zahl << e.name << 1100 << 2600;
            break;
        }
    }
}

void KlaengeTest::klang()
{
    QFETCH(Klang, klang);
    QFETCH(int, zahl);
    QFETCH(QString, name);
    QFETCH(int, vonMs);
    QFETCH(int, bisMs);
    QVERIFY2(QFile::exists(QStringLiteral(":/sounds/") + name + QStringLiteral(".wav")), "not embedded");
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

    // Played for its event as the program plays it: these samples reach the output, and a
    // blocking one holds the window thread for its length.
    TestZeit zeit;
    QByteArray gespielt;
    Klangspieler spieler(zeit, [&gespielt] { return std::make_unique<Aufnahme>(&gespielt); });
    spieler.spielen(klang, zahl);
    QCOMPARE(spieler.player().aktuell(), name);
    QCOMPARE(gespielt.size(), w.daten.size());
    QVERIFY(gespielt == w.daten);
    QCOMPARE(zeit.gehaltenMs(), klangart(klang).blockierend ? w.laengeMs : 0);
    spieler.stoppen();
}

// The resource holds the table's recordings and nothing else.
void KlaengeTest::nurWasDieTabelleNennt()
{
    QStringList erwartet;
    for (const Eintrag& e : alleKlaenge())
        erwartet << e.name + QStringLiteral(".wav");
    erwartet.sort();
    QStringList eingebettet = QDir(QStringLiteral(":/sounds")).entryList(QDir::Files);
    eingebettet.sort();
    QCOMPARE(eingebettet, erwartet);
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
