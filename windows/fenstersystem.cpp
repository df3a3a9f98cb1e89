#include "fenstersystem.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#if defined(CYLINDOR_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#endif
#if defined(CYLINDOR_WAYLAND_TITEL)
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#endif

bool nativWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ueber(QWidget* fenster, QWidget* besitzer)
{
    fenster->winId();
    besitzer->winId();
    if (fenster->windowHandle() && besitzer->windowHandle())
        fenster->windowHandle()->setTransientParent(besitzer->windowHandle());
}

namespace {
// Which window a secondary window belongs to; one on each window given to merkeBesitzer.
class Besitzerangabe : public QObject {
public:
    Besitzerangabe(QWidget* fenster, QWidget* besitzer)
        : QObject(fenster)
        , besitzer(besitzer)
    {
    }
    QPointer<QWidget> besitzer;
};

Besitzerangabe* angabeVon(QWidget* fenster)
{
    return fenster ? eigenesKind<Besitzerangabe>(fenster) : nullptr;
}
} // namespace

void merkeBesitzer(QWidget* fenster, QWidget* besitzer)
{
    if (Besitzerangabe* a = angabeVon(fenster))
        a->besitzer = besitzer;
    else
        new Besitzerangabe(fenster, besitzer);
}

QWidget* besitzerVon(QWidget* fenster)
{
    Besitzerangabe* a = angabeVon(fenster);
    return a ? a->besitzer.data() : nullptr;
}

void ueberBesitzer(QWidget* fenster)
{
    if (QWidget* besitzer = besitzerVon(fenster))
        ueber(fenster, besitzer);
}

#if defined(CYLINDOR_XCB) && QT_CONFIG(xcb)
namespace {
// The names the game sets and reads on its windows, asked of the X server together the first
// time one is needed: each question alone would be a round trip of its own.
struct Atome {
    xcb_atom_t name = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    xcb_atom_t aktiv = XCB_ATOM_NONE;
    xcb_atom_t mwm = XCB_ATOM_NONE;
};

const Atome& atome(xcb_connection_t* c)
{
    static const Atome a = [c] {
        const std::array<const char*, 4> namen{"_NET_WM_NAME", "UTF8_STRING", "_NET_ACTIVE_WINDOW", "_MOTIF_WM_HINTS"};
        std::array<xcb_intern_atom_cookie_t, 4> fragen{};
        for (std::size_t i = 0; i < namen.size(); ++i)
            fragen[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(namen[i])), namen[i]);
        std::array<xcb_atom_t, 4> werte{};
        for (std::size_t i = 0; i < namen.size(); ++i) {
            xcb_intern_atom_reply_t* antwort = xcb_intern_atom_reply(c, fragen[i], nullptr);
            werte[i] = antwort ? antwort->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            std::free(antwort);
        }
        return Atome{werte[0], werte[1], werte[2], werte[3]};
    }();
    return a;
}

// The X server's connection, or none when the program does not run on X11 (Wayland, offscreen).
xcb_connection_t* x11Verbindung()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// WM_NAME already holds the empty title; only the newer name carries Qt's stand-in.
void x11TitelLeer(QWidget* fenster)
{
    xcb_connection_t* c = x11Verbindung();
    if (!c)
        return;
    const xcb_atom_t name = atome(c).name;
    const xcb_atom_t utf8 = atome(c).utf8;
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(fenster->winId()), name, utf8, 8, 0,
                        nullptr);
    xcb_flush(c);
}
} // namespace

bool desktopHatAktiv(QWidget* fenster)
{
    xcb_connection_t* c = x11Verbindung();
    if (!c || !fenster->windowHandle())
        return fenster->isActiveWindow();
    const xcb_atom_t aktiv = atome(c).aktiv;
    if (aktiv == XCB_ATOM_NONE)
        return fenster->isActiveWindow();
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* antwort =
        xcb_get_property_reply(c, xcb_get_property(c, 0, wurzel, aktiv, XCB_ATOM_WINDOW, 0, 1), nullptr);
    bool hat = fenster->isActiveWindow();
    // Without the property (no window manager, or one that does not keep it) Qt's word stands.
    if (antwort && antwort->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(antwort) >= 4) {
        const auto fensterId = *static_cast<const xcb_window_t*>(xcb_get_property_value(antwort));
        hat = fensterId == static_cast<xcb_window_t>(fenster->winId());
    }
    std::free(antwort);
    return hat;
}

unsigned long fokusZiel(const QByteArray& typ, void* nachricht)
{
    if (typ != "xcb_generic_event_t")
        return 0;
    const auto* ereignis = static_cast<const xcb_generic_event_t*>(nachricht);
    if ((ereignis->response_type & 0x7f) != XCB_FOCUS_IN)
        return 0;
    const auto* fokus = reinterpret_cast<const xcb_focus_in_event_t*>(ereignis);
    // A grab's to and fro and the pointer's focus are no activation.
    if (fokus->mode == XCB_NOTIFY_MODE_GRAB || fokus->mode == XCB_NOTIFY_MODE_UNGRAB
        || fokus->detail == XCB_NOTIFY_DETAIL_POINTER)
        return 0;
    return fokus->event;
}

void knoepfeWieGesetzt(QWidget* fenster)
{
    if (!fenster->isWindow())
        return;
    xcb_connection_t* c = x11Verbindung();
    if (!c)
        return;
    const xcb_atom_t mwm = atome(c).mwm;
    if (mwm == XCB_ATOM_NONE)
        return;
    // The Motif window manager hints, as every X11 window manager still reads them.
    enum : uint32_t {
        HatFunktionen = 1u << 0,
        HatDekor = 1u << 1,
        FnResize = 1u << 1,
        FnMove = 1u << 2,
        FnMinimize = 1u << 3,
        FnMaximize = 1u << 4,
        FnClose = 1u << 5,
        DekorBorder = 1u << 1,
        DekorTitle = 1u << 3,
        DekorMenu = 1u << 4,
        DekorMinimize = 1u << 5,
        DekorMaximize = 1u << 6,
    };
    const Qt::WindowFlags f = fenster->windowFlags();
    uint32_t funktionen = FnMove;
    uint32_t dekor = DekorBorder | DekorTitle;
    if (f & Qt::WindowSystemMenuHint)
        dekor |= DekorMenu;
    if (f & Qt::WindowCloseButtonHint)
        funktionen |= FnClose;
    if (f & Qt::WindowMinimizeButtonHint) {
        funktionen |= FnMinimize;
        dekor |= DekorMinimize;
    }
    const bool festeGroesse = fenster->minimumSize() == fenster->maximumSize();
    if (!festeGroesse)
        funktionen |= FnResize;
    if ((f & Qt::WindowMaximizeButtonHint) && !festeGroesse) {
        funktionen |= FnMaximize;
        dekor |= DekorMaximize;
    }
    const uint32_t hinweise[5] = {HatFunktionen | HatDekor, funktionen, dekor, 0, 0};
    fenster->winId();
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(fenster->winId()), mwm, mwm, 32, 5,
                        hinweise);
    xcb_flush(c);
}

void abschicken()
{
    if (xcb_connection_t* c = x11Verbindung())
        xcb_flush(c);
}
#else
namespace {
void x11TitelLeer(QWidget*) { }
} // namespace
void knoepfeWieGesetzt(QWidget*) { }
void abschicken() { }
bool desktopHatAktiv(QWidget* fenster)
{
    return fenster->isActiveWindow();
}
unsigned long fokusZiel(const QByteArray&, void*)
{
    return 0;
}
#endif

namespace {
#if defined(CYLINDOR_WAYLAND_TITEL)
// The xdg_toplevel request set_title; its number in the protocol, which does not change.
constexpr uint32_t xdgSetTitle = 2;

// A Wayland window's title reaches the compositor only through Qt, which puts the program's
// name in for an empty one; so the window's toplevel is told the empty title afterwards.
// Qt tells it again only when the title changes, and an empty one never does.
bool waylandTitelLeer(QWidget* fenster)
{
    if (!nativWayland())
        return false;
    QPlatformNativeInterface* nativ = QGuiApplication::platformNativeInterface();
    void* toplevel = nativ ? nativ->nativeResourceForWindow("xdg_toplevel", fenster->windowHandle()) : nullptr;
    if (!toplevel)
        return true;
    auto* proxy = static_cast<wl_proxy*>(toplevel);
    wl_proxy_marshal_flags(proxy, xdgSetTitle, nullptr, wl_proxy_get_version(proxy), 0, "");
    return true;
}
#else
bool waylandTitelLeer(QWidget*)
{
    return false;
}
#endif
} // namespace

void titelWieGesetzt(QWidget* fenster)
{
    if (!fenster->isWindow() || !fenster->windowTitle().isEmpty() || !fenster->windowHandle())
        return;
    if (!waylandTitelLeer(fenster))
        x11TitelLeer(fenster);
}
