/* Injects keys and clicks into kwin_wayland through org_kde_kwin_fake_input, so native
 * Wayland clients can be driven like XWayland ones are with xdotool.
 * kwin only shows the global when started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
 * usage: kwin_fake ACTION...   type DIGITS | key Return|Escape|F1|DIGIT | click X Y | sleep MS */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include "fake-input-client.h"

/* Carries out the command-line actions in order over one Wayland connection. The first roundtrip
   lets the registry callback fill the shared pointer below; authentication and input can follow
   only after that. Each input request is followed by a roundtrip, so the compositor has processed
   it before the pause after it begins. */
static struct org_kde_kwin_fake_input *fake;

static void global(void *d, struct wl_registry *r, uint32_t name, const char *iface, uint32_t ver)
{
    /* Binds the lower of the offered version and 4: an offer of 3 binds 3, an offer of 6 binds 4.
       Asking for more than is offered is a protocol error. */
    if (strcmp(iface, "org_kde_kwin_fake_input") == 0)
        fake = wl_registry_bind(r, name, &org_kde_kwin_fake_input_interface, ver < 4 ? ver : 4);
}
/* Empty but needed: libwayland aborts when an event arrives for a null handler. */
static void global_remove(void *d, struct wl_registry *r, uint32_t name) {}
static const struct wl_registry_listener reg_listener = { global, global_remove };

static int keycode(char c)
{
    /* The kernel's codes run from KEY_1 to KEY_9 and then KEY_0, so zero needs its own case. '7'
       gives KEY_1 + 6, which is KEY_7. */
    if (c == '0') return KEY_0;
    if (c >= '1' && c <= '9') return KEY_1 + (c - '1');
    return -1;
}

static void press(struct wl_display *dpy, int code)
{
    org_kde_kwin_fake_input_keyboard_key(fake, code, 1);
    wl_display_roundtrip(dpy); usleep(30000);
    org_kde_kwin_fake_input_keyboard_key(fake, code, 0);
    wl_display_roundtrip(dpy); usleep(50000);
}

int main(int argc, char **argv)
{
    struct wl_display *dpy = wl_display_connect(NULL);
    if (!dpy) { fprintf(stderr, "no wayland display\n"); return 2; }
    struct wl_registry *reg = wl_display_get_registry(dpy);
    wl_registry_add_listener(reg, &reg_listener, NULL);
    wl_display_roundtrip(dpy);
    if (!fake) { fprintf(stderr, "org_kde_kwin_fake_input not offered\n"); return 3; }
    org_kde_kwin_fake_input_authenticate(fake, "messe", "automated measurement");
    wl_display_roundtrip(dpy);
    for (int i = 1; i < argc; ++i) {
        /* A keyword without enough operands matches no branch and ends as a bad action; the
           actions before it have already been carried out. */
        if (!strcmp(argv[i], "type") && i + 1 < argc) {
            for (const char *p = argv[++i]; *p; ++p)
                if (keycode(*p) >= 0) press(dpy, keycode(*p));
        } else if (!strcmp(argv[i], "key") && i + 1 < argc) {
            const char *k = argv[++i];
            int code = !strcmp(k, "Return") ? KEY_ENTER : !strcmp(k, "Escape") ? KEY_ESC
                     : !strcmp(k, "F1") ? KEY_F1 : keycode(k[0]);
            if (code < 0) { fprintf(stderr, "unknown key %s\n", k); return 1; }
            press(dpy, code);
        } else if (!strcmp(argv[i], "click") && i + 2 < argc) {
            double x = atof(argv[i + 1]), y = atof(argv[i + 2]); i += 2;
            /* Coordinates travel as 24.8 fixed point: 10.5 is sent as 2688. */
            org_kde_kwin_fake_input_pointer_motion_absolute(fake, wl_fixed_from_double(x), wl_fixed_from_double(y));
            wl_display_roundtrip(dpy); usleep(100000);
            org_kde_kwin_fake_input_button(fake, BTN_LEFT, 1);
            wl_display_roundtrip(dpy); usleep(50000);
            org_kde_kwin_fake_input_button(fake, BTN_LEFT, 0);
            wl_display_roundtrip(dpy); usleep(100000);
        } else if (!strcmp(argv[i], "sleep") && i + 1 < argc) {
            usleep(atoi(argv[++i]) * 1000);
        } else { fprintf(stderr, "bad action %s\n", argv[i]); return 1; }
    }
    wl_display_roundtrip(dpy);
    wl_display_disconnect(dpy);
    return 0;
}
