// The table picture lies under the bet buttons of the catalogue: every number
// button must sit on a cell of its own colour, and every field's lines must
// run along its button's edges, at both scales. The picture is sampled as it
// is embedded, so a generator that drew from wrong rectangles fails here.
#include "katalog.h"

#include <QImage>
#include <QTest>

namespace {

constexpr int bildLinks = 32; // where the window shows the picture
constexpr int bildOben = 32;

enum class Farbe { Weiss,
                   Rot,
                   Schwarz,
                   Anders };

Farbe einordnen(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (r >= 200 && g >= 200 && b >= 190)
        return Farbe::Weiss;
    if (r > g + 70 && r > b + 70)
        return Farbe::Rot;
    // Dark and without a hue: the dark felt at the picture's edge is no black.
    if (std::max({r, g, b}) < 80 && std::max({r, g, b}) - std::min({r, g, b}) < 25)
        return Farbe::Schwarz;
    return Farbe::Anders;
}

// A button rectangle in picture pixels at the given scale.
QRect imBild(const cyl::Rechteck& r, int skala)
{
    return QRect((r.left - bildLinks) * skala, (r.top - bildOben) * skala, r.width * skala, r.height * skala);
}

struct Anteile {
    double rot = 0, schwarz = 0, weiss = 0;
};

Anteile zaehlen(const QImage& bild, const QRect& r)
{
    Anteile a;
    int alle = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            ++alle;
            switch (einordnen(bild.pixel(x, y))) {
            case Farbe::Rot: a.rot += 1; break;
            case Farbe::Schwarz: a.schwarz += 1; break;
            case Farbe::Weiss: a.weiss += 1; break;
            case Farbe::Anders: break;
            }
        }
    a.rot /= alle;
    a.schwarz /= alle;
    a.weiss /= alle;
    return a;
}

// A white pixel on the line from `von` in steps of `schritt`, `anzahl` pixels long.
bool weissAufStrecke(const QImage& bild, QPoint von, QPoint schritt, int anzahl)
{
    for (int i = 0; i < anzahl; ++i) {
        const QPoint p = von + schritt * i;
        if (bild.rect().contains(p) && einordnen(bild.pixel(p)) == Farbe::Weiss)
            return true;
    }
    return false;
}

QImage laden(int skala)
{
    return QImage(skala == 2 ? QStringLiteral(":/bilder/Image1@2x.png") : QStringLiteral(":/bilder/Image1.png"));
}

void knopfZeilen(bool nurZahlen)
{
    QTest::addColumn<int>("knopf");
    QTest::addColumn<int>("skala");
    for (int skala : {1, 2})
        for (const cyl::Knopf& k : cyl::knoepfe()) {
            const bool zahl = k.feld <= 36;
            const bool feld = k.feld <= 48 || k.feld >= cyl::FeldSerie023;
            if (nurZahlen ? zahl : feld)
                QTest::addRow("SpeedButton%d field %d%s", k.nummer, k.feld, skala == 2 ? " @2x" : "")
                    << k.nummer << skala;
        }
}

} // namespace

class TischbildTest : public QObject {
    Q_OBJECT

private slots:
    void groesse_data();
    void groesse();
    void zahlenfeldHatSeineFarbe_data();
    void zahlenfeldHatSeineFarbe();
    void linienLaufenAmKnopfEntlang_data();
    void linienLaufenAmKnopfEntlang();
    void rautenUnterRotUndSchwarz_data();
    void rautenUnterRotUndSchwarz();
};

void TischbildTest::groesse_data()
{
    QTest::addColumn<int>("skala");
    QTest::newRow("Image1") << 1;
    QTest::newRow("Image1@2x") << 2;
}

void TischbildTest::groesse()
{
    QFETCH(int, skala);
    QCOMPARE(laden(skala).size(), QSize(348 * skala, 449 * skala));
}

void TischbildTest::zahlenfeldHatSeineFarbe_data()
{
    knopfZeilen(true);
}

// The inside of each number's button (away from its lines) is mostly the
// number's colour, with none of the other colour: the numeral may be white.
void TischbildTest::zahlenfeldHatSeineFarbe()
{
    QFETCH(int, knopf);
    QFETCH(int, skala);
    const QImage bild = laden(skala);
    const cyl::Knopf* k = cyl::knopf(knopf);
    QVERIFY(k);
    const Anteile a = zaehlen(bild, imBild(k->rect, skala).adjusted(4 * skala, 4 * skala, -4 * skala, -4 * skala));
    if (k->feld == 0) {
        QVERIFY2(a.rot + a.schwarz < 0.02, "the zero's cell is not green");
    } else if (cyl::istRot(k->feld)) {
        QVERIFY2(a.rot > 0.5, qPrintable(QStringLiteral("red share %1").arg(a.rot)));
        QVERIFY2(a.schwarz < 0.02, qPrintable(QStringLiteral("black share %1").arg(a.schwarz)));
    } else {
        QVERIFY2(a.schwarz > 0.5, qPrintable(QStringLiteral("black share %1").arg(a.schwarz)));
        QVERIFY2(a.rot < 0.02, qPrintable(QStringLiteral("red share %1").arg(a.rot)));
    }
    QVERIFY2(a.weiss > 0.03, "no numeral in the cell");
}

void TischbildTest::linienLaufenAmKnopfEntlang_data()
{
    knopfZeilen(false);
}

// A white line crosses the middle of each side within three pixels of the
// button's edge, and none runs through the button's corners further in.
void TischbildTest::linienLaufenAmKnopfEntlang()
{
    QFETCH(int, knopf);
    QFETCH(int, skala);
    const QImage bild = laden(skala);
    const cyl::Knopf* k = cyl::knopf(knopf);
    QVERIFY(k);
    const QRect r = imBild(k->rect, skala);
    const int spiel = 3 * skala;
    const int mx = r.center().x(), my = r.center().y();
    // Each side: scan across its edge, from `spiel` inside to `spiel` outside.
    QVERIFY2(weissAufStrecke(bild, {r.left() + spiel, my}, {-1, 0}, 2 * spiel + 2), "no line at the left");
    QVERIFY2(weissAufStrecke(bild, {r.right() - spiel, my}, {1, 0}, 2 * spiel + 2), "no line at the right");
    QVERIFY2(weissAufStrecke(bild, {mx, r.top() + spiel}, {0, -1}, 2 * spiel + 2), "no line at the top");
    QVERIFY2(weissAufStrecke(bild, {mx, r.bottom() - spiel}, {0, 1}, 2 * spiel + 2), "no line at the bottom");

    const QRect innen = r.adjusted(spiel + skala, spiel + skala, -spiel - skala, -spiel - skala);
    for (const QPoint& ecke : {innen.topLeft(), innen.topRight(), innen.bottomLeft(), innen.bottomRight()})
        QVERIFY2(einordnen(bild.pixel(ecke)) != Farbe::Weiss,
                 qPrintable(QStringLiteral("a line runs through the corner at %1,%2").arg(ecke.x()).arg(ecke.y())));
}

void TischbildTest::rautenUnterRotUndSchwarz_data()
{
    QTest::addColumn<int>("feld");
    QTest::addColumn<int>("skala");
    for (int skala : {1, 2}) {
        const char* s = skala == 2 ? " @2x" : "";
        QTest::addRow("Rot%s", s) << cyl::FeldRot << skala;
        QTest::addRow("Schwarz%s", s) << cyl::FeldRot + 1 << skala;
        QTest::addRow("Gerade%s", s) << cyl::FeldRot + 2 << skala;
        QTest::addRow("Ungerade%s", s) << cyl::FeldRot + 3 << skala;
        QTest::addRow("19-36%s", s) << cyl::FeldRot + 4 << skala;
        QTest::addRow("1-18%s", s) << cyl::FeldRot + 5 << skala;
    }
}

// The red and the black lozenge lie under "Rot" and "Schwarz"; the other
// simple chances are plain felt with a word.
void TischbildTest::rautenUnterRotUndSchwarz()
{
    QFETCH(int, feld);
    QFETCH(int, skala);
    const QImage bild = laden(skala);
    const cyl::Knopf* k = cyl::knopf(cyl::feld(feld).anker);
    QVERIFY(k);
    const Anteile a = zaehlen(bild, imBild(k->rect, skala).adjusted(4 * skala, 4 * skala, -4 * skala, -4 * skala));
    if (feld == cyl::FeldRot) {
        QVERIFY(a.rot > 0.2);
        QVERIFY(a.schwarz < 0.02);
    } else if (feld == cyl::FeldRot + 1) {
        QVERIFY(a.schwarz > 0.2);
        QVERIFY(a.rot < 0.02);
    } else {
        QVERIFY(a.rot < 0.02);
        QVERIFY(a.schwarz < 0.02);
        QVERIFY2(a.weiss > 0.01, "no word on the field");
    }
}

QTEST_GUILESS_MAIN(TischbildTest)
#include "tst_tischbild.moc"
