// What a screen reader gets through Qt's accessibility: every control that shows something
// has a German name and gives the text or value the player sees, the hand-painted ones
// (permanence columns, clock, spin counter) and the status line included, whose own Qt
// interfaces would give nothing or a wrong "0"; the buttons tell their keys, the picture
// buttons are buttons with a press action; the stake dialog names the amount by what it
// asks; each notice says its text. The change events reach an assistive tool only while one
// listens, so the desktop test checks them over the real accessibility bus.

#include "digitalclock.h"
#include "tischfixture.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QRegularExpression>

using tischplan::leer;

namespace {

QAccessibleInterface* zugang(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i)
        qFatal("no accessible interface for %s", qPrintable(w->objectName()));
    return i;
}

QString name(QWidget* w)
{
    return zugang(w)->text(QAccessible::Name);
}

// The text as a screen reader reads it: through the text interface where there is one.
QString lesen(QWidget* w)
{
    QAccessibleInterface* i = zugang(w);
    if (QAccessibleTextInterface* t = i->textInterface())
        return t->text(0, t->characterCount());
    return i->text(QAccessible::Value);
}

// A table after one settled spin: capital 100, 10 on Rot, 5 on 17, the 17 drawn.
void nachEinemSpiel(Tisch& t)
{
    t.kapital(100);
    t.setzeFeld(37, 10);
    t.setzeFeld(17, 5);
    t.spiele(17);
}

} // namespace

class TestZugang : public QObject {
    Q_OBJECT

private slots:
    void tischAnzeigen_data();
    void tischAnzeigen();
    void waehrendDesDrehs();
    void permanenzZeilen_data();
    void permanenzZeilen();
    void platzierungsliste();
    void knoepfe_data();
    void knoepfe();
    void bildknoepfeHandeln();
    void einsatzdialog();
    void notizen_data();
    void notizen();
};

void TestZugang::tischAnzeigen_data()
{
    QTest::addColumn<QString>("objekt");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("wert");
    // Values as the window shows them after the spin: 100 - 15 + 5 x 36 = 265.
    QTest::newRow("capital") << "Edit1"
                             << "Kapital"
                             << "265";
    QTest::newRow("spin counter") << "LEDDisplay1"
                                  << "Spielzähler"
                                  << "0001";
    QTest::newRow("status line, empty after a spin") << "Label1"
                                                     << "Statuszeile"
                                                     << "";
}

void TestZugang::tischAnzeigen()
{
    QFETCH(QString, objekt);
    QFETCH(QString, name);
    QFETCH(QString, wert);
    Tisch t;
    nachEinemSpiel(t);
    QWidget* w = t.tisch(objekt);
    QCOMPARE(::name(w), name);
    QCOMPARE(lesen(w), wert);
    QCOMPARE(zugang(w)->text(QAccessible::Value), wert);
}

void TestZugang::waehrendDesDrehs()
{
    Tisch t;
    t.kapital(100);
    t.klicke(t.tisch(QStringLiteral("Absage")));
    t.skript->danach(4);
    t.spielen();
    QVERIFY(!t.form1()->isEnabled());
    QCOMPARE(lesen(t.tisch(QStringLiteral("Label1"))), QStringLiteral("Rien ne va plus!"));
    QCOMPARE(lesen(t.tisch(QStringLiteral("LEDDisplay1"))), QStringLiteral("0001"));
    QCOMPARE(zugang(t.tisch(QStringLiteral("LEDDisplay1")))->valueInterface()->currentValue().toInt(), 1);
    QVERIFY(zugang(t.tisch(QStringLiteral("Absage")))->state().checked);
    t.laufeAus();
    QCOMPARE(lesen(t.tisch(QStringLiteral("Label1"))), QString());
    QCOMPARE(lesen(t.tisch(QStringLiteral("Memo2"))).split('\n').last(), QStringLiteral("4"));
}

void TestZugang::permanenzZeilen_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unten");
    // The start fill puts 0..19 into the columns; the spin adds the 17 at the bottom.
    QTest::newRow("red column") << "Memo1"
                                << "Permanenz: rote Zahlen"
                                << "";
    QTest::newRow("zero column") << "Memo3"
                                 << "Permanenz: Zero"
                                 << "";
    QTest::newRow("black column") << "Memo2"
                                  << "Permanenz: schwarze Zahlen"
                                  << "17";
}

void TestZugang::permanenzZeilen()
{
    QFETCH(QString, memo);
    QFETCH(QString, name);
    QFETCH(QString, unten);
    Tisch t;
    nachEinemSpiel(t);
    QWidget* w = t.tisch(memo);
    QCOMPARE(::name(w), name);
    const QStringList gezeigt = t.spalte(qPrintable(memo));
    QCOMPARE(gezeigt.size(), 20);
    QCOMPARE(gezeigt.last(), unten);
    // The 20 lines, top to bottom, one line of text each.
    QCOMPARE(lesen(w).split(QLatin1Char('\n')), gezeigt);
    QAccessibleTextInterface* text = zugang(w)->textInterface();
    QVERIFY(text);
    int von = 0, bis = 0;
    for (int zeile = 0, pos = 0; zeile < 20; ++zeile) {
        QCOMPARE(text->textAtOffset(pos, QAccessible::LineBoundary, &von, &bis).trimmed(), gezeigt[zeile]);
        pos += static_cast<int>(gezeigt[zeile].size()) + 1;
    }
    QVERIFY(zugang(w)->state().readOnly);
}

void TestZugang::platzierungsliste()
{
    Tisch t;
    nachEinemSpiel(t);
    QWidget* liste = t.tisch(QStringLiteral("ListBox1"));
    QCOMPARE(name(liste), QStringLiteral("Platzierungsliste"));
    QAccessibleInterface* i = zugang(liste);
    const QStringList gezeigt = t.liste();
    QVERIFY(gezeigt.size() > 3);
    QCOMPARE(i->childCount(), gezeigt.size());
    for (int zeile = 0; zeile < gezeigt.size(); ++zeile)
        QCOMPARE(i->child(zeile)->text(QAccessible::Name), gezeigt[zeile]);
}

void TestZugang::knoepfe_data()
{
    QTest::addColumn<QString>("objekt");
    QTest::addColumn<int>("rolle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("taste");
    QTest::newRow("Spielen") << "Button1" << int(QAccessible::Button) << "Spielen"
                             << "Alt+S";
    QTest::newRow("Absage") << "Absage" << int(QAccessible::CheckBox) << "Absage aus"
                            << "Alt+A";
    QTest::newRow("repeat chip") << "altersatz" << int(QAccessible::Button) << "Platzierung übernehmen"
                                 << "Alt+P";
    QTest::newRow("info button") << "Image3" << int(QAccessible::Button) << "Info"
                                 << "F1";
    QTest::newRow("EXIT") << "Button2" << int(QAccessible::Button) << "EXIT, Programmende"
                          << "";
    QTest::newRow("a bet field") << "SpeedButton56" << int(QAccessible::Button) << "Rot"
                                 << "";
    QTest::newRow("clock") << "DigitalClock1" << int(QAccessible::EditableText) << "Uhrzeit"
                           << "";
}

void TestZugang::knoepfe()
{
    QFETCH(QString, objekt);
    QFETCH(int, rolle);
    QFETCH(QString, name);
    QFETCH(QString, taste);
    Tisch t;
    t.kapital(100);
    QAccessibleInterface* i = zugang(t.tisch(objekt));
    QCOMPARE(int(i->role()), rolle);
    QCOMPARE(i->text(QAccessible::Name), name);
    if (rolle != QAccessible::EditableText) {
        // The key is told with the button's action, where AT-SPI looks for it.
        QAccessibleActionInterface* a = i->actionInterface();
        QVERIFY(a);
        const QString aktion = a->actionNames().value(0);
        QVERIFY(aktion == QAccessibleActionInterface::pressAction()
                || aktion == QAccessibleActionInterface::toggleAction());
        if (aktion == QAccessibleActionInterface::toggleAction())
            QVERIFY(i->text(QAccessible::Description).endsWith(QStringLiteral(" (") + taste + ')'));
        else
            QCOMPARE(a->keyBindingsForAction(aktion).join(QString()), taste);
    }
    if (objekt == QLatin1String("DigitalClock1")) {
        // The clock reads as the time it shows, never as a number.
        const QString zeit = i->text(QAccessible::Value);
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(zeit).hasMatch(), qPrintable(zeit));
        QCOMPARE(zeit, lesen(t.tisch(objekt)));
        QCOMPARE(zeit, t.tisch<DigitalClock>(objekt)->text());
    }
}

// A screen reader may press the picture buttons itself; that is a click, and a disabled
// table ignores it as it ignores a click.
void TestZugang::bildknoepfeHandeln()
{
    Tisch t;
    nachEinemSpiel(t);
    const QString press = QAccessibleActionInterface::pressAction();
    zugang(t.tisch(QStringLiteral("altersatz")))->actionInterface()->doAction(press);
    QCOMPARE(t.spiel->Kapital(), 265 - 15);
    QVERIFY(!t.spiel->AltsatzMoeglich());
    zugang(t.tisch(QStringLiteral("Image3")))->actionInterface()->doAction(press);
    Tisch::ruhe();
    QVERIFY(t.form3()->isVisible());
    QVERIFY(!t.form1()->isEnabled());
    zugang(t.tisch(QStringLiteral("altersatz")))->actionInterface()->doAction(press);
    QCOMPARE(t.spiel->Kapital(), 250);
}

void TestZugang::einsatzdialog()
{
    Tisch t;
    QWidget* betrag = t.spinEdit();
    // At start the dialog asks for the capital, and the amount says so.
    QCOMPARE(name(t.form2()->Anzeige), QStringLiteral("Dein Spielkapital:"));
    QCOMPARE(name(betrag), QStringLiteral("Dein Spielkapital:"));
    t.tippe(QStringLiteral("250"));
    QCOMPARE(zugang(betrag)->text(QAccessible::Value), QStringLiteral("250"));
    QVERIFY(zugang(betrag)->valueInterface());
    t.enter();

    t.setzeFeld(37, 10);
    t.oeffne(37);
    QCOMPARE(name(t.form2()->Anzeige), leer(5) + "Rot");
    QCOMPARE(name(betrag), leer(5) + "Rot");
    QCOMPARE(zugang(betrag)->text(QAccessible::Value), QStringLiteral("10"));
    QCOMPARE(zugang(betrag)->valueInterface()->currentValue().toInt(), 10);

    QCOMPARE(name(t.in(t.form2(), QStringLiteral("RadioGroup1"))), QStringLiteral("Chipwert"));
    for (std::size_t i = 0; i < Chipwerte.size(); ++i) {
        QAccessibleInterface* chip = zugang(t.in(t.form2(), QStringLiteral("RadioItem%1").arg(i)));
        QCOMPARE(chip->text(QAccessible::Name), QStringLiteral("Chipwert %1 €").arg(Chipwerte[i].euro));
        QCOMPARE(chip->role(), QAccessible::RadioButton);
        QCOMPARE(bool(chip->state().checked), Chipwerte[i].euro == 5);
    }
    QCOMPARE(name(t.in(t.form2(), QStringLiteral("SpeedButton1"))), QStringLiteral("OK"));
    QCOMPARE(name(t.in(t.form2(), QStringLiteral("SpeedButton2"))), QStringLiteral("Abbrechen"));
    QCOMPARE(name(t.form2()), QStringLiteral("Einsatz"));
}

void TestZugang::notizen_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("fenstername");
    QTest::newRow("no-capital notice")
        << "Form4"
        << "Hinweis... Du kannst nicht setzten, da Du kein Spielkapital besitzt!";
    QTest::newRow("over-capital notice") << "hinweis"
                                         << "Hinweis... Du kannst nicht mehr setzen, als Du Kapital besitzt!";
    QTest::newRow("info window") << "Form3"
                                 << "Info";
}

void TestZugang::notizen()
{
    QFETCH(QString, fenster);
    QFETCH(QString, fenstername);
    Tisch t;
    QWidget* notiz = nullptr;
    if (fenster == "Form4") {
        t.kapital(0);
        t.oeffne(17);
        notiz = t.form4();
    } else if (fenster == "hinweis") {
        t.kapital(10);
        t.oeffne(17);
        t.setze(QStringLiteral("50"));
        notiz = t.hinweis();
    } else {
        t.kapital(10);
        t.klicke(t.tisch(QStringLiteral("Image3")));
        notiz = t.form3();
    }
    QVERIFY(notiz->isVisible());
    QCOMPARE(name(notiz), fenstername);
    const auto memos = notiz->findChildren<QPlainTextEdit*>();
    QVERIFY(!memos.isEmpty());
    for (QPlainTextEdit* memo : memos) {
        QVERIFY(!name(memo).isEmpty());
        QCOMPARE(lesen(memo), memo->toPlainText());
    }
    QCOMPARE(name(t.in(notiz, QStringLiteral("SpeedButton1"))), QStringLiteral("OK"));
}

QTEST_MAIN(TestZugang)
#include "tst_zugang.moc"
