// The table played by keyboard alone. The arrow keys must lead from field to field as the
// fields lie on the table, split and corner buttons between the numbers included, and must
// reach every bet button; Enter and Space open a field as a click does; Tab enters the table
// in one step; the keys of "Spielen", "Absage aus", the repeat chip and the info button work,
// and none of them does anything while the table is disabled (spin, dialog, notice). After
// the table was held, the keyboard is back where it was. A whole game is played this way and
// checked against the game's state.

#include "tischfixture.h"
#include "tischtastatur.h"

#include <QApplication>

#include <set>

using tischplan::anker;
using tischplan::leer;
using tischtastatur::Richtung;

namespace {

// A key as the player presses it, on the table window; it goes to whatever holds the focus there.
void taste(Tisch& t, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(t.form1()->windowHandle(), k, m);
    Tisch::ruhe();
}

QWidget* fokus()
{
    return QApplication::focusWidget();
}

QString fokusName()
{
    return fokus() ? fokus()->objectName() : QStringLiteral("(none)");
}

QString knopfName(int nummer)
{
    return QStringLiteral("SpeedButton%1").arg(nummer);
}

// Presses one key until the button holds the focus; a player who overshoots would see it.
bool drueckeBis(Tisch& t, Qt::Key k, int nummer, int hoechstens = 20)
{
    for (int i = 0; i < hoechstens && fokus() != t.knopf(nummer); ++i)
        taste(t, k);
    return fokus() == t.knopf(nummer);
}

// The keys of "Spielen" and "Absage aus" click their button the way a mnemonic does, with a
// short press shown first; wait for that click, not for the wheel.
void spieleMitTaste(Tisch& t, int zahl)
{
    const int vorher = t.spiel->Spielanzahl();
    t.skript->danach(zahl);
    taste(t, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(t.spiel->Spielanzahl(), vorher + 1);
    t.laufeAus();
    QVERIFY(t.form1()->isEnabled());
}

} // namespace

class TestTastatur : public QObject {
    Q_OBJECT

private slots:
    void pfeile_data();
    void pfeile();
    void jederKnopfErreichbar();
    void tabErreichtDenTisch();
    void rahmenWieUnterDerMaus();
    void ganzesSpielMitTastatur();
    void gesperrterTischNimmtKeineTaste_data();
    void gesperrterTischNimmtKeineTaste();
    void fokusKommtZurueck_data();
    void fokusKommtZurueck();
};

void TestTastatur::pfeile_data()
{
    QTest::addColumn<int>("von");
    QTest::addColumn<int>("taste");
    QTest::addColumn<int>("nach");
    const auto zeile = [](const char* name, int von, Qt::Key k, int nach) {
        QTest::newRow(name) << von << int(k) << nach;
    };
    // Button numbers: 1 is the 0, n+1 the numbers 1..10, n+2 the numbers 11..36.
    zeile("1 right to Cheval 1/2", 2, Qt::Key_Right, 81);
    zeile("Cheval 1/2 right to 2", 81, Qt::Key_Right, 3);
    zeile("2 left to Cheval 1/2", 3, Qt::Key_Left, 81);
    zeile("3 right to Transversale 1-3", 4, Qt::Key_Right, 57);
    zeile("Transversale 1-3 right to 1-18", 57, Qt::Key_Right, 52);
    zeile("1 left to Transversale 1-3 (left side)", 2, Qt::Key_Left, 58);
    zeile("1 down to Cheval 1/4", 2, Qt::Key_Down, 84);
    zeile("Cheval 1/4 down to 4", 84, Qt::Key_Down, 5);
    zeile("4 up to Cheval 1/4", 5, Qt::Key_Up, 84);
    zeile("Cheval 1/2 down to Carre 1/5", 81, Qt::Key_Down, 85);
    zeile("Cheval 1/4 right to Carre 1/5", 84, Qt::Key_Right, 85);
    zeile("Carre 1/5 right to Cheval 2/5", 85, Qt::Key_Right, 108);
    zeile("Transversale 1-3 down to Transv. Simple 1/6", 58, Qt::Key_Down, 166);
    zeile("1 up to Cheval 0/1", 2, Qt::Key_Up, 83);
    zeile("Cheval 0/1 right to 0/1/2", 83, Qt::Key_Right, 164);
    zeile("Cheval 0/1 up to 0", 83, Qt::Key_Up, 1);
    zeile("0 down to Cheval 0/2", 1, Qt::Key_Down, 110);
    zeile("Cheval 0/2 down to 2", 110, Qt::Key_Down, 3);
    zeile("0 left to series 0/2/3", 1, Qt::Key_Left, 50);
    zeile("series 0/2/3 right to 0", 50, Qt::Key_Right, 1);
    zeile("series Orph. right to 5/8/10", 48, Qt::Key_Right, 49);
    zeile("19-36 down to Gerade", 51, Qt::Key_Down, 53);
    zeile("19-36 right to Transv. Simple 4/9", 51, Qt::Key_Right, 168);
    zeile("1-18 left to Transv. Simple 4/9 (right side)", 52, Qt::Key_Left, 169);
    zeile("Rot up to Ungerade", 56, Qt::Key_Up, 54);
    zeile("34 down to 1. Kolonne", 36, Qt::Key_Down, 39);
    zeile("1. Kolonne left to 3. Dutzend", 39, Qt::Key_Left, 46);
    zeile("3. Kolonne right to 3. Dutzend (right side)", 41, Qt::Key_Right, 47);
    zeile("36 right to Transversale 34-36", 38, Qt::Key_Right, 79);
    zeile("0 up stays: nothing above", 1, Qt::Key_Up, 1);
    zeile("Orph. left stays: left edge", 48, Qt::Key_Left, 48);
    zeile("1. Dutzend (right side) right stays", 43, Qt::Key_Right, 43);
    zeile("2. Kolonne down stays: bottom edge", 40, Qt::Key_Down, 40);
}

void TestTastatur::pfeile()
{
    QFETCH(int, von);
    QFETCH(int, taste);
    QFETCH(int, nach);
    Tisch t;
    t.kapital(100);
    t.knopf(von)->setFocus(Qt::TabFocusReason);
    QCOMPARE(fokusName(), knopfName(von));
    ::taste(t, Qt::Key(taste));
    QCOMPARE(fokusName(), knopfName(nach));
    // The field the keyboard is on is the table's one tab stop.
    QCOMPARE(t.knopf(nach)->focusPolicy(), Qt::TabFocus);
    if (von != nach)
        QCOMPARE(t.knopf(von)->focusPolicy(), Qt::NoFocus);
    // Moving opens nothing.
    QVERIFY(t.form1()->isEnabled());
    QVERIFY(!t.form2()->isVisible());
}

// The arrow keys are the only way over the table without a mouse: from the 0 they must lead
// to every one of the 186 buttons.
void TestTastatur::jederKnopfErreichbar()
{
    std::set<int> erreicht{1};
    std::vector<int> offen{1};
    while (!offen.empty()) {
        const int k = offen.back();
        offen.pop_back();
        for (Richtung r : {Richtung::Links, Richtung::Rechts, Richtung::Hoch, Richtung::Runter}) {
            if (erreicht.insert(tischtastatur::nachbar(k, r)).second)
                offen.push_back(tischtastatur::nachbar(k, r));
        }
    }
    QStringList fehlt;
    for (const auto& [nummer, k] : tischplan::knoepfe())
        if (!erreicht.count(nummer))
            fehlt << QString::number(nummer);
    QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(' ')));
    QCOMPARE(erreicht.size(), tischplan::knoepfe().size());
}

void TestTastatur::tabErreichtDenTisch()
{
    Tisch t;
    t.kapital(100);
    // Before any key the focus rests on the 0, the table's tab stop.
    QCOMPARE(fokusName(), knopfName(1));
    taste(t, Qt::Key_Tab);
    QCOMPARE(fokusName(), QStringLiteral("Button1"));
    taste(t, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(fokusName(), knopfName(1));
    // Once moved, the tab stop is the field the keyboard left.
    taste(t, Qt::Key_Left);
    taste(t, Qt::Key_Tab);
    QCOMPARE(fokusName(), QStringLiteral("Button1"));
    for (int i = 0; i < 5 && fokus() && !fokus()->objectName().startsWith(QLatin1String("SpeedButton")); ++i)
        taste(t, Qt::Key_Tab);
    QCOMPARE(fokusName(), knopfName(50));
}

// A field under the keyboard looks exactly as under the mouse; a mouse player, whose focus
// also rests on a field, sees no frame.
void TestTastatur::rahmenWieUnterDerMaus()
{
    Tisch t;
    t.kapital(100);
    QAbstractButton* b = t.knopf(anker(17));
    QAbstractButton* nachbar = t.knopf(anker(16));
    nachbar->setFocus(Qt::OtherFocusReason);
    const QImage ohne = b->grab().toImage();
    b->setAttribute(Qt::WA_UnderMouse, true);
    const QImage maus = b->grab().toImage();
    b->setAttribute(Qt::WA_UnderMouse, false);
    QVERIFY(maus != ohne);

    b->setFocus(Qt::OtherFocusReason);
    QVERIFY(b->hasFocus());
    QCOMPARE(b->grab().toImage(), ohne);

    t.knopf(anker(82))->setFocus(Qt::OtherFocusReason);
    taste(t, Qt::Key_Right);
    QVERIFY(b->hasFocus());
    QCOMPARE(b->grab().toImage(), maus);
}

void TestTastatur::ganzesSpielMitTastatur()
{
    Tisch t;
    const QString H = QStringLiteral("Platzierungen:");
    // The capital, typed into the dialog that asks for it at start.
    t.kapital(1000);
    QCOMPARE(t.spiel->Kapital(), 1000);
    QCOMPARE(fokusName(), knopfName(1));
    // No croupier's call: its key ticks the box and, as a mnemonic does, puts the focus there.
    QVERIFY(!t.tisch<QCheckBox>(QStringLiteral("Absage"))->isChecked());
    taste(t, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(t.tisch<QCheckBox>(QStringLiteral("Absage"))->isChecked());
    QCOMPARE(fokusName(), QStringLiteral("Absage"));
    // Back to the table: past "Spielen", which lies between.
    taste(t, Qt::Key_Backtab, Qt::ShiftModifier);
    taste(t, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(fokusName(), knopfName(1));

    // A plain number: down from the 0 to the 17, Enter, the stake, Enter.
    QVERIFY(drueckeBis(t, Qt::Key_Down, anker(17)));
    taste(t, Qt::Key_Return);
    QVERIFY(t.form2()->isVisible());
    QCOMPARE(t.anzeige(), leer(5) + "17");
    t.setze(QStringLiteral("10"));
    QVERIFY(!t.form2()->isVisible());
    QCOMPARE(fokusName(), knopfName(anker(17)));

    // A split beside it, opened with Space.
    taste(t, Qt::Key_Right);
    QCOMPARE(fokusName(), knopfName(anker(83)));
    taste(t, Qt::Key_Space);
    QCOMPARE(t.anzeige(), leer(5) + "Cheval 17/18");
    t.setze(QStringLiteral("5"));

    // The series 0/2/3, left of the 0.
    QVERIFY(drueckeBis(t, Qt::Key_Up, 1));
    taste(t, Qt::Key_Left);
    QCOMPARE(fokusName(), knopfName(anker(157)));
    taste(t, Qt::Key_Return);
    t.setze(QStringLiteral("2"));

    // A simple chance, down the left side; then it is withdrawn again.
    QVERIFY(drueckeBis(t, Qt::Key_Down, anker(38)));
    taste(t, Qt::Key_Return);
    QCOMPARE(t.anzeige(), leer(5) + "Schwarz");
    t.setze(QStringLiteral("20"));
    QCOMPARE(t.spiel->Kapital(), 1000 - 10 - 5 - 18 - 20);
    taste(t, Qt::Key_Return);
    QCOMPARE(t.spinText(), QStringLiteral("20"));
    t.setze(QStringLiteral("0"));

    const auto& satz = t.spiel->Satztabelle();
    QCOMPARE(satz[17].Einsatz, 10);
    QCOMPARE(satz[83].Einsatz, 5);
    QCOMPARE(satz[157].Einsatz, 2);
    QVERIFY(satz[17].belegt && satz[83].belegt && satz[157].belegt && !satz[38].belegt);
    QCOMPARE(t.spiel->Kapital(), 967);
    QCOMPARE(t.liste().size(), 6);
    QCOMPARE(t.liste().first(), H);
    QVERIFY(t.liste().last().endsWith(QStringLiteral("Schwarz zurückgenommen!")));
    QCOMPARE(t.sichtbareChips(), (QList<int>{17, 83, 157}));

    // Three spins by key; the repeat chip between the first two.
    spieleMitTaste(t, 17);
    // 17 pays the plain (36 x 10) and the split (18 x 5); the series has no 17.
    QCOMPARE(t.spiel->Kapital(), 967 + 360 + 90);
    QCOMPARE(t.edit1(), QStringLiteral("1417"));
    QCOMPARE(fokusName(), knopfName(anker(38)));
    QVERIFY(!t.toene.empty());
    QVERIFY(!t.tonNamen().contains(QStringLiteral("wave40")));

    taste(t, Qt::Key_P, Qt::AltModifier);
    QVERIFY(!t.spiel->AltsatzMoeglich());
    QCOMPARE(t.spiel->Kapital(), 1417 - 33);
    QCOMPARE(t.liste().size(), 4);
    QCOMPARE(t.sichtbareChips(), (QList<int>{17, 83, 157}));

    spieleMitTaste(t, 0);
    spieleMitTaste(t, 5);
    QCOMPARE(t.spiel->Spielanzahl(), 3);
    QCOMPARE(t.led(), QStringLiteral("0003"));
    // 17 black, 0, 5 red: the newest three rows.
    QCOMPARE(t.spalte("Memo1").mid(17), (QStringList{"", "", "5"}));
    QCOMPARE(t.spalte("Memo3").mid(17), (QStringList{"", "0", ""}));
    QCOMPARE(t.spalte("Memo2").mid(17), (QStringList{"17", "", ""}));
    QCOMPARE(t.edit1(), QString::number(t.spiel->Kapital()));
}

enum class Sperre { Dreh, Einsatzdialog, KeinKapital, Info };
Q_DECLARE_METATYPE(Sperre)

void TestTastatur::gesperrterTischNimmtKeineTaste_data()
{
    QTest::addColumn<Sperre>("sperre");
    QTest::newRow("during a spin") << Sperre::Dreh;
    QTest::newRow("stake dialog open") << Sperre::Einsatzdialog;
    QTest::newRow("no-capital notice") << Sperre::KeinKapital;
    QTest::newRow("info window") << Sperre::Info;
}

void TestTastatur::gesperrterTischNimmtKeineTaste()
{
    QFETCH(Sperre, sperre);
    Tisch t;
    t.kapital(sperre == Sperre::KeinKapital ? 0 : 100);
    if (sperre != Sperre::KeinKapital) {
        t.setzeFeld(37, 10);
        t.spiele(2);
        QVERIFY(t.spiel->AltsatzMoeglich());
    }
    t.knopf(anker(17))->setFocus(Qt::TabFocusReason);
    switch (sperre) {
    case Sperre::Dreh:
        t.skript->danach(5);
        taste(t, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!t.form1()->isEnabled());
        break;
    case Sperre::Einsatzdialog:
    case Sperre::KeinKapital:
        taste(t, Qt::Key_Return);
        QVERIFY((sperre == Sperre::KeinKapital ? t.form4() : static_cast<QWidget*>(t.form2()))->isVisible());
        break;
    case Sperre::Info:
        taste(t, Qt::Key_F1);
        QVERIFY(t.form3()->isVisible());
        break;
    }
    QVERIFY(!t.form1()->isEnabled());
    // While the table is disabled the focus is nowhere on it.
    QVERIFY(!fokus() || fokus()->window() != t.form1());

    const auto zustand = [&t] {
        return QStringList{QString::number(t.spiel->Spielanzahl()), QString::number(t.spiel->AktFeld()),
                           QString::number(t.spiel->Kapital()), QString::number(t.spiel->AltsatzMoeglich()),
                           QString::number(t.tisch<QCheckBox>(QStringLiteral("Absage"))->isChecked()),
                           QString::number(t.form2()->isVisible()), QString::number(t.form3()->isVisible()),
                           QString::number(t.form4()->isVisible()), t.liste().join('|')};
    };
    const QStringList vorher = zustand();
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space,
                      Qt::Key_Tab, Qt::Key_F1})
        QTest::keyClick(t.form1()->windowHandle(), k);
    for (Qt::Key k : {Qt::Key_S, Qt::Key_P, Qt::Key_A})
        QTest::keyClick(t.form1()->windowHandle(), k, Qt::AltModifier);
    // Long enough for a mnemonic's click to come, were there one.
    QTest::qWait(150);
    QCOMPARE(zustand(), vorher);
    QVERIFY(!t.form1()->isEnabled());
}

void TestTastatur::fokusKommtZurueck_data()
{
    QTest::addColumn<QString>("weg");
    for (const char* w : {"stake by Enter", "dialog cancelled by Escape", "field clicked by mouse",
                          "no-capital notice", "info window", "spin"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

void TestTastatur::fokusKommtZurueck()
{
    QFETCH(QString, weg);
    Tisch t;
    t.kapital(weg == "no-capital notice" ? 0 : 100);
    if (weg == "spin")
        t.klicke(t.tisch(QStringLiteral("Absage")));
    t.knopf(anker(23))->setFocus(Qt::TabFocusReason);
    int erwartet = anker(23);
    if (weg == "stake by Enter") {
        taste(t, Qt::Key_Return);
        t.setze(QStringLiteral("10"));
    } else if (weg == "dialog cancelled by Escape") {
        taste(t, Qt::Key_Space);
        t.escape();
    } else if (weg == "field clicked by mouse") {
        // The field that opened the dialog gets the keyboard, wherever it was before.
        t.oeffne(8);
        t.abbrechen();
        erwartet = anker(8);
    } else if (weg == "no-capital notice") {
        taste(t, Qt::Key_Return);
        QVERIFY(t.form4()->isVisible());
        QTest::keyClick(t.form4()->windowHandle(), Qt::Key_Return);
        Tisch::ruhe();
    } else if (weg == "info window") {
        taste(t, Qt::Key_F1);
        QVERIFY(t.form3()->isVisible());
        QTest::keyClick(t.form3()->windowHandle(), Qt::Key_Escape);
        Tisch::ruhe();
    } else {
        spieleMitTaste(t, 9);
    }
    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(QApplication::activeWindow(), t.form1());
    QCOMPARE(fokusName(), knopfName(erwartet));
    // And the keys go on from there.
    taste(t, Qt::Key_Down);
    QVERIFY(fokus() != t.knopf(erwartet));
}

QTEST_MAIN(TestTastatur)
#include "tst_tastatur.moc"
