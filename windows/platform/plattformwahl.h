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
#include <QList>

namespace plattformwahl {

// The largest values taken from the desktop; beyond them a value counts as unknown.
constexpr int MassstabMax = 16;
constexpr int DpiMax = 10000;

struct Lage {
    bool wayland = false;        // WAYLAND_DISPLAY names a compositor
    bool x11 = false;            // DISPLAY names an X server (XWayland on a Wayland desktop)
    QByteArray vorgabe;          // QT_QPA_PLATFORM as the player set it; empty when unset
    int massstab = 0;            // the largest scale of the compositor's outputs; 0 when unknown
    int xftDpi = 0;              // Xft.dpi of the X server's resources; 0 when unset
    long long ausgabenPixel = 0; // the outputs' current modes in device pixels, summed; 0 unknown
    long long x11Pixel = 0;      // the X screen's pixels; 0 unknown
    bool waylandStumm = false;   // the compositor took the connection but did not answer in time
    bool x11Stumm = false;       // the same of the X server
    QList<QByteArray> bekannt;   // the window systems Qt has plugins for; empty when unknown
};

// Whether one of the entries of the player's QT_QPA_PLATFORM ("xcb", "wayland;xcb",
// "xcb:option") names a window system Qt has a plugin for; true when the plugins are unknown.
bool vorgabeBekannt(const Lage& lage);

// Xft.dpi from its text in the X resources, 0 when it names no resolution.
int xftDpi(const QByteArray& wert);

// The value for QT_QPA_PLATFORM, or empty to leave Qt's own choice alone. The player's choice
// stands, less a side that took the connection and did not answer; with nothing of it left,
// the other side the environment names, as in the program's own choice.
QByteArray waehle(const Lage& lage);

// False when every window system the environment names was asked and none answered.
bool erreichbar(const Lage& lage);

// Reads the environment, and asks the compositor and the X server it names (those of the
// player's choice, where there is one), each with a deadline of about a second.
Lage erkunde();

enum class Ergebnis { Bereit,
                      Unerreichbar, // erreichbar is false
                      Unbekannt };  // vorgabeBekannt is false

// Sets QT_QPA_PLATFORM as waehle says; before the application is made. Where the player's
// choice lost a silent side and the start goes on the other, says so on stderr.
Ergebnis setze();

// Closes the X server connection the question keeps open; call once the application has made
// its own. An X server that resets when its last client goes (Xvfb, Xorg started by xinit for
// the game alone) refuses a connection made right after the last one ended, as Qt's came right
// after the question's: on Xvfb 67 of 200 connections made at once after the last one ended.
void frageBeenden();

} // namespace plattformwahl
