/*
 * Looks an event up in the constant table and hands its file name and play flags to the
 * WavePlayer, which is made here as a child. The enum value is the row index, so the lookup needs
 * no search.
 */
#include "klaenge.h"

#include "katalog.h"

namespace {
constexpr bool jedeZeileAnIhremPlatz()
{
    for (std::size_t i = 0; i < Klangtabelle.size(); ++i)
        if (static_cast<std::size_t>(Klangtabelle[i].klang) != i)
            return false;
    return true;
}
static_assert(jedeZeileAnIhremPlatz(), "one row per Klang, in the order of the enum");
// A wheel with more or fewer numbers stops the build until the row's count follows.
static_assert(Klangtabelle[static_cast<std::size_t>(Klang::Zahlansage)].nummern == static_cast<int>(cyl::Fachbild.size()),
              "one announcement per number of the wheel");
} // namespace

const Klangart& klangart(Klang k)
{
    return Klangtabelle.at(static_cast<std::size_t>(k));
}

QString klangDatei(Klang k, int zahl)
{
    const QString datei = QString::fromLatin1(klangart(k).datei);
    return klangart(k).nummern > 0 ? datei + QString::number(zahl + 1) : datei;
}

Klangspieler::Klangspieler(Zeitquelle& zeit, WavePlayer::Ausgabequelle ausgabe, QObject* parent)
    : QObject(parent)
    , m_player(new WavePlayer(zeit, std::move(ausgabe), this))
{
    m_player->setObjectName(QStringLiteral("player"));
}

void Klangspieler::spielen(Klang k, int zahl)
{
    const Klangart& art = klangart(k);
    // Returns before the player is reached, so a left-out event does not disturb a sound already
    // playing.
    if (art.absagbar && m_absage)
        return;
    m_player->spielen(klangDatei(k, zahl), art.blockierend, art.schleife);
}

void Klangspieler::stoppen()
{
    m_player->stoppen();
}
