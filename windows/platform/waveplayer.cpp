#include "waveplayer.h"

#include "eingebettet.h"

#include <QFile>
#include <QResource>

#include <utility>

WavePlayer::WavePlayer(Zeitquelle& zeit, Ausgabequelle ausgabe, QObject* parent)
    : QObject(parent)
    , m_zeit(zeit)
    , m_ausgabequelle(std::move(ausgabe))
{
    // The output connects to the sound server long before the first sound, off the window
    // thread; connecting at the first sound cut the call short on a busy machine. Queued,
    // so the windows appear before the server's library is loaded.
    QMetaObject::invokeMethod(this, &WavePlayer::ausgabeBereitstellen, Qt::QueuedConnection);
}

WavePlayer::~WavePlayer()
{
    if (m_ende)
        m_zeit.abbrechen(m_ende);
}

void WavePlayer::setzePrefix(const QString& p)
{
    m_prefix = p;
}

void WavePlayer::setzeName(const QString& name)
{
    m_name = name.toLower();
}

void WavePlayer::setzeBlockierend(bool b)
{
    m_blockierend = b;
    if (b)
        m_schleife = false;
}

void WavePlayer::setzeSchleife(bool b)
{
    m_schleife = b && !m_blockierend;
}

QString WavePlayer::pfad(const QString& name) const
{
    return m_prefix + name.toLower() + QStringLiteral(".wav");
}

std::shared_ptr<const WavDatei> WavePlayer::lade(const QString& name) const
{
    const QString datei = pfad(name);
    auto it = m_cache.constFind(datei);
    if (it != m_cache.constEnd())
        return it.value();
    // An embedded sound stored as it is is played from the program's own image: a copy on the
    // heap for every sound heard would hold them all in private memory for the whole game.
    const QResource ressource(datei);
    WavDatei gelesen;
    if (ressource.isValid() && ressource.compressionAlgorithm() == QResource::NoCompression && ressource.data()) {
        gelesen = wavAnsehen(reinterpret_cast<const char*>(ressource.data()), ressource.size());
        // Reading the header mapped the pages around it: the samples are read when they play.
        eingebettet::seitenAbgeben(ressource.data(), ressource.size());
    } else {
        QFile f(datei);
        if (f.open(QIODevice::ReadOnly))
            gelesen = wavLesen(f.readAll());
    }
    auto wav = std::make_shared<const WavDatei>(std::move(gelesen));
    m_cache.insert(datei, wav);
    return wav;
}

qint64 WavePlayer::laengeMs(const QString& name) const
{
    return lade(name)->laengeMs;
}

QByteArray WavePlayer::strom(const QString& name) const
{
    const QString datei = pfad(name);
    auto it = m_stroeme.constFind(datei);
    if (it == m_stroeme.constEnd()) {
        const std::shared_ptr<const WavDatei> wav = lade(name);
        it = m_stroeme.insert(datei, wav->alsStrom());
        // Converted, the sound plays from the copy; what the conversion read of the original goes back.
        if (it.value().constData() != wav->daten.constData())
            eingebettet::seitenAbgeben(wav->daten.constData(), wav->daten.size());
    }
    return it.value();
}

void WavePlayer::ausgabeBereitstellen()
{
    if (!m_ausgabequelle)
        return;
    m_ausgabe = std::exchange(m_ausgabequelle, nullptr)();
}

void WavePlayer::beenden(bool ausgabeStoppen)
{
    if (m_ende) {
        m_zeit.abbrechen(m_ende);
        m_ende = 0;
    }
    if (m_spielt) {
        m_spielt = false;
        if (m_ausgabe && ausgabeStoppen)
            m_ausgabe->stoppen();
        emit gestoppt();
    }
}

void WavePlayer::spielen()
{
    const std::shared_ptr<const WavDatei> wav = lade(m_name);
    beenden(false); // the output cuts the old sound itself when it starts the new one
    ausgabeBereitstellen();

    const QString name = m_name;
    const bool blockierend = m_blockierend;
    const bool schleife = m_schleife;
    const qint64 laenge = wav->laengeMs;

    m_spielt = true;
    if (m_ausgabe)
        m_ausgabe->spielen(strom(name), schleife, blockierend);
    emit gestartet(name, blockierend, schleife);

    if (blockierend) {
        m_zeit.halten(laenge);
        // What the server still has buffered of it is heard before the next sound.
        m_spielt = false;
        emit gestoppt();
    } else if (!schleife) {
        m_ende = m_zeit.nachMs(laenge, this, [this] {
            m_ende = 0;
            m_spielt = false;
            emit gestoppt();
        });
    }
}

void WavePlayer::spielen(const QString& name, bool blockierend, bool schleife)
{
    setzeName(name);
    setzeBlockierend(blockierend);
    setzeSchleife(schleife);
    spielen();
}

void WavePlayer::stoppen()
{
    beenden(true);
}
