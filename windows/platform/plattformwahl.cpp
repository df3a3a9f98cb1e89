#include "plattformwahl.h"

#include "anzeigeumgebung.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPluginLoader>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(CYLINDOR_WAYLAND)
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>
#endif
#if defined(CYLINDOR_XCB)
#include <xcb/xcb.h>
#endif

namespace plattformwahl {

namespace {
// The plugin an entry of QT_QPA_PLATFORM names: "wayland-egl:option" names wayland-egl. Qt
// matches plugin names without regard to case.
QByteArray pluginName(const QByteArray& eintrag)
{
    const qsizetype doppelpunkt = eintrag.indexOf(':');
    return (doppelpunkt < 0 ? eintrag : eintrag.left(doppelpunkt)).trimmed().toLower();
}
bool istWayland(const QByteArray& name)
{
    return name.startsWith("wayland");
}
bool istX11(const QByteArray& name)
{
    return name == "xcb";
}
bool bekannt(const Lage& lage, const QByteArray& name)
{
    return lage.bekannt.isEmpty() || lage.bekannt.contains(name);
}

// Which of the two sides the player's choice names, of the plugins Qt has.
struct Seiten {
    bool wayland = false;
    bool x11 = false;
};
Seiten vorgabeSeiten(const Lage& lage)
{
    Seiten s;
    for (const QByteArray& eintrag : lage.vorgabe.split(';')) {
        const QByteArray name = pluginName(eintrag);
        s.wayland = s.wayland || (istWayland(name) && bekannt(lage, name));
        s.x11 = s.x11 || (istX11(name) && bekannt(lage, name));
    }
    return s;
}

// The player's choice without the entries Qt would skip or wait on for good.
QByteArray vorgabeOhneStumme(const Lage& lage)
{
    QList<QByteArray> bleiben;
    for (const QByteArray& eintrag : lage.vorgabe.split(';')) {
        const QByteArray name = pluginName(eintrag);
        if (name.isEmpty() || !bekannt(lage, name))
            continue;
        if ((istWayland(name) && lage.waylandStumm) || (istX11(name) && lage.x11Stumm))
            continue;
        bleiben.append(eintrag.trimmed());
    }
    return bleiben.join(';');
}

QByteArray waehleVorgabe(const Lage& lage)
{
    QByteArray rest = vorgabeOhneStumme(lage);
    if (!rest.isEmpty())
        return rest;
    // Only silent sides were named: the other side, when the environment names it and it did
    // not stay silent itself.
    const Seiten genannt = vorgabeSeiten(lage);
    if (genannt.wayland && !genannt.x11 && lage.x11 && !lage.x11Stumm)
        return "xcb";
    if (genannt.x11 && !genannt.wayland && lage.wayland && !lage.waylandStumm)
        return "wayland";
    return {};
}
} // namespace

bool vorgabeBekannt(const Lage& lage)
{
    for (const QByteArray& eintrag : lage.vorgabe.split(';')) {
        const QByteArray name = pluginName(eintrag);
        if (!name.isEmpty() && bekannt(lage, name))
            return true;
    }
    return lage.vorgabe.trimmed().isEmpty();
}

QByteArray waehle(const Lage& lage)
{
    if (!lage.vorgabe.isEmpty())
        return waehleVorgabe(lage);
    // A side that was asked and did not answer is left out altogether: Qt would wait for it for
    // good, as the first choice or as the second.
    if (lage.waylandStumm || lage.x11Stumm) {
        if (lage.wayland && !lage.waylandStumm)
            return "wayland";
        if (lage.x11 && !lage.x11Stumm)
            return "xcb";
        return {};
    }
    if (!lage.wayland || !lage.x11)
        return {};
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

using Uhr = std::chrono::steady_clock;
// What every window system plugin's metadata gives as its interface, up to a version.
constexpr char plattformSchnittstelle[] = "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface";
// How long each side may take to answer: a live compositor or X server answers in
// milliseconds, even on a busy machine.
constexpr std::chrono::milliseconds frist(1000);
constexpr std::chrono::milliseconds zweiteFrist(10000);

// Answered; refused at once (Qt then fails as fast); silent.
enum class Antwort { Da,
                     Fehlt,
                     Stumm };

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

int restMs(Uhr::time_point ende)
{
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - Uhr::now()).count();
    return static_cast<int>(std::max<long long>(rest, 0));
}

// The compositor's socket as libwayland finds it, connected without waiting past ende: a
// compositor that does not accept fills its queue, and then a plain connect waits for good.
wl_display* verbinde(Uhr::time_point ende)
{
    // A socket handed down by the compositor that started us is already connected.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return wl_display_connect(nullptr);
    const QByteArray pfad = anzeigeumgebung::waylandSockel();
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (pfad.isEmpty() || pfad.size() >= qsizetype(sizeof adresse.sun_path))
        return nullptr;
    std::memcpy(adresse.sun_path, pfad.constData(), pfad.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    // A full queue answers EAGAIN at once; a Unix socket says nothing when room comes.
    while (connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0) {
        if ((errno != EAGAIN && errno != EINTR) || Uhr::now() >= ende) {
            close(fd);
            return nullptr;
        }
        poll(nullptr, 0, 10);
    }
    wl_display* anzeige = wl_display_connect_to_fd(fd);
    if (!anzeige)
        close(fd);
    return anzeige;
}

void synchron(void* daten, wl_callback*, uint32_t)
{
    *static_cast<bool*>(daten) = true;
}
const wl_callback_listener synchronHoerer = {synchron};

// wl_display_roundtrip, which waits for good on a compositor that does not answer, with a deadline.
bool rundreise(wl_display* anzeige, Uhr::time_point ende)
{
    bool fertig = false;
    wl_callback* rueckruf = wl_display_sync(anzeige);
    wl_callback_add_listener(rueckruf, &synchronHoerer, &fertig);
    while (!fertig && wl_display_get_error(anzeige) == 0) {
        if (wl_display_prepare_read(anzeige) != 0) {
            wl_display_dispatch_pending(anzeige);
            continue;
        }
        wl_display_flush(anzeige);
        pollfd warten{wl_display_get_fd(anzeige), POLLIN, 0};
        const int bereit = poll(&warten, 1, restMs(ende));
        if (bereit > 0) {
            if (wl_display_read_events(anzeige) < 0)
                break;
            wl_display_dispatch_pending(anzeige);
        } else {
            wl_display_cancel_read(anzeige);
            if (bereit == 0 || errno != EINTR)
                break;
        }
    }
    wl_callback_destroy(rueckruf);
    return fertig;
}

// The largest scale of the compositor's outputs, and their pixels; geduld is how long it may
// stay silent.
Antwort frageWayland(Lage& lage, std::chrono::milliseconds geduld = frist)
{
    const Uhr::time_point ende = Uhr::now() + geduld;
    wl_display* anzeige = verbinde(ende);
    if (!anzeige)
        return Uhr::now() >= ende ? Antwort::Stumm : Antwort::Fehlt;
    Ausgaben ausgaben;
    wl_registry* verzeichnis = wl_display_get_registry(anzeige);
    wl_registry_add_listener(verzeichnis, &verzeichnisHoerer, &ausgaben);
    // The first round trip brings the outputs, the second their modes and scales. Each has the
    // deadline to itself: a compositor that answered once is alive, only slow on a busy machine.
    const bool beantwortet = rundreise(anzeige, Uhr::now() + geduld) && rundreise(anzeige, Uhr::now() + geduld);
    const bool kaputt = wl_display_get_error(anzeige) != 0;
    for (wl_output* ausgabe : ausgaben.liste)
        wl_output_destroy(ausgabe);
    wl_registry_destroy(verzeichnis);
    wl_display_disconnect(anzeige);
    if (!beantwortet)
        return kaputt ? Antwort::Fehlt : Antwort::Stumm;
    lage.massstab = ausgaben.groesster;
    lage.ausgabenPixel = ausgaben.pixel;
    return Antwort::Da;
}
#else
Antwort frageWayland(Lage&, std::chrono::milliseconds = frist)
{
    return Antwort::Fehlt;
}
#endif

#if defined(CYLINDOR_XCB)
// The X screen's size, and Xft.dpi from the resources the desktop keeps on its root window.
// The connection is handed back open (null where there was none): see frageBeenden.
xcb_connection_t* frageX11(Lage& lage)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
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
    return c;
}

// The question's connection, open until the application has its own.
std::mutex offenSperre;
xcb_connection_t* offen = nullptr;

void halteOffen(xcb_connection_t* c)
{
    const std::lock_guard<std::mutex> g(offenSperre);
    if (offen)
        xcb_disconnect(offen);
    offen = c;
}

// frageX11 with a deadline. xcb has none of its own: it waits for the server's greeting and
// each reply for good. So it asks on a thread of its own, which a silent server keeps and the
// program leaves behind; its connection ends with the program.
Antwort frageX11MitFrist(Lage& lage, std::chrono::milliseconds geduld = frist)
{
    struct Frage {
        std::mutex sperre;
        std::condition_variable fertig;
        bool beantwortet = false;
        bool aufgegeben = false;
        xcb_connection_t* verbindung = nullptr;
        Lage lage;
    };
    auto frage = std::make_shared<Frage>();
    frage->lage = lage;
    try {
        std::thread([frage] {
            Lage l = frage->lage;
            xcb_connection_t* c = frageX11(l);
            const std::lock_guard<std::mutex> g(frage->sperre);
            // An answer that came too late is not used, nor its connection.
            if (frage->aufgegeben && c)
                xcb_disconnect(c);
            else
                frage->verbindung = c;
            frage->lage = l;
            frage->beantwortet = true;
            frage->fertig.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return Antwort::Fehlt;
    }
    std::unique_lock<std::mutex> g(frage->sperre);
    if (!frage->fertig.wait_for(g, geduld, [&] { return frage->beantwortet; })) {
        frage->aufgegeben = true;
        return Antwort::Stumm;
    }
    lage = frage->lage;
    if (frage->verbindung)
        halteOffen(std::exchange(frage->verbindung, nullptr));
    return Antwort::Da;
}
#else
Antwort frageX11MitFrist(Lage&, std::chrono::milliseconds = frist)
{
    return Antwort::Fehlt;
}
#endif

} // namespace

bool erreichbar(const Lage& lage)
{
    if (!lage.vorgabe.isEmpty())
        return !waehle(lage).isEmpty() || !vorgabeBekannt(lage);
    const bool waylandFehlt = !lage.wayland || lage.waylandStumm;
    const bool x11Fehlt = !lage.x11 || lage.x11Stumm;
    return !(waylandFehlt && x11Fehlt && (lage.waylandStumm || lage.x11Stumm));
}

namespace {
// The names of the window system plugins Qt would find, as it finds them: in the platforms
// folder of each plugin path, and linked in. Read from the plugins' metadata without loading them.
QList<QByteArray> bekanntePlugins()
{
    QList<QByteArray> namen;
    const auto nimm = [&namen](const QJsonObject& daten) {
        if (!daten.value(QLatin1String("IID")).toString().startsWith(QLatin1String(plattformSchnittstelle)))
            return;
        const QJsonArray schluessel =
            daten.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
        for (const auto& s : schluessel)
            namen.append(s.toString().toLower().toUtf8());
    };
    for (const QStaticPlugin& p : QPluginLoader::staticPlugins())
        nimm(p.metaData());
    QStringList ordner;
    for (const QString& o : qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        ordner.append(o);
    for (const QString& o : QCoreApplication::libraryPaths())
        ordner.append(o + QLatin1String("/platforms"));
    for (const QString& o : ordner) {
        for (const QFileInfo& datei : QDir(o).entryInfoList(QDir::Files))
            nimm(QPluginLoader(datei.absoluteFilePath()).metaData());
    }
    return namen;
}
} // namespace

Lage erkunde()
{
    Lage lage;
    lage.wayland = anzeigeumgebung::wayland();
    lage.x11 = anzeigeumgebung::x11();
    lage.vorgabe = qgetenv("QT_QPA_PLATFORM");
    // Qt's own start waits for good on a silent side, whichever the choice falls on, so each
    // side named is asked, even where the answer does not change the choice. Of the player's
    // choice, the sides it names; the other only where nothing of it is left.
    bool fragWayland = lage.wayland;
    bool fragX11 = lage.x11;
    if (!lage.vorgabe.isEmpty()) {
        lage.bekannt = bekanntePlugins();
        if (!vorgabeBekannt(lage))
            return lage;
        const Seiten genannt = vorgabeSeiten(lage);
        fragWayland = genannt.wayland;
        fragX11 = genannt.x11;
    }
    if (fragWayland)
        lage.waylandStumm = frageWayland(lage) == Antwort::Stumm;
    if (fragX11)
        lage.x11Stumm = frageX11MitFrist(lage) == Antwort::Stumm;
    if (!lage.vorgabe.isEmpty() && vorgabeOhneStumme(lage).isEmpty()) {
        if (lage.waylandStumm && !fragX11 && lage.x11)
            lage.x11Stumm = frageX11MitFrist(lage) == Antwort::Stumm;
        else if (lage.x11Stumm && !fragWayland && lage.wayland)
            lage.waylandStumm = frageWayland(lage) == Antwort::Stumm;
    }
    // Nothing answering is rather a desktop still starting on a busy machine (the game in its
    // autostart) than stuck servers: the compositor, or else the X server, gets a longer
    // second chance.
    if (!erreichbar(lage)) {
        if (lage.waylandStumm)
            lage.waylandStumm = frageWayland(lage, zweiteFrist) == Antwort::Stumm;
        else
            lage.x11Stumm = frageX11MitFrist(lage, zweiteFrist) == Antwort::Stumm;
    }
    return lage;
}

Ergebnis setze()
{
    const Lage lage = erkunde();
    if (!vorgabeBekannt(lage))
        return Ergebnis::Unbekannt;
    const QByteArray plattform = waehle(lage);
    if (!lage.vorgabe.isEmpty() && !plattform.isEmpty() && vorgabeOhneStumme(lage).isEmpty()) {
        std::fprintf(stderr, "cylindor: QT_QPA_PLATFORM=%s antwortet nicht; das Spiel startet über %s.\n",
                     lage.vorgabe.constData(), plattform == "xcb" ? "X11" : "Wayland");
        std::fflush(stderr);
    }
    if (!plattform.isEmpty())
        qputenv("QT_QPA_PLATFORM", plattform);
    // Not only Qt's window system would wait for the silent side: without a session bus, D-Bus
    // looks for one through the X server (Qt asks it for the screen reader's bus).
    if (lage.waylandStumm)
        qunsetenv("WAYLAND_DISPLAY");
    if (lage.x11Stumm)
        qunsetenv("DISPLAY");
    return erreichbar(lage) ? Ergebnis::Bereit : Ergebnis::Unerreichbar;
}

void frageBeenden()
{
#if defined(CYLINDOR_XCB)
    halteOffen(nullptr);
#endif
}

} // namespace plattformwahl
