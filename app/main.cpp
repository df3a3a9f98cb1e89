#include "anzeigeumgebung.h"
#include "klangausgabe.h"
#include "plattformwahl.h"
#include "programm.h"
#include "stil.h"
#include "spiel.h"
#include "zeitquelle.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {
// Qt aborts with a core dump when it finds no display; say it plainly instead.
bool anzeigeVorhanden()
{
    return anzeigeumgebung::x11() || anzeigeumgebung::wayland() || anzeigeumgebung::vomSpieler();
}

void keineAnzeige()
{
    std::fprintf(stderr, "cylindor: Keine grafische Anzeige erreichbar; das Spiel braucht einen Bildschirm.\n");
    std::fflush(stderr);
    std::_Exit(2);
}

// A display that is named but cannot be reached ends Qt's start with a fatal message, after
// warnings that would mislead the player (Qt 6.5 and later blame a missing xcb-cursor library
// even when it is there). So the start's warnings wait, and are told only if the start succeeds.
struct Startmeldung {
    QtMsgType typ;
    QString text;
};
std::vector<Startmeldung>& zurueckgehalten()
{
    static std::vector<Startmeldung> meldungen;
    return meldungen;
}

void startMeldung(QtMsgType typ, const QMessageLogContext&, const QString& text)
{
    if (typ == QtFatalMsg)
        keineAnzeige();
    if (typ != QtDebugMsg && typ != QtInfoMsg)
        zurueckgehalten().push_back({typ, text});
}
} // namespace

int main(int argc, char* argv[])
{
    richteSpeicherEin();
    if (!anzeigeVorhanden())
        keineAnzeige();
    if (!plattformwahl::setze())
        keineAnzeige();
    const QtMessageHandler vorher = qInstallMessageHandler(startMeldung);
    stil::schriftenVorbereiten();
    QApplication app(argc, argv);
    qInstallMessageHandler(vorher);
    for (const Startmeldung& m : std::exchange(zurueckgehalten(), {}))
        vorher(m.typ, QMessageLogContext(), m.text);
    QApplication::setApplicationName(QStringLiteral("Cylindor"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.cylindor.Cylindor"));
    Sitzung sitzung(std::make_unique<cyl::Zufall>(), echteZeit(), serverAusgabe);
    return app.exec();
}
