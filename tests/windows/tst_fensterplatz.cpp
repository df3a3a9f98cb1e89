// Where the windows open, on a desktop of three monitors side by side (a large one on the left,
// a wider one in the middle, a small netbook screen of 1024 x 600 on the right): the table
// centred on the monitor it starts on (the one with the mouse pointer); the stake dialog, both
// notices and the info window centred on the monitor the table stands on, wherever the player
// has dragged it, and at the same place however often they open; a window larger than its
// screen with its title bar and left edge on it, so that it can still be dragged.

#include "halten.h"
#include "tischfixture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

QScreen* schirm(const QString& name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

// The inner area's middle lies on the middle of the screen's free area, to the pixel that
// an odd difference leaves.
bool mittigAuf(const QWidget* w, const QScreen* s)
{
    const QPoint d = w->geometry().center() - s->availableGeometry().center();
    return qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
}

enum class Fenster { Einsatzdialog,
                     KeinKapital,
                     ZuViel,
                     Info };

} // namespace

class TestFensterplatz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mittig_data();
    void mittig();
    void tischAufDemStartschirm_data();
    void tischAufDemStartschirm();
    void fensterUeberDemTisch_data();
    void fensterUeberDemTisch();
    void groesserAlsDerSchirm_data();
    void groesserAlsDerSchirm();
};

void TestFensterplatz::initTestCase()
{
    QVERIFY2(schirm(QStringLiteral("links")) && schirm(QStringLiteral("rechts")) && schirm(QStringLiteral("klein")),
             "the test needs the three screens of zwei_schirme.json");
}

void TestFensterplatz::mittig_data()
{
    QTest::addColumn<QRect>("frei");
    QTest::addColumn<QSize>("rahmen");
    QTest::addColumn<QRect>("erwartet");
    QTest::newRow("fits: centred") << QRect(0, 0, 1280, 1024) << QSize(360, 340) << QRect(460, 342, 360, 340);
    QTest::newRow("fits on a monitor to the right") << QRect(1280, 0, 1920, 1080) << QSize(360, 340)
                                                    << QRect(2060, 370, 360, 340);
    QTest::newRow("fits below a top panel") << QRect(0, 32, 1280, 992) << QSize(360, 340) << QRect(460, 358, 360, 340);
    QTest::newRow("exactly as large") << QRect(0, 0, 957, 669) << QSize(957, 669) << QRect(0, 0, 957, 669);
    QTest::newRow("too tall: title bar at the top") << QRect(0, 0, 1024, 600) << QSize(957, 669)
                                                    << QRect(33, 0, 957, 669);
    QTest::newRow("too tall below a panel: title bar under it") << QRect(3200, 27, 1024, 573) << QSize(957, 669)
                                                                << QRect(3233, 27, 957, 669);
    QTest::newRow("too wide: left edge on the screen") << QRect(0, 0, 800, 700) << QSize(957, 669)
                                                       << QRect(0, 15, 957, 669);
    QTest::newRow("too large both ways") << QRect(1280, 0, 800, 480) << QSize(957, 669) << QRect(1280, 0, 957, 669);
}

void TestFensterplatz::mittig()
{
    QFETCH(QRect, frei);
    QFETCH(QSize, rahmen);
    QFETCH(QRect, erwartet);
    QCOMPARE(halten::mittig(frei, rahmen), erwartet);
}

void TestFensterplatz::tischAufDemStartschirm_data()
{
    QTest::addColumn<QString>("schirmName");
    QTest::addColumn<bool>("passt");
    QTest::newRow("pointer on the left monitor") << "links" << true;
    QTest::newRow("pointer on the middle monitor") << "rechts" << true;
    QTest::newRow("pointer on the netbook screen") << "klein" << false;
}

void TestFensterplatz::tischAufDemStartschirm()
{
    QFETCH(QString, schirmName);
    QFETCH(bool, passt);
    QScreen* s = schirm(schirmName);
    QCursor::setPos(s->geometry().center());
    Tisch t;
    QCOMPARE(halten::schirmVon(t.form1())->name(), schirmName);
    if (passt)
        QVERIFY2(mittigAuf(t.form1(), s),
                 qPrintable(QStringLiteral("table at %1,%2").arg(t.form1()->x()).arg(t.form1()->y())));
    else
        QCOMPARE(t.form1()->frameGeometry().top(), s->availableGeometry().top());
    // The capital dialog, which opens at start, over it.
    QVERIFY(t.form2()->isVisible());
    QVERIFY(mittigAuf(t.form2(), s));
}

void TestFensterplatz::fensterUeberDemTisch_data()
{
    QTest::addColumn<Fenster>("fenster");
    QTest::addColumn<QString>("schirmName");
    QTest::addColumn<QPoint>("tischPos");
    const struct {
        const char* name;
        Fenster f;
    } fenster[] = {{"stake dialog", Fenster::Einsatzdialog},
                   {"no-capital notice", Fenster::KeinKapital},
                   {"over-capital notice", Fenster::ZuViel},
                   {"info window", Fenster::Info}};
    for (const auto& f : fenster) {
        QTest::addRow("%s, table on the start monitor", f.name) << f.f << "links" << QPoint(100, 80);
        QTest::addRow("%s, table dragged to the right monitor", f.name) << f.f << "rechts" << QPoint(1500, 200);
        // Mostly on the right monitor, its left edge still on the left one.
        QTest::addRow("%s, table across both, more on the right", f.name) << f.f << "rechts" << QPoint(1000, 100);
    }
}

void TestFensterplatz::fensterUeberDemTisch()
{
    QFETCH(Fenster, fenster);
    QFETCH(QString, schirmName);
    QFETCH(QPoint, tischPos);
    QCursor::setPos(schirm(QStringLiteral("links"))->geometry().center());
    Tisch t;
    t.kapital(fenster == Fenster::KeinKapital ? 0 : 100);
    t.form1()->move(tischPos);
    Tisch::ruhe();
    QScreen* soll = schirm(schirmName);
    QCOMPARE(halten::schirmVon(t.form1())->name(), schirmName);

    const auto oeffnen = [&t, fenster]() -> QWidget* {
        switch (fenster) {
        case Fenster::Einsatzdialog: t.oeffne(17); return t.form2();
        case Fenster::KeinKapital: t.oeffne(17); return t.form4();
        case Fenster::ZuViel:
            t.oeffne(17);
            t.setze(QStringLiteral("500"));
            return t.hinweis();
        case Fenster::Info: t.klicke(t.tisch(QStringLiteral("Image3"))); return t.form3();
        }
        return nullptr;
    };
    const auto schliessen = [&t, fenster] {
        switch (fenster) {
        case Fenster::Einsatzdialog: t.escape(); break;
        case Fenster::KeinKapital: t.klicke(t.in(t.form4(), QStringLiteral("SpeedButton1"))); break;
        case Fenster::ZuViel:
            t.hinweisOk();
            t.escape();
            break;
        case Fenster::Info: t.klicke(t.in(t.form3(), QStringLiteral("SpeedButton1"))); break;
        }
    };

    QWidget* w = oeffnen();
    QVERIFY(w->isVisible());
    const QRect erstesMal = w->geometry();
    QVERIFY2(mittigAuf(w, soll), qPrintable(QStringLiteral("at %1,%2 on %3").arg(w->x()).arg(w->y()).arg(schirmName)));
    schliessen();
    QVERIFY(!w->isVisible());
    QVERIFY(t.form1()->isEnabled());
    for (int mal = 2; mal <= 3; ++mal) {
        QCOMPARE(oeffnen(), w);
        QCOMPARE(w->geometry(), erstesMal);
        schliessen();
    }
}

void TestFensterplatz::groesserAlsDerSchirm_data()
{
    QTest::addColumn<QString>("schirmName");
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("the table on the netbook screen") << "klein" << QSize(955, 637);
    QTest::newRow("wider than the netbook screen") << "klein" << QSize(1100, 500);
    QTest::newRow("the table on a large screen: centred") << "links" << QSize(955, 637);
}

void TestFensterplatz::groesserAlsDerSchirm()
{
    QFETCH(QString, schirmName);
    QFETCH(QSize, groesse);
    QScreen* s = schirm(schirmName);
    QWidget w(nullptr, Qt::Window);
    w.setFixedSize(groesse);
    halten::zentriere(&w, s);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect frei = s->availableGeometry();
    const QRect rahmen = w.frameGeometry();
    if (rahmen.height() <= frei.height() && rahmen.width() <= frei.width()) {
        QVERIFY(mittigAuf(&w, s));
        return;
    }
    // The frame's corner, title bar included, is on the screen: the window can be dragged.
    QVERIFY2(frei.contains(rahmen.topLeft()),
             qPrintable(QStringLiteral("frame at %1,%2").arg(rahmen.x()).arg(rahmen.y())));
    if (rahmen.height() > frei.height())
        QCOMPARE(rahmen.top(), frei.top());
    if (rahmen.width() > frei.width())
        QCOMPARE(rahmen.left(), frei.left());
    QCOMPARE(halten::schirmVon(&w), s);
}

QTEST_MAIN(TestFensterplatz)
#include "tst_fensterplatz.moc"
