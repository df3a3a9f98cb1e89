// Starts a program and watches its windows through the X server's own events: when each
// top-level window is mapped (MapNotify on the root) and when its first complete paint has
// arrived (the DAMAGE extension's reports cover the whole window). Nothing is polled, so the
// figures are as fine as the server's event stream.
//
//   bench_zuschauer TITLE PROGRAM [ARGS...]
//
// Prints "pid PID", then one line per mapped window, "map MS paint MS TITLE", in
// milliseconds since the start, and ends (leaving the program running) once the window whose
// title contains TITLE is painted whole (all of it that windows mapped later leave to be seen);
// after 20 s without that it ends with code 1.
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

double msSeit(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The DAMAGE requests by hand: their library's headers are not needed for two requests.
struct Damage {
    uint8_t major = 0;
    uint8_t ereignis = 0;
};

xcb_void_cookie_t damageRequest(xcb_connection_t* c, const Damage& d, uint8_t minor, const uint32_t* daten, int worte,
                                bool mitAntwort, unsigned* folge)
{
    uint32_t puffer[4] = {};
    auto* kopf = reinterpret_cast<uint8_t*>(puffer);
    kopf[1] = minor;
    std::memcpy(puffer + 1, daten, static_cast<size_t>(worte) * 4);
    iovec teile[3];
    teile[2].iov_base = puffer;
    teile[2].iov_len = static_cast<size_t>(worte + 1) * 4;
    xcb_protocol_request_t anfrage{1, nullptr, d.major, mitAntwort ? uint8_t(0) : uint8_t(1)};
    *folge = xcb_send_request(c, mitAntwort ? XCB_REQUEST_CHECKED : 0, &teile[2], &anfrage);
    return xcb_void_cookie_t{*folge};
}

std::string titel(xcb_connection_t* c, xcb_window_t w)
{
    const char name[] = "_NET_WM_NAME";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    std::string t;
    for (xcb_atom_t a : {atom ? atom->atom : xcb_atom_t(XCB_NONE), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        if (a == XCB_NONE)
            continue;
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        if (p && xcb_get_property_value_length(p) > 0)
            t.assign(static_cast<const char*>(xcb_get_property_value(p)), static_cast<size_t>(xcb_get_property_value_length(p)));
        std::free(p);
        if (!t.empty())
            break;
    }
    std::free(atom);
    return t;
}

struct Fenster {
    int16_t x = 0, y = 0;
    uint16_t b = 0, h = 0;
    int reihe = -1;      // order of mapping: a later window lies above (there is no window manager)
    uint64_t bemalt = 0; // delta reports, never subtracted: their sum is the union's area
    double map = -1;
    double paint = -1;
    std::string titel;
};

// What of w the windows mapped after it leave to be seen: the part they cover is never drawn.
uint64_t sichtbar(const Fenster& w, const std::map<xcb_window_t, Fenster>& alle)
{
    int64_t flaeche = int64_t(w.b) * w.h;
    for (const auto& [id, o] : alle) {
        if (o.reihe <= w.reihe)
            continue;
        const int64_t b = std::min(w.x + w.b, o.x + o.b) - std::max(w.x, o.x);
        const int64_t h = std::min(w.y + w.h, o.y + o.h) - std::max(w.y, o.y);
        if (b > 0 && h > 0)
            flaeche -= b * h;
    }
    return uint64_t(std::max<int64_t>(flaeche, 1));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_zuschauer TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const std::string gesucht = argv[1];
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server\n");
        return 2;
    }
    xcb_screen_t* bildschirm = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t wurzel = bildschirm->root;

    const char ext[] = "DAMAGE";
    xcb_query_extension_reply_t* q = xcb_query_extension_reply(c, xcb_query_extension(c, sizeof ext - 1, ext), nullptr);
    if (!q || !q->present) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    const Damage damage{q->major_opcode, q->first_event};
    std::free(q);
    unsigned folge = 0;
    const uint32_t version[2] = {1, 1};
    damageRequest(c, damage, 0, version, 2, true, &folge);
    std::free(xcb_wait_for_reply(c, folge, nullptr));

    const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, wurzel, XCB_CW_EVENT_MASK, &maske);
    xcb_flush(c);

    const auto start = std::chrono::steady_clock::now();
    const pid_t kind = fork();
    if (kind == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::printf("pid %d\n", static_cast<int>(kind));
    std::fflush(stdout);

    std::map<xcb_window_t, Fenster> fenster;
    std::map<uint32_t, xcb_window_t> zuDamage;
    int reihe = 0;
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    const double frist = 20000;
    for (;;) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c))
                return 1;
            const double rest = frist - msSeit(start);
            if (rest <= 0 || poll(&p, 1, static_cast<int>(rest) + 1) <= 0) {
                std::printf("timeout\n");
                return 1;
            }
            continue;
        }
        const double jetzt = msSeit(start);
        const uint8_t art = e->response_type & 0x7f;
        if (art == XCB_CREATE_NOTIFY) {
            auto* n = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (n->parent == wurzel) {
                Fenster& f = fenster[n->window];
                f.x = n->x;
                f.y = n->y;
                f.b = n->width;
                f.h = n->height;
                const uint32_t id = xcb_generate_id(c);
                const uint32_t daten[3] = {id, n->window, 1 /* delta rectangles */};
                damageRequest(c, damage, 1, daten, 3, false, &folge);
                zuDamage[id] = n->window;
                xcb_flush(c);
            }
        } else if (art == XCB_CONFIGURE_NOTIFY) {
            auto* n = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            auto it = fenster.find(n->window);
            if (it != fenster.end()) {
                it->second.x = n->x;
                it->second.y = n->y;
                it->second.b = n->width;
                it->second.h = n->height;
            }
        } else if (art == XCB_MAP_NOTIFY) {
            auto* n = reinterpret_cast<xcb_map_notify_event_t*>(e);
            auto it = fenster.find(n->window);
            if (it != fenster.end() && it->second.map < 0) {
                it->second.map = jetzt;
                it->second.reihe = reihe++;
                it->second.titel = titel(c, n->window);
            }
        } else if (art == damage.ereignis) {
            // drawable at 4, damage at 8, area's width and height at 20 and 22
            const auto* roh = reinterpret_cast<const uint8_t*>(e);
            uint32_t id = 0;
            uint16_t b = 0, h = 0;
            std::memcpy(&id, roh + 8, 4);
            std::memcpy(&b, roh + 20, 2);
            std::memcpy(&h, roh + 22, 2);
            auto w = zuDamage.find(id);
            if (w != zuDamage.end()) {
                Fenster& f = fenster[w->second];
                f.bemalt += uint64_t(b) * h;
                if (f.paint < 0 && f.map >= 0 && f.bemalt >= sichtbar(f, fenster)) {
                    f.paint = jetzt;
                    std::printf("map %.1f paint %.1f %s\n", f.map, f.paint, f.titel.c_str());
                    std::fflush(stdout);
                    if (f.titel.find(gesucht) != std::string::npos)
                        return 0;
                }
            }
        }
        std::free(e);
    }
}
