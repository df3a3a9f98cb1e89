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

} // namespace anzeigeumgebung
