/*
 * Simulates time by hand: vorruecken and halten each give feuern a target time, and it runs the
 * due entries that planen stored, moving m_jetzt up to each one's due time. During a hold only
 * entries marked auchGehalten run. The time of day is m_jetzt plus an offset, so it follows along.
 */
#include "testzeit.h"

#include "eingabesperre.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
constexpr qint64 tagMs = 24LL * 60 * 60 * 1000;
}

TestZeit::TestZeit(QTime uhrzeitBeiNull)
    : m_uhrzeitBeiNullMs(uhrzeitBeiNull.msecsSinceStartOfDay())
{
}

qint64 TestZeit::jetztMs() const
{
    return m_jetzt;
}

QTime TestZeit::uhrzeit() const
{
    // 23:59:59.900 plus 200 ms is 86400100, which wraps to 100 ms past midnight.
    const qint64 ms = ((m_uhrzeitBeiNullMs + m_jetzt) % tagMs + tagMs) % tagMs;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

void TestZeit::setzeUhrzeit(QTime t)
{
    // Shifts only the time of day; pending due times stay. At m_jetzt 1000, setting 00:00 stores
    // -1000.
    m_uhrzeitBeiNullMs = t.msecsSinceStartOfDay() - m_jetzt;
}

int TestZeit::nachMs(qint64 ms, QObject* context, std::function<void()> fn)
{
    return planen(ms, context, std::move(fn), false);
}

int TestZeit::nachMsAuchGehalten(qint64 ms, QObject* context, std::function<void()> fn)
{
    return planen(ms, context, std::move(fn), true);
}

int TestZeit::planen(qint64 ms, QObject* context, std::function<void()> fn, bool auchGehalten)
{
    Q_ASSERT(ms >= 0);
    ++m_geplantInsgesamt;
    const int id = ++m_letzteId;
    m_eintraege.push_back({id, m_jetzt + qMax<qint64>(ms, 0), m_reihenfolge++, context, std::move(fn), auchGehalten});
    return id;
}

void TestZeit::abbrechen(int id)
{
    std::erase_if(m_eintraege, [id](const Eintrag& e) { return e.id == id; });
}

void TestZeit::halten(qint64 ms)
{
    Q_ASSERT(ms >= 0);
    // The hook is called before m_jetzt moves, so it still sees the time at which the hold began.
    if (m_beimHalten) {
        Eingabesperre sperre;
        m_beimHalten(ms);
        QCoreApplication::processEvents();
    }
    const qint64 ende = m_jetzt + ms;
    feuern(ende, true);
    m_jetzt = ende;
    m_gehalten += ms;
}

std::vector<TestZeit::Eintrag>::iterator TestZeit::fruehester(qint64 bis, bool nurAuchGehalten)
{
    auto best = m_eintraege.end();
    for (auto it = m_eintraege.begin(); it != m_eintraege.end(); ++it) {
        if (it->faellig > bis || (nurAuchGehalten && !it->auchGehalten))
            continue;
        // Ties go to the entry planned first.
        if (best == m_eintraege.end() || it->faellig < best->faellig
            || (it->faellig == best->faellig && it->reihenfolge < best->reihenfolge))
            best = it;
    }
    return best;
}

void TestZeit::feuern(qint64 bis, bool nurAuchGehalten)
{
    for (;;) {
        // Repeated each round, because the call that just ran may have destroyed another entry's
        // context.
        std::erase_if(m_eintraege, [](const Eintrag& e) { return e.context.isNull(); });
        auto it = fruehester(bis, nurAuchGehalten);
        if (it == m_eintraege.end())
            break;
        // A call that fell due while the thread was held runs late, as it would for real.
        m_jetzt = qMax(m_jetzt, it->faellig);
        // Moved out and erased before it runs: fn may plan or cancel calls, which changes
        // m_eintraege and would invalidate the iterator.
        Eintrag e = std::move(*it);
        m_eintraege.erase(it);
        e.fn();
    }
}

void TestZeit::vorruecken(qint64 ms)
{
    Q_ASSERT(ms >= 0);
    const qint64 ziel = m_jetzt + ms;
    feuern(ziel, false);
    // A call may itself have held past ziel; the clock must not step back then.
    m_jetzt = qMax(m_jetzt, ziel);
}

int TestZeit::anstehend() const
{
    return static_cast<int>(std::count_if(m_eintraege.begin(), m_eintraege.end(),
                                          [](const Eintrag& e) { return !e.context.isNull(); }));
}

qint64 TestZeit::naechsteFaelligkeit() const
{
    // Stays -1 when no entry with a living context is left.
    qint64 best = -1;
    for (const Eintrag& e : m_eintraege)
        if (!e.context.isNull() && (best < 0 || e.faellig < best))
            best = e.faellig;
    return best;
}
