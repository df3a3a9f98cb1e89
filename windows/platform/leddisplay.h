#pragma once

#include <QLCDNumber>

// Four-digit seven-segment counter with leading zeros.
class LedDisplay : public QLCDNumber {
    Q_OBJECT
public:
    explicit LedDisplay(QWidget* parent = nullptr);

    // Four digits only: above 9999 the display shows the last four digits, the way a
    // mechanical counter rolls over (10000 -> "0000", 12345 -> "2345"). Below 0 it shows "0000".
    void zeigen(int n);
    QString text() const { return m_text; } // the four shown characters

private:
    QString m_text;
};
