#include "plattformwahl.h"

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
    const bool x11Vergroessert = lage.massstab > 1 && lage.xftDpi < 96 * lage.massstab;
    // The other stays second, for a desktop where the first fails to start.
    return x11Vergroessert ? "wayland;xcb" : "xcb;wayland";
}

namespace {

bool gesetzt(const char* name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

#if defined(CYLINDOR_WAYLAND)
struct Ausgaben {
    std::vector<wl_output*> liste;
    int groesster = 0;
};

void ausgabeGeometrie(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                      int32_t)
{
}
void ausgabeModus(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) { }
void ausgabeFertig(void*, wl_output*) { }
void ausgabeMassstab(void* daten, wl_output*, int32_t faktor)
{
    auto* a = static_cast<Ausgaben*>(daten);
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

int waylandMassstab()
{
    wl_display* anzeige = wl_display_connect(nullptr);
    if (!anzeige)
        return 0;
    Ausgaben ausgaben;
    wl_registry* verzeichnis = wl_display_get_registry(anzeige);
    wl_registry_add_listener(verzeichnis, &verzeichnisHoerer, &ausgaben);
    // The first round trip brings the outputs, the second their scales.
    if (wl_display_roundtrip(anzeige) >= 0)
        wl_display_roundtrip(anzeige);
    for (wl_output* ausgabe : ausgaben.liste)
        wl_output_destroy(ausgabe);
    wl_registry_destroy(verzeichnis);
    wl_display_disconnect(anzeige);
    return ausgaben.groesster;
}
#else
int waylandMassstab()
{
    return 0;
}
#endif

#if defined(CYLINDOR_XCB)
// Xft.dpi from the resources the desktop keeps on the X server's root window.
int xftDpi()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 0;
    }
    int dpi = 0;
    const xcb_screen_t* schirm = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (schirm) {
        const xcb_get_property_cookie_t frage = xcb_get_property(c, 0, schirm->root, XCB_ATOM_RESOURCE_MANAGER,
                                                                 XCB_ATOM_STRING, 0, 64 * 1024);
        if (xcb_get_property_reply_t* antwort = xcb_get_property_reply(c, frage, nullptr)) {
            const QByteArray text(static_cast<const char*>(xcb_get_property_value(antwort)),
                                  xcb_get_property_value_length(antwort));
            for (const QByteArray& zeile : text.split('\n')) {
                if (zeile.startsWith("Xft.dpi:"))
                    dpi = qRound(zeile.mid(8).trimmed().toDouble());
            }
            std::free(antwort);
        }
    }
    xcb_disconnect(c);
    return dpi;
}
#else
int xftDpi()
{
    return 0;
}
#endif

} // namespace

Lage erkunde()
{
    Lage lage;
    lage.wayland = gesetzt("WAYLAND_DISPLAY");
    lage.x11 = gesetzt("DISPLAY");
    lage.vomSpieler = gesetzt("QT_QPA_PLATFORM");
    if (lage.vomSpieler || !lage.wayland || !lage.x11)
        return lage;
    lage.massstab = waylandMassstab();
    if (lage.massstab > 1)
        lage.xftDpi = xftDpi();
    return lage;
}

void setze()
{
    if (const char* plattform = waehle(erkunde()))
        qputenv("QT_QPA_PLATFORM", plattform);
}

} // namespace plattformwahl
