// The one rule by which every picture finds its file for a dense screen: the @Nx variant for
// the screen's ratio rounded up, else the next smaller one there is, else the plain file;
// and the picture keeps its size in pixels whichever file it came from.
#include "bilddatei.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class BilddateiTest : public QObject {
    Q_OBJECT
private slots:
    void waehltDieDatei_data();
    void waehltDieDatei();
};

void BilddateiTest::waehltDieDatei_data()
{
    QTest::addColumn<QStringList>("vorhanden"); // variants beside the plain file
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("faktor"); // N of the file taken, 1 for the plain one
    QTest::newRow("ratio 1 takes the plain file") << QStringList{"@2x"} << 1.0 << 1;
    QTest::newRow("ratio 2 takes @2x") << QStringList{"@2x"} << 2.0 << 2;
    QTest::newRow("ratio 1.5 takes @2x") << QStringList{"@2x"} << 1.5 << 2;
    QTest::newRow("ratio 1.25 takes @2x") << QStringList{"@2x", "@3x"} << 1.25 << 2;
    QTest::newRow("ratio 2 without @2x takes the plain file") << QStringList{} << 2.0 << 1;
    QTest::newRow("ratio 3 takes @3x") << QStringList{"@2x", "@3x"} << 3.0 << 3;
    QTest::newRow("ratio 3 without @3x takes @2x") << QStringList{"@2x"} << 3.0 << 2;
    QTest::newRow("ratio 2.5 takes @3x") << QStringList{"@2x", "@3x"} << 2.5 << 3;
    QTest::newRow("ratio 6 takes at most @4x") << QStringList{"@2x", "@4x"} << 6.0 << 4;
    QTest::newRow("ratio 2 passes @3x by") << QStringList{"@3x"} << 2.0 << 1;
}

void BilddateiTest::waehltDieDatei()
{
    QFETCH(QStringList, vorhanden);
    QFETCH(double, ratio);
    QFETCH(int, faktor);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("bild.png"));
    QImage eins(10, 6, QImage::Format_RGB32);
    eins.fill(Qt::red);
    QVERIFY(eins.save(pfad));
    for (const QString& v : vorhanden) {
        const int n = v.mid(1, 1).toInt();
        QImage gross(10 * n, 6 * n, QImage::Format_RGB32);
        gross.fill(QColor(n * 40, 0, 255));
        QVERIFY(gross.save(dir.filePath(QStringLiteral("bild%1.png").arg(v))));
    }
    const bilddatei::Wahl wahl = bilddatei::waehle(pfad, ratio);
    QCOMPARE(wahl.faktor, faktor);
    QCOMPARE(wahl.pfad, faktor == 1 ? pfad : dir.filePath(QStringLiteral("bild@%1x.png").arg(faktor)));
    const QPixmap bild = bilddatei::lade(pfad, ratio);
    QCOMPARE(bild.devicePixelRatio(), qreal(faktor));
    QCOMPARE(bild.deviceIndependentSize(), QSizeF(10, 6));
    const QImage als = bilddatei::ladeBild(pfad, ratio);
    QCOMPARE(als.size(), QSize(10 * faktor, 6 * faktor));
    QCOMPARE(als.pixelColor(0, 0), faktor == 1 ? QColor(Qt::red) : QColor(faktor * 40, 0, 255));
}

QTEST_MAIN(BilddateiTest)
#include "tst_bilddatei.moc"
