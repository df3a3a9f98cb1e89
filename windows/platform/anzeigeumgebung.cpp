/*
 * Reads the environment anew at each call and stores nothing; a variable set to an empty text
 * counts as unset.
 */
#include "anzeigeumgebung.h"

#include <QtGlobal>

namespace anzeigeumgebung {

bool x11()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

bool wayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool vomSpieler()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QByteArray waylandSockel()
{
    // libwayland's own default, which Qt's Wayland plugin connects to without WAYLAND_DISPLAY.
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return name;
    const QByteArray ordner = qgetenv("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR at /run/user/1000 and no WAYLAND_DISPLAY this gives
    // /run/user/1000/wayland-0.
    return ordner.isEmpty() ? QByteArray() : ordner + '/' + name;
}

} // namespace anzeigeumgebung
