// Guards sharpness on high-density screens: at a device pixel ratio of 2 the clip
// player must take the frame's @2x file where one exists, keep its logical size,
// and fall back to the plain file where none exists.
#include "clipplayer.h"
#include "testmedien.h"
#include "testzeit.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class ClipPlayerHiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void nimmtDieDoppelteAufloesung_data();
    void nimmtDieDoppelteAufloesung();
};

void ClipPlayerHiDpiTest::nimmtDieDoppelteAufloesung_data()
{
    QTest::addColumn<int>("bild");
    QTest::addColumn<bool>("doppeltVorhanden");
    QTest::newRow("mit @2x") << 1 << true;
    QTest::newRow("ohne @2x") << 2 << false;
}

void ClipPlayerHiDpiTest::nimmtDieDoppelteAufloesung()
{
    QFETCH(int, bild);
    QFETCH(bool, doppeltVorhanden);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);

    QTemporaryDir dir;
    QVERIFY(testmedien::clipSchreiben(dir.path(), QStringLiteral("kessel"), 2, QSize(10, 10)));
    const QColor doppelt(Qt::magenta);
    QImage gross(20, 20, QImage::Format_RGB32);
    gross.fill(doppelt);
    QVERIFY(gross.save(dir.path() + QStringLiteral("/kessel/kessel01@2x.png")));

    TestZeit zeit;
    ClipPlayer clip(zeit);
    clip.setzePrefix(dir.path() + QLatin1Char('/'));
    QVERIFY(clip.oeffnen(QStringLiteral("Kessel")));
    QCOMPARE(clip.sizeHint(), QSize(10, 10));
    clip.resize(10, 10);
    clip.suchen(bild);
    const QImage aufnahme = clip.grab().toImage();
    QCOMPARE(aufnahme.size(), QSize(20, 20));
    QCOMPARE(aufnahme.pixel(10, 10), (doppeltVorhanden ? doppelt : testmedien::bildFarbe(bild)).rgb());
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ClipPlayerHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clipplayer_hidpi.moc"
