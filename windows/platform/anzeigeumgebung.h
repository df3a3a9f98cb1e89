#pragma once
// Which displays the environment names, read here alone, so the start, the choice of window
// system and the placing of windows agree on it.

#include <QByteArray>

namespace anzeigeumgebung {

bool x11();        // DISPLAY names an X server (XWayland on a Wayland desktop)
bool wayland();    // WAYLAND_DISPLAY names a compositor
bool vomSpieler(); // QT_QPA_PLATFORM is set: the player chose the window system

// The compositor's socket as libwayland finds it: WAYLAND_DISPLAY (or else wayland-0) as a
// path, or a name in XDG_RUNTIME_DIR. Empty where that names no folder.
QByteArray waylandSockel();

} // namespace anzeigeumgebung
