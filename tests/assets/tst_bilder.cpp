// The small pictures and every @2x file: Qt swaps name@2x.png in for name.png
// on high-density screens and draws it at half its size, so a @2x file that is
// not exactly twice as large distorts the window. Round pictures need clear
// corners, and each picture must be of the colour its place on the window asks.
#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

namespace {

struct Mittel {
    double r = 0, g = 0, b = 0;
};

// Mean colour of the pixels that are at least half opaque.
Mittel mittelwert(const QImage& bild)
{
    Mittel m;
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = bild.pixel(x, y);
            if (qAlpha(c) < 128)
                continue;
            m.r += qRed(c);
            m.g += qGreen(c);
            m.b += qBlue(c);
            ++n;
        }
    if (n > 0) {
        m.r /= n;
        m.g /= n;
        m.b /= n;
    }
    return m;
}

} // namespace

class BilderTest : public QObject {
    Q_OBJECT

private slots:
    void groessen_data();
    void groessen();
    void doppelteGroesse_data();
    void doppelteGroesse();
    void farbe_data();
    void farbe();
    void schriften();
};

void BilderTest::groessen_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QSize>("groesse");
    QTest::addColumn<bool>("rund"); // corners must be transparent
    QTest::newRow("table") << ":/bilder/Image1.png" << QSize(348, 449) << false;
    QTest::newRow("decoration") << ":/bilder/Image2.png" << QSize(278, 72) << true;
    QTest::newRow("info button") << ":/bilder/Image3.png" << QSize(35, 35) << true;
    QTest::newRow("green chip") << ":/bilder/chip_gruen.png" << QSize(21, 21) << true;
    QTest::newRow("yellow chip") << ":/bilder/chip_gelb.png" << QSize(21, 21) << true;
    QTest::newRow("tick") << ":/bilder/ok.png" << QSize(32, 32) << true;
    QTest::newRow("cross") << ":/bilder/abbrechen.png" << QSize(32, 32) << true;
    for (int n : {16, 32, 48, 64, 128, 256})
        QTest::addRow("icon %d", n) << QStringLiteral(":/bilder/icon-%1.png").arg(n) << QSize(n, n) << true;
    QTest::newRow("first clip frame") << ":/kessel/kessel01.png" << QSize(240, 240) << true;
    QTest::newRow("last clip frame") << ":/kessel/kessel37.png" << QSize(240, 240) << true;
}

void BilderTest::groessen()
{
    QFETCH(QString, pfad);
    QFETCH(QSize, groesse);
    QFETCH(bool, rund);
    const QImage bild(pfad);
    QCOMPARE(bild.size(), groesse);
    const QRect r = bild.rect();
    for (const QPoint& ecke : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        QCOMPARE(qAlpha(bild.pixel(ecke)), rund ? 0 : 255);
    // Something is drawn: a good part of the picture is opaque.
    int deckend = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            deckend += qAlpha(bild.pixel(x, y)) == 255;
    QVERIFY(deckend >= bild.width() * bild.height() / 6);
}

void BilderTest::doppelteGroesse_data()
{
    QTest::addColumn<QString>("pfad");
    QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*@2x.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int gefunden = 0;
    while (it.hasNext()) {
        const QString pfad = it.next();
        QTest::newRow(qPrintable(pfad)) << pfad;
        ++gefunden;
    }
    // A resource list that lost its @2x files would otherwise pass with no rows.
    QVERIFY(gefunden > 0);
}

void BilderTest::doppelteGroesse()
{
    QFETCH(QString, pfad);
    QString einfach = pfad;
    einfach.replace(QLatin1String("@2x.png"), QLatin1String(".png"));
    const QImage gross(pfad);
    const QImage klein(einfach);
    QVERIFY2(!klein.isNull(), qPrintable(einfach + QStringLiteral(" is missing")));
    QCOMPARE(gross.size(), klein.size() * 2);
}

void BilderTest::farbe_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("farbe");
    for (const char* s : {"", "@2x"}) {
        QTest::addRow("green chip%s", s) << QStringLiteral(":/bilder/chip_gruen%1.png").arg(s) << "green";
        QTest::addRow("yellow chip%s", s) << QStringLiteral(":/bilder/chip_gelb%1.png").arg(s) << "yellow";
        QTest::addRow("info button%s", s) << QStringLiteral(":/bilder/Image3%1.png").arg(s) << "green";
        QTest::addRow("tick%s", s) << QStringLiteral(":/bilder/ok%1.png").arg(s) << "blue";
        QTest::addRow("cross%s", s) << QStringLiteral(":/bilder/abbrechen%1.png").arg(s) << "red";
    }
}

void BilderTest::farbe()
{
    QFETCH(QString, pfad);
    QFETCH(QString, farbe);
    const Mittel m = mittelwert(QImage(pfad));
    const QString werte = QStringLiteral("mean %1,%2,%3").arg(m.r).arg(m.g).arg(m.b);
    if (farbe == QLatin1String("green"))
        QVERIFY2(m.g > m.r + 30 && m.g > m.b + 30, qPrintable(werte));
    else if (farbe == QLatin1String("yellow"))
        QVERIFY2(m.r > m.b + 60 && m.g > m.b + 60, qPrintable(werte));
    else if (farbe == QLatin1String("blue"))
        QVERIFY2(m.b > m.r + 60 && m.b > m.g + 20, qPrintable(werte));
    else
        QVERIFY2(m.r > m.g + 60 && m.r > m.b + 60, qPrintable(werte));
}

// The windows ask for a rounded sans and a slab serif by these family names, always bold:
// a cut no text uses would only weigh on the program's size.
void BilderTest::schriften()
{
    QStringList familien;
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")});
    while (it.hasNext()) {
        const QString pfad = it.next();
        QVERIFY2(pfad.contains(QLatin1String("-Bold.")), qPrintable(pfad));
        const int id = QFontDatabase::addApplicationFont(pfad);
        QVERIFY2(id >= 0, qPrintable(pfad));
        familien += QFontDatabase::applicationFontFamilies(id);
    }
    QVERIFY(familien.contains(QStringLiteral("Comfortaa")));
    QVERIFY(familien.contains(QStringLiteral("Roboto Slab")));
    QVERIFY(QFontDatabase::styles(QStringLiteral("Comfortaa")).contains(QStringLiteral("Bold")));
    QVERIFY(QFontDatabase::styles(QStringLiteral("Roboto Slab")).contains(QStringLiteral("Bold")));
}

QTEST_MAIN(BilderTest)
#include "tst_bilder.moc"
