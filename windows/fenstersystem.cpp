#include "fenstersystem.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#if defined(CYLINDOR_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

void ueber(QWidget* fenster, QWidget* besitzer)
{
    fenster->winId();
    besitzer->winId();
    if (fenster->windowHandle() && besitzer->windowHandle())
        fenster->windowHandle()->setTransientParent(besitzer->windowHandle());
}

namespace {
const char* const besitzerEigenschaft = "cylindorBesitzer";
}

void merkeBesitzer(QWidget* fenster, QWidget* besitzer)
{
    fenster->setProperty(besitzerEigenschaft, QVariant::fromValue(static_cast<QObject*>(besitzer)));
}

QWidget* besitzerVon(QWidget* fenster)
{
    return qobject_cast<QWidget*>(fenster->property(besitzerEigenschaft).value<QObject*>());
}

void ueberBesitzer(QWidget* fenster)
{
    if (QWidget* besitzer = besitzerVon(fenster))
        ueber(fenster, besitzer);
}

#if defined(CYLINDOR_XCB) && QT_CONFIG(xcb)
namespace {
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t frage = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* antwort = xcb_intern_atom_reply(c, frage, nullptr);
    const xcb_atom_t a = antwort ? antwort->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(antwort);
    return a;
}
} // namespace

void titelWieGesetzt(QWidget* fenster)
{
    if (!fenster->isWindow() || !fenster->windowTitle().isEmpty() || !fenster->windowHandle())
        return;
    // Wayland keeps Qt's stand-in: its window title reaches the compositor only through Qt.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    // WM_NAME already holds the empty title; only the newer name carries Qt's stand-in.
    // Asked once: each question is a round trip to the X server.
    static const xcb_atom_t name = atom(c, "_NET_WM_NAME");
    static const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(fenster->winId()), name, utf8, 8, 0,
                        nullptr);
    xcb_flush(c);
}
#else
void titelWieGesetzt(QWidget*) {}
#endif

void ladeQtTexte()
{
    static bool geladen = false;
    if (geladen || !qGuiApp)
        return;
    auto* texte = new QTranslator(qGuiApp);
    if (texte->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(texte);
        geladen = true;
    } else {
        delete texte;
    }
}
