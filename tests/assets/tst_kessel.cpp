// The wheel clip: in every frame the ball must lie in the pocket that the spin
// expects for that frame, and every other pocket must show its own colour where
// the wheel geometry puts it. A wrong pocket order, a wrong turn per frame or
// a ball in the wrong pocket all change what is found there.
#include "katalog.h"
#include "kessel_geometrie.h"

#include <QImage>
#include <QTest>

namespace k = cyl::kessel;

namespace {

enum class Farbe { Weiss,
                   Rot,
                   Schwarz,
                   Gruen,
                   Anders };

Farbe einordnen(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (qAlpha(c) < 250)
        return Farbe::Anders;
    if (r >= 200 && g >= 200 && b >= 200)
        return Farbe::Weiss;
    if (r > g + 60 && r > b + 60)
        return Farbe::Rot;
    if (g > r + 40 && g > b + 25)
        return Farbe::Gruen;
    if (std::max({r, g, b}) < 90)
        return Farbe::Schwarz;
    return Farbe::Anders;
}

Farbe sollFarbe(int zahl)
{
    if (zahl == 0)
        return Farbe::Gruen;
    return cyl::istRot(zahl) ? Farbe::Rot : Farbe::Schwarz;
}

QRgb pixel(const QImage& bild, k::Punkt p)
{
    return bild.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

QString bildPfad(int bild, int skala)
{
    return QStringLiteral(":/kessel/kessel%1%2.png")
        .arg(bild, 2, 10, QLatin1Char('0'))
        .arg(skala == 2 ? QStringLiteral("@2x") : QString());
}

} // namespace

class KesselTest : public QObject {
    Q_OBJECT

private slots:
    void geometrieStimmtMitDerRadfolge();
    void kugelLiegtImRichtigenFach_data();
    void kugelLiegtImRichtigenFach();
    void faecherZeigenIhreFarbe_data();
    void faecherZeigenIhreFarbe();
};

// The spin stops the clip on the game's frame for the drawn number; the frames
// are drawn from the geometry's ball table. Both must name the same frame, and
// the ball must walk three pockets counter-clockwise from frame to frame.
void KesselTest::geometrieStimmtMitDerRadfolge()
{
    for (int z = 0; z <= 36; ++z)
        QCOMPARE(k::bildFuer(z), cyl::Fachbild[static_cast<std::size_t>(z)]);
    for (int f = 1; f < k::bildanzahl; ++f) {
        const int jetzt = k::fach(k::kugelzahl[static_cast<std::size_t>(f - 1)]);
        const int naechste = k::fach(k::kugelzahl[static_cast<std::size_t>(f)]);
        QCOMPARE((jetzt - 3 + k::bildanzahl) % k::bildanzahl, naechste);
    }
}

static void bilderZeilen()
{
    QTest::addColumn<int>("bild");
    QTest::addColumn<int>("skala");
    for (int skala : {1, 2})
        for (int f = 1; f <= k::bildanzahl; ++f)
            QTest::addRow("kessel%02d%s ball %d", f, skala == 2 ? "@2x" : "", k::kugelzahl[static_cast<std::size_t>(f - 1)])
                << f << skala;
}

void KesselTest::kugelLiegtImRichtigenFach_data()
{
    bilderZeilen();
}

void KesselTest::kugelLiegtImRichtigenFach()
{
    QFETCH(int, bild);
    QFETCH(int, skala);
    const QImage b(bildPfad(bild, skala));
    QCOMPARE(b.size(), QSize(k::seite * skala, k::seite * skala));

    const k::Punkt kugel = k::kugelMitte(bild, skala);
    // The middle of the ball and a ring around it: a whole ball, not a highlight.
    for (double dx : {-1.5, 0.0, 1.5})
        for (double dy : {-1.5, 0.0, 1.5}) {
            const k::Punkt p{kugel.x + dx * skala, kugel.y + dy * skala};
            QVERIFY2(einordnen(pixel(b, p)) == Farbe::Weiss,
                     qPrintable(QStringLiteral("no white ball at %1,%2").arg(p.x).arg(p.y)));
        }
}

void KesselTest::faecherZeigenIhreFarbe_data()
{
    bilderZeilen();
}

void KesselTest::faecherZeigenIhreFarbe()
{
    QFETCH(int, bild);
    QFETCH(int, skala);
    const QImage b(bildPfad(bild, skala));
    const int kugelzahl = k::kugelzahl[static_cast<std::size_t>(bild - 1)];
    for (int zahl = 0; zahl <= 36; ++zahl) {
        if (zahl == kugelzahl)
            continue;
        const Farbe ist = einordnen(pixel(b, k::fachMitte(zahl, bild, skala)));
        QVERIFY2(ist == sollFarbe(zahl),
                 qPrintable(QStringLiteral("pocket of %1 shows the wrong colour").arg(zahl)));
    }
}

QTEST_GUILESS_MAIN(KesselTest)
#include "tst_kessel.moc"
