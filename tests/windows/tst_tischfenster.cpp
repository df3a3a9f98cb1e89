// The table window as the player meets it: its state at start while the capital is asked,
// a whole spin step by step on virtual time (the call, the counter, the status line, the
// disabled window, both clip runs with exactly one stop each, the drop and the voice, and
// which recording announces each number), the wheel's final frame for every number, the call switched off, the counter, the permanence
// columns after some spins, the prison markers on their place holders, the two ways
// to end the program, and the look: every picture from the file that fits the screen,
// the series captions inside their boxes and the fonts of buttons and stake dialog, the
// longest lines of the placement list shown whole (this test also runs at scales of 1.5
// and 2), and the OK and cancel pictures from the file that fits the screen.

#include "klaenge.h"
#include "stil.h"
#include "texte.h"
#include "tischfixture.h"

#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>

namespace {

using tischplan::leer;

// Frames 1 to 37 of the wheel clip hold the ball in the pockets of these numbers.
constexpr int BallImBild[37] = {35, 7, 22, 14, 33, 5, 8, 36, 6, 25, 4, 32, 3, 28, 18, 31, 1, 24, 23,
                                11, 27, 17, 21, 15, 26, 12, 29, 9, 20, 16, 10, 30, 13, 34, 2, 19, 0};

// Turns a winning number into the 1-based frame the wheel must rest on. 35 sits at index 0 and
// gives frame 1, 7 gives frame 2, and 0 at index 36 gives frame 37.
int fachbild(int z)
{
    for (int i = 0; i < 37; ++i)
        if (BallImBild[i] == z)
            return i + 1;
    // Reached only for a number outside 0 to 36. The clip's frames count from 1, so -1 can't be
    // mistaken for one of them.
    return -1;
}

// One row of the permanence: the number in the column of its colour, empty lines beside it.
struct Reihe {
    QString rot, null, schwarz;
};
// Builds the expected row for one number, with the text in exactly one of the three columns. For
// 7, which is red, the result is "7" in rot and empty strings in null and schwarz.
Reihe reihe(int z)
{
    const QString t = QString::number(z);
    // Zero has no colour, so it is sorted out before istRot is asked and goes to the middle
    // column.
    if (z == 0)
        return {{}, t, {}};
    return tischplan::istRot(z) ? Reihe{t, {}, {}} : Reihe{{}, {}, t};
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. Tests that need the window build their own Tisch, so capital, counter and
// permanence start afresh for each row.
class TestTischfenster : public QObject {
    Q_OBJECT

private slots:
    void startZeigtLeerenTischUndFragtNachKapital();
    void einDrehGehtSchrittFuerSchritt();
    void zahlansage_data();
    void zahlansage();
    void absageLaesstNurDenRufWeg_data();
    void absageLaesstNurDenRufWeg();
    void neuerDrehSchneidetAnsageAb_data();
    void neuerDrehSchneidetAnsageAb();
    void jederLaufEndetMitGenauEinemStopp_data();
    void jederLaufEndetMitGenauEinemStopp();
    void radBleibtAufDemFachJederZahl();
    void zaehlerZaehltJedenDreh();
    void permanenzNachDrehs_data();
    void permanenzNachDrehs();
    void prisonMarkenStehenAufIhrenPlatzhaltern();
    void programmEndet_data();
    void programmEndet();
    void bildAusPassenderDatei_data();
    void bildAusPassenderDatei();
    void serienBeschriftungImKasten_data();
    void serienBeschriftungImKasten();
    void schriften_data();
    void schriften();
    void listenzeileGanz_data();
    void listenzeileGanz();
    void bildknopfAusPassenderDatei_data();
    void bildknopfAusPassenderDatei();
    void symbolNachDemErstenBild();
};

void TestTischfenster::startZeigtLeerenTischUndFragtNachKapital()
{
    // Twenty numbers, one for each row of the permanence. They include a zero in two places and 17
    // twice in a row, so a table that dropped repeats or zeros would show up.
    const std::deque<int> start = {5, 0, 32, 17, 17, 36, 2, 0, 19, 4, 21, 13, 1, 35, 26, 3, 28, 9, 10, 11};
    Tisch t(start);
    QCOMPARE(t.led(), QStringLiteral("0000"));
    QCOMPARE(t.label1(), QString());
    QCOMPARE(t.liste(), QStringList());
    QVERIFY(t.sichtbareChips().isEmpty());
    for (int k = 0; k < 6; ++k) {
        QVERIFY(t.form1()->prisonmarke(k)->isHidden());
        QVERIFY(t.form1()->pprisonmarke(k)->isHidden());
    }
    // Row i must hold start[i], the first number at the top. The first row is 5, a red number: "5"
    // in Memo1 and empty lines in Memo3 and Memo2. Memo3 is the zero column, although it is
    // numbered last.
    for (int i = 0; i < 20; ++i) {
        const Reihe r = reihe(start[i]);
        QCOMPARE(t.spalte("Memo1").at(i), r.rot);
        QCOMPARE(t.spalte("Memo3").at(i), r.null);
        QCOMPARE(t.spalte("Memo2").at(i), r.schwarz);
    }
    // The loop above reads rows 0 to 19 and would not notice more rows below them. The exact size
    // closes that gap.
    for (const char* memo : {"Memo1", "Memo2", "Memo3"})
        QCOMPARE(t.spalte(memo).size(), 20);

    // Until the capital is entered the table is visible but locked, and the dialog that asks for
    // it is the window that takes input.
    QVERIFY(!t.form1()->isEnabled());
    QVERIFY(t.form2()->isVisible());
    QVERIFY(t.form2()->isEnabled());
    QCOMPARE(t.anzeige(), QStringLiteral("Dein Spielkapital:"));
    QCOMPARE(t.spinText(), QStringLiteral("0"));
    // The casts give the braced list one common element type, which it could not deduce from three
    // different window classes.
    for (QWidget* w : {static_cast<QWidget*>(t.form3()), static_cast<QWidget*>(t.form4()),
                       static_cast<QWidget*>(t.hinweis())})
        QVERIFY(!w->isVisible());

    // Answering the dialog must unlock the table, hide the dialog and carry the amount over,
    // without leaving a line in the placement list.
    t.kapital(250);
    QVERIFY(t.form1()->isEnabled());
    QVERIFY(!t.form2()->isVisible());
    QCOMPARE(t.edit1(), QStringLiteral("250"));
    QCOMPARE(t.liste(), QStringList());
}

// Follows one spin on virtual time and logs the visible state at the start of each sound. The clip
// is checked just before and just after its frame borders. The log is compared as a whole at the
// end, so a wrong order, time or label fails there.
void TestTischfenster::einDrehGehtSchrittFuerSchritt()
{
    Tisch t;
    t.kapital(100);
    // Field 37 is Rot. The stake leaves the capital when it is placed: 100 - 10 = 90.
    t.setzeFeld(37, 10);
    QCOMPARE(t.edit1(), QStringLiteral("90"));

    // Later times are computed from the lengths the player reports, so they hold to the
    // millisecond. The two checks with 20 ms of play keep those lengths near 1700 and 1130 ms, as
    // otherwise a player reporting 0 would pass the sums below.
    const qint64 ruf = t.player()->laengeMs(QStringLiteral("wave40"));
    const qint64 fall = t.player()->laengeMs(QStringLiteral("wave39"));
    QVERIFY2(qAbs(ruf - 1700) <= 20, qPrintable(QString::number(ruf)));
    QVERIFY2(qAbs(fall - 1130) <= 20, qPrintable(QString::number(fall)));

    // What the player sees as each sound starts.
    QSignalSpy stopps(t.form1()->animate(), &ClipPlayer::gestoppt);
    // Time zero of the log, taken after the stake is placed, so that the first sound of the spin
    // stands at 0.
    const qint64 t0 = t.zeit.jetztMs();
    QStringList protokoll;
    // The lambda runs while gestartet is being emitted, so it sees the table exactly as it is when
    // the sound begins and not as the spin leaves it.
    connect(t.player(), &WavePlayer::gestartet, this,
            [&](const QString& name, bool blockierend, bool schleife) {
                // One log line per sound: "b" for a blocking one or "h" for any other, and "s"
                // added for a loop. Each arg call fills the lowest place markers still open, so
                // the order of the calls must follow the numbering %1 to %9.
                protokoll << QStringLiteral("%1%2%3 %4 led=%5 '%6' %7 kapital=%8 bild=%9")
                                 .arg(name, blockierend ? " b" : " h", schleife ? "s" : "")
                                 .arg(t.zeit.jetztMs() - t0)
                                 .arg(t.led(), t.label1(), t.form1()->isEnabled() ? "an" : "aus", t.edit1())
                                 .arg(t.form1()->animate()->bild());
            });

    // The scripted number has to be queued before the spin is started, as the spin takes its
    // result from there.
    t.skript->danach(7);
    t.spielen();
    // The wheel turns once through all its 37 frames while the ball rolls.
    QVERIFY(t.form1()->animate()->laeuft());
    // The blocking call is already over when spielen returns, so the clip stands at the very start
    // of its run here.
    QCOMPARE(t.form1()->animate()->bild(), 1);
    // A frame lasts 100 ms. After 1850 ms 18 frames are complete and the 19th is showing; after
    // 3650 ms it is the 37th and last. Reading in the middle of a frame keeps the check off the
    // borders.
    t.zeit.vorruecken(1850);
    QCOMPARE(t.form1()->animate()->bild(), 19);
    t.zeit.vorruecken(1800);
    QCOMPARE(t.form1()->animate()->bild(), 37);
    QCOMPARE(stopps.count(), 0);
    QVERIFY(!t.form1()->isEnabled());
    // Completes 3700 ms, 37 frames of 100 ms, and with it the first run.
    t.zeit.vorruecken(50);
    // The pocket run of 7 covers frames 1 and 2.
    QCOMPARE(stopps.count(), 1);
    // Frame 1 again and not 37: the pocket run starts in the same instant in which the full turn
    // stops.
    QCOMPARE(t.form1()->animate()->bild(), 1);
    QVERIFY(!t.form1()->isEnabled());
    // One millisecond short of the two frames of 100 ms: the second frame shows and the second
    // stop has not come yet.
    t.zeit.vorruecken(199);
    QCOMPARE(stopps.count(), 1);
    QCOMPARE(t.form1()->animate()->bild(), 2);
    // This single millisecond ends the pocket run and also takes in the whole drop, because wave39
    // blocks and moves the virtual clock on by its own length.
    t.zeit.vorruecken(1);
    QCOMPARE(stopps.count(), 2);
    // The drop held the thread; the table takes input as soon as it has ended.
    QCOMPARE(t.zeit.jetztMs() - t0, ruf + 3700 + 200 + fall);
    QVERIFY(t.form1()->isEnabled());
    // A timer left running would deliver a further stop in these five seconds.
    t.zeit.vorruecken(5000);
    QCOMPARE(stopps.count(), 2);

    // The moment the ball lies in its pocket, counted from the start of the spin: the call, one
    // full turn and two frames.
    const qint64 fach = ruf + 3700 + 200;
    // The call still sees the old counter, an empty status line and an enabled window. All three
    // have changed when the rolling starts. The capital is still 90 when the voice begins, so the
    // win is booked after that. Number 7 is announced by wave8.
    const QStringList erwartet = {
        QStringLiteral("wave40 b 0 led=0000 '' an kapital=90 bild=1"),
        QStringLiteral("wave38 hs %1 led=0001 'Rien ne va plus!' aus kapital=90 bild=1").arg(ruf),
        QStringLiteral("wave39 b %1 led=0001 'Rien ne va plus!' aus kapital=90 bild=2").arg(fach),
        QStringLiteral("wave8 h %1 led=0001 'Rien ne va plus!' aus kapital=90 bild=2").arg(fach + fall),
    };
    QCOMPARE(protokoll, erwartet);

    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(t.form1()->animate()->bild(), 2);
    // The win line shows 20 € for a stake of 10 € on Rot, the stake included, which takes the
    // capital from 90 to 110.
    PRUEFE_LISTE(t, (QStringList{"Platzierungen:", leer(6) + "10 € " + leer(5) + "Rot", "Gewonnen hat:",
                                 leer(6) + "20 € " + leer(5) + "Rot"}));
    QCOMPARE(t.edit1(), QStringLiteral("110"));
    QCOMPARE(t.label1(), QString());
    // The new number is the newest row, at the bottom of the red column.
    QCOMPARE(t.spalte("Memo1").last(), QStringLiteral("7"));
    QVERIFY(t.sichtbareChips().isEmpty());
}

// Each number is announced by its own recording, numbered from 1.
void TestTischfenster::zahlansage_data()
{
    // The rows cover both ends of the range and 9, where the name of the recording gains a second
    // digit.
    QTest::addColumn<int>("zahl");
    QTest::addColumn<QString>("sound");
    QTest::newRow("0") << 0 << "wave1";
    QTest::newRow("9") << 9 << "wave10";
    QTest::newRow("36") << 36 << "wave37";
}

// Asks the mapping directly, without a table or a spin. The spins in the other tests check that
// the table plays the recording named here.
void TestTischfenster::zahlansage()
{
    QFETCH(int, zahl);
    QFETCH(QString, sound);
    QCOMPARE(klangDatei(Klang::Zahlansage, zahl), sound);
}

void TestTischfenster::absageLaesstNurDenRufWeg_data()
{
    // Both orders are run, so switching the box on and switching it off are each tested between
    // two spins of the same table.
    QTest::addColumn<bool>("absage");
    QTest::newRow("call on, then off") << false;
    QTest::newRow("call off, then on") << true;
}

// Spins twice on one table and flips the box in between. With the box checked only wave40 may be
// missing: status line, counter, wheel and the remaining sounds must be the same in both spins.
void TestTischfenster::absageLaesstNurDenRufWeg()
{
    QFETCH(bool, absage);
    Tisch t;
    t.kapital(50);
    auto* box = t.tisch<QCheckBox>(QStringLiteral("Absage"));
    // A new table starts with the call switched on. The loop relies on this when it decides
    // whether a click is needed.
    QVERIFY(!box->isChecked());
    for (int dreh = 1; dreh <= 2; ++dreh) {
        // Each spin reads the box at its start, so it may change between spins.
        if (box->isChecked() != absage)
            t.klicke(box);
        QCOMPARE(box->isChecked(), absage);
        // Emptied before each spin, so that front() is the first sound of this spin and not of the
        // one before.
        t.toene.clear();
        const qint64 start = t.zeit.jetztMs();
        t.skript->danach(12);
        t.spielen();
        QCOMPARE(t.label1(), QStringLiteral("Rien ne va plus!"));
        QCOMPARE(t.led(), QStringLiteral("000%1").arg(dreh));
        QVERIFY(t.form1()->animate()->laeuft());
        QVERIFY(!t.toene.empty());
        QCOMPARE(t.toene.front().name, absage ? QStringLiteral("wave38") : QStringLiteral("wave40"));
        QCOMPARE(t.tonNamen().contains(QStringLiteral("wave40")), !absage);
        // The last sound noted when spielen returns is the rolling. It starts at once without the
        // call, and otherwise after exactly the length of wave40.
        const qint64 rollen = t.toene.back().ms - start;
        QCOMPARE(rollen, absage ? 0 : t.player()->laengeMs(QStringLiteral("wave40")));
        t.laufeAus();
        // Cuts the list at wave38, which removes wave40 where it was played. What follows must be
        // the same either way; wave13 announces 12.
        QCOMPARE(t.tonNamen().mid(t.tonNamen().indexOf(QStringLiteral("wave38"))),
                 QStringList({"wave38", "wave39", "wave13"}));
        QCOMPARE(t.label1(), QString());
        // The second round wants the opposite setting, and the click at the top of the loop brings
        // it about.
        absage = !absage;
    }
}

void TestTischfenster::neuerDrehSchneidetAnsageAb_data()
{
    QTest::addColumn<bool>("absage");
    QTest::newRow("the call cuts it off") << false;
    QTest::newRow("the rolling cuts it off") << true;
}

// Starts a spin while the voice of the previous one still speaks. The player must report the stop
// of the old sound before the start of the new one, whichever sound comes first in the new spin.
void TestTischfenster::neuerDrehSchneidetAnsageAb()
{
    QFETCH(bool, absage);
    Tisch t;
    t.kapital(0);
    if (absage)
        t.klicke(t.tisch(QStringLiteral("Absage")));
    // Returns once the table is ready again, with the announcement of 3, wave4, still playing.
    t.spiele(3);
    // The table takes input while the voice still speaks.
    QVERIFY(t.form1()->isEnabled());
    QVERIFY(t.player()->spielt());
    QCOMPARE(t.player()->aktuell(), QStringLiteral("wave4"));

    QStringList folge;
    // Connected after the first spin, so folge holds only what the second one sets off.
    connect(t.player(), &WavePlayer::gestoppt, this, [&] { folge << QStringLiteral("stopp"); });
    connect(t.player(), &WavePlayer::gestartet, this, [&](const QString& name) { folge << name; });
    t.skript->danach(4);
    t.spielen();
    // Only the first two entries matter here: the stop of wave4 and then the sound that cut it
    // off, wave40 with the call or wave38 without it.
    QCOMPARE(folge.mid(0, 2), (QStringList{"stopp", absage ? "wave38" : "wave40"}));
    t.laufeAus();
    // The cut must not cost the new spin its own announcement: 4 is spoken by wave5.
    QCOMPARE(t.player()->aktuell(), QStringLiteral("wave5"));
}

void TestTischfenster::jederLaufEndetMitGenauEinemStopp_data()
{
    // The pocket run lasts 100 ms for each frame up to the pocket. 19 is in frame 36 and takes
    // 3600 ms, 26 is in frame 25 and takes 2500 ms.
    QTest::addColumn<int>("zahl");
    QTest::addColumn<int>("fachlauf"); // ms of the pocket run, -1 where only its single stop counts
    QTest::newRow("0: the pocket run is a second full turn") << 0 << 3700;
    // With the pocket in frame 1 there is no later frame to run to, so no duration is checked and
    // both stops are expected by 3700 ms.
    QTest::newRow("35: its pocket is the first frame") << 35 << -1;
    QTest::newRow("7: a pocket run of two frames") << 7 << 200;
    QTest::newRow("19: one frame short of a turn") << 19 << 3600;
    QTest::newRow("26: the middle of the wheel") << 26 << 2500;
}

// Counts the stops of the wheel clip over a whole spin: one for the full turn and one for the
// pocket run. A missing stop would leave the spin hanging, and a second one for the same run would
// end it early.
void TestTischfenster::jederLaufEndetMitGenauEinemStopp()
{
    QFETCH(int, zahl);
    QFETCH(int, fachlauf);
    Tisch t;
    t.kapital(0);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    QSignalSpy stopps(t.form1()->animate(), &ClipPlayer::gestoppt);
    t.skript->danach(zahl);
    t.spielen();
    // One millisecond before the full turn of 37 frames ends no stop may have come.
    t.zeit.vorruecken(3699);
    QCOMPARE(stopps.size(), 0);
    t.zeit.vorruecken(1);
    // For 35 the second stop may already be there at this point, so the exact count of one is left
    // to the rows with a duration.
    QVERIFY(stopps.size() >= 1);
    if (fachlauf >= 0) {
        QCOMPARE(stopps.size(), 1);
        // Goes to the last millisecond of the pocket run and then over it, which ties the second
        // stop to its exact time. For 7 this is 199 ms and then 1 ms.
        t.zeit.vorruecken(fachlauf - 1);
        QCOMPARE(stopps.size(), 1);
        QVERIFY(!t.form1()->isEnabled());
        t.zeit.vorruecken(1);
    }
    QCOMPARE(stopps.size(), 2);
    t.laufeAus();
    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(t.form1()->animate()->bild(), fachbild(zahl));
    // The pattern lets through wave1 to wave37, the announcements, and leaves out the call, the
    // rolling and the drop. The comparison with a list of one entry also fails if a number is
    // announced twice.
    QCOMPARE(t.tonNamen().filter(QRegularExpression(QStringLiteral("^wave([1-9]|[12][0-9]|3[0-7])$"))),
             QStringList{QStringLiteral("wave%1").arg(zahl + 1)});
    QCOMPARE(t.led(), QStringLiteral("0001"));
    // Long after the spin nothing may stop again or move the wheel off its pocket.
    t.zeit.vorruecken(20000);
    QCOMPARE(stopps.size(), 2);
    QCOMPARE(t.form1()->animate()->bild(), fachbild(zahl));
}

// Plays all 37 numbers on one table, so each spin starts with the wheel resting where the last one
// left it. The wait of 3000 ms catches a frame that is right at first and changes afterwards.
void TestTischfenster::radBleibtAufDemFachJederZahl()
{
    Tisch t;
    t.kapital(0);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    for (int z = 0; z <= 36; ++z) {
        t.spiele(z);
        QVERIFY(t.form1()->isEnabled());
        t.zeit.vorruecken(3000);
        // The message names the number, because the loop runs inside one test row and a bare
        // failure would not tell which spin it was.
        QVERIFY2(t.form1()->animate()->bild() == fachbild(z),
                 qPrintable(QStringLiteral("%1: frame %2").arg(z).arg(t.form1()->animate()->bild())));
    }
}

// One spin without a stake, one with a stake and ten more make 12. The display must agree with the
// count kept by the game, and a spin counts whether or not money lies on the table.
void TestTischfenster::zaehlerZaehltJedenDreh()
{
    Tisch t;
    t.kapital(20);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    t.spiele(3);
    QCOMPARE(t.led(), QStringLiteral("0001"));
    t.setzeFeld(3, 5);
    t.spiele(4);
    QCOMPARE(t.led(), QStringLiteral("0002"));
    for (int i = 0; i < 10; ++i)
        t.spiele(i);
    QCOMPARE(t.led(), QStringLiteral("0012"));
    QCOMPARE(t.spiel->Spielanzahl(), 12);
}

void TestTischfenster::permanenzNachDrehs_data()
{
    QTest::addColumn<QList<int>>("drehs");
    QTest::newRow("one spin") << QList<int>{0};
    QTest::newRow("a run of reds") << QList<int>{1, 3, 5, 7};
    QTest::newRow("the same number twice and a zero") << QList<int>{22, 22, 0, 36, 0};
    // After 19 spins the last start number, 29, is still at the top and the zero just spun is at
    // the bottom.
    QTest::newRow("19 spins: one row of the start left") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                                                       11, 12, 13, 14, 15, 16, 17, 18, 0};
    QTest::newRow("20 spins: only spins") << QList<int>{36, 35, 34, 33, 32, 31, 30, 29, 28, 27,
                                                        26, 25, 24, 23, 22, 21, 20, 19, 18, 0};
    // Three more spins than there are rows: 0, 1 and 2 have been pushed out again and 3 is at the
    // top.
    QTest::newRow("23 spins") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                            13, 14, 15, 16, 17, 18, 19, 20, 21, 0};
}

// Keeps its own full history of start numbers and spins and compares the window with the last 20
// entries. The columns must stay at 20 lines after every spin, not just at the end.
void TestTischfenster::permanenzNachDrehs()
{
    QFETCH(QList<int>, drehs);
    const std::deque<int> start = {10, 11, 12, 13, 14, 15, 16, 0, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
    Tisch t(start);
    t.kapital(0);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    std::vector<int> zahlen(start.begin(), start.end());
    for (int z : drehs) {
        t.spiele(z);
        zahlen.push_back(z);
        for (const char* memo : {"Memo1", "Memo2", "Memo3"})
            QCOMPARE(t.spalte(memo).size(), 20);
    }
    // The last 20 numbers, oldest at the top.
    for (int i = 0; i < 20; ++i) {
        // After one spin the history holds 21 numbers, so the top row is index 1: the oldest start
        // number, 10, has gone and 11 has moved up.
        const Reihe r = reihe(zahlen[zahlen.size() - 20 + static_cast<std::size_t>(i)]);
        QCOMPARE(t.spalte("Memo1").at(i), r.rot);
        QCOMPARE(t.spalte("Memo3").at(i), r.null);
        QCOMPARE(t.spalte("Memo2").at(i), r.schwarz);
    }
}

// Runs stakes on the six even chances through two zeros and two ordinary numbers, and compares
// both sets of markers with the planned positions after each spin.
void TestTischfenster::prisonMarkenStehenAufIhrenPlatzhaltern()
{
    Tisch t;
    t.kapital(100);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    // The order of the names is that of the index k in Prison and PPrison and must be kept the
    // same in both arrays.
    const char* const erste[6] = {"RotPrison", "schwarzprison", "pairprison", "impairprison", "passeprison",
                                  "manqueprison"};
    const char* const doppelte[6] = {"RotPPrison", "schwarzPPrison", "pairPPrison", "impairPPrison",
                                     "passePPrison", "manquePPrison"};
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(t.tisch(QString::fromLatin1(erste[k]))->pos(), tischplan::Prison[k]);
        QCOMPARE(t.tisch(QString::fromLatin1(doppelte[k]))->pos(), tischplan::PPrison[k]);
        QVERIFY(t.tisch(QString::fromLatin1(erste[k]))->isHidden());
    }
    // Takes the accessor as a member pointer, so one routine reads both sets of markers. A hidden
    // marker gives (-1, -1) and not a gap, which keeps entry k at chance k and makes the lists
    // comparable.
    const auto sichtbar = [&t](QLabel* (TForm1::*marke)(int) const) {
        QList<QPoint> l;
        for (int k = 0; k < 6; ++k) {
            QLabel* m = (t.form1()->*marke)(k);
            l << (m->isHidden() ? QPoint(-1, -1) : m->pos());
        }
        return l;
    };
    const QList<QPoint> keine(6, QPoint(-1, -1));

    // Fields 37 to 42 are the six even chances. After the zero each stake has become a prison
    // marker and no chip is left on the table.
    for (int c = 37; c <= 42; ++c)
        t.setzeFeld(c, 1);
    t.spiele(0);
    QCOMPARE(sichtbar(&TForm1::prisonmarke), QList<QPoint>(tischplan::Prison.begin(), tischplan::Prison.end()));
    QCOMPARE(sichtbar(&TForm1::pprisonmarke), keine);
    QVERIFY(t.sichtbareChips().isEmpty());

    // Placed again and a second zero: the first stakes move on, the new ones take their place.
    for (int c = 37; c <= 42; ++c)
        t.setzeFeld(c, 2);
    t.spiele(0);
    QCOMPARE(sichtbar(&TForm1::prisonmarke), QList<QPoint>(tischplan::Prison.begin(), tischplan::Prison.end()));
    QCOMPARE(sichtbar(&TForm1::pprisonmarke), QList<QPoint>(tischplan::PPrison.begin(), tischplan::PPrison.end()));
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(t.form1()->prisonmarke(k)->size(), QSize(21, 21));
        QCOMPARE(t.form1()->pprisonmarke(k)->size(), QSize(21, 21));
    }

    // 1 is red, odd and low: Rot, Impair and Manque come back, the others are gone.
    t.spiele(1);
    const QPoint weg(-1, -1);
    // The entries that remain are 0, 3 and 5. They stand on the single places again, and the
    // double places are empty.
    QCOMPARE(sichtbar(&TForm1::prisonmarke),
             (QList<QPoint>{tischplan::Prison[0], weg, weg, tischplan::Prison[3], weg, tischplan::Prison[5]}));
    QCOMPARE(sichtbar(&TForm1::pprisonmarke), keine);
    // 2 is black, even and low. Manque wins and is released, Rot and Impair lose, so the markers
    // vanish in both cases.
    t.spiele(2);
    QCOMPARE(sichtbar(&TForm1::prisonmarke), keine);
}

void TestTischfenster::programmEndet_data()
{
    QTest::addColumn<bool>("exit");
    QTest::newRow("EXIT") << true;
    QTest::newRow("close box") << false;
}

// Ends the program with a prison marker and a chip on the table, once by the button and once by
// closing the window. Both ways must lead to the same result.
void TestTischfenster::programmEndet()
{
    QFETCH(bool, exit);
    Tisch t;
    t.kapital(100);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    t.setzeFeld(37, 10);
    t.spiele(0);
    t.setzeFeld(5, 10);
    QVERIFY(t.form1()->prisonmarke(0)->isVisible());
    QVERIFY(t.form1()->chipmarke(5)->isVisible());

    QSignalSpy ende(t.form1(), &TForm1::beendet);
    if (exit)
        t.klicke(t.tisch(QStringLiteral("Button2")));
    else
        t.form1()->close();
    // Exactly one signal: a button that closes the window must not report the end a second time.
    QCOMPARE(ende.count(), 1);
    QVERIFY(!t.form1()->isVisible());
    // The accessors must return null for every field and chance afterwards, not a pointer to a
    // marker that is gone.
    for (int i = 0; i < cyl::FeldAnzahl; ++i)
        QVERIFY(t.form1()->chipmarke(i) == nullptr);
    for (int k = 0; k < 6; ++k) {
        QVERIFY(t.form1()->prisonmarke(k) == nullptr);
        QVERIFY(t.form1()->pprisonmarke(k) == nullptr);
    }
    for (QWidget* w : {static_cast<QWidget*>(t.form2()), static_cast<QWidget*>(t.form3()),
                       static_cast<QWidget*>(t.form4()), static_cast<QWidget*>(t.hinweis())})
        QVERIFY(!w->isVisible());
}

// A control painted alone onto a clear image at its screen's pixel ratio.
QImage gemalt(QWidget* w)
{
    const qreal ratio = w->devicePixelRatioF();
    // The image is measured in device pixels: a control of 40 by 20 at ratio 2 needs 80 by 40.
    // Setting the ratio on the image lets the control go on painting in its own logical units.
    QImage bild((QSizeF(w->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    bild.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, so it must be cleared before anything is painted on it.
    bild.fill(Qt::transparent);
    // DrawChildren without the window background keeps the ground transparent, so that alpha tells
    // painted pixels from empty ones.
    w->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
    return bild;
}

// Every picture pixel for pixel from the file for the screen's ratio (this test also runs at
// a scale of 2): a picture stretched from the plain file, or smoothed, fails here.
void TestTischfenster::bildAusPassenderDatei_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("datei");
    QTest::newRow("the table") << "Form1"
                               << "Image1"
                               << ":/bilder/Image1";
    QTest::newRow("the decoration chips") << "Form1"
                                          << "Image2"
                                          << ":/bilder/Image2";
    QTest::newRow("the info button") << "Form1"
                                     << "Image3"
                                     << ":/bilder/Image3";
    QTest::newRow("the repeat chip") << "Form1"
                                     << "altersatz"
                                     << ":/bilder/chip_gelb";
    QTest::newRow("a chip marker") << "Form1"
                                   << "Chipmarke17"
                                   << ":/bilder/chip_gruen";
    QTest::newRow("a prison marker") << "Form1"
                                     << "Prisonmarke0"
                                     << ":/bilder/chip_gruen";
    // The place marker is filled with the frame the wheel rests on; the other rows name their file
    // completely.
    QTest::newRow("the wheel, centred") << "Form1"
                                        << "animate"
                                        << ":/kessel/kessel%1";
    QTest::newRow("the info icon, 64 pixels made 33") << "Form3"
                                                      << "Image1"
                                                      << ":/bilder/icon-64";
}

// Sets up a table on which all the named controls exist, paints the one in question and compares
// it with its file, pixel by pixel.
void TestTischfenster::bildAusPassenderDatei()
{
    QFETCH(QString, fenster);
    QFETCH(QString, name);
    QFETCH(QString, datei);
    Tisch t;
    t.kapital(100);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    // The stake on Rot and the zero bring the first prison marker, and the stake on 17 after the
    // spin brings the chip marker of that field.
    t.setzeFeld(37, 5);
    t.spiele(0);
    t.setzeFeld(17, 5);
    QWidget* w = t.in(fenster == "Form1" ? static_cast<QWidget*>(t.form1()) : t.form3(), name);
    // The info window is not opened here, so its icon is painted without being on screen.
    QVERIFY(w->isVisible() || fenster != "Form1");

    const qreal ratio = w->devicePixelRatioF();
    QVERIFY(ratio == 1.0 || ratio == 2.0);
    const QImage ist = gemalt(w);
    // The frame number is padded to two digits, so frame 7 would be looked up as 07. After the
    // zero just played it is 37.
    const QString stamm = name == "animate" ? datei.arg(t.form1()->animate()->bild(), 2, 10, QLatin1Char('0')) : datei;
    QImage soll = QImage(stamm + (ratio == 2.0 ? QStringLiteral("@2x.png") : QStringLiteral(".png")))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!soll.isNull());
    // Only a file wider than its control is scaled down, as with the icon of 64 pixels shown at
    // 33. A smaller file is never enlarged, so a picture stretched by the program can't match.
    if (soll.width() > ist.width())
        soll = soll.scaled(ist.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Where the control is larger than its picture the picture must sit in the centre. At equal
    // sizes the offset is 0.
    const QPoint ecke((ist.width() - soll.width()) / 2, (ist.height() - soll.height()) / 2);
    for (int y = 0; y < soll.height(); ++y) {
        for (int x = 0; x < soll.width(); ++x) {
            const QRgb a = ist.pixel(ecke + QPoint(x, y));
            const QRgb b = soll.pixel(x, y);
            // The largest difference among the four channels counts. A difference of 2 passes as
            // rounding; 3 in a single channel fails, even if the others agree.
            const int abstand = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                                     qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
            QVERIFY2(abstand <= 2, qPrintable(QStringLiteral("pixel %1,%2 of %3: %4, file %5")
                                                  .arg(x)
                                                  .arg(y)
                                                  .arg(ist.width())
                                                  .arg(a, 8, 16, QLatin1Char('0'))
                                                  .arg(b, 8, 16, QLatin1Char('0'))));
        }
    }
}

// The three series captions: white bold letters clear of the double border round their boxes.
void TestTischfenster::serienBeschriftungImKasten_data()
{
    QTest::addColumn<int>("knopf");
    QTest::addColumn<QString>("text");
    QTest::newRow("Orphelins") << 48 << "Orph.";
    QTest::newRow("5/8/10, the widest") << 49 << "5/8/10";
    QTest::newRow("0/2/3") << 50 << "0/2/3";
}

// Paints the button without its background and gathers the box round all inked pixels. That box
// must keep clear of the border.
void TestTischfenster::serienBeschriftungImKasten()
{
    QFETCH(int, knopf);
    QFETCH(QString, text);
    Tisch t;
    QAbstractButton* b = t.knopf(knopf);
    QCOMPARE(b->text(), text);
    // QFontInfo describes the font actually used, where QFont would only repeat what was asked
    // for.
    QVERIFY(QFontInfo(b->font()).bold());
    const QImage bild = gemalt(b);
    const int ratio = qRound(bild.devicePixelRatio());
    QRect tinte;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            // Uniting with the empty start rectangle gives the pixel itself, so no special case is
            // needed for the first one. Faint edge pixels count too.
            tinte |= QRect(x, y, 1, 1);
            // The colour is checked only from half opacity on, as fainter pixels lose too much
            // precision. The image is premultiplied, so white at half opacity is stored as about
            // 128 per channel and has to be converted back before the comparison with 245.
            if (qAlpha(p) >= 128) {
                const QRgb farbe = qUnpremultiply(p);
                QVERIFY2(qRed(farbe) >= 245 && qGreen(farbe) >= 245 && qBlue(farbe) >= 245,
                         qPrintable(QString::number(farbe, 16)));
            }
        }
    }
    QVERIFY(!tinte.isEmpty());
    // Three logical pixels on each side, turned into device pixels: 3 at ratio 1 and 6 at ratio 2.
    const QRect innen = bild.rect().adjusted(3 * ratio, 3 * ratio, -3 * ratio, -3 * ratio);
    QVERIFY2(innen.contains(tinte), qPrintable(QStringLiteral("ink %1,%2 %3x%4 in %5x%6")
                                                   .arg(tinte.x())
                                                   .arg(tinte.y())
                                                   .arg(tinte.width())
                                                   .arg(tinte.height())
                                                   .arg(bild.width())
                                                   .arg(bild.height())));
}

void TestTischfenster::schriften_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("systemSans"); // the plain sans, else the table's rounded sans
    QTest::addColumn<int>("pixel");
    QTest::addColumn<bool>("kursiv");
    QTest::newRow("Spielen") << "Form1"
                             << "Button1" << false << 16 << false;
    QTest::newRow("EXIT") << "Form1"
                          << "Button2" << false << 16 << false;
    QTest::newRow("the field name in the stake dialog") << "Form2"
                                                        << "Anzeige" << true << 21 << true;
    QTest::newRow("the amount in the stake dialog") << "Form2"
                                                    << "SpinEdit1" << false << 24 << false;
}

void TestTischfenster::schriften()
{
    QFETCH(QString, fenster);
    QFETCH(QString, name);
    QFETCH(bool, systemSans);
    QFETCH(int, pixel);
    QFETCH(bool, kursiv);
    Tisch t;
    const QWidget* w = t.in(fenster == "Form1" ? static_cast<QWidget*>(t.form1()) : t.form2(), name);
    const QFontInfo schrift(w->font());
    const QString rund = QFontInfo(t.form1()->font()).family();
    // If the rounded font were replaced by DejaVu Sans, both kinds of row would expect the same
    // family and the next check would prove nothing.
    QVERIFY(rund != QLatin1String("DejaVu Sans"));
    QCOMPARE(schrift.family(), systemSans ? QStringLiteral("DejaVu Sans") : rund);
    QCOMPARE(schrift.pixelSize(), pixel);
    QVERIFY(schrift.bold());
    QCOMPARE(schrift.italic(), kursiv);
}

namespace {
// Columns of an image that hold ink: pixels far from the ground colour of the list.
std::pair<int, int> tinte(const QImage& bild, const QColor& grund)
{
    // Start values outside the image on both sides. An image without ink returns them unchanged,
    // with rechts below links, and the caller's check rechts > links catches that.
    int links = bild.width(), rechts = -1;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (stil::kontrast(bild.pixelColor(x, y), grund) > 1.5) {
                links = qMin(links, x);
                rechts = qMax(rechts, x);
            }
    return {links, rechts};
}
} // namespace

void TestTischfenster::listenzeileGanz_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<bool>("inSchrift"); // drawn at its font's own width; else narrower, but whole
    // The texts come from the program's own line builders and field names, so the rows follow any
    // change in the wording.
    const auto name = [](int f) { return cyl::feld(f).name; };
    const auto z = [](const std::string& s) { return stil::ausUtf8(s); };
    QTest::newRow("largest stake on series 5/8/10") << z(cyl::einsatzZeile(cyl::EinsatzMax, name(158))) << true;
    QTest::newRow("150 won on series 0/2/3") << z(cyl::einsatzZeile(150, name(157))) << true;
    QTest::newRow("120 won on series 5/8/10") << z(cyl::einsatzZeile(120, name(158))) << true;
    QTest::newRow("54 won on Orphelins") << z(cyl::einsatzZeile(54, name(159))) << true;
    QTest::newRow("largest series placement") << z(cyl::serienZeile(157, cyl::EinsatzMax)) << true;
    // The one row that is not expected at its natural width: it is too long for the list and must
    // be drawn narrower.
    QTest::newRow("series 5/8/10 withdrawn, the longest") << z(cyl::rueckzugZeile(name(158))) << false;
    QTest::newRow("largest stake on Transv. Simple 31/36") << z(cyl::einsatzZeile(cyl::EinsatzMax, name(71))) << true;
    QTest::newRow("largest stake on Carre 0/1/2/3") << z(cyl::einsatzZeile(cyl::EinsatzMax, name(156))) << true;
    QTest::newRow("nothing won") << z(std::string(cyl::NichtsGewonnen)) << true;
    QTest::newRow("a win of seven digits on series 5/8/10") << z(cyl::einsatzZeile(3600000, name(158))) << true;
}

// Every line whole in the list's 233 px: nothing cut at the right edge, no "...", and the
// lines of the ordinary course at the full width of the list's font.
void TestTischfenster::listenzeileGanz()
{
    QFETCH(QString, zeile);
    QFETCH(bool, inSchrift);
    Tisch t;
    auto* liste = t.tisch<QListWidget>(QStringLiteral("ListBox1"));
    QCOMPARE(liste->width(), 233);
    const QFont schrift = liste->font();
    QVERIFY(schrift.pixelSize() <= 13 && schrift.pixelSize() >= 11);
    QVERIFY(schrift.bold());
    // The line under test becomes the only entry and so lies at the top of the list, where the
    // strip is cut out below.
    liste->clear();
    liste->addItem(zeile);
    Tisch::ruhe();
    QWidget* flaeche = liste->viewport();
    const qreal ratio = flaeche->devicePixelRatioF();
    // Cuts out the top 16 logical pixels over the whole width: 16 device rows at ratio 1, 24 at
    // 1.5 and 32 at 2.
    const QImage ist = flaeche->grab().toImage().copy(0, 0, qRound(flaeche->width() * ratio), qRound(16 * ratio));
    const auto [links, rechts] = tinte(ist, stil::Listengruen);
    QVERIFY(rechts > links);
    // Ink to the last pixel column means a cut line.
    QVERIFY2(rechts < ist.width() - 1, qPrintable(QStringLiteral("ink up to %1 of %2").arg(rechts).arg(ist.width())));

    // The same line drawn freely in the same font: its ink is as wide as in the list.
    QImage frei(qRound(1000 * ratio), qRound(16 * ratio), QImage::Format_ARGB32_Premultiplied);
    frei.setDevicePixelRatio(ratio);
    frei.fill(stil::Listengruen);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&frei);
        p.setFont(schrift);
        p.setPen(stil::TealLesbar);
        // 1000 logical pixels are far more than the list offers, so the text takes its natural
        // width.
        p.drawText(QRectF(0, 0, 1000, 16), Qt::AlignLeft | Qt::AlignVCenter, zeile);
    }
    const auto [freiLinks, freiRechts] = tinte(frei, stil::Listengruen);
    // Only the distance from first to last ink is compared, so a different left margin in the list
    // makes no difference.
    const int breite = rechts - links, freiBreite = freiRechts - freiLinks;
    qInfo("%s: %d px font, ink %d of %d device pixels, free %d", QTest::currentDataTag(), schrift.pixelSize(),
          breite, ist.width(), freiBreite);
    // The tolerance is one logical pixel rounded up: 1 device pixel at ratio 1 and 2 at 1.5 or 2.
    // The narrowed line must be truly narrower than the free one and still fill more than 80
    // percent of the list, over 184 of 230 pixels for instance, which a shortened text would
    // hardly reach.
    if (inSchrift)
        QVERIFY2(qAbs(breite - freiBreite) <= qCeil(ratio),
                 qPrintable(QStringLiteral("%1 against %2").arg(breite).arg(freiBreite)));
    else
        QVERIFY2(breite < freiBreite && breite > ist.width() * 0.8,
                 qPrintable(QStringLiteral("%1 against %2").arg(breite).arg(freiBreite)));
}

void TestTischfenster::bildknopfAusPassenderDatei_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("datei");
    QTest::newRow("the tick") << "SpeedButton1"
                              << ":/bilder/ok";
    QTest::newRow("the cross") << "SpeedButton2"
                               << ":/bilder/abbrechen";
}

// The OK and cancel pictures are drawn from the file for the screen's ratio.
void TestTischfenster::bildknopfAusPassenderDatei()
{
    QFETCH(QString, name);
    QFETCH(QString, datei);
    Tisch t;
    auto* knopf = t.in<Bildknopf>(t.form2(), name);
    // The returned image is not used. The call makes the button paint once before its picture is
    // read.
    gemalt(knopf);
    // From a ratio above 1 on, the @2x file: at 1.5 it is brought down, not the plain one up.
    const int faktor = knopf->devicePixelRatioF() > 1 ? 2 : 1;
    const QImage soll(datei + (faktor == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
    QVERIFY(!soll.isNull());
    const QPixmap ist = knopf->bild();
    // Ratio and size must both be those of the file, which shows that the picture was taken over
    // unscaled.
    QCOMPARE(ist.devicePixelRatio(), qreal(faktor));
    QCOMPARE(ist.size(), soll.size());
    // QImage counts images of different formats as different, so both are brought to the same one
    // first.
    QCOMPARE(ist.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             soll.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// The window's icon is decoded after the table's first paint, not while the table is made;
// from then on the window carries it in the four sizes the program brings.
void TestTischfenster::symbolNachDemErstenBild()
{
    Tisch t;
    QVERIFY(QTest::qWaitForWindowExposed(t.form1()));
    // The icon arrives through the event loop, so this polls in real time until it is set; the
    // virtual clock of the table plays no part.
    QTRY_VERIFY(t.form1()->testAttribute(Qt::WA_SetWindowIcon));
    const QList<QSize> groessen = t.form1()->windowIcon().availableSizes();
    for (int g : {16, 32, 48, 64})
        QVERIFY2(groessen.contains(QSize(g, g)), qPrintable(QStringLiteral("no icon of %1 pixels").arg(g)));
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestTischfenster)
#include "tst_tischfenster.moc"
