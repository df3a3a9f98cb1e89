// Guards the choice between native Wayland and XWayland at start. The player's
// QT_QPA_PLATFORM always stands; a desktop with only one of the two is left to Qt;
// where both are there, XWayland is first unless the compositor scales its screens
// and the X server does not tell its programs to scale themselves, where only native
// windows stay sharp. The other one always stays second, for a desktop where the
// first fails to start.
#include "plattformwahl.h"

#include <QTest>

using plattformwahl::Lage;

class PlattformwahlTest : public QObject {
    Q_OBJECT
private slots:
    void wahl_data();
    void wahl();
};

void PlattformwahlTest::wahl_data()
{
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<bool>("vomSpieler");
    QTest::addColumn<int>("massstab");
    QTest::addColumn<int>("xftDpi");
    QTest::addColumn<QString>("plattform");

    QTest::newRow("X11 alone: Qt's choice") << false << true << false << 0 << 0 << "";
    QTest::newRow("Wayland without XWayland: Qt's choice") << true << false << false << 2 << 0 << "";
    QTest::newRow("the player chose") << true << true << true << 2 << 0 << "";
    QTest::newRow("scale 1") << true << true << false << 1 << 0 << "xcb;wayland";
    QTest::newRow("scale unknown") << true << true << false << 0 << 0 << "xcb;wayland";
    QTest::newRow("scale 2, X11 programs enlarged") << true << true << false << 2 << 0 << "wayland;xcb";
    QTest::newRow("scale 2, Xft.dpi 96") << true << true << false << 2 << 96 << "wayland;xcb";
    QTest::newRow("scale 2, X11 programs scale themselves") << true << true << false << 2 << 192 << "xcb;wayland";
    QTest::newRow("scale 3, Xft.dpi only for 2") << true << true << false << 3 << 192 << "wayland;xcb";
    QTest::newRow("scale 2, Xft.dpi with larger text") << true << true << false << 2 << 240 << "xcb;wayland";
}

void PlattformwahlTest::wahl()
{
    QFETCH(bool, wayland);
    QFETCH(bool, x11);
    QFETCH(bool, vomSpieler);
    QFETCH(int, massstab);
    QFETCH(int, xftDpi);
    QFETCH(QString, plattform);
    const Lage lage{wayland, x11, vomSpieler, massstab, xftDpi};
    const char* gewaehlt = plattformwahl::waehle(lage);
    QCOMPARE(QString::fromLatin1(gewaehlt ? gewaehlt : ""), plattform);
}

QTEST_GUILESS_MAIN(PlattformwahlTest)
#include "tst_plattformwahl.moc"
