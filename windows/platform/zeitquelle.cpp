#include "zeitquelle.h"

#include "eingabesperre.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

class EchteZeit final : public Zeitquelle {
public:
    EchteZeit() { m_uhr.start(); }

    qint64 jetztMs() const override { return m_uhr.elapsed(); }
    QTime uhrzeit() const override { return QTime::currentTime(); }

    int nachMs(qint64 ms, QObject* context, std::function<void()> fn) override
    {
        return planen(ms, context, std::move(fn), false);
    }

    int nachMsAuchGehalten(qint64 ms, QObject* context, std::function<void()> fn) override
    {
        return planen(ms, context, std::move(fn), true);
    }

    void abbrechen(int id) override
    {
        const QPointer<QTimer> timer = m_laufend.take(id);
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }

    void halten(qint64 ms) override
    {
        if (ms <= 0)
            return;
        if (!QCoreApplication::instance() || m_haelt) {
            QThread::msleep(static_cast<unsigned long>(ms));
            return;
        }
        m_haelt = true;
        {
            Eingabesperre sperre;
            QEventLoop schleife;
            QTimer ende;
            ende.setSingleShot(true);
            ende.setTimerType(Qt::PreciseTimer);
            QObject::connect(&ende, &QTimer::timeout, &schleife, &QEventLoop::quit);
            ende.start(std::chrono::milliseconds(ms));
            schleife.exec();
            // Input that reached the queue in the last moment arrived during the hold too.
            QCoreApplication::processEvents();
        }
        m_haelt = false;
        // What fell due meanwhile runs after the handler that held, as if the thread had slept.
        for (auto& [kontext, fn] : std::exchange(m_aufgeschoben, {}))
            if (kontext)
                QTimer::singleShot(0, kontext, std::move(fn));
    }

private:
    int planen(qint64 ms, QObject* context, std::function<void()> fn, bool auchGehalten)
    {
        const int id = naechsteId();
        // A timer owned by the context dies with it, so a call can never reach a
        // destroyed receiver. Precise, because the clip's frame times and the
        // clock's second boundary depend on it.
        auto* timer = new QTimer(context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, auchGehalten, fn = std::move(fn)] {
            m_laufend.remove(id);
            timer->deleteLater();
            if (m_haelt && !auchGehalten)
                m_aufgeschoben.push_back({timer->parent(), fn});
            else
                fn();
        });
        aufraeumen();
        m_laufend.insert(id, timer);
        timer->start(std::chrono::milliseconds(qMax<qint64>(ms, 0)));
        return id;
    }

    int naechsteId()
    {
        if (m_letzteId == std::numeric_limits<int>::max())
            m_letzteId = 0;
        return ++m_letzteId;
    }

    // Timers whose context died leave empty entries behind; drop them now and
    // then so the table stays as small as the number of pending calls.
    void aufraeumen()
    {
        if (m_laufend.size() < 64)
            return;
        for (auto it = m_laufend.begin(); it != m_laufend.end();)
            it = it.value() ? std::next(it) : m_laufend.erase(it);
    }

    QElapsedTimer m_uhr;
    bool m_haelt = false;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_aufgeschoben;
    QHash<int, QPointer<QTimer>> m_laufend;
    int m_letzteId = 0;
};

} // namespace

Zeitquelle& echteZeit()
{
    static EchteZeit zeit;
    return zeit;
}
