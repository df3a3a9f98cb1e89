// Guards the choice between native Wayland and XWayland at start. The player's
// QT_QPA_PLATFORM always stands; a desktop with only one of the two is left to Qt;
// where both are there, XWayland is first unless the compositor scales its screens and
// either XWayland's screen counts logical pixels (the compositor enlarges X11 windows)
// or the X server does not tell its programs to scale themselves: there only native
// windows stay sharp and whole. The other one always stays second, for a desktop where
// the first fails to start. Xft.dpi is the desktop's text: a value no screen has (huge,
// negative, not a number) counts as unset, and never reaches a conversion that would overflow.
#include "plattformwahl.h"

#include <QTest>

using plattformwahl::Lage;

class PlattformwahlTest : public QObject {
    Q_OBJECT
private slots:
    void wahl_data();
    void wahl();
    void xftDpi_data();
    void xftDpi();
    void stumm_data();
    void stumm();
};

void PlattformwahlTest::wahl_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<bool>("vomSpieler");
    QTest::addColumn<int>("massstab");
    QTest::addColumn<int>("xftDpi");
    QTest::addColumn<long long>("ausgabenPixel");
    QTest::addColumn<long long>("x11Pixel");
    QTest::addColumn<QString>("plattform");

    const long long einfach = 1280 * 1024;
    const long long doppelt = 4 * einfach;
    // clang-format off
    QTest::newRow("X11 alone: Qt's choice") << false << true << false << 0 << 0 << 0LL << einfach << "";
    QTest::newRow("Wayland without XWayland: Qt's choice") << true << false << false << 2 << 0 << doppelt << 0LL << "";
    QTest::newRow("the player chose") << true << true << true << 2 << 0 << doppelt << einfach << "";
    QTest::newRow("scale 1") << true << true << false << 1 << 0 << einfach << einfach << "xcb;wayland";
    QTest::newRow("scale unknown") << true << true << false << 0 << 0 << 0LL << 0LL << "xcb;wayland";
    // sway, weston: XWayland in logical pixels, no Xft.dpi.
    QTest::newRow("scale 2, X11 enlarged") << true << true << false << 2 << 0 << doppelt << einfach << "wayland;xcb";
    // GNOME without its settings daemon: device pixels, but Qt would draw at 1x, half the size.
    QTest::newRow("scale 2, X11 unscaled") << true << true << false << 2 << 0 << doppelt << doppelt << "wayland;xcb";
    QTest::newRow("scale 2, Xft.dpi 96") << true << true << false << 2 << 96 << doppelt << doppelt << "wayland;xcb";
    // GNOME; Plasma with "apply scaling themselves".
    QTest::newRow("scale 2, X11 scales itself") << true << true << false << 2 << 192 << doppelt << doppelt << "xcb;wayland";
    // Plasma scaling X11 itself, with a font DPI of 192 set by hand: enlarged twice.
    QTest::newRow("scale 2, Xft.dpi but enlarged") << true << true << false << 2 << 192 << doppelt << einfach << "wayland;xcb";
    QTest::newRow("scale 3, Xft.dpi only for 2") << true << true << false << 3 << 192 << 9 * einfach << 9 * einfach << "wayland;xcb";
    QTest::newRow("scale 2, Xft.dpi with larger text") << true << true << false << 2 << 240 << doppelt << doppelt << "xcb;wayland";
    QTest::newRow("scale 2, outputs' modes unknown") << true << true << false << 2 << 192 << 0LL << doppelt << "xcb;wayland";
    // Two outputs, one at 2 and one at 1, XWayland in device pixels.
    QTest::newRow("mixed scales") << true << true << false << 2 << 192 << doppelt + einfach << doppelt + einfach << "xcb;wayland";
    // clang-format on
}

void PlattformwahlTest::wahl()
{
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    QFETCH(bool, vomSpieler);
    QFETCH(int, massstab);
    QFETCH(int, xftDpi);
    QFETCH(long long, ausgabenPixel);
    QFETCH(long long, x11Pixel);
    QFETCH(QString, plattform);
    const Lage lage{wayland, x11, vomSpieler, massstab, xftDpi, ausgabenPixel, x11Pixel};
    const char* gewaehlt = plattformwahl::waehle(lage);
    QCOMPARE(QString::fromLatin1(gewaehlt ? gewaehlt : ""), plattform);
}

void PlattformwahlTest::xftDpi_data()
{
    QTest::addColumn<QByteArray>("wert");
    QTest::addColumn<int>("dpi");
    QTest::newRow("96") << QByteArray("\t96") << 96;
    QTest::newRow("GNOME at 2") << QByteArray(" 192") << 192;
    QTest::newRow("a fraction") << QByteArray("143.6 ") << 144;
    QTest::newRow("the largest taken") << QByteArray("10000") << 10000;
    QTest::newRow("one more") << QByteArray("10001") << 0;
    QTest::newRow("beyond a whole number") << QByteArray("1e300") << 0;
    QTest::newRow("just beyond a whole number") << QByteArray("2147483648") << 0;
    QTest::newRow("negative") << QByteArray("-96") << 0;
    QTest::newRow("below one") << QByteArray("0.4") << 0;
    QTest::newRow("infinite") << QByteArray("inf") << 0;
    QTest::newRow("not a number") << QByteArray("nan") << 0;
    QTest::newRow("a word") << QByteArray("gross") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

// Xft.dpi is read from text any program on the desktop may set.
void PlattformwahlTest::xftDpi()
{
    QFETCH(QByteArray, wert);
    QFETCH(int, dpi);
    QCOMPARE(plattformwahl::xftDpi(wert), dpi);
}

// A compositor or X server that takes the connection and never answers would hold Qt's start
// for good, first choice or fallback. The side that did not answer within the deadline is left
// out and the one that answered is named alone. The start gives up with words only when every
// window system named was asked and none answered; one merely not named never stops it.
void PlattformwahlTest::stumm_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<int>("massstab");
    QTest::addColumn<bool>("waylandStumm");
    QTest::addColumn<bool>("x11Stumm");
    QTest::addColumn<QString>("plattform");
    QTest::addColumn<bool>("erreichbar");

    QTest::newRow("both answered") << true << true << 1 << false << false << "xcb;wayland" << true;
    QTest::newRow("compositor silent") << true << true << 0 << true << false << "xcb" << true;
    QTest::newRow("X server silent at scale 1") << true << true << 1 << false << true << "wayland" << true;
    QTest::newRow("X server silent at scale 2") << true << true << 2 << false << true << "wayland" << true;
    QTest::newRow("both silent") << true << true << 0 << true << true << "" << false;
    QTest::newRow("X alone, silent") << false << true << 0 << false << true << "" << false;
    QTest::newRow("compositor alone, silent") << true << false << 0 << true << false << "" << false;
    QTest::newRow("X alone, answered") << false << true << 0 << false << false << "" << true;
    QTest::newRow("nothing named") << false << false << 0 << false << false << "" << true;
}

void PlattformwahlTest::stumm()
{
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    QFETCH(int, massstab);
    QFETCH(bool, waylandStumm);
    QFETCH(bool, x11Stumm);
    QFETCH(QString, plattform);
    QFETCH(bool, erreichbar);
    Lage lage;
    lage.wayland = wayland;
    lage.x11 = x11;
    lage.massstab = massstab;
    lage.waylandStumm = waylandStumm;
    lage.x11Stumm = x11Stumm;
    const char* gewaehlt = plattformwahl::waehle(lage);
    QCOMPARE(QString::fromLatin1(gewaehlt ? gewaehlt : ""), plattform);
    QCOMPARE(plattformwahl::erreichbar(lage), erreichbar);
    // The player's choice stands even then.
    lage.vomSpieler = true;
    QVERIFY(!plattformwahl::waehle(lage));
}

QTEST_GUILESS_MAIN(PlattformwahlTest)
#include "tst_plattformwahl.moc"
