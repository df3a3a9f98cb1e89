#include "plattformwahl.h"

#include "anzeigeumgebung.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(CYLINDOR_WAYLAND)
#include <wayland-client.h>
#endif
#if defined(CYLINDOR_XCB)
#include <xcb/xcb.h>
#endif

namespace plattformwahl {

const char* waehle(const Lage& lage)
{
    if (lage.vomSpieler || !lage.wayland || !lage.x11)
        return nullptr;
    // A screen in logical pixels has a quarter of the device pixels at a scale of 2; the half
    // leaves room for outputs of different scales.
    const bool inGeraetepixeln = lage.x11Pixel * 2 >= lage.ausgabenPixel;
    const bool skaliertSelbst = lage.xftDpi >= 96 * lage.massstab;
    const bool durchX11 = lage.massstab <= 1 || (inGeraetepixeln && skaliertSelbst);
    // The other stays second, for a desktop where the first fails to start.
    return durchX11 ? "xcb;wayland" : "wayland;xcb";
}

int xftDpi(const QByteArray& wert)
{
    // Read from the desktop, so anything may stand there: only a resolution a screen can
    // have is taken, never one beyond what a whole number holds.
    bool ok = false;
    const double dpi = wert.trimmed().toDouble(&ok);
    return ok && dpi >= 1 && dpi <= DpiMax ? qRound(dpi) : 0;
}

namespace {

#if defined(CYLINDOR_WAYLAND)
struct Ausgaben {
    std::vector<wl_output*> liste;
    int groesster = 0;
    long long pixel = 0;
};

void ausgabeGeometrie(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                      int32_t)
{
}
void ausgabeModus(void* daten, wl_output*, uint32_t art, int32_t breite, int32_t hoehe, int32_t)
{
    if (art & WL_OUTPUT_MODE_CURRENT)
        static_cast<Ausgaben*>(daten)->pixel += static_cast<long long>(breite) * hoehe;
}
void ausgabeFertig(void*, wl_output*) { }
void ausgabeMassstab(void* daten, wl_output*, int32_t faktor)
{
    auto* a = static_cast<Ausgaben*>(daten);
    // A scale no screen has is no scale at all.
    if (faktor >= 1 && faktor <= MassstabMax)
        a->groesster = std::max(a->groesster, static_cast<int>(faktor));
}
#if defined(WL_OUTPUT_NAME_SINCE_VERSION)
void ausgabeText(void*, wl_output*, const char*)
{
}
const wl_output_listener ausgabeHoerer = {ausgabeGeometrie, ausgabeModus, ausgabeFertig, ausgabeMassstab, ausgabeText, ausgabeText};
#else
const wl_output_listener ausgabeHoerer = {ausgabeGeometrie, ausgabeModus, ausgabeFertig, ausgabeMassstab};
#endif

void global(void* daten, wl_registry* verzeichnis, uint32_t name, const char* schnittstelle, uint32_t version)
{
    // The scale came with version 2; nothing newer is asked for.
    if (std::strcmp(schnittstelle, wl_output_interface.name) != 0 || version < 2)
        return;
    auto* a = static_cast<Ausgaben*>(daten);
    auto* ausgabe = static_cast<wl_output*>(wl_registry_bind(verzeichnis, name, &wl_output_interface, 2));
    wl_output_add_listener(ausgabe, &ausgabeHoerer, a);
    a->liste.push_back(ausgabe);
}
void globalWeg(void*, wl_registry*, uint32_t) { }
const wl_registry_listener verzeichnisHoerer = {global, globalWeg};

// The largest scale of the compositor's outputs, and their pixels.
void frageWayland(Lage& lage)
{
    wl_display* anzeige = wl_display_connect(nullptr);
    if (!anzeige)
        return;
    Ausgaben ausgaben;
    wl_registry* verzeichnis = wl_display_get_registry(anzeige);
    wl_registry_add_listener(verzeichnis, &verzeichnisHoerer, &ausgaben);
    // The first round trip brings the outputs, the second their modes and scales.
    if (wl_display_roundtrip(anzeige) >= 0)
        wl_display_roundtrip(anzeige);
    for (wl_output* ausgabe : ausgaben.liste)
        wl_output_destroy(ausgabe);
    wl_registry_destroy(verzeichnis);
    wl_display_disconnect(anzeige);
    lage.massstab = ausgaben.groesster;
    lage.ausgabenPixel = ausgaben.pixel;
}
#else
void frageWayland(Lage&)
{
}
#endif

#if defined(CYLINDOR_XCB)
// The X screen's size, and Xft.dpi from the resources the desktop keeps on its root window.
void frageX11(Lage& lage)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    const xcb_screen_t* schirm = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (schirm) {
        lage.x11Pixel = static_cast<long long>(schirm->width_in_pixels) * schirm->height_in_pixels;
        const xcb_get_property_cookie_t frage = xcb_get_property(c, 0, schirm->root, XCB_ATOM_RESOURCE_MANAGER,
                                                                 XCB_ATOM_STRING, 0, 64 * 1024);
        if (xcb_get_property_reply_t* antwort = xcb_get_property_reply(c, frage, nullptr)) {
            const QByteArray text(static_cast<const char*>(xcb_get_property_value(antwort)),
                                  xcb_get_property_value_length(antwort));
            for (const QByteArray& zeile : text.split('\n')) {
                if (zeile.startsWith("Xft.dpi:"))
                    lage.xftDpi = xftDpi(zeile.mid(8));
            }
            std::free(antwort);
        }
    }
    xcb_disconnect(c);
}
#else
void frageX11(Lage&)
{
}
#endif

} // namespace

Lage erkunde()
{
    Lage lage;
    lage.wayland = anzeigeumgebung::wayland();
    lage.x11 = anzeigeumgebung::x11();
    lage.vomSpieler = anzeigeumgebung::vomSpieler();
    if (lage.vomSpieler || !lage.wayland || !lage.x11)
        return lage;
    frageWayland(lage);
    if (lage.massstab > 1)
        frageX11(lage);
    return lage;
}

void setze()
{
    if (const char* plattform = waehle(erkunde()))
        qputenv("QT_QPA_PLATFORM", plattform);
}

} // namespace plattformwahl
