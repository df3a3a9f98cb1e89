#pragma once

#include "klangausgabe.h"
#include "wavdatei.h"
#include "zeitquelle.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

// One sound at a time, by name. Timing comes from the time source alone, so the
// program behaves the same with and without an audio device.
class WavePlayer : public QObject {
    Q_OBJECT
public:
    // Makes the output the sounds go to (serverAusgabe for the program, a silent one in
    // tests); null leaves the player without one.
    using Ausgabequelle = std::function<std::unique_ptr<Klangausgabe>()>;

    WavePlayer(Zeitquelle& zeit, Ausgabequelle ausgabe, QObject* parent = nullptr);
    ~WavePlayer() override;

    void setzePrefix(const QString& p);                                 // default ":/sounds/"; tests use their own dir
    void setzeName(const QString& name);                                // case-insensitive: "Wave40" -> <prefix>wave40.wav
    void setzeBlockierend(bool b);                                      // switching to blocking also switches looping off
    void setzeSchleife(bool b);                                         // looping exists only for background plays: ignored while blocking
    void spielen();                                                     // starts the named sound; cuts off whatever plays
    void spielen(const QString& name, bool blockierend, bool schleife); // the three setters then spielen()
    void stoppen();                                                     // silences whatever plays
    qint64 laengeMs(const QString& name) const;                         // length from the WAV header/data size; 0 if missing or damaged

    QString prefix() const { return m_prefix; }
    QString aktuell() const { return m_name; } // the name set, lower case
    bool spielt() const { return m_spielt; }
    bool blockierend() const { return m_blockierend; }
    bool schleife() const { return m_schleife; }

    // Whether sounds go to an output; it is made once the event loop runs after
    // construction, or on the first play if that comes sooner, so false before.
    bool hatAusgabe() const { return m_ausgabe != nullptr; }

signals:
    // name in lower case, as aktuell()
    void gestartet(const QString& name, bool blockierend, bool schleife);
    // A sound stopped sounding: silenced by stoppen(), cut off by the next play, or run out.
    void gestoppt();

private:
    std::shared_ptr<const WavDatei> lade(const QString& name) const;
    QString pfad(const QString& name) const;
    void ausgabeBereitstellen();
    void beenden(bool ausgabeStoppen);
    QByteArray strom(const QString& name) const;

    Zeitquelle& m_zeit;
    QString m_prefix = QStringLiteral(":/sounds/");
    QString m_name;
    bool m_blockierend = false;
    bool m_schleife = false;
    bool m_spielt = false;
    int m_ende = 0;

    Ausgabequelle m_ausgabequelle;
    std::unique_ptr<Klangausgabe> m_ausgabe;

    mutable QHash<QString, std::shared_ptr<const WavDatei>> m_cache;
    mutable QHash<QString, QByteArray> m_stroeme;
};
