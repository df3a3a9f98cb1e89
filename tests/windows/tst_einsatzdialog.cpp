// The stake dialog's own input as the player types it: the starting capital (a value, 0,
// empty, cancelled by button or Escape, and never asked again; without capital the
// no-capital notice instead of the dialog), amounts typed with signs, letters, blanks or
// far too many digits (never a negative or out-of-range stake, never more taken from the
// capital than the stake), empty text as 0, also as the start of a step, the chip buttons
// that set the step of the up and down keys for as long as the program runs, the amount
// at the left edge of its field, and the amount field's context menu, which comes from Qt,
// in German like every other text. A decimal point or comma is refused where the player
// sees it, and the cents after it never make the amount larger ("1.5" is 1, never 15); a
// sign, a blank or a letter ends the amount the same way ("-5" is 0, never 5).

#include "tischfixture.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTimer>

#include <functional>
#include <map>

using tischplan::leer;

class TestEinsatzdialog : public QObject {
    Q_OBJECT

private slots:
    void kapitalEingabe_data();
    void kapitalEingabe();
    void eingabeBleibtImRahmen_data();
    void eingabeBleibtImRahmen();
    void dezimalzeichen_data();
    void dezimalzeichen();
    void chipBestimmtDenSchritt_data();
    void chipBestimmtDenSchritt();
    void schrittBleibtImRahmen_data();
    void schrittBleibtImRahmen();
    void betragStehtAmLeitendenRand_data();
    void betragStehtAmLeitendenRand();
    void kontextmenueDeutsch();
    void jederWeg_data();
    void jederWeg();
    void eintragBeginntNeu_data();
    void eintragBeginntNeu();
    void tasteOhneText_data();
    void tasteOhneText();
    void schrittknoepfe_data();
    void schrittknoepfe();
};

namespace {

// A click on a chip button's round indicator, as a player hits it.
void waehleChip(Tisch& t, int item)
{
    auto* r = t.in<QRadioButton>(t.form2(), QStringLiteral("RadioItem%1").arg(item));
    QStyleOptionButton opt;
    opt.initFrom(r);
    const QRect knopf = r->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, r);
    Tisch::klicke(r, knopf.center());
    QVERIFY(r->isChecked());
}

void klickePfeil(Tisch& t, QStyle::SubControl pfeil)
{
    SpinEdit* s = t.spinEdit();
    QStyleOptionSpinBox opt;
    opt.initFrom(s);
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame
                      | QStyle::SC_SpinBoxEditField;
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    opt.buttonSymbols = s->buttonSymbols();
    opt.frame = s->hasFrame();
    const QRect r = s->style()->subControlRect(QStyle::CC_SpinBox, &opt, pfeil, s);
    QVERIFY(!r.isEmpty());
    Tisch::klicke(s, r.center());
}

// Opens the menu a right click on the amount opens and hands it to mitMenue while it is up.
void amKontextmenue(Tisch& t, const std::function<void(QMenu*)>& mitMenue)
{
    QTimer warten;
    QObject::connect(&warten, &QTimer::timeout, &warten, [&mitMenue, &warten] {
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue)
            return;
        warten.stop();
        mitMenue(menue);
    });
    warten.start(10);
    SpinEdit* s = t.spinEdit();
    QTest::mouseClick(t.form2()->windowHandle(), Qt::RightButton, {}, s->mapTo(t.form2(), s->rect().center()));
    Tisch::ruhe();
}

QString ohneKuerzel(const QString& text)
{
    return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

// The texts of the menu a right click on the amount opens, without accelerator marks and
// shortcuts, read while the menu is up and then closed as the player would close it.
QStringList kontextmenue(Tisch& t)
{
    QStringList texte;
    amKontextmenue(t, [&texte](QMenu* menue) {
        for (const QAction* a : menue->actions())
            if (!a->isSeparator())
                texte << ohneKuerzel(a->text());
        menue->close();
    });
    return texte;
}

// The menu a right click on the amount opens, its entry `eintrag` chosen; false if it is
// not there or not enabled.
bool waehleImMenue(Tisch& t, const QString& eintrag)
{
    bool gewaehlt = false;
    amKontextmenue(t, [&gewaehlt, &eintrag](QMenu* menue) {
        for (QAction* a : menue->actions()) {
            if (ohneKuerzel(a->text()) == eintrag && a->isEnabled()) {
                gewaehlt = true;
                menue->close();
                a->trigger();
                return;
            }
        }
        menue->close();
    });
    return gewaehlt;
}

// "Einfügen" chosen from the menu a right click on the amount opens.
void einfuegenPerMenue(Tisch& t)
{
    QVERIFY2(waehleImMenue(t, ohneKuerzel(QCoreApplication::translate("QLineEdit", "&Paste"))), "no paste in the menu");
}

} // namespace

void TestEinsatzdialog::kapitalEingabe_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("weg");
    QTest::addColumn<int>("kapital");
    QTest::newRow("250 and Enter") << "250"
                                   << "enter" << 250;
    QTest::newRow("250 and OK") << "250"
                                << "ok" << 250;
    QTest::newRow("the largest amount") << "100000"
                                        << "enter" << 100000;
    QTest::newRow("-5 takes nothing, never 5") << "-5"
                                               << "enter" << 0;
    QTest::newRow("0") << "0"
                       << "enter" << 0;
    QTest::newRow("empty") << ""
                           << "ok" << 0;
    QTest::newRow("cancel") << "250"
                            << "cancel" << 0;
    QTest::newRow("Escape") << "250"
                            << "escape" << 0;
}

void TestEinsatzdialog::kapitalEingabe()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, weg);
    QFETCH(int, kapital);
    Tisch t;
    t.tippe(eingabe);
    if (weg == "enter")
        t.enter();
    else if (weg == "ok")
        t.ok();
    else if (weg == "cancel")
        t.abbrechen();
    else
        t.escape();
    QVERIFY(!t.form2()->isVisible());
    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(t.edit1(), QString::number(kapital));
    QCOMPARE(t.liste(), QStringList());

    if (kapital > 0) {
        t.oeffne(17);
        QVERIFY(t.form2()->isVisible());
        QCOMPARE(t.anzeige(), leer(5) + "17");
        QCOMPARE(t.spinText(), QStringLiteral("0"));
        return;
    }
    // Without capital every field without a stake brings the notice, and the capital is never asked again.
    for (int feld : {17, 37, 157, 17}) {
        t.oeffne(feld);
        QVERIFY(t.form4()->isVisible());
        QVERIFY(!t.form2()->isVisible());
        QVERIFY(!t.form1()->isEnabled());
        QCOMPARE(t.liste(), QStringList());
        QVERIFY(t.sichtbareChips().isEmpty());
        Tisch::klicke(t.in(t.form4(), QStringLiteral("SpeedButton1")));
        QVERIFY(!t.form4()->isVisible());
        QVERIFY(t.form1()->isEnabled());
    }
    t.klicke(t.tisch(QStringLiteral("Absage")));
    t.spiele(5);
    QVERIFY(!t.form2()->isVisible());
    QCOMPARE(t.liste(), QStringList{QStringLiteral("Platzierungen:")});
    QCOMPARE(t.edit1(), QStringLiteral("0"));
    t.oeffne(5);
    QVERIFY(t.form4()->isVisible());
    QVERIFY(!t.form2()->isVisible());
}

void TestEinsatzdialog::eingabeBleibtImRahmen_data()
{
    QTest::addColumn<int>("kapital");
    QTest::addColumn<int>("vorher"); // stake on field 17 before, 0 for none
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("text");  // what the dialog shows after typing
    QTest::addColumn<int>("einsatz");   // the stake afterwards; -1: refused with the notice
    QTest::addColumn<QString>("zeile"); // the line it writes, empty for none
    const QString f = " €      17";
    QTest::newRow("minus five is 0, never 5") << 1000 << 0 << "-5"
                                              << "0" << 0 << "";
    QTest::newRow("a plus sign is 0") << 1000 << 0 << "+5"
                                      << "0" << 0 << "";
    QTest::newRow("letters only") << 1000 << 0 << "abc"
                                  << "0" << 0 << "";
    QTest::newRow("digits and a letter") << 1000 << 0 << "12a"
                                         << "12" << 12 << leer(6) + "12" + f;
    QTest::newRow("a letter between digits ends the amount") << 1000 << 0 << "1e3"
                                                             << "1" << 1 << leer(8) + "1" + f;
    QTest::newRow("blanks") << 1000 << 0 << "   "
                            << "0" << 0 << "";
    QTest::newRow("leading zeros") << 1000 << 0 << "007"
                                   << "007" << 7 << leer(8) + "7" + f;
    QTest::newRow("zero") << 1000 << 0 << "0"
                          << "0" << 0 << "";
    QTest::newRow("six nines, beyond the capital") << 1000 << 0 << "999999"
                                                   << "99999" << -1 << "";
    QTest::newRow("six nines, within the capital") << 100000 << 0 << "999999"
                                                   << "99999" << 99999
                                                   << "99999" + f;
    QTest::newRow("the largest amount") << 100000 << 0 << "100000"
                                        << "100000" << 100000 << "100000" + f;
    QTest::newRow("one more than the largest") << 100000 << 0 << "100001"
                                               << "10000" << 10000 << "10000" + f;
    QTest::newRow("40 digits") << 100000 << 0 << "1234567890123456789012345678901234567890"
                               << "12345"
                               << 12345 << "12345" + f;
    QTest::newRow("40 digits, beyond the capital") << 1000 << 0 << "9876543210987654321098765432109876543210"
                                                   << "98765" << -1 << "";
    QTest::newRow("empty text on a placed field") << 1000 << 20 << ""
                                                  << "" << 0
                                                  << leer(5) + "17 zurückgenommen!";
    QTest::newRow("letters over a placed amount are 0, a withdrawal") << 1000 << 20 << "xyz"
                                                                      << "0" << 0
                                                                      << leer(5) + "17 zurückgenommen!";
    QTest::newRow("minus over a placed amount is 0, a withdrawal") << 1000 << 20 << "-30"
                                                                   << "0" << 0
                                                                   << leer(5) + "17 zurückgenommen!";
    QTest::newRow("too many digits on a placed field") << 1000 << 20 << "5000000"
                                                       << "50000" << -1 << "";
    // The text is read again when the focus leaves the field ("\t"): emptied, it is 0 there too.
    QTest::newRow("emptied on a placed field, then the focus leaves") << 1000 << 20 << "\b\t"
                                                                      << "0" << 0
                                                                      << leer(5) + "17 zurückgenommen!";
    QTest::newRow("an amount, then the focus leaves") << 1000 << 20 << "35\t"
                                                      << "35" << 35 << leer(6) + "35" + f;
}

void TestEinsatzdialog::eingabeBleibtImRahmen()
{
    QFETCH(int, kapital);
    QFETCH(int, vorher);
    QFETCH(QString, eingabe);
    QFETCH(QString, text);
    QFETCH(int, einsatz);
    QFETCH(QString, zeile);
    Tisch t;
    t.kapital(kapital);
    QStringList liste{QStringLiteral("Platzierungen:")};
    if (vorher > 0) {
        t.setzeFeld(17, vorher);
        liste << leer(6) + QString::number(vorher) + " €      17";
    }
    const int kapitalVorher = kapital - vorher;
    QCOMPARE(t.edit1(), QString::number(kapitalVorher));

    t.oeffne(17);
    QCOMPARE(t.spinText(), QString::number(vorher));
    t.tippe(eingabe);
    QCOMPARE(t.spinText(), text);
    t.enter();

    const cyl::TSatz& satz = t.spiel->Satztabelle()[17];
    if (einsatz < 0) {
        QVERIFY(t.hinweis()->isVisible());
        QVERIFY(!t.form2()->isEnabled());
        QCOMPARE(satz.Einsatz, vorher);
        QCOMPARE(t.spiel->Kapital(), kapitalVorher);
        PRUEFE_LISTE(t, liste);
        t.hinweisOk();
        QVERIFY(t.form2()->isVisible());
        QVERIFY(t.form2()->isEnabled());
        QCOMPARE(t.spinText(), text);
        t.escape();
        QCOMPARE(t.edit1(), QString::number(kapitalVorher));
        return;
    }
    QVERIFY(!t.hinweis()->isVisible());
    QVERIFY(!t.form2()->isVisible());
    QCOMPARE(satz.Einsatz, einsatz);
    QCOMPARE(satz.belegt, einsatz > 0 ? 1 : 0);
    QCOMPARE(t.edit1(), QString::number(kapital - einsatz));
    if (!zeile.isEmpty())
        liste << zeile;
    PRUEFE_LISTE(t, liste);
    QCOMPARE(t.form1()->chipmarke(17)->isVisible(), einsatz > 0);
}

void TestEinsatzdialog::dezimalzeichen_data()
{
    QTest::addColumn<int>("vorher");      // stake on field 17 before, 0 for none
    QTest::addColumn<QString>("eingabe"); // typed over the selected amount; \b is Backspace,
                                          // "paste:" pastes the rest with Ctrl+V
    QTest::addColumn<QString>("text");    // what the field shows then
    QTest::addColumn<QString>("hinweis"); // what the dialog says under the field
    QTest::addColumn<int>("einsatz");     // the stake after Enter
    const QString komma = QStringLiteral("Nur ganze Euro, ohne Punkt und Komma");
    const QString ziffern = QStringLiteral("Nur Ziffern");
    QTest::newRow("1.5 is 1, never 15") << 0 << "1.5"
                                        << "1" << komma << 1;
    QTest::newRow("2,50 is 2, never 250") << 0 << "2,50"
                                          << "2" << komma << 2;
    QTest::newRow("10.99 is 10") << 0 << "10.99"
                                 << "10" << komma << 10;
    QTest::newRow("1.000 as thousands is 1, never more") << 0 << "1.000"
                                                         << "1" << komma << 1;
    QTest::newRow("a second point changes nothing") << 0 << "3.5.7"
                                                    << "3" << komma << 3;
    QTest::newRow(",5 over the amount leaves 0") << 0 << ",5"
                                                 << "0" << komma << 0;
    QTest::newRow(",5 over a placed amount is 0, a withdrawal") << 20 << ",5"
                                                                << "0" << komma << 0;
    QTest::newRow("Backspace ends the cents") << 0 << "1.57"
                                              << "7"
                                              << "" << 7;
    QTest::newRow("Backspace after the cents") << 0 << "12.5"
                                               << "1"
                                               << "" << 1;
    QTest::newRow("a letter is refused and said") << 0 << "12a"
                                                  << "12" << ziffern << 12;
    QTest::newRow("a digit after a letter is cut off too") << 0 << "1a2"
                                                           << "1" << ziffern << 1;
    QTest::newRow("digits alone say nothing") << 0 << "25"
                                              << "25"
                                              << "" << 25;
    QTest::newRow("1.5 pasted is 1") << 0 << "paste:1.5"
                                     << "1" << komma << 1;
    QTest::newRow("2,50 pasted is 2") << 0 << "paste:2,50"
                                      << "2" << komma << 2;
    QTest::newRow(",75 pasted is 0") << 0 << "paste:,75"
                                     << "0" << komma << 0;
    QTest::newRow("40 pasted") << 0 << "paste:40"
                               << "40"
                               << "" << 40;
    QTest::newRow("beyond the largest amount")
        << 0 << "1000000"
        << "100000" << QString::fromUtf8("Höchstens 100000 €") << 100000;
}

void TestEinsatzdialog::dezimalzeichen()
{
    QFETCH(int, vorher);
    QFETCH(QString, eingabe);
    QFETCH(QString, text);
    QFETCH(QString, hinweis);
    QFETCH(int, einsatz);
    Tisch t;
    t.kapital(100000);
    if (vorher > 0)
        t.setzeFeld(17, vorher);
    t.oeffne(17);
    auto* zeile = t.in<QLabel>(t.form2(), QStringLiteral("Abweisung"));
    QCOMPARE(zeile->text(), QString());
    if (eingabe.startsWith(QLatin1String("paste:"))) {
        QGuiApplication::clipboard()->setText(eingabe.mid(6));
        QTest::keySequence(t.form2()->windowHandle(), QKeySequence::Paste);
        Tisch::ruhe();
    } else {
        t.tippe(eingabe);
    }
    QCOMPARE(t.spinText(), text);
    QCOMPARE(zeile->text(), hinweis);
    QCOMPARE(zeile->isVisible(), true);
    t.enter();
    QVERIFY(!t.form2()->isVisible());
    QCOMPARE(t.spiel->Satztabelle()[17].Einsatz, einsatz);
    QCOMPARE(t.spiel->Kapital(), 100000 - einsatz);
    // The next opening starts without the old word.
    t.oeffne(17);
    QCOMPARE(zeile->text(), QString());
}

void TestEinsatzdialog::chipBestimmtDenSchritt_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("schritt");
    for (std::size_t i = 0; i < Chipwerte.size(); ++i)
        QTest::addRow("%d €", Chipwerte[i].euro) << static_cast<int>(i) << Chipwerte[i].euro;
}

void TestEinsatzdialog::chipBestimmtDenSchritt()
{
    QFETCH(int, item);
    QFETCH(int, schritt);
    Tisch t;
    // The capital is asked with the 5 € chip chosen.
    QVERIFY(t.in<QRadioButton>(t.form2(), QStringLiteral("RadioItem%1").arg(chipNummer(5)))->isChecked());
    t.taste(Qt::Key_Up);
    t.taste(Qt::Key_Up);
    QCOMPARE(t.spinText(), QStringLiteral("10"));
    t.tippe(QStringLiteral("1000"));
    t.enter();
    QCOMPARE(t.edit1(), QStringLiteral("1000"));

    t.oeffne(17);
    waehleChip(t, item);
    QCOMPARE(t.spinText(), QStringLiteral("0"));
    t.taste(Qt::Key_Up);
    QCOMPARE(t.spinText(), QString::number(schritt));
    t.taste(Qt::Key_Up);
    QCOMPARE(t.spinText(), QString::number(2 * schritt));
    t.taste(Qt::Key_Down);
    QCOMPARE(t.spinText(), QString::number(schritt));
    // The arrow buttons beside the amount step alike.
    klickePfeil(t, QStyle::SC_SpinBoxUp);
    QCOMPARE(t.spinText(), QString::number(2 * schritt));
    klickePfeil(t, QStyle::SC_SpinBoxDown);
    klickePfeil(t, QStyle::SC_SpinBoxDown);
    QCOMPARE(t.spinText(), QStringLiteral("0"));
    t.escape();

    // The choice holds for the next opening, also over a typed amount.
    t.oeffne(37);
    t.tippe(QStringLiteral("20"));
    t.taste(Qt::Key_Up);
    QCOMPARE(t.spinText(), QString::number(20 + schritt));
    t.enter();
    QCOMPARE(t.edit1(), QString::number(1000 - 20 - schritt));
    t.oeffne(38);
    QVERIFY(t.in<QRadioButton>(t.form2(), QStringLiteral("RadioItem%1").arg(item))->isChecked());
    t.taste(Qt::Key_Up);
    QCOMPARE(t.spinText(), QString::number(schritt));
}

void TestEinsatzdialog::schrittBleibtImRahmen_data()
{
    QTest::addColumn<int>("chip");   // euros
    QTest::addColumn<int>("vorher"); // stake on field 0 before the opening, 0 for none
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("taste");
    QTest::addColumn<bool>("pfeil");     // the arrow button beside the amount instead of the key
    QTest::addColumn<QString>("text");   // after one step
    QTest::addColumn<QString>("danach"); // after a second step the same way
    const int hoch = Qt::Key_Up;
    const int runter = Qt::Key_Down;
    QTest::newRow("up to the largest amount") << 100 << 0 << "99950" << hoch << false << "100000"
                                              << "100000";
    QTest::newRow("up from the largest amount") << 2 << 0 << "100000" << hoch << false << "100000"
                                                << "100000";
    QTest::newRow("down from 0") << 2 << 0 << "0" << runter << false << "0"
                                 << "0";
    QTest::newRow("down below 0") << 10 << 0 << "3" << runter << false << "0"
                                  << "0";
    // A cleared amount counts as 0, for a step as for the commit.
    QTest::newRow("cleared, then Up") << 5 << 0 << "" << hoch << false << "5"
                                      << "10";
    QTest::newRow("cleared, then Down") << 5 << 0 << "" << runter << false << "0"
                                        << "0";
    QTest::newRow("cleared on a placed field, then Up") << 10 << 40 << "" << hoch << false << "10"
                                                        << "20";
    QTest::newRow("cleared on a placed field, then Down") << 10 << 40 << "" << runter << false << "0"
                                                          << "0";
    QTest::newRow("cleared, then the up arrow") << 5 << 0 << "" << hoch << true << "5"
                                                << "10";
    QTest::newRow("cleared, then the down arrow") << 5 << 0 << "" << runter << true << "0"
                                                  << "0";
    QTest::newRow("cleared on a placed field, then the up arrow") << 2 << 40 << "" << hoch << true << "2"
                                                                  << "4";
    QTest::newRow("cleared on a placed field, then the down arrow") << 2 << 40 << "" << runter << true << "0"
                                                                    << "0";
    QTest::newRow("cleared at the largest amount, then Up") << 100 << 100000 << "" << hoch << false << "100"
                                                            << "200";
}

void TestEinsatzdialog::schrittBleibtImRahmen()
{
    QFETCH(int, chip);
    QFETCH(int, vorher);
    QFETCH(QString, eingabe);
    QFETCH(int, taste);
    QFETCH(bool, pfeil);
    QFETCH(QString, text);
    QFETCH(QString, danach);
    Tisch t;
    t.kapital(100000);
    if (vorher > 0)
        t.setzeFeld(0, vorher);
    t.oeffne(0);
    QCOMPARE(t.spinText(), QString::number(vorher));
    waehleChip(t, chipNummer(chip));
    t.tippe(eingabe);
    QCOMPARE(t.spinText(), eingabe);
    const auto schritt = [&] {
        if (pfeil)
            klickePfeil(t, taste == Qt::Key_Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
        else
            t.taste(Qt::Key(taste));
    };
    schritt();
    QCOMPARE(t.spinText(), text);
    schritt();
    QCOMPARE(t.spinText(), danach);
    t.enter();
    QCOMPARE(t.spiel->Satztabelle()[0].Einsatz, danach.toInt());
    QCOMPARE(t.edit1(), QString::number(100000 - danach.toInt()));
}

// The dialog reads right to left only under a right-to-left system language; elsewhere the
// amount stands at the left edge of its field, as on the rest of the table.
void TestEinsatzdialog::betragStehtAmLeitendenRand_data()
{
    QTest::addColumn<QString>("betrag");
    QTest::newRow("one digit") << "5";
    QTest::newRow("the largest amount") << "100000";
}

void TestEinsatzdialog::betragStehtAmLeitendenRand()
{
    QFETCH(QString, betrag);
    Tisch t;
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    t.tippe(betrag);
    QLineEdit* feld = t.spinEdit()->findChild<QLineEdit*>();
    QVERIFY(feld);
    QImage bild(feld->size(), QImage::Format_RGB32);
    feld->render(&bild);
    const QRgb grund = feld->palette().color(QPalette::Base).rgb();
    int links = bild.width();
    int rechts = -1;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = bild.pixel(x, y);
            // Blue letters on the field's ground; the cursor is a thin grey line.
            if (qBlue(p) > 128 && qRed(p) < 96 && qGreen(p) < 96 && p != grund) {
                links = qMin(links, x);
                rechts = qMax(rechts, x);
            }
        }
    }
    QVERIFY2(rechts >= 0, "no digits drawn");
    QVERIFY2(links < 8, qPrintable(QStringLiteral("digits from x %1 to %2 of %3").arg(links).arg(rechts).arg(bild.width())));
    QVERIFY(rechts < bild.width() / 2 + 8);
}

void TestEinsatzdialog::kontextmenueDeutsch()
{
    Tisch t;
    // Qt's own texts, from its German catalogue: the line edit's seven, then the spin box's two.
    const QStringList deutsch{"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren", "Einfügen",
                              "Löschen", "Alles auswählen", "Inkrementieren", "Dekrementieren"};
    QCOMPARE(kontextmenue(t), deutsch);
    // Still so when the dialog asks for a stake rather than the capital.
    t.tippe(QStringLiteral("100"));
    t.enter();
    t.oeffne(17);
    QVERIFY(t.form2()->isVisible());
    QCOMPARE(kontextmenue(t), deutsch);
}

// Every way text reaches the amount, with the characters other keyboards and input methods
// bring: the amount is never more than the whole euros before the first character that is
// not a digit 0 to 9, and what was cut is said in words that stay while more digits are typed
// on. Text that comes at once (a paste by keys, menu or middle button, a drop, an input
// method's word) loses the blanks round it; typed, a blank is refused like any other.
void TestEinsatzdialog::jederWeg_data()
{
    QTest::addColumn<QString>("weg");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("text");    // what the field shows then, and the stake after Enter
    QTest::addColumn<QString>("hinweis"); // the words under the field
    const QString komma = QStringLiteral("Nur ganze Euro, ohne Punkt und Komma");
    const QString zeichen = QStringLiteral("Kein Vorzeichen, nur Ziffern");
    const QString blank = QStringLiteral("Kein Leerzeichen im Betrag");
    const QString fremd = QStringLiteral("Nur die Ziffern 0 bis 9");
    const QString ziffern = QStringLiteral("Nur Ziffern");
    const QString hoechstens = QString::fromUtf8("Höchstens 100000 €");
    const QString megabyte = QString(1 << 20, QLatin1Char('9')) + QStringLiteral(".5");
    struct Fall {
        const char* name;
        QString eingabe;
        QString getippt, getipptHinweis;     // typed key by key; empty name: not typed
        QString aufEinmal, aufEinmalHinweis; // pasted, dropped or committed at once
    };
    const Fall faelle[] = {
        {"fullwidth comma", QString::fromUtf8("2，50"), "2", komma, "2", komma},
        {"fullwidth full stop", QString::fromUtf8("2．50"), "2", komma, "2", komma},
        {"Arabic decimal separator", QString::fromUtf8("3٫5"), "3", komma, "3", komma},
        {"ideographic comma", QString::fromUtf8("4、5"), "4", komma, "4", komma},
        {"a point", "7.5", "7", komma, "7", komma},
        {"a blank inside", "2 50", "2", blank, "2", blank},
        {"a no-break space inside", QString::fromUtf8("2\u00A050"), "2", blank, "2", blank},
        {"minus", "-5", "0", zeichen, "0", zeichen},
        {"the minus sign", QString::fromUtf8("\u22125"), "0", zeichen, "0", zeichen},
        {"fullwidth plus", QString::fromUtf8("＋5"), "0", zeichen, "0", zeichen},
        {"an exponent", "1e3", "1", ziffern, "1", ziffern},
        {"letters", "abc", "0", ziffern, "0", ziffern},
        {"blanks round it", " 42 ", "0", blank, "42", ""},
        {"ideographic blanks round it", QString::fromUtf8("\u300042\u3000"), "0", blank, "42", ""},
        {"the euro sign behind", QString::fromUtf8("12 €"), "12", blank, "12", blank},
        {"Arabic-Indic digits", QString::fromUtf8("٣٥"), "0", fremd, "0", fremd},
        {"Devanagari digits", QString::fromUtf8("५०"), "0", fremd, "0", fremd},
        {"fullwidth digits", QString::fromUtf8("３０"), "0", fremd, "0", fremd},
        {"a fullwidth digit after ASCII ones", QString::fromUtf8("12３"), "12", fremd, "12", fremd},
        {"30 digits", "123456789012345678901234567890", "12345", hoechstens, "12345", hoechstens},
        {"one more than the largest", "100001", "10000", hoechstens, "10000", hoechstens},
        {"the largest", "100000", "100000", "", "100000", ""},
        {"plain digits", "40", "40", "", "40", ""},
        {"blanks only", "   ", "0", blank, "0", blank},
        {"a line separator inside", QStringLiteral(u"2\u202850"), "2", blank, "2", blank},
        // A code point no script has yet, which the line edit would drop unseen when typed.
        {"an unassigned character inside", QStringLiteral(u"2\u037850"), "2", ziffern, "2", ziffern},
        {"a byte-order mark before 8", QString(QChar(0xFEFF)) + QLatin1Char('8'), "0", ziffern, "0", ziffern},
    };
    const QStringList aufEinmal = {"Ctrl+V", "menu", "middle button", "drop", "input method"};
    for (const Fall& f : faelle) {
        QTest::addRow("%s, typed", f.name) << "keys" << f.eingabe << f.getippt << f.getipptHinweis;
        for (const QString& weg : aufEinmal)
            QTest::addRow("%s, %s", f.name, qPrintable(weg)) << weg << f.eingabe << f.aufEinmal << f.aufEinmalHinweis;
    }
    // Only at once: a line break cannot be typed into the field, nor a megabyte in a test's time.
    for (const QString& weg : aufEinmal) {
        QTest::addRow("75 and a line break, %s", qPrintable(weg)) << weg << "75\n"
                                                                  << "75"
                                                                  << "";
        QTest::addRow("a tab and 5, %s", qPrintable(weg)) << weg << "\t5"
                                                          << "5"
                                                          << "";
        QTest::addRow("a line break inside, %s", qPrintable(weg)) << weg << "5\r144098,"
                                                                  << "5" << blank;
        // Over the selected 0, a text that begins with 0 too: what comes in is the whole of it.
        QTest::addRow("0, a line break and 7 over 0, %s", qPrintable(weg)) << weg << "0\r7"
                                                                           << "0" << blank;
        QTest::addRow("a control character inside, %s", qPrintable(weg)) << weg << QStringLiteral("2\u001B50") << "2" << ziffern;
        QTest::addRow("1 MB of digits, then .5, %s", qPrintable(weg)) << weg << megabyte << "99999" << hoechstens;
    }
}

void TestEinsatzdialog::jederWeg()
{
    QFETCH(QString, weg);
    QFETCH(QString, eingabe);
    QFETCH(QString, text);
    QFETCH(QString, hinweis);
    Tisch t;
    t.kapital(100000);
    t.oeffne(17);
    auto* zeile = t.in<QLabel>(t.form2(), QStringLiteral("Abweisung"));
    SpinEdit* s = t.spinEdit();
    auto* feld = s->findChild<QLineEdit*>();
    QVERIFY(feld);
    // The way in begins once the dialog has the keyboard (on a real X server a while after it
    // is shown), whose activation selects the amount anew.
    t.dialogBereit();
    QWidget* fokus = QApplication::focusWidget();
    QVERIFY2(fokus == s || s->isAncestorOf(fokus), qPrintable(fokus ? fokus->objectName() : QStringLiteral("no focus")));
    // The dialog opens with the amount selected, so what comes in replaces it; a drop or the
    // middle button puts text where the mouse is, so there the field is emptied first.
    if (weg == "drop" || weg == "middle button") {
        t.taste(Qt::Key_Delete);
        QCOMPARE(t.spinText(), QString());
    }
    QClipboard* ablage = QGuiApplication::clipboard();
    if (weg == "keys") {
        hand::tippeZeichen(t.form2(), eingabe);
    } else if (weg == "Ctrl+V") {
        ablage->setText(eingabe);
        QTest::keySequence(t.form2()->windowHandle(), QKeySequence::Paste);
        Tisch::ruhe();
    } else if (weg == "menu") {
        ablage->setText(eingabe);
        einfuegenPerMenue(t);
    } else if (weg == "middle button") {
        if (!ablage->supportsSelection())
            QSKIP("this window system has no selection to paste with the middle button");
        ablage->setText(eingabe, QClipboard::Selection);
        QTest::mouseClick(t.form2()->windowHandle(), Qt::MiddleButton, {}, feld->mapTo(t.form2(), feld->rect().center()));
        Tisch::ruhe();
    } else if (weg == "drop") {
        QVERIFY(feld->acceptDrops());
        // Dropped on the edit inside the spin box, as a drag over it would end.
        QMimeData daten;
        daten.setText(eingabe);
        const QPointF mitte = QRectF(feld->rect()).center();
        QDragEnterEvent hinein(mitte.toPoint(), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(feld, &hinein);
        QDropEvent fallen(mitte, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(feld, &fallen);
        Tisch::ruhe();
    } else {
        QInputMethodEvent wort;
        wort.setCommitString(eingabe);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &wort);
        Tisch::ruhe();
    }
    QCOMPARE(t.spinText(), text);
    QCOMPARE(zeile->text(), hinweis);
    // The words stay while digits are typed on: they belong to what was cut off, and a
    // screen reader is not told them again.
    if (!hinweis.isEmpty()) {
        QSignalSpy gesagt(s, &SpinEdit::abgewiesen);
        hand::tippeZeichen(t.form2(), QStringLiteral("9"));
        QCOMPARE(t.spinText(), text);
        QCOMPARE(zeile->text(), hinweis);
        QCOMPARE(gesagt.count(), 0);
    }
    t.enter();
    QVERIFY(!t.form2()->isVisible());
    QCOMPARE(t.spiel->Satztabelle()[17].Einsatz, text.toInt());
    QCOMPARE(t.spiel->Kapital(), 100000 - text.toInt());
}

namespace {

// Runs steps on the amount field, separated by blanks: "t:" types its text, "k:" presses a
// key, "c:" puts the cursor as a click does, "s:a-b" selects as a drag does, "a" is Ctrl+A,
// "p:" pastes its text by Ctrl+V, "pm:" by the menu, "im:" commits it by an input method,
// "menu:" chooses an entry of the field's menu, "weg" and "zurueck" take the focus away to
// the chip values and bring it back by Shift+Tab, "esc" cancels and "o:" opens that field.
// `feldNr` is the field open, at the start and at the end.
void schritte(Tisch& t, const QString& ablauf, int& feldNr)
{
    const std::map<QString, Qt::Key> tasten = {{"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End}, {"Delete", Qt::Key_Delete}, {"Backspace", Qt::Key_Backspace}, {"CapsLock", Qt::Key_CapsLock}, {"Shift", Qt::Key_Shift}};
    SpinEdit* s = t.spinEdit();
    auto* feld = s->findChild<QLineEdit*>();
    QWindow* fenster = t.form2()->windowHandle();
    for (const QString& schritt : ablauf.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString art = schritt.section(QLatin1Char(':'), 0, 0);
        const QString wert = schritt.section(QLatin1Char(':'), 1);
        if (art == "t") {
            hand::tippeZeichen(t.form2(), wert);
        } else if (art == "k") {
            QVERIFY2(tasten.count(wert), qPrintable(wert));
            t.taste(tasten.at(wert));
        } else if (art == "c") {
            feld->setCursorPosition(wert.toInt());
        } else if (art == "s") {
            const int a = wert.section(QLatin1Char('-'), 0, 0).toInt();
            feld->setSelection(a, wert.section(QLatin1Char('-'), 1).toInt() - a);
        } else if (art == "a") {
            QTest::keyClick(fenster, Qt::Key_A, Qt::ControlModifier);
        } else if (art == "p") {
            QGuiApplication::clipboard()->setText(wert);
            QTest::keySequence(fenster, QKeySequence::Paste);
        } else if (art == "pm") {
            QGuiApplication::clipboard()->setText(wert);
            einfuegenPerMenue(t);
        } else if (art == "im") {
            QInputMethodEvent wort;
            wort.setCommitString(wert);
            QCoreApplication::sendEvent(QApplication::focusWidget(), &wort);
        } else if (art == "menu") {
            QVERIFY2(waehleImMenue(t, wert), qPrintable(wert));
        } else if (art == "weg") {
            t.taste(Qt::Key_Tab);
            QVERIFY(!s->hasFocus());
        } else if (art == "zurueck") {
            QTest::keyClick(fenster, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(s->hasFocus());
        } else if (art == "esc") {
            t.escape();
        } else if (art == "o") {
            feldNr = wert.toInt();
            t.oeffne(feldNr);
            t.dialogBereit();
        } else {
            QFAIL(qPrintable(schritt));
        }
        Tisch::ruhe();
    }
}

// With a capital, the stake dialog opened on field 17 and `ablauf` run in it.
void mitKapitalAufFeld17(Tisch& t, const QString& ablauf, int& feldNr)
{
    t.kapital(100000);
    feldNr = 17;
    t.oeffne(feldNr);
    t.dialogBereit();
    schritte(t, ablauf, feldNr);
}

} // namespace

// What starts the entry afresh after a cut (a cursor key, a delete by key or menu, the focus
// coming back, typing over a selection, a paste or word over the selected amount) and what
// does not (a click at the end); digits typed before the cut tail count; where the cursor
// stands after a delete; a digit refused for its size leaves the rest standing.
void TestEinsatzdialog::eintragBeginntNeu_data()
{
    QTest::addColumn<QString>("ablauf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("hinweis");
    const QString komma = QStringLiteral("Nur ganze Euro, ohne Punkt und Komma");
    const QString ziffern = QStringLiteral("Nur Ziffern");
    QTest::newRow("digits typed on after a cut") << "t:1.5 t:1"
                                                 << "1" << 1 << komma;
    QTest::newRow("Left and End") << "t:1.5 k:Left k:End t:2"
                                  << "12" << 2 << "";
    QTest::newRow("End alone") << "t:1.5 k:End t:2"
                               << "12" << 2 << "";
    QTest::newRow("Home, then a click at the end") << "t:1.5 k:Home c:1 t:2"
                                                   << "12" << 2 << "";
    QTest::newRow("Left, then a click at the end") << "t:1.5 k:Left c:1 t:2"
                                                   << "12" << 2 << "";
    QTest::newRow("Right at the end") << "t:1.5 k:Right t:2"
                                      << "12" << 2 << "";
    QTest::newRow("the focus back") << "t:1.5 weg zurueck c:1 t:2"
                                    << "12" << 2 << "";
    QTest::newRow("Delete at the end") << "t:1.5 k:Delete t:2"
                                       << "12" << 2 << "";
    QTest::newRow("Backspace") << "t:1.5 k:Backspace t:2"
                               << "2" << 1 << "";
    QTest::newRow("the menu's delete of a mouse selection") << "t:12.5 s:1-2 menu:Löschen t:7"
                                                            << "17" << 2 << "";
    QTest::newRow("typing over a mouse selection") << "t:12.5 s:1-2 t:7"
                                                   << "17" << 2 << "";
    QTest::newRow("a paste over a mouse selection") << "t:12.5 s:0-2 p:34"
                                                    << "34" << 2 << "";
    QTest::newRow("digits typed before the cut tail") << "t:12.5 c:1 t:3"
                                                      << "132" << 2 << "";
    QTest::newRow("a click at the end does not") << "t:1.5 c:0 c:1 t:2"
                                                 << "1" << 1 << komma;
    QTest::newRow("Shift does not") << "t:1.5 k:Shift t:2"
                                    << "1" << 1 << komma;
    QTest::newRow("Delete in the middle keeps the cursor") << "t:123 c:1 k:Delete t:5"
                                                           << "153" << 2 << "";
    QTest::newRow("Backspace in the middle moves it back") << "t:123 c:2 k:Backspace t:5"
                                                           << "153" << 2 << "";
    QTest::newRow("a digit refused for its size keeps the rest")
        << "t:12345 c:2 t:9"
        << "12345" << 2 << QString::fromUtf8("Höchstens 100000 €");
    // A paste or a word equal to the amount selected after a cut is a new entry.
    QTest::newRow("0 pasted over the 0 left of abc") << "t:abc a p:0"
                                                     << "0" << 1 << "";
    QTest::newRow("0 pasted by the menu over the 0 left of abc") << "t:abc a pm:0"
                                                                 << "0" << 1 << "";
    QTest::newRow("0 committed over the 0 left of abc") << "t:abc a im:0"
                                                        << "0" << 1 << "";
    QTest::newRow("1 committed over the 1 left of 1e3") << "t:1e3 a im:1"
                                                        << "1" << 1 << "";
    QTest::newRow("0 typed over the 0 left of abc") << "t:abc a t:0"
                                                    << "0" << 1 << "";
    QTest::newRow("a word behind the cut is cut off") << "t:1e3 im:4"
                                                      << "1" << 1 << ziffern;
    // The next opening shows the field's own amount, whatever the last one left.
    QTest::newRow("emptied, cancelled, opened again") << "k:Delete esc o:18"
                                                      << "0" << 1 << "";
    QTest::newRow("cut, cancelled, opened again") << "t:abc esc o:18"
                                                  << "0" << 1 << "";
}

void TestEinsatzdialog::eintragBeginntNeu()
{
    QFETCH(QString, ablauf);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, hinweis);
    Tisch t;
    int feldNr = 0;
    mitKapitalAufFeld17(t, ablauf, feldNr);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(t.spinText(), text);
    QCOMPARE(t.spinEdit()->findChild<QLineEdit*>()->cursorPosition(), cursor);
    QCOMPARE(t.in<QLabel>(t.form2(), QStringLiteral("Abweisung"))->text(), hinweis);
    t.enter();
    QCOMPARE(t.spiel->Satztabelle()[static_cast<std::size_t>(feldNr)].Einsatz, text.toInt());
}

// A key or an input that writes nothing leaves the cut amount and its words as they are, in
// the capital dialog and in the stake dialog: "1.5", the key, "0" is 1, never 10.
void TestEinsatzdialog::tasteOhneText_data()
{
    QTest::addColumn<bool>("kapital");
    QTest::addColumn<int>("taste"); // 0: an input method's event that writes nothing
    QTest::addColumn<int>("mal");
    const std::pair<const char*, int> tasten[] = {
        {"Caps Lock", Qt::Key_CapsLock},
        {"Num Lock", Qt::Key_NumLock},
        {"Scroll Lock", Qt::Key_ScrollLock},
        {"Shift", Qt::Key_Shift},
        {"Ctrl", Qt::Key_Control},
        {"Alt", Qt::Key_Alt},
        {"AltGr", Qt::Key_AltGr},
        {"Super", Qt::Key_Super_L},
        {"Meta", Qt::Key_Meta},
        {"F2", Qt::Key_F2},
        {"F5", Qt::Key_F5},
        {"F12", Qt::Key_F12},
        {"Menu", Qt::Key_Menu},
        {"Insert", Qt::Key_Insert},
        {"dead acute", Qt::Key_Dead_Acute},
        {"dead circumflex", Qt::Key_Dead_Circumflex},
        {"an empty input method's event", 0},
    };
    for (bool kapital : {true, false})
        for (const auto& [name, taste] : tasten)
            for (int mal : {1, 2})
                QTest::addRow("%s, %s, %s", kapital ? "capital" : "stake", name, mal == 1 ? "once" : "twice")
                    << kapital << taste << mal;
}

void TestEinsatzdialog::tasteOhneText()
{
    QFETCH(bool, kapital);
    QFETCH(int, taste);
    QFETCH(int, mal);
    const QString komma = QStringLiteral("Nur ganze Euro, ohne Punkt und Komma");
    Tisch t;
    if (!kapital) {
        t.kapital(100000);
        t.oeffne(17);
    }
    t.dialogBereit();
    auto* zeile = t.in<QLabel>(t.form2(), QStringLiteral("Abweisung"));
    hand::tippeZeichen(t.form2(), QStringLiteral("1.5"));
    QCOMPARE(t.spinText(), QStringLiteral("1"));
    for (int i = 0; i < mal; ++i) {
        if (taste == 0) {
            QInputMethodEvent nichts;
            QCoreApplication::sendEvent(QApplication::focusWidget(), &nichts);
        } else {
            QTest::sendKeyEvent(QTest::Click, t.form2()->windowHandle(), Qt::Key(taste), QString(), Qt::NoModifier);
        }
        Tisch::ruhe();
        QCOMPARE(t.spinText(), QStringLiteral("1"));
        QCOMPARE(zeile->text(), komma);
    }
    hand::tippeZeichen(t.form2(), QStringLiteral("0"));
    QCOMPARE(t.spinText(), QStringLiteral("1"));
    QCOMPARE(zeile->text(), komma);
    t.enter();
    QVERIFY(!t.form2()->isVisible());
    if (kapital)
        QCOMPARE(t.spiel->Kapital(), 1);
    else
        QCOMPARE(t.spiel->Satztabelle()[17].Einsatz, 1);
}

// The field's menu offers a step only where the amount can go: no "Dekrementieren" at 0, no
// "Inkrementieren" at the largest amount, both for text that is no plain amount yet.
void TestEinsatzdialog::schrittknoepfe_data()
{
    QTest::addColumn<QString>("ablauf");
    QTest::addColumn<bool>("hoch");
    QTest::addColumn<bool>("runter");
    QTest::newRow("0") << "t:0" << true << false;
    QTest::newRow("5") << "t:5" << true << true;
    QTest::newRow("the largest amount") << "t:100000" << false << true;
    QTest::newRow("emptied") << "k:Delete" << true << true;
    QTest::newRow("007") << "t:007" << true << true;
}

void TestEinsatzdialog::schrittknoepfe()
{
    QFETCH(QString, ablauf);
    QFETCH(bool, hoch);
    QFETCH(bool, runter);
    Tisch t;
    int feldNr = 0;
    mitKapitalAufFeld17(t, ablauf, feldNr);
    if (QTest::currentTestFailed())
        return;
    std::map<QString, bool> an;
    amKontextmenue(t, [&an](QMenu* menue) {
        for (const QAction* a : menue->actions())
            an[ohneKuerzel(a->text())] = a->isEnabled();
        menue->close();
    });
    QCOMPARE(an[QStringLiteral("Inkrementieren")], hoch);
    QCOMPARE(an[QStringLiteral("Dekrementieren")], runter);
}

QTEST_MAIN(TestEinsatzdialog)
#include "tst_einsatzdialog.moc"
