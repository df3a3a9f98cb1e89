#include "waveplayer.h"

#include <QAudioSink>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

// The sink pulls from here. Looping wraps inside read, so repeats join without a
// gap. The sound server's thread asks atEnd() while the audio thread reads, hence
// no internal buffer and an atomic position.
class SchleifenQuelle : public QIODevice {
public:
    SchleifenQuelle(QByteArray daten, bool schleife, QObject* parent)
        : QIODevice(parent)
        , m_daten(std::move(daten))
        , m_schleife(schleife)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override
    {
        return m_schleife ? std::numeric_limits<int>::max() : m_daten.size() - m_pos.load();
    }

protected:
    qint64 readData(char* ziel, qint64 max) override
    {
        qint64 gelesen = 0;
        qint64 pos = m_pos.load();
        while (gelesen < max && !m_daten.isEmpty()) {
            if (pos == m_daten.size()) {
                if (!m_schleife)
                    break;
                pos = 0;
            }
            const qint64 stueck = qMin(max - gelesen, m_daten.size() - pos);
            std::memcpy(ziel + gelesen, m_daten.constData() + pos, static_cast<size_t>(stueck));
            gelesen += stueck;
            pos += stueck;
        }
        m_pos.store(pos);
        return gelesen;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_daten;
    std::atomic<qint64> m_pos = 0;
    bool m_schleife;
};

// Owns the audio objects on a thread of their own: a blocking sound holds the
// window thread, and the sink must go on being fed meanwhile.
//
// Destroying a Qt audio sink runs the thread's pending events from inside its
// destructor, so sinks are never destroyed while the player works: there is one
// per sample format (the program's sounds come in two), kept until abbauen().
class WaveAusgabe : public QObject {
public:
    static constexpr qint64 pufferUs = 200'000;

    explicit WaveAusgabe(QAudioDevice geraet)
        : m_geraet(std::move(geraet))
    {
    }
    ~WaveAusgabe() override { abbauen(); }

    void spiele(const QAudioFormat& format, const QByteArray& daten, bool schleife)
    {
        if (m_abgebaut)
            return;
        stoppe();
        m_aktiv = senkeFuer(format);
        m_quelle = new SchleifenQuelle(daten, schleife, this);
        m_aktiv->start(m_quelle);
    }

    void stoppe()
    {
        if (m_aktiv && m_aktiv->state() != QAudio::StoppedState)
            m_aktiv->stop();
        m_aktiv = nullptr;
        delete m_quelle;
        m_quelle = nullptr;
    }

    // On the audio thread, as its last act.
    void abbauen()
    {
        if (m_abgebaut)
            return;
        stoppe();
        m_abgebaut = true;
        const std::vector<QAudioSink*> senken = std::exchange(m_senken, {});
        for (QAudioSink* senke : senken)
            delete senke;
    }

private:
    QAudioSink* senkeFuer(const QAudioFormat& format)
    {
        for (QAudioSink* senke : m_senken)
            if (senke->format() == format)
                return senke;
        auto* senke = new QAudioSink(m_geraet, format);
        // Left alone, the sound server may buffer seconds ahead and a new sound
        // would be heard late; a short buffer still rides out a busy machine.
        senke->setBufferSize(format.bytesForDuration(pufferUs));
        m_senken.push_back(senke);
        return senke;
    }

    QAudioDevice m_geraet;
    std::vector<QAudioSink*> m_senken;
    QAudioSink* m_aktiv = nullptr;
    SchleifenQuelle* m_quelle = nullptr;
    bool m_abgebaut = false;
};

namespace {

// Asking for the default device makes the audio back end complain on the console
// when there is no sound server. No device is an ordinary case for us, so the
// complaints of this one call are dropped; other threads' messages pass.
Qt::HANDLE g_pruefThread = nullptr;
QtMessageHandler g_vorherigerHandler = nullptr;

void pruefMeldungen(QtMsgType art, const QMessageLogContext& kontext, const QString& text)
{
    if (art != QtFatalMsg && QThread::currentThreadId() == g_pruefThread)
        return;
    g_vorherigerHandler(art, kontext, text);
}

QAudioDevice stillGefragtesGeraet()
{
    g_pruefThread = QThread::currentThreadId();
    g_vorherigerHandler = qInstallMessageHandler(pruefMeldungen);
    QAudioDevice geraet = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(g_vorherigerHandler);
    g_pruefThread = nullptr;
    return geraet;
}

} // namespace

WavePlayer::WavePlayer(Zeitquelle& zeit, QObject* parent)
    : QObject(parent)
    , m_zeit(zeit)
{
}

WavePlayer::~WavePlayer()
{
    if (m_ende)
        m_zeit.abbrechen(m_ende);
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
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
    QFile f(datei);
    auto wav = std::make_shared<const WavDatei>(f.open(QIODevice::ReadOnly) ? wavLesen(f.readAll()) : WavDatei{});
    m_cache.insert(datei, wav);
    return wav;
}

qint64 WavePlayer::laengeMs(const QString& name) const
{
    return lade(name)->laengeMs;
}

void WavePlayer::ausgabeBereitstellen()
{
    if (m_ausgabeGeprueft)
        return;
    m_ausgabeGeprueft = true;
    if (m_stumm)
        return;
    m_geraet = stillGefragtesGeraet();
    if (m_geraet.isNull())
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("Klang"));
    m_ausgabe = new WaveAusgabe(m_geraet);
    m_ausgabe->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_ausgabe, [a = m_ausgabe] { a->abbauen(); });
    connect(m_thread, &QThread::finished, m_ausgabe, &QObject::deleteLater);
    m_thread->start();
}

void WavePlayer::beenden()
{
    if (m_ende) {
        m_zeit.abbrechen(m_ende);
        m_ende = 0;
    }
    if (m_ausgabe)
        QMetaObject::invokeMethod(m_ausgabe, [a = m_ausgabe] { a->stoppe(); }, Qt::QueuedConnection);
    if (m_spielt) {
        m_spielt = false;
        emit gestoppt();
    }
}

void WavePlayer::spielen()
{
    const std::shared_ptr<const WavDatei> wav = lade(m_name);
    beenden();
    ausgabeBereitstellen();

    const QString name = m_name;
    const bool blockierend = m_blockierend;
    const bool schleife = m_schleife;
    const qint64 laenge = wav->laengeMs;

    m_spielt = true;
    const QAudioFormat format = wav->abspielFormat();
    if (m_ausgabe && format.isValid() && !wav->daten.isEmpty()) {
        QMetaObject::invokeMethod(
            m_ausgabe, [a = m_ausgabe, format, daten = wav->daten, schleife] { a->spiele(format, daten, schleife); },
            Qt::QueuedConnection);
    }
    emit gestartet(name, blockierend, schleife);

    if (blockierend) {
        m_zeit.halten(laenge);
        // The device may still be draining its last few milliseconds; it stops on its own.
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
    beenden();
}
