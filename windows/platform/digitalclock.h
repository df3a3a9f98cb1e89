#pragma once

#include "zeitquelle.h"

#include <QLCDNumber>

// The time of day as hh:mm:ss, renewed on each new second by the time source.
class DigitalClock : public QLCDNumber {
    Q_OBJECT
public:
    explicit DigitalClock(Zeitquelle& zeit, QWidget* parent = nullptr);
    ~DigitalClock() override;

    QString text() const { return m_text; } // "hh:mm:ss"

private:
    void erneuern();

    Zeitquelle& m_zeit;
    QString m_text;
    int m_timer = 0;
};
