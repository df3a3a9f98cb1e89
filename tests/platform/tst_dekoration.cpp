// Guards the decorations, which must never get in the way: a border effect sits
// a few pixels around its widget, below it in stacking order even after the
// widget is raised, follows it when it moves, resizes or hides, lets every click
// through to what lies beneath, and leaves the widget itself uncovered. A frame
// panel keeps its children off its border and paints its ground inside.
#include "dekoration.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

class DekorationTest : public QObject {
    Q_OBJECT
private slots:
    void effektUmgibtDasWidget_data();
    void effektUmgibtDasWidget();
    void effektFolgtDemWidget();
    void effektZeichnetNurDenRand();
    void rahmenHaeltKinderVomRand();
};

namespace {
constexpr int rand_ = PieEffect::randBreite;
constexpr int schatten = PieEffect::schattenBreite;
} // namespace

void DekorationTest::effektUmgibtDasWidget_data()
{
    QTest::addColumn<bool>("elternAngegeben");
    QTest::addColumn<bool>("spaeterAngehoben");
    QTest::newRow("Eltern angegeben") << true << false;
    QTest::newRow("Eltern vom Widget") << false << false;
    QTest::newRow("Widget spaeter angehoben") << true << true;
}

void DekorationTest::effektUmgibtDasWidget()
{
    QFETCH(bool, elternAngegeben);
    QFETCH(bool, spaeterAngehoben);
    QWidget fenster;
    fenster.resize(300, 200);
    auto* darunter = new QWidget(&fenster);
    darunter->setGeometry(0, 0, 300, 200);
    auto* knopf = new QPushButton(QStringLiteral("Spielen"), &fenster);
    knopf->setGeometry(50, 60, 80, 30);
    auto* effekt = new PieEffect(knopf, elternAngegeben ? &fenster : nullptr);
    if (spaeterAngehoben)
        knopf->raise();

    QCOMPARE(effekt->parentWidget(), &fenster);
    QVERIFY(effekt->geometry().contains(knopf->geometry()));
    QCOMPARE(effekt->geometry(), knopf->geometry().adjusted(-rand_, -rand_, rand_ + schatten, rand_ + schatten));
    const QObjectList kinder = fenster.children();
    QVERIFY(kinder.indexOf(effekt) < kinder.indexOf(knopf));
    QVERIFY(kinder.indexOf(effekt) > kinder.indexOf(darunter));
    // Clicks go to the button inside and to what lies beneath on the border.
    QCOMPARE(fenster.childAt(knopf->geometry().center()), knopf);
    QCOMPARE(fenster.childAt(knopf->geometry().topLeft() - QPoint(1, 1)), darunter);
    QCOMPARE(fenster.childAt(knopf->geometry().bottomRight() + QPoint(2, 2)), darunter);
}

void DekorationTest::effektFolgtDemWidget()
{
    QWidget fenster;
    fenster.resize(300, 200);
    auto* liste = new QWidget(&fenster);
    liste->setGeometry(10, 10, 50, 50);
    PieEffect effekt(liste, &fenster);
    fenster.show();

    liste->setGeometry(100, 40, 120, 90);
    QCOMPARE(effekt.geometry(), QRect(100 - rand_, 40 - rand_, 120 + 2 * rand_ + schatten, 90 + 2 * rand_ + schatten));
    liste->hide();
    QVERIFY(effekt.isHidden());
    liste->show();
    QVERIFY(!effekt.isHidden());
    delete liste;
    QVERIFY(effekt.isHidden());
}

void DekorationTest::effektZeichnetNurDenRand()
{
    QWidget fenster;
    fenster.resize(200, 120);
    fenster.setAutoFillBackground(true);
    QPalette p = fenster.palette();
    p.setColor(QPalette::Window, Qt::darkGreen);
    fenster.setPalette(p);
    auto* feld = new QWidget(&fenster); // transparent, so anything painted under it would show
    feld->setGeometry(40, 30, 100, 50);
    auto* effekt = new PieEffect(feld, &fenster);
    effekt->setzeFarben(Qt::red, Qt::red, Qt::red);

    const QImage bild = fenster.grab().toImage();
    const QRgb grund = QColor(Qt::darkGreen).rgb();
    QCOMPARE(bild.pixel(feld->geometry().center()), grund);
    QCOMPARE(bild.pixel(feld->geometry().topLeft()), grund);
    QCOMPARE(bild.pixel(5, 5), grund);
    QCOMPARE(bild.pixel(40 - 2, 55), QColor(Qt::red).rgb());       // left border
    QVERIFY(bild.pixel(140 + rand_ + 1, 80 + rand_ + 1) != grund); // shadow below right
}

void DekorationTest::rahmenHaeltKinderVomRand()
{
    const QColor grund(Qt::darkCyan);
    PieFrame rahmen(Qt::yellow, QColor(128, 128, 0), grund);
    rahmen.resize(137, 409);
    const QRect innen = rahmen.contentsRect();
    QVERIFY(innen.left() > PieFrame::randBreite && innen.top() > PieFrame::randBreite);
    QVERIFY(innen.right() < 137 - 1 - PieFrame::randBreite && innen.bottom() < 409 - 1 - PieFrame::randBreite);
    const QImage bild = rahmen.grab().toImage();
    QCOMPARE(bild.pixel(68, 200), grund.rgb());
    QVERIFY(bild.pixel(2, 2) != grund.rgb());
    QVERIFY(bild.pixel(2, 2) != bild.pixel(134, 406)); // the two corners differ
}

QTEST_MAIN(DekorationTest)
#include "tst_dekoration.moc"
