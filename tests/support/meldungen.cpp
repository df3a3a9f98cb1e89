/*
 * Puts a filter in front of the message handler already installed; it swallows one exact text and
 * hands everything else on.
 */
#include "meldungen.h"

#include <QGuiApplication>
#include <QString>

namespace {

QtMessageHandler g_vorher = nullptr;

void filter(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if (text == QLatin1String("This plugin does not support raise()"))
        return;
    if (g_vorher)
        g_vorher(typ, kontext, text);
}

} // namespace

void meldungen::stilleOffscreenHinweise()
{
    static bool einmal = false;
    // Installing twice would make g_vorher the filter itself, which would then recurse without
    // end.
    if (einmal || QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    einmal = true;
    g_vorher = qInstallMessageHandler(filter);
}
