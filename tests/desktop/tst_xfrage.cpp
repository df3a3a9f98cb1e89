// The start asks the X server before Qt connects, on a connection of its own. An X server that
// resets when its last client goes (Xvfb, Xorg started by xinit for the game alone) refuses a
// connection made right after the last one ended; so the question's stays open until Qt has
// connected, and is closed then. Run on an X server of its own.
#include "plattformwahl.h"

#include <QTest>

#include <xcb/xcb.h>

class XFrageTest : public QObject {
    Q_OBJECT
private slots:
    void qtVerbindetSichNachDerFrage();
};

namespace {
// The server numbers its clients with the lowest number free: what a new connection is given
// tells which numbers are in use.
quint32 neueNummer(xcb_connection_t*& c)
{
    c = xcb_connect(nullptr, nullptr);
    return xcb_connection_has_error(c) ? 0 : xcb_get_setup(c)->resource_id_base;
}
} // namespace

void XFrageTest::qtVerbindetSichNachDerFrage()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (tests/desktop/einfuegen.sh starts one)");
    // Holds the server up between the rounds, so that no round meets it resetting.
    xcb_connection_t* halter = nullptr;
    QVERIFY(neueNummer(halter) != 0);
    for (int runde = 0; runde < 3; ++runde) {
        const plattformwahl::Lage lage = plattformwahl::erkunde();
        QVERIFY(!lage.x11Stumm);
        QVERIFY(lage.x11Pixel > 0);
        // Qt's connection: the question's is still open, so this one gets a later number ...
        xcb_connection_t* qt = nullptr;
        const quint32 qtNummer = neueNummer(qt);
        QVERIFY(qtNummer != 0);
        plattformwahl::frageBeenden();
        // ... and once the question's is closed, its number is free for the next.
        xcb_connection_t* danach = nullptr;
        const quint32 danachNummer = neueNummer(danach);
        QVERIFY(danachNummer != 0);
        QVERIFY2(danachNummer < qtNummer, "the question's connection was not open while Qt connected, or stayed open after");
        xcb_disconnect(danach);
        xcb_disconnect(qt);
    }
    xcb_disconnect(halter);
}

QTEST_GUILESS_MAIN(XFrageTest)
#include "tst_xfrage.moc"
