#pragma once
// Which of Qt's window systems the program starts on when a Wayland desktop offers two:
// its own Wayland and XWayland.
//
// Through XWayland the desktop places, stacks and decorates the windows as on X11, which a
// Wayland client cannot ask for (it cannot place a dialog over the table, and Qt draws title
// bars of its own with buttons the windows must not have). But on a screen the compositor
// scales, XWayland serves only where its screen counts device pixels and the X server tells
// its programs the scale (Xft.dpi), as GNOME does and Plasma when X11 programs "apply
// scaling themselves": then Qt draws at the scale itself. Elsewhere an X11 window is drawn at
// 1x and enlarged by the compositor, and the table's pictures go soft (sway, weston, Plasma's
// default), or it stays half the size; natively is the only way to stay sharp there.

#include <QByteArray>

namespace plattformwahl {

// The largest values taken from the desktop; beyond them a value counts as unknown.
constexpr int MassstabMax = 16;
constexpr int DpiMax = 10000;

struct Lage {
    bool wayland = false;        // WAYLAND_DISPLAY names a compositor
    bool x11 = false;            // DISPLAY names an X server (XWayland on a Wayland desktop)
    bool vomSpieler = false;     // QT_QPA_PLATFORM is set: the player's choice stands
    int massstab = 0;            // the largest scale of the compositor's outputs; 0 when unknown
    int xftDpi = 0;              // Xft.dpi of the X server's resources; 0 when unset
    long long ausgabenPixel = 0; // the outputs' current modes in device pixels, summed; 0 unknown
    long long x11Pixel = 0;      // the X screen's pixels; 0 unknown
    bool waylandStumm = false;   // the compositor took the connection but did not answer in time
    bool x11Stumm = false;       // the same of the X server
};

// Xft.dpi from its text in the X resources, 0 when it names no resolution.
int xftDpi(const QByteArray& wert);

// The value for QT_QPA_PLATFORM, or nullptr to leave Qt's own choice alone.
const char* waehle(const Lage& lage);

// False when every window system the environment names was asked and none answered.
bool erreichbar(const Lage& lage);

// Reads the environment, and asks the compositor and the X server it names, each with a
// deadline of about a second (unless the player chose).
Lage erkunde();

// Sets QT_QPA_PLATFORM as waehle says; before the application is made. False when no window
// system could be reached (erreichbar).
bool setze();

} // namespace plattformwahl
