// Holds the X clipboard and the selection for the desktop test of the paste: "stumm" takes
// them and never answers, as a stopped or hung program does; "antwortet TEXT" hands TEXT
// over as UTF-8; "spaet MS TEXT" does so only after MS milliseconds, as a program that was
// stopped and goes on. Says "bereit" once it holds both.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    const bool stumm = argc == 2 && std::strcmp(argv[1], "stumm") == 0;
    const bool spaet = argc == 4 && std::strcmp(argv[1], "spaet") == 0;
    if (!stumm && !spaet && !(argc == 3 && std::strcmp(argv[1], "antwortet") == 0)) {
        std::fprintf(stderr, "usage: %s stumm | antwortet TEXT | spaet MS TEXT\n", argv[0]);
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_screen_t* schirm = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, schirm->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      schirm->root_visual, 0, nullptr);
    const xcb_atom_t ablage = atom(c, "CLIPBOARD");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const xcb_atom_t ziele = atom(c, "TARGETS");
    for (const xcb_atom_t a : {ablage, static_cast<xcb_atom_t>(XCB_ATOM_PRIMARY)})
        xcb_set_selection_owner(c, w, a, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* eigner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, ablage), nullptr);
    const bool halte = eigner && eigner->owner == w;
    std::free(eigner);
    if (!halte)
        return 1;
    std::printf("bereit\n");
    std::fflush(stdout);
    if (stumm) {
        // Reads nothing from the X server again: every request for the text goes unanswered.
        for (;;)
            pause();
    }
    if (spaet)
        usleep(static_cast<useconds_t>(std::atoi(argv[2])) * 1000);
    const std::string text = argv[spaet ? 3 : 2];
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        if ((e->response_type & 0x7f) == XCB_SELECTION_REQUEST) {
            const auto* r = reinterpret_cast<const xcb_selection_request_event_t*>(e);
            xcb_selection_notify_event_t antwort{};
            antwort.response_type = XCB_SELECTION_NOTIFY;
            antwort.time = r->time;
            antwort.requestor = r->requestor;
            antwort.selection = r->selection;
            antwort.target = r->target;
            antwort.property = r->property == XCB_NONE ? r->target : r->property;
            if (r->target == utf8) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, antwort.property, utf8, 8,
                                    static_cast<std::uint32_t>(text.size()), text.data());
            } else if (r->target == ziele) {
                const xcb_atom_t liste[] = {ziele, utf8};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, r->requestor, antwort.property, XCB_ATOM_ATOM, 32, 2, liste);
            } else {
                antwort.property = XCB_NONE;
            }
            xcb_send_event(c, 0, r->requestor, 0, reinterpret_cast<const char*>(&antwort));
            xcb_flush(c);
        }
        std::free(e);
    }
    return 0;
}
