// The sanitizer build must stop a conversion from floating point to a whole number that does
// not fit, as a desktop's Xft.dpi of 1e300 once reached qRound. GCC's "undefined" leaves this
// check out; without it asked for by name this program would run on with a made-up number.
// Registered only in the sanitizer build, where it passes when the sanitizer reports.

#include <QTest>

class UeberlaufTest : public QObject {
    Q_OBJECT
private slots:
    void gleitkommaZuGanzzahl();
};

void UeberlaufTest::gleitkommaZuGanzzahl()
{
    // Read at run time, so the compiler cannot fold the conversion away.
    volatile double gross = QByteArray("1e300").toDouble();
    const int gerundet = qRound(gross);
    QFAIL(qPrintable(QStringLiteral("1e300 became %1 unnoticed").arg(gerundet)));
}

QTEST_MAIN(UeberlaufTest)
#include "tst_ueberlauf.moc"
