// The table played by keyboard alone. The arrow keys must lead from field to field as the
// fields lie on the table, split and corner buttons between the numbers included, and must
// reach every bet button; Enter and Space open a field as a click does; Tab enters the table
// in one step; the keys of "Spielen", "Absage aus", the repeat chip and the info button work,
// and none of them does anything while the table is disabled (spin, dialog, notice). After
// the table was held, the keyboard is back where it was. A whole game is played this way and
// checked against the game's state. In the stake dialog the chip values are one tab stop
// whose arrows choose; Enter and Space press whichever button holds the focus; and the
// control with the focus shows it, from the first moment, by a frame of at least 2 px that
// stands out 3 : 1 on the control's face and on its surroundings, round the whole of a check
// box or radio button, indicator and text, with nothing of it inside. The placement list and the
// info window's text are tab stops whose keys scroll them.

#include "stil.h"
#include "tischfixture.h"
#include "tischtastatur.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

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
    void chipsPerPfeil_data();
    void chipsPerPfeil();
    void knopfPerTaste_data();
    void knopfPerTaste();
    void fokusSichtbar_data();
    void fokusSichtbar();
    void rahmenUmDieGanzeAuswahl_data();
    void rahmenUmDieGanzeAuswahl();
    void blaettern_data();
    void blaettern();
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
    // Fields far off to the side are no neighbours, even where they reach a pixel further.
    zeile("1. Dutzend (left side) left stays: left edge", 42, Qt::Key_Left, 42);
    zeile("1-18 right stays: right edge", 52, Qt::Key_Right, 52);
    zeile("Transversale 34-36 (left side) left to Schwarz", 80, Qt::Key_Left, 55);
    zeile("Ungerade right stays: right edge", 54, Qt::Key_Right, 54);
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

// A field under the keyboard looks exactly as under the mouse, from the first moment the
// keyboard rests on it, whatever brought it there: at start the 0 shows it before any key.
void TestTastatur::rahmenWieUnterDerMaus()
{
    Tisch t;
    t.kapital(100);
    QAbstractButton* b = t.knopf(anker(17));
    QAbstractButton* nachbar = t.knopf(anker(16));
    QAbstractButton* null = t.knopf(1);
    QCOMPARE(fokus(), null);
    const QImage nullAmStart = null->grab().toImage();
    nachbar->setFocus(Qt::OtherFocusReason);
    const QImage nullOhne = null->grab().toImage();
    null->setAttribute(Qt::WA_UnderMouse, true);
    const QImage nullMaus = null->grab().toImage();
    null->setAttribute(Qt::WA_UnderMouse, false);
    QVERIFY(nullMaus != nullOhne);
    QCOMPARE(nullAmStart, nullMaus);

    const QImage ohne = b->grab().toImage();
    b->setAttribute(Qt::WA_UnderMouse, true);
    const QImage maus = b->grab().toImage();
    b->setAttribute(Qt::WA_UnderMouse, false);
    QVERIFY(maus != ohne);

    b->setFocus(Qt::OtherFocusReason);
    QVERIFY(b->hasFocus());
    QCOMPARE(b->grab().toImage(), maus);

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
    // No croupier's call: its key ticks the box and leaves the keyboard on the table.
    QVERIFY(!t.tisch<QCheckBox>(QStringLiteral("Absage"))->isChecked());
    taste(t, Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(t.tisch<QCheckBox>(QStringLiteral("Absage"))->isChecked());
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

enum class Sperre { Dreh,
                    Einsatzdialog,
                    KeinKapital,
                    Info };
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

namespace {
// Keys as the player presses them in the stake dialog, e.g. "Tab Right Right".
void tastenImDialog(Tisch& t, const QString& folge)
{
    for (const QString& k : folge.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool zurueck = k == QLatin1String("Backtab");
        const Qt::Key taste = k == QLatin1String("Tab")     ? Qt::Key_Tab
                              : zurueck                     ? Qt::Key_Backtab
                              : k == QLatin1String("Left")  ? Qt::Key_Left
                              : k == QLatin1String("Right") ? Qt::Key_Right
                              : k == QLatin1String("Up")    ? Qt::Key_Up
                                                            : Qt::Key_Down;
        QTest::keyClick(t.form2()->windowHandle(), taste, zurueck ? Qt::ShiftModifier : Qt::NoModifier);
        Tisch::ruhe();
    }
}
} // namespace

void TestTastatur::chipsPerPfeil_data()
{
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("fokus");
    QTest::addColumn<int>("chip"); // the chosen chip afterwards
    QTest::newRow("Tab reaches the chosen chip") << "Tab"
                                                 << "RadioItem1" << 1;
    QTest::newRow("Right chooses the next") << "Tab Right"
                                            << "RadioItem2" << 2;
    QTest::newRow("Down chooses the next") << "Tab Down"
                                           << "RadioItem2" << 2;
    QTest::newRow("Left chooses the one before") << "Tab Left"
                                                 << "RadioItem0" << 0;
    QTest::newRow("Up chooses the one before") << "Tab Up"
                                               << "RadioItem0" << 0;
    const int letzter = static_cast<int>(Chipwerte.size()) - 1;
    QTest::addRow("Right stops at %d", Chipwerte.back().euro)
        << QStringLiteral("Tab") + QStringLiteral(" Right").repeated(letzter + 1)
        << QStringLiteral("RadioItem%1").arg(letzter) << letzter;
    QTest::newRow("Left stops at 2") << "Tab Left Left Left"
                                     << "RadioItem0" << 0;
    QTest::newRow("one tab stop: the next is OK") << "Tab Tab"
                                                  << "SpeedButton1" << 1;
    QTest::newRow("then cancel") << "Tab Tab Tab"
                                 << "SpeedButton2" << 1;
    QTest::newRow("and round to the amount") << "Tab Tab Tab Tab"
                                             << "SpinEdit1" << 1;
    QTest::newRow("back from OK to the chosen chip") << "Tab Right Right Tab Backtab"
                                                     << "RadioItem3" << 3;
    QTest::newRow("back from the chips to the amount") << "Tab Right Backtab"
                                                       << "SpinEdit1" << 2;
}

// The chip value by keyboard: one tab stop for the group, the arrows choose, and the choice
// sets the step of the amount at once.
void TestTastatur::chipsPerPfeil()
{
    QFETCH(QString, tasten);
    QFETCH(QString, fokus);
    QFETCH(int, chip);
    Tisch t;
    t.kapital(100);
    t.oeffne(17);
    QCOMPARE(fokusName(), QStringLiteral("SpinEdit1"));
    tastenImDialog(t, tasten);
    QCOMPARE(fokusName(), fokus);
    for (int i = 0; i < static_cast<int>(Chipwerte.size()); ++i)
        QCOMPARE(t.in<QRadioButton>(t.form2(), QStringLiteral("RadioItem%1").arg(i))->isChecked(), i == chip);
    QCOMPARE(t.spinEdit()->increment(), Chipwerte[static_cast<std::size_t>(chip)].euro);
    QVERIFY(t.form2()->isVisible());
    QCOMPARE(t.spiel->Kapital(), 100);
}

void TestTastatur::knopfPerTaste_data()
{
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("taste");
    for (const auto& [k, name] : {std::pair{Qt::Key_Return, "Enter"}, {Qt::Key_Space, "Space"}}) {
        for (const char* knopf : {"Spielen", "EXIT", "OK", "Abbrechen", "notice OK", "info OK"})
            QTest::addRow("%s on %s", name, knopf) << QString::fromLatin1(knopf) << int(k);
    }
}

// Enter and Space press the button that holds the focus, whichever it is.
void TestTastatur::knopfPerTaste()
{
    QFETCH(QString, knopf);
    QFETCH(int, taste);
    Tisch t;
    t.kapital(100);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    QWidget* fenster = t.form1();
    QWidget* ziel = nullptr;
    if (knopf == "Spielen" || knopf == "EXIT") {
        ziel = t.tisch(knopf == "Spielen" ? QStringLiteral("Button1") : QStringLiteral("Button2"));
        t.skript->danach(4);
    } else if (knopf == "OK" || knopf == "Abbrechen") {
        t.oeffne(17);
        t.tippe(QStringLiteral("10"));
        fenster = t.form2();
        ziel = t.in(fenster, knopf == "OK" ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
    } else if (knopf == "notice OK") {
        t.oeffne(17);
        t.tippe(QStringLiteral("500"));
        t.enter();
        fenster = t.hinweis();
        ziel = t.in(fenster, QStringLiteral("SpeedButton1"));
    } else {
        QTest::keyClick(t.form1()->windowHandle(), Qt::Key_F1);
        Tisch::ruhe();
        fenster = t.form3();
        ziel = t.in(fenster, QStringLiteral("SpeedButton1"));
    }
    QVERIFY(fenster->isVisible());
    // Tab by Tab, as the player gets there.
    for (int i = 0; i < 12 && fokus() != ziel; ++i) {
        QTest::keyClick(fenster->windowHandle(), Qt::Key_Tab);
        Tisch::ruhe();
    }
    QCOMPARE(fokus(), ziel);
    QTest::keyClick(fenster->windowHandle(), Qt::Key(taste));
    Tisch::ruhe();
    if (knopf == "Spielen") {
        QTRY_COMPARE(t.spiel->Spielanzahl(), 1);
        t.laufeAus();
    } else if (knopf == "EXIT") {
        QTRY_VERIFY(!t.form1()->isVisible());
    } else if (knopf == "OK") {
        QTRY_VERIFY(!t.form2()->isVisible());
        QCOMPARE(t.spiel->Satztabelle()[17].Einsatz, 10);
    } else if (knopf == "Abbrechen") {
        QTRY_VERIFY(!t.form2()->isVisible());
        QCOMPARE(t.spiel->Satztabelle()[17].belegt, 0);
    } else {
        QTRY_VERIFY(!fenster->isVisible());
    }
    QCOMPARE(t.spiel->Kapital(), knopf == "OK" ? 90 : 100);
}

void TestTastatur::fokusSichtbar_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("objekt");
    QTest::newRow("Spielen") << "Form1"
                             << "Button1";
    QTest::newRow("EXIT") << "Form1"
                          << "Button2";
    QTest::newRow("Absage aus") << "Form1"
                                << "Absage";
    QTest::newRow("the placement list") << "Form1"
                                        << "ListBox1";
    QTest::newRow("a bet field") << "Form1"
                                 << "SpeedButton20";
    QTest::newRow("a bet field on the felt") << "Form1"
                                             << "SpeedButton1";
    QTest::newRow("a cheval") << "Form1"
                              << "SpeedButton81";
    QTest::newRow("the amount") << "Form2"
                                << "SpinEdit1";
    QTest::newRow("a chip value") << "Form2"
                                  << "RadioItem1";
    QTest::newRow("OK") << "Form2"
                        << "SpeedButton1";
    QTest::newRow("cancel") << "Form2"
                            << "SpeedButton2";
    QTest::newRow("the notice's OK") << "Form4"
                                     << "SpeedButton1";
    QTest::newRow("the info text") << "Form3"
                                   << "Memo1";
    QTest::newRow("the info window's OK") << "Form3"
                                          << "SpeedButton1";
}

namespace {

// One line across the frame at a point of a control's edge, from outside in: the frame is
// the bands of one or two colours, each 2 px or more, that the focus brings there; before it
// lies what surrounds the control, after it the control's face.
struct Querschnitt {
    std::vector<QColor> baender;
    std::vector<int> breiten;
    QColor umgebung, flaeche;
    bool umgebungDa = false;
    QString fehler;
};

Querschnitt querschnitt(const QImage& ohne, const QImage& mit, QPoint rand, QPoint innenRichtung)
{
    constexpr int weit = 8;
    Querschnitt q;
    std::vector<QPoint> punkte;
    for (int i = -weit; i < 2 * weit; ++i) {
        const QPoint p = rand + innenRichtung * i;
        if (mit.rect().contains(p))
            punkte.push_back(p);
    }
    std::size_t i = 0;
    while (i < punkte.size() && mit.pixel(punkte[i]) == ohne.pixel(punkte[i]))
        ++i;
    if (i == punkte.size()) {
        q.fehler = QStringLiteral("no frame");
        return q;
    }
    q.umgebungDa = i > 0;
    if (q.umgebungDa)
        q.umgebung = mit.pixelColor(punkte[i - 1]);
    // Only what the focus changed belongs to the frame; a face it lightens ends it too.
    while (i < punkte.size() && q.baender.size() < 2 && mit.pixel(punkte[i]) != ohne.pixel(punkte[i])) {
        const QRgb farbe = mit.pixel(punkte[i]);
        int n = 0;
        while (i < punkte.size() && mit.pixel(punkte[i]) == farbe) {
            ++i;
            ++n;
        }
        if (n < 2) {
            i -= n;
            break;
        }
        q.baender.push_back(QColor(farbe));
        q.breiten.push_back(n);
    }
    if (q.baender.empty() || i >= punkte.size()) {
        q.fehler = QStringLiteral("no band of 2 px");
        return q;
    }
    q.flaeche = mit.pixelColor(punkte[i]);
    return q;
}

double bester(const std::vector<QColor>& baender, const QColor& gegen)
{
    double k = 0;
    for (const QColor& b : baender)
        k = qMax(k, stil::kontrast(b, gegen));
    return k;
}

} // namespace

// The focus frame, measured on screen as the player sees it: it shows the moment the control
// holds the keyboard, 2 px wide or more all round, and stands out 3 : 1 against the control's
// face and against what surrounds it. Where no one colour can do both (a gradient round the
// control, the table's picture under a field, a grey face on a grey window) the frame has two
// bands, a dark and a light one, 9 : 1 apart, so that one of them always does (WCAG's
// technique C40). Printed: the lowest contrast of the band that touches the surroundings and
// of the one that touches the face, and the lowest of the better band on either side.
void TestTastatur::fokusSichtbar()
{
    QFETCH(QString, fenster);
    QFETCH(QString, objekt);
    Tisch t;
    t.kapital(fenster == "Form4" ? 0 : 100);
    QWidget* w = nullptr;
    if (fenster == "Form1") {
        // A few lines, so the list has a face of text and ground.
        t.setzeFeld(17, 10);
        w = t.tisch(objekt);
    } else if (fenster == "Form2") {
        t.oeffne(17);
        w = t.in(t.form2(), objekt);
    } else if (fenster == "Form3") {
        taste(t, Qt::Key_F1);
        w = t.in(t.form3(), objekt);
    } else {
        t.oeffne(17);
        w = t.in(t.form4(), objekt);
    }
    QWidget* schirm = w->window();
    QVERIFY(schirm->isVisible());
    // Without: nothing in the window holds the keyboard, so no other frame is near.
    if (QWidget* jetzt = schirm->focusWidget())
        jetzt->clearFocus();
    Tisch::ruhe();
    const qreal ratio = schirm->devicePixelRatioF();
    const QImage ohne = schirm->grab().toImage();
    w->setFocus(Qt::TabFocusReason);
    Tisch::ruhe();
    QVERIFY(w->hasFocus());
    const QImage mit = schirm->grab().toImage();

    const QRect r(w->mapTo(schirm, QPoint(0, 0)) * ratio, w->size() * ratio);
    double anUmgebung = 99, anFlaeche = 99, umgebungBest = 99, flaecheBest = 99, zwischen = 99;
    int breiteMin = 99;
    QStringList fehler;
    for (double anteil : {0.25, 0.5, 0.75}) {
        // Along each side, clear of the corners where the bands of the other sides run.
        const auto entlang = [anteil, ratio](int laenge) {
            const int frei = qRound(5 * ratio);
            return laenge < 2 * frei + 2 ? laenge / 2 : qBound(frei, qRound(laenge * anteil), laenge - 1 - frei);
        };
        const int x = r.left() + entlang(r.width()), y = r.top() + entlang(r.height());
        const struct {
            QPoint rand, richtung;
            const char* seite;
        } seiten[] = {{{r.left(), y}, {1, 0}, "left"},
                      {{r.right(), y}, {-1, 0}, "right"},
                      {{x, r.top()}, {0, 1}, "top"},
                      {{x, r.bottom()}, {0, -1}, "bottom"}};
        for (const auto& seite : seiten) {
            const Querschnitt q = querschnitt(ohne, mit, seite.rand, seite.richtung);
            const QString wo = QStringLiteral("%1 at %2").arg(QLatin1String(seite.seite)).arg(anteil);
            if (!q.fehler.isEmpty()) {
                fehler << wo + QStringLiteral(": ") + q.fehler;
                continue;
            }
            for (int b : q.breiten)
                breiteMin = qMin(breiteMin, b);
            if (q.baender.size() == 2)
                zwischen = qMin(zwischen, stil::kontrast(q.baender[0], q.baender[1]));
            if (q.umgebungDa) {
                anUmgebung = qMin(anUmgebung, stil::kontrast(q.baender.front(), q.umgebung));
                umgebungBest = qMin(umgebungBest, bester(q.baender, q.umgebung));
            }
            anFlaeche = qMin(anFlaeche, stil::kontrast(q.baender.back(), q.flaeche));
            flaecheBest = qMin(flaecheBest, bester(q.baender, q.flaeche));
        }
    }
    qInfo("%s: bands of %d px or more, %.2f : 1 apart; touching the surroundings %.2f : 1, the face "
          "%.2f : 1; the better band %.2f : 1 against the surroundings, %.2f : 1 against the face",
          qPrintable(objekt), breiteMin, zwischen, anUmgebung, anFlaeche, umgebungBest, flaecheBest);
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QStringLiteral("; "))));
    QVERIFY(breiteMin >= qRound(2 * ratio));
    if (zwischen < 99)
        QVERIFY2(zwischen >= 9.0, qPrintable(QStringLiteral("bands %1 : 1 apart").arg(zwischen)));
    QVERIFY2(umgebungBest >= 3.0, qPrintable(QStringLiteral("%1 : 1 against the surroundings").arg(umgebungBest)));
    QVERIFY2(flaecheBest >= 3.0, qPrintable(QStringLiteral("%1 : 1 against the face").arg(flaecheBest)));
}

void TestTastatur::rahmenUmDieGanzeAuswahl_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("objekt");
    QTest::addColumn<QString>("davor");
    for (std::size_t i = 0; i < Chipwerte.size(); ++i)
        QTest::addRow("chip value %s", qPrintable(QString::fromUtf8(Chipwerte[i].text).trimmed()))
            << "Form2" << QStringLiteral("RadioItem%1").arg(i) << "SpinEdit1";
    QTest::newRow("Absage aus") << "Form1"
                                << "Absage"
                                << "ListBox1";
}

// A check box or radio button reached by Tab is framed round the whole of it, its indicator
// and its text, as a button is: nothing inside the control changes when it takes the focus
// (no band over the indicator, none of the style's own marks inside the frame), and just
// outside every point of its edge the frame's bands have changed what was there. The focus
// comes by the Tab key, which is when a style draws its own marks.
void TestTastatur::rahmenUmDieGanzeAuswahl()
{
    QFETCH(QString, fenster);
    QFETCH(QString, objekt);
    QFETCH(QString, davor);
    Tisch t;
    t.kapital(100);
    QWidget* schirm = t.form1();
    if (fenster == "Form2") {
        t.oeffne(17);
        schirm = t.form2();
        // The chip group's one tab stop is the chosen value.
        t.klicke(t.in<QRadioButton>(schirm, objekt));
    }
    QWidget* w = t.in(schirm, objekt);
    t.in(schirm, davor)->setFocus(Qt::OtherFocusReason);
    Tisch::ruhe();
    const QImage ohne = schirm->grab().toImage();
    QTest::keyClick(schirm->windowHandle(), Qt::Key_Tab);
    Tisch::ruhe();
    QCOMPARE(fokusName(), objekt);
    const QImage mit = schirm->grab().toImage();

    const qreal ratio = schirm->devicePixelRatioF();
    const QRect r(w->mapTo(schirm, QPoint(0, 0)) * ratio, w->size() * ratio);
    QStringList innen;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (mit.pixel(x, y) != ohne.pixel(x, y) && innen.size() < 5)
                innen << QStringLiteral("(%1,%2)").arg(x - r.left()).arg(y - r.top());
    QVERIFY2(innen.isEmpty(), qPrintable(QStringLiteral("changed inside the control at ") + innen.join(u' ')));

    // Two bands of 2 px outside the edge, 9 : 1 apart: at least one of them differs from
    // whatever stood there, so each point of the edge has a changed pixel within 4 px out.
    const int band = qRound(2 * stil::FokusBreite * ratio);
    const auto geaendert = [&](QPoint p, QPoint aussen) {
        for (int i = 1; i <= band; ++i) {
            const QPoint q = p + aussen * i;
            if (mit.rect().contains(q) && mit.pixel(q) != ohne.pixel(q))
                return true;
        }
        return false;
    };
    QStringList offen;
    for (int x = r.left(); x <= r.right(); ++x) {
        if (!geaendert({x, r.top()}, {0, -1}))
            offen << QStringLiteral("top at %1").arg(x - r.left());
        if (!geaendert({x, r.bottom()}, {0, 1}))
            offen << QStringLiteral("bottom at %1").arg(x - r.left());
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        if (!geaendert({r.left(), y}, {-1, 0}))
            offen << QStringLiteral("left at %1").arg(y - r.top());
        if (!geaendert({r.right(), y}, {1, 0}))
            offen << QStringLiteral("right at %1").arg(y - r.top());
    }
    QVERIFY2(offen.isEmpty(), qPrintable(QStringLiteral("no frame outside the edge: ") + offen.mid(0, 5).join(QStringLiteral("; "))));
}

void TestTastatur::blaettern_data()
{
    QTest::addColumn<QString>("wo");
    QTest::newRow("the placement list") << "ListBox1";
    QTest::newRow("the info text") << "Memo1";
}

// What stands below the rows shown can be read by keyboard: the placement list and the info
// window's text are tab stops, Up and Down scroll by a line, Page Up and Down by a page, Home
// and End to either end, and Tab goes on. Lines added to the list by a spin leave it where
// the player scrolled it, as the list never follows what is added.
void TestTastatur::blaettern()
{
    QFETCH(QString, wo);
    Tisch t;
    t.kapital(1000);
    QWidget* fenster = t.form1();
    if (wo == "ListBox1") {
        for (int feld = 1; feld <= 12; ++feld)
            t.setzeFeld(feld, 5);
    } else {
        taste(t, Qt::Key_F1);
        fenster = t.form3();
    }
    auto* flaeche = t.in<QAbstractScrollArea>(fenster, wo);
    const auto druecke = [fenster](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(fenster->windowHandle(), k, m);
        Tisch::ruhe();
    };
    for (int i = 0; i < 12 && fokus() != flaeche; ++i)
        druecke(Qt::Key_Tab);
    QCOMPARE(fokus(), flaeche);
    QScrollBar* leiste = flaeche->verticalScrollBar();
    QVERIFY2(leiste->maximum() > 0, "everything fits: nothing to scroll");
    QCOMPARE(leiste->value(), 0);
    druecke(Qt::Key_Down);
    const int zeile = leiste->value();
    QVERIFY(zeile > 0);
    druecke(Qt::Key_Up);
    QCOMPARE(leiste->value(), 0);
    druecke(Qt::Key_PageDown);
    QVERIFY(leiste->value() > zeile || leiste->value() == leiste->maximum());
    druecke(Qt::Key_End);
    QCOMPARE(leiste->value(), leiste->maximum());
    druecke(Qt::Key_PageUp);
    QVERIFY(leiste->value() < leiste->maximum());
    druecke(Qt::Key_Home);
    QCOMPARE(leiste->value(), 0);
    QCOMPARE(fokus(), flaeche);

    if (wo == "ListBox1") {
        auto* liste = qobject_cast<QListWidget*>(flaeche);
        const int zeilen = liste->count();
        spieleMitTaste(t, 0);
        QVERIFY(liste->count() > zeilen);
        QCOMPARE(leiste->value(), 0);
        QCOMPARE(fokus(), flaeche);
        druecke(Qt::Key_End);
        // The last line, the result of the spin, now stands in the rows shown.
        const QRect letzte = liste->visualItemRect(liste->item(liste->count() - 1));
        QVERIFY2(liste->viewport()->rect().contains(letzte),
                 qPrintable(QStringLiteral("last line at %1..%2 of %3").arg(letzte.top()).arg(letzte.bottom()).arg(liste->viewport()->height())));
    }
    druecke(Qt::Key_Tab);
    QVERIFY(fokus() != flaeche);
}

QTEST_MAIN(TestTastatur)
#include "tst_tastatur.moc"
