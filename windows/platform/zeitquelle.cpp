#include "zeitquelle.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

class EchteZeit final : public Zeitquelle {
public:
    EchteZeit() { m_uhr.start(); }

    qint64 jetztMs() const override { return m_uhr.elapsed(); }
    QTime uhrzeit() const override { return QTime::currentTime(); }

    int nachMs(qint64 ms, QObject* context, std::function<void()> fn) override
    {
        const int id = naechsteId();
        // A timer owned by the context dies with it, so a call can never reach a
        // destroyed receiver. Precise, because the clip's frame times and the
        // clock's second boundary depend on it.
        auto* timer = new QTimer(context);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, fn = std::move(fn)] {
            m_laufend.remove(id);
            timer->deleteLater();
            fn();
        });
        aufraeumen();
        m_laufend.insert(id, timer);
        timer->start(std::chrono::milliseconds(qMax<qint64>(ms, 0)));
        return id;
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
        if (ms > 0)
            QThread::msleep(static_cast<unsigned long>(ms));
    }

private:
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
    QHash<int, QPointer<QTimer>> m_laufend;
    int m_letzteId = 0;
};

} // namespace

Zeitquelle& echteZeit()
{
    static EchteZeit zeit;
    return zeit;
}
