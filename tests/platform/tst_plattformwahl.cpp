// Guards what the environment does to the start. The choice between native Wayland and
// XWayland: the player's QT_QPA_PLATFORM stands, less a side that does not answer, and a name
// Qt has no plugin for is told as such; a desktop with only one of the two is left to Qt;
// where both are there, XWayland is first unless the compositor scales its screens and
// either XWayland's screen counts logical pixels (the compositor enlarges X11 windows)
// or the X server does not tell its programs to scale themselves: there only native
// windows stay sharp and whole. The other one always stays second, for a desktop where
// the first fails to start. Xft.dpi is the desktop's text: a value no screen has (huge,
// negative, not a number) counts as unset, and never reaches a conversion that would overflow.
// The scale the environment and the desktop give is taken only where the table fits its screen.
#include "massstab.h"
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
    void vorgabeBekannt_data();
    void vorgabeBekannt();
    void massstab_data();
    void massstab();
};

namespace {
QString gewaehlt(const Lage& lage)
{
    return QString::fromLatin1(plattformwahl::waehle(lage));
}
} // namespace

void PlattformwahlTest::wahl_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<QByteArray>("vorgabe");
    QTest::addColumn<int>("massstab");
    QTest::addColumn<int>("xftDpi");
    QTest::addColumn<long long>("ausgabenPixel");
    QTest::addColumn<long long>("x11Pixel");
    QTest::addColumn<QString>("plattform");

    const long long einfach = 1280 * 1024;
    const long long doppelt = 4 * einfach;
    // clang-format off
    const QByteArray keine;
    QTest::newRow("X11 alone: Qt's choice") << false << true << keine << 0 << 0 << 0LL << einfach << "";
    QTest::newRow("Wayland without XWayland: Qt's choice") << true << false << keine << 2 << 0 << doppelt << 0LL << "";
    QTest::newRow("the player chose") << true << true << QByteArray("wayland") << 2 << 0 << doppelt << einfach << "wayland";
    QTest::newRow("the player chose X11 at scale 2") << true << true << QByteArray("xcb") << 2 << 0 << doppelt << einfach << "xcb";
    QTest::newRow("scale 1") << true << true << keine << 1 << 0 << einfach << einfach << "xcb;wayland";
    QTest::newRow("scale unknown") << true << true << keine << 0 << 0 << 0LL << 0LL << "xcb;wayland";
    // sway, weston: XWayland in logical pixels, no Xft.dpi.
    QTest::newRow("scale 2, X11 enlarged") << true << true << keine << 2 << 0 << doppelt << einfach << "wayland;xcb";
    // GNOME without its settings daemon: device pixels, but Qt would draw at 1x, half the size.
    QTest::newRow("scale 2, X11 unscaled") << true << true << keine << 2 << 0 << doppelt << doppelt << "wayland;xcb";
    QTest::newRow("scale 2, Xft.dpi 96") << true << true << keine << 2 << 96 << doppelt << doppelt << "wayland;xcb";
    // GNOME; Plasma with "apply scaling themselves".
    QTest::newRow("scale 2, X11 scales itself") << true << true << keine << 2 << 192 << doppelt << doppelt << "xcb;wayland";
    // Plasma scaling X11 itself, with a font DPI of 192 set by hand: enlarged twice.
    QTest::newRow("scale 2, Xft.dpi but enlarged") << true << true << keine << 2 << 192 << doppelt << einfach << "wayland;xcb";
    QTest::newRow("scale 3, Xft.dpi only for 2") << true << true << keine << 3 << 192 << 9 * einfach << 9 * einfach << "wayland;xcb";
    QTest::newRow("scale 2, Xft.dpi with larger text") << true << true << keine << 2 << 240 << doppelt << doppelt << "xcb;wayland";
    QTest::newRow("scale 2, outputs' modes unknown") << true << true << keine << 2 << 192 << 0LL << doppelt << "xcb;wayland";
    // Two outputs, one at 2 and one at 1, XWayland in device pixels.
    QTest::newRow("mixed scales") << true << true << keine << 2 << 192 << doppelt + einfach << doppelt + einfach << "xcb;wayland";
    // clang-format on
}

void PlattformwahlTest::wahl()
{
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    QFETCH(QByteArray, vorgabe);
    QFETCH(int, massstab);
    QFETCH(int, xftDpi);
    QFETCH(long long, ausgabenPixel);
    QFETCH(long long, x11Pixel);
    QFETCH(QString, plattform);
    Lage lage;
    lage.wayland = wayland;
    lage.x11 = x11;
    lage.vorgabe = vorgabe;
    lage.massstab = massstab;
    lage.xftDpi = xftDpi;
    lage.ausgabenPixel = ausgabenPixel;
    lage.x11Pixel = x11Pixel;
    QCOMPARE(gewaehlt(lage), plattform);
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
// window system named was asked and none answered; one merely not named never stops it. The
// player's choice loses its silent entries; with none left the start goes on the other side
// the environment names, as the program's own choice does.
void PlattformwahlTest::stumm_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<int>("massstab");
    QTest::addColumn<bool>("waylandStumm");
    QTest::addColumn<bool>("x11Stumm");
    QTest::addColumn<QByteArray>("vorgabe");
    QTest::addColumn<QString>("plattform");
    QTest::addColumn<bool>("erreichbar");

    const QByteArray keine;
    // clang-format off
    QTest::newRow("both answered") << true << true << 1 << false << false << keine << "xcb;wayland" << true;
    QTest::newRow("compositor silent") << true << true << 0 << true << false << keine << "xcb" << true;
    QTest::newRow("X server silent at scale 1") << true << true << 1 << false << true << keine << "wayland" << true;
    QTest::newRow("X server silent at scale 2") << true << true << 2 << false << true << keine << "wayland" << true;
    QTest::newRow("both silent") << true << true << 0 << true << true << keine << "" << false;
    QTest::newRow("X alone, silent") << false << true << 0 << false << true << keine << "" << false;
    QTest::newRow("compositor alone, silent") << true << false << 0 << true << false << keine << "" << false;
    QTest::newRow("X alone, answered") << false << true << 0 << false << false << keine << "" << true;
    QTest::newRow("nothing named") << false << false << 0 << false << false << keine << "" << true;
    QTest::newRow("player's wayland answered") << true << true << 1 << false << false << QByteArray("wayland") << "wayland" << true;
    QTest::newRow("player's wayland silent: X11") << true << true << 1 << true << false << QByteArray("wayland") << "xcb" << true;
    QTest::newRow("player's wayland-egl silent: X11") << true << true << 1 << true << false << QByteArray("wayland-egl") << "xcb" << true;
    QTest::newRow("player's xcb silent: Wayland") << true << true << 1 << false << true << QByteArray("xcb") << "wayland" << true;
    QTest::newRow("player's xcb with an option silent") << true << true << 1 << false << true << QByteArray("xcb:nograb") << "wayland" << true;
    QTest::newRow("player's xcb with an option answered") << false << true << 0 << false << false << QByteArray("xcb:nograb") << "xcb:nograb" << true;
    QTest::newRow("player's list loses the silent side") << true << true << 1 << true << false << QByteArray("wayland;xcb") << "xcb" << true;
    QTest::newRow("player's list, both silent") << true << true << 1 << true << true << QByteArray("wayland;xcb") << "" << false;
    QTest::newRow("player's wayland silent, no X named") << true << false << 0 << true << false << QByteArray("wayland") << "" << false;
    QTest::newRow("player's wayland silent, X silent too") << true << true << 0 << true << true << QByteArray("wayland") << "" << false;
    QTest::newRow("player's xcb silent, no compositor named") << false << true << 0 << false << true << QByteArray("xcb") << "" << false;
    QTest::newRow("player's offscreen beside silent sides") << true << true << 0 << true << true << QByteArray("offscreen") << "offscreen" << true;
    // clang-format on
}

void PlattformwahlTest::stumm()
{
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    QFETCH(int, massstab);
    QFETCH(bool, waylandStumm);
    QFETCH(bool, x11Stumm);
    QFETCH(QByteArray, vorgabe);
    QFETCH(QString, plattform);
    QFETCH(bool, erreichbar);
    Lage lage;
    lage.wayland = wayland;
    lage.x11 = x11;
    lage.massstab = massstab;
    lage.waylandStumm = waylandStumm;
    lage.x11Stumm = x11Stumm;
    lage.vorgabe = vorgabe;
    QCOMPARE(gewaehlt(lage), plattform);
    QCOMPARE(plattformwahl::erreichbar(lage), erreichbar);
}

// A name Qt has no plugin for would end Qt's start with "no display" words and a core dump;
// the player is told the variable instead. Qt skips an unknown entry of a list, and so does
// the choice; it matches names without regard to case and reads a name up to its options.
void PlattformwahlTest::vorgabeBekannt_data()
{
    QTest::addColumn<QByteArray>("vorgabe");
    QTest::addColumn<bool>("pluginsBekannt");
    QTest::addColumn<bool>("bekannt");
    QTest::addColumn<QString>("plattform");

    QTest::newRow("xcb") << QByteArray("xcb") << true << true << "xcb";
    QTest::newRow("in capitals") << QByteArray("XCB") << true << true << "XCB";
    QTest::newRow("with blanks") << QByteArray(" wayland ") << true << true << "wayland";
    QTest::newRow("with an option") << QByteArray("xcb:nograb") << true << true << "xcb:nograb";
    QTest::newRow("wayland-egl") << QByteArray("wayland-egl") << true << true << "wayland-egl";
    QTest::newRow("nonsense") << QByteArray("nonsense") << true << false << "";
    QTest::newRow("a plugin not installed") << QByteArray("wayland-brcm") << true << false << "";
    QTest::newRow("nonsense, then xcb") << QByteArray("nonsense;xcb") << true << true << "xcb";
    QTest::newRow("only separators") << QByteArray(";:") << true << false << "";
    QTest::newRow("plugins unknown: left to Qt") << QByteArray("nonsense") << false << true << "nonsense";
}

void PlattformwahlTest::vorgabeBekannt()
{
    QFETCH(QByteArray, vorgabe);
    QFETCH(bool, pluginsBekannt);
    QFETCH(bool, bekannt);
    QFETCH(QString, plattform);
    Lage lage;
    lage.wayland = true;
    lage.x11 = true;
    lage.vorgabe = vorgabe;
    if (pluginsBekannt)
        lage.bekannt = {"xcb", "wayland", "wayland-egl", "offscreen", "minimal"};
    QCOMPARE(plattformwahl::vorgabeBekannt(lage), bekannt);
    QCOMPARE(gewaehlt(lage), plattform);
}

// The scale from the environment and the desktop is taken only where the table window still fits
// the screen it opens on (and its text stays readable): else it is refused and the desktop's own
// scale used. A scale of 1 is always taken, as there is none smaller that Qt draws well. Each
// value is judged as Qt combines them; a wrong value that another stands in for is no fault.
void PlattformwahlTest::massstab_data()
{
    QTest::addColumn<QByteArray>("scaleFactor");
    QTest::addColumn<QByteArray>("screenScaleFactors");
    QTest::addColumn<QByteArray>("fontDpi");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QSize>("frei");
    QTest::addColumn<QString>("abgelehnt");
    QTest::addColumn<double>("faktor");

    const QByteArray n;
    const QSize sxga(1280, 1024);
    const QSize gross(2560, 1600);
    const QSize klein(800, 600);
    // clang-format off
    QTest::newRow("nothing set") << n << n << n << 96.0 << sxga << "" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR 1.25") << QByteArray("1.25") << n << n << 96.0 << sxga << "" << 1.25;
    QTest::newRow("QT_SCALE_FACTOR with blanks") << QByteArray(" 1.2 ") << n << n << 96.0 << sxga << "" << 1.2;
    QTest::newRow("QT_SCALE_FACTOR 0") << QByteArray("0") << n << n << 96.0 << sxga << "QT_SCALE_FACTOR" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR 1e9") << QByteArray("1e9") << n << n << 96.0 << sxga << "QT_SCALE_FACTOR" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR -1") << QByteArray("-1") << n << n << 96.0 << sxga << "QT_SCALE_FACTOR" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR nan") << QByteArray("nan") << n << n << 96.0 << sxga << "QT_SCALE_FACTOR" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR inf") << QByteArray("inf") << n << n << 96.0 << sxga << "QT_SCALE_FACTOR" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR abc") << QByteArray("abc") << n << n << 96.0 << sxga << "QT_SCALE_FACTOR" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR 2 beyond 1280 x 1024") << QByteArray("2") << n << n << 96.0 << sxga << "QT_SCALE_FACTOR" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR 2 on 2560 x 1600") << QByteArray("2") << n << n << 96.0 << gross << "" << 2.0;
    QTest::newRow("QT_SCALE_FACTOR 0.5, the smallest") << QByteArray("0.5") << n << n << 96.0 << sxga << "" << 0.5;
    QTest::newRow("QT_SCALE_FACTOR 0.4") << QByteArray("0.4") << n << n << 96.0 << sxga << "QT_SCALE_FACTOR" << 1.0;
    QTest::newRow("QT_SCALE_FACTOR on Xft.dpi, together too large") << QByteArray("1.2") << n << n << 120.0 << sxga << "QT_SCALE_FACTOR" << 1.25;
    QTest::newRow("screen factor 1.2") << n << QByteArray("1.2") << n << 96.0 << sxga << "" << 1.2;
    QTest::newRow("screen factor 2000") << n << QByteArray("2000") << n << 96.0 << sxga << "QT_SCREEN_SCALE_FACTORS" << 1.0;
    QTest::newRow("screen factor below 1 counts as 1") << n << QByteArray("0.5") << n << 96.0 << sxga << "" << 1.0;
    QTest::newRow("screen factor for another screen") << n << QByteArray("1;2000") << n << 96.0 << sxga << "" << 1.0;
    QTest::newRow("screen factor named for this screen") << n << QByteArray("HDMI-1=3") << n << 96.0 << sxga << "QT_SCREEN_SCALE_FACTORS" << 1.0;
    QTest::newRow("screen factor named for another") << n << QByteArray("DP-2=3") << n << 96.0 << sxga << "" << 1.0;
    QTest::newRow("screen factors with a word") << n << QByteArray("1;x") << n << 96.0 << sxga << "QT_SCREEN_SCALE_FACTORS" << 1.0;
    QTest::newRow("screen factor stands in for Xft.dpi") << n << QByteArray("1.2") << n << 2000.0 << sxga << "" << 1.2;
    QTest::newRow("screen factor refused, Xft.dpi too") << n << QByteArray("3") << n << 2000.0 << sxga << "QT_SCREEN_SCALE_FACTORS Xft.dpi" << 1.0;
    QTest::newRow("QT_FONT_DPI 120") << n << n << QByteArray("120") << 96.0 << sxga << "" << 1.25;
    QTest::newRow("QT_FONT_DPI 2000") << n << n << QByteArray("2000") << 96.0 << sxga << "QT_FONT_DPI" << 1.0;
    QTest::newRow("QT_FONT_DPI 10000") << n << n << QByteArray("10000") << 96.0 << sxga << "QT_FONT_DPI" << 1.0;
    QTest::newRow("QT_FONT_DPI abc") << n << n << QByteArray("abc") << 96.0 << sxga << "QT_FONT_DPI" << 1.0;
    QTest::newRow("QT_FONT_DPI not whole") << n << n << QByteArray("96.5") << 96.0 << sxga << "QT_FONT_DPI" << 1.0;
    QTest::newRow("QT_FONT_DPI 48 counts as 1") << n << n << QByteArray("48") << 96.0 << sxga << "" << 1.0;
    QTest::newRow("QT_FONT_DPI stands in for Xft.dpi") << n << n << QByteArray("96") << 2000.0 << sxga << "" << 1.0;
    QTest::newRow("QT_FONT_DPI refused, then Xft.dpi") << n << n << QByteArray("10000") << 120.0 << sxga << "QT_FONT_DPI" << 1.25;
    QTest::newRow("QT_FONT_DPI and Xft.dpi refused") << n << n << QByteArray("10000") << 2000.0 << sxga << "QT_FONT_DPI Xft.dpi" << 1.0;
    QTest::newRow("Xft.dpi 120") << n << n << n << 120.0 << sxga << "" << 1.25;
    QTest::newRow("Xft.dpi 192 on 2560 x 1600") << n << n << n << 192.0 << gross << "" << 2.0;
    QTest::newRow("Xft.dpi 192 beyond 1280 x 1024") << n << n << n << 192.0 << sxga << "Xft.dpi" << 1.0;
    QTest::newRow("Xft.dpi 2000") << n << n << n << 2000.0 << sxga << "Xft.dpi" << 1.0;
    QTest::newRow("Xft.dpi 10000") << n << n << n << 10000.0 << sxga << "Xft.dpi" << 1.0;
    QTest::newRow("Xft.dpi 1e9") << n << n << n << 1e9 << sxga << "Xft.dpi" << 1.0;
    QTest::newRow("a screen smaller than the table: 1 is taken") << n << n << n << 96.0 << klein << "" << 1.0;
    QTest::newRow("a screen smaller than the table: 1.1 is not") << QByteArray("1.1") << n << n << 96.0 << klein << "QT_SCALE_FACTOR" << 1.0;
    // clang-format on
}

void PlattformwahlTest::massstab()
{
    QFETCH(QByteArray, scaleFactor);
    QFETCH(QByteArray, screenScaleFactors);
    QFETCH(QByteArray, fontDpi);
    QFETCH(double, dpi);
    QFETCH(QSize, frei);
    QFETCH(QString, abgelehnt);
    QFETCH(double, faktor);
    massstab::Schirm schirm;
    schirm.frei = frei;
    schirm.dpi = dpi;
    schirm.name = QStringLiteral("HDMI-1");
    const massstab::Urteil u = massstab::pruefe({scaleFactor, screenScaleFactors, fontDpi}, schirm);
    QStringList namen;
    if (u.scaleFactor)
        namen << QStringLiteral("QT_SCALE_FACTOR");
    if (u.screenScaleFactors)
        namen << QStringLiteral("QT_SCREEN_SCALE_FACTORS");
    if (u.fontDpi)
        namen << QStringLiteral("QT_FONT_DPI");
    if (u.desktopDpi)
        namen << QStringLiteral("Xft.dpi");
    QCOMPARE(namen.join(QLatin1Char(' ')), abgelehnt);
    QCOMPARE(u.faktor, faktor);
    QCOMPARE(u.abgelehnt(), !abgelehnt.isEmpty());
    // What the new start gets, the refused values gone and the base DPI for the desktop's, is
    // taken: a start is made anew at most once.
    const massstab::Werte danach{u.scaleFactor ? QByteArray() : scaleFactor,
                                 u.screenScaleFactors ? QByteArray() : screenScaleFactors,
                                 u.desktopDpi ? QByteArray("96") : u.fontDpi ? QByteArray()
                                                                             : fontDpi};
    QVERIFY(!massstab::pruefe(danach, schirm).abgelehnt());
}

QTEST_GUILESS_MAIN(PlattformwahlTest)
#include "tst_plattformwahl.moc"
