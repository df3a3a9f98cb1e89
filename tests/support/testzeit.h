#pragma once

#include "zeitquelle.h"

#include <QPointer>

#include <vector>

// Virtual time for tests: nothing happens until the test moves the clock, and
// then everything due happens in the order it would have in real time.
class TestZeit : public Zeitquelle {
public:
    explicit TestZeit(QTime uhrzeitBeiNull = QTime(12, 0));

    qint64 jetztMs() const override;
    // The time of day given at construction (or by setzeUhrzeit) plus the virtual time since.
    QTime uhrzeit() const override;
    int nachMs(qint64 ms, QObject* context, std::function<void()> fn) override;
    int nachMsAuchGehalten(qint64 ms, QObject* context, std::function<void()> fn) override;
    void abbrechen(int id) override;
    // Advances virtual time by ms instantly, firing on its way only the calls scheduled with
    // nachMsAuchGehalten, each at its time (the thread is held); what else fell due
    // meanwhile fires at the next vorruecken. Input is thrown away as in
    // a real hold: what the hook below sends then never arrives.
    void halten(qint64 ms) override;
    // Called at the start of every hold with its length: a test's stand-in for a player
    // who clicks or types while the program holds.
    void setzeBeimHalten(std::function<void(qint64)> hook) { m_beimHalten = std::move(hook); }

    // Advances virtual time, firing every due callback in due order (ties in the
    // order they were scheduled); callbacks may schedule more, which fire too if due.
    void vorruecken(qint64 ms);
    // Fires what is due now without moving time, e.g. 0 ms calls.
    void abarbeiten() { vorruecken(0); }

    qint64 gehaltenMs() const { return m_gehalten; }
    // Calls scheduled and neither fired, cancelled nor orphaned by their context.
    int anstehend() const;
    // Every nachMs call so far; a component that polls shows up here.
    int geplantInsgesamt() const { return m_geplantInsgesamt; }
    // Due time of the earliest pending call, or -1 when none is pending.
    qint64 naechsteFaelligkeit() const;

    // Sets the time of day shown at the current virtual time.
    void setzeUhrzeit(QTime t);

private:
    struct Eintrag {
        int id;
        qint64 faellig;
        quint64 reihenfolge;
        QPointer<QObject> context;
        std::function<void()> fn;
        bool auchGehalten = false;
    };

    int planen(qint64 ms, QObject* context, std::function<void()> fn, bool auchGehalten);
    // The earliest call due by bis (ties in scheduling order), or end(); with nurAuchGehalten
    // only calls that run in a hold count.
    std::vector<Eintrag>::iterator fruehester(qint64 bis, bool nurAuchGehalten);
    // Fires, in due order, every call due by bis that fits nurAuchGehalten.
    void feuern(qint64 bis, bool nurAuchGehalten);

    std::vector<Eintrag> m_eintraege;
    std::function<void(qint64)> m_beimHalten;
    qint64 m_jetzt = 0;
    qint64 m_gehalten = 0;
    qint64 m_uhrzeitBeiNullMs;
    quint64 m_reihenfolge = 0;
    int m_letzteId = 0;
    int m_geplantInsgesamt = 0;
};
