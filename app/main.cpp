#include "anzeigeumgebung.h"
#include "halten.h"
#include "klangausgabe.h"
#include "massstab.h"
#include "plattformwahl.h"
#include "programm.h"
#include "spiel.h"
#include "stil.h"
#include "zeitquelle.h"
#include "zugang.h"

#include <QApplication>
#include <QScreen>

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

[[noreturn]] void keineAnzeige()
{
    std::fprintf(stderr, "cylindor: Keine grafische Anzeige erreichbar; das Spiel braucht einen Bildschirm.\n");
    std::fflush(stderr);
    std::_Exit(2);
}

// Qt would blame the display as well, with its plugin list and a core dump.
[[noreturn]] void unbekanntePlattform()
{
    std::fprintf(stderr,
                 "cylindor: QT_QPA_PLATFORM=%s nennt kein Fenstersystem, das Qt kennt (etwa xcb oder wayland); "
                 "ohne die Variable wählt das Spiel selbst.\n",
                 qgetenv("QT_QPA_PLATFORM").constData());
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

// Qt draws nothing on a screen whose pixels no image format holds (an X screen of 8 bits), and
// its styles then crash at the first paint.
void zeichenbarOderEnde(QScreen* schirm)
{
    if (!schirm || schirm->depth() >= 15)
        return;
    std::fprintf(stderr,
                 "cylindor: Der Bildschirm hat %d Bit Farbtiefe; das Spiel braucht mindestens 15 Bit.\n",
                 schirm->depth());
    std::fflush(stderr);
    std::_Exit(2);
}
} // namespace

int main(int argc, char* argv[])
{
    richteSpeicherEin();
    if (!anzeigeVorhanden())
        keineAnzeige();
    // While the display is asked whether it answers.
    stil::schriftenVorbereiten();
    switch (plattformwahl::setze()) {
    case plattformwahl::Ergebnis::Bereit:
        break;
    case plattformwahl::Ergebnis::Unerreichbar:
        keineAnzeige();
    case plattformwahl::Ergebnis::Unbekannt:
        unbekanntePlattform();
    }
    const QtMessageHandler vorher = qInstallMessageHandler(startMeldung);
    QApplication app(argc, argv);
    plattformwahl::frageBeenden();
    stil::schriftenLaden();
    qInstallMessageHandler(vorher);
    // Before any window: a new start without this one's messages, or an end with words.
    QScreen* startschirm = halten::startschirm();
    zeichenbarOderEnde(startschirm);
    massstab::durchsetzen(startschirm, argv);
    const auto bus = zugang::busVorbereiten();
    for (const Startmeldung& m : std::exchange(zurueckgehalten(), {}))
        vorher(m.typ, QMessageLogContext(), m.text);
    QApplication::setApplicationName(QStringLiteral("Cylindor"));
    QApplication::setApplicationVersion(QStringLiteral("2.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.cylindor.Cylindor"));
    Sitzung sitzung(std::make_unique<cyl::Zufall>(), echteZeit(), serverAusgabe);
    return app.exec();
}
