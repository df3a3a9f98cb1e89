// The hand-made modality between the five windows: while the capital or a stake is asked,
// while a notice or the info window is up and while the wheel turns, no click on the table
// window does anything (bet button, "Spielen", repeat chip, info button, EXIT, close box);
// every way out of the stake dialog, of both notices and of the info window gives the window
// behind back, usable and with the keyboard; the notices show their texts, and the info
// window holds its second block once however often it is opened.

#include "tischfixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Everything a stray click could change.
struct Zustand {
    QStringList liste;
    QString edit1, led, label1, anzeige, spinText;
    int aktFeld = 0;
    int spielanzahl = 0;
    std::size_t toene = 0;
    bool altsatz = false, abgerechnet = false;
    QList<int> chips;
    QList<bool> fenster;
    bool tischAn = false;

    static Zustand von(const Tisch& t)
    {
        Zustand z;
        z.liste = t.liste();
        z.edit1 = t.edit1();
        z.led = t.led();
        z.label1 = t.label1();
        z.anzeige = t.anzeige();
        z.spinText = t.spinText();
        z.aktFeld = t.spiel->AktFeld();
        z.spielanzahl = t.spiel->Spielanzahl();
        z.toene = t.toene.size();
        z.altsatz = t.spiel->AltsatzMoeglich();
        z.abgerechnet = t.spiel->RundeAbgerechnet();
        z.chips = t.sichtbareChips();
        for (QWidget* w : {static_cast<QWidget*>(t.form1()), static_cast<QWidget*>(t.form2()),
                           static_cast<QWidget*>(t.form3()), static_cast<QWidget*>(t.form4()),
                           static_cast<QWidget*>(t.hinweis())})
            z.fenster << w->isVisible();
        z.tischAn = t.form1()->isEnabled();
        return z;
    }
    QString text() const
    {
        QStringList f;
        for (bool b : fenster)
            f << (b ? "1" : "0");
        QStringList c;
        for (int i : chips)
            c << QString::number(i);
        return QStringLiteral("[%1] %2 %3 '%4' '%5' '%6' akt=%7 spiele=%8 toene=%9 alt=%10 ab=%11 chips=%12 "
                              "fenster=%13 tisch=%14")
            .arg(liste.join('|'), edit1, led, label1, anzeige, spinText)
            .arg(aktFeld)
            .arg(spielanzahl)
            .arg(toene)
            .arg(altsatz)
            .arg(abgerechnet)
            .arg(c.join(','), f.join(QString()))
            .arg(tischAn);
    }
};

enum class Lage { Kapitalfrage,
                  Einsatzdialog,
                  KeinKapital,
                  Info,
                  ZuViel,
                  Dreh };

// Brings the table into a state in which it must not react; before it the last spin is settled
// with a placement, so even the repeat chip would have something to do.
void herbeifuehren(Tisch& t, Lage lage)
{
    if (lage == Lage::Kapitalfrage)
        return;
    t.kapital(lage == Lage::KeinKapital ? 0 : 100);
    if (lage != Lage::KeinKapital) {
        t.setzeFeld(37, 10);
        t.spiele(2);
        QVERIFY(t.spiel->AltsatzMoeglich());
    }
    switch (lage) {
    case Lage::Einsatzdialog:
        t.oeffne(17);
        t.tippe(QStringLiteral("4"));
        break;
    case Lage::KeinKapital:
        t.oeffne(17);
        QVERIFY(t.form4()->isVisible());
        break;
    case Lage::Info:
        t.klicke(t.tisch(QStringLiteral("Image3")));
        QVERIFY(t.form3()->isVisible());
        break;
    case Lage::ZuViel:
        t.oeffne(17);
        t.setze(QStringLiteral("500"));
        QVERIFY(t.hinweis()->isVisible());
        break;
    case Lage::Dreh:
        t.klicke(t.tisch(QStringLiteral("Absage")));
        t.skript->danach(5);
        t.spielen();
        t.zeit.vorruecken(1000);
        break;
    default:
        break;
    }
    QVERIFY(!t.form1()->isEnabled());
}

// A click or key as the window system hands it over: queued, to be delivered whenever the
// program next looks at its events, which is what a click during a hold is.
void spaeterKlicken(QWidget* w)
{
    QWindow* fenster = w->window()->windowHandle();
    const QPointF p = w->mapTo(w->window(), w->rect().center());
    const QPointF global = w->window()->mapToGlobal(p);
    for (QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(fenster, new QMouseEvent(art, p, p, global, Qt::LeftButton,
                                                             art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                             Qt::NoModifier));
}

void spaeterTippen(QWidget* fenster, Qt::Key k)
{
    for (QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(fenster->windowHandle(), new QKeyEvent(art, k, Qt::NoModifier, QStringLiteral(" ")));
}

// What a screen reader's "press" does to a control of the table, by its role: a button
// clicks a moment later on a timer of its own, which is waited for; a picture clicks at once.
void zugangDruecken(Tisch& t, const QString& was)
{
    QWidget* w = was == QLatin1String("Feld")      ? t.knopf(tischplan::anker(17))
                 : was == QLatin1String("Info")    ? t.tisch(QStringLiteral("Image3"))
                 : was == QLatin1String("Spielen") ? t.tisch(QStringLiteral("Button1"))
                                                   : t.tisch(QStringLiteral("Button2"));
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
    QVERIFY(zugang && zugang->actionInterface());
    auto* knopf = qobject_cast<QAbstractButton*>(w);
    if (!knopf) {
        zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    QSignalSpy geklickt(knopf, &QAbstractButton::clicked);
    zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (knopf->isEnabled())
        QVERIFY(geklickt.wait(10000));
}

// Tells Qt alone which window is active, as it hears it from the desktop; the X server keeps
// the keyboard where it was. Qt has no other call for this (activateWindow asks the desktop),
// and this one is marked for removal since Qt 6.5.
void qtHoertAktiv(QWidget* fenster)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(fenster);
    QT_WARNING_POP
}

QStringList memoZeilen(QWidget* fenster)
{
    return fenster->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText().split('\n');
}

// Each window that holds another, in a state that shows it, by its name.
const struct {
    const char* name;
    Lage lage;
    const char* fenster;
} haltendeFenster[] = {{"capital dialog", Lage::Kapitalfrage, "Form2"},
                       {"stake dialog", Lage::Einsatzdialog, "Form2"},
                       {"no-capital notice", Lage::KeinKapital, "Form4"},
                       {"info window", Lage::Info, "Form3"},
                       {"over-capital notice over the stake dialog", Lage::ZuViel, "hinweis"}};

// The top-level window of that name.
QWidget* fensterNamens(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// Brings the table into lage and gives the window of that name, up and holding it, or null.
QWidget* haltendesFenster(Tisch& t, Lage lage, const QString& name)
{
    herbeifuehren(t, lage);
    QWidget* w = fensterNamens(name);
    return w && w->isVisible() ? w : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Lage)

class TestModalitaet : public QObject {
    Q_OBJECT

private slots:
    void kapitalfrageNachDemTisch_data();
    void kapitalfrageNachDemTisch();
    void tischNimmtKeinenKlick_data();
    void tischNimmtKeinenKlick();
    void jederWegAusDemDialog_data();
    void jederWegAusDemDialog();
    void jederWegAusEinerNotiz_data();
    void jederWegAusEinerNotiz();
    void notizTexte_data();
    void notizTexte();
    void infoZeigtZweitenBlockEinmal();
    void eingabeWaehrendDesHaltensVerfaellt_data();
    void eingabeWaehrendDesHaltensVerfaellt();
    void tischAktiviertGibtTastaturZurueck_data();
    void tischAktiviertGibtTastaturZurueck();
    void maximierenWirdZurueckgenommen_data();
    void maximierenWirdZurueckgenommen();
    void spaetesNeuabbildenTrifftNurSeinFenster();
    void haltAntwortetBegrenzt_data();
    void haltAntwortetBegrenzt();
};

// The table comes up first and the capital dialog is made once the table has been painted,
// so that its making does not hold back the table's first picture; a second after the start
// where no paint comes (a window the desktop keeps covered). Till then the table takes no click.
void TestModalitaet::kapitalfrageNachDemTisch_data()
{
    QTest::addColumn<bool>("gemalt");
    QTest::newRow("the table painted") << true;
    QTest::newRow("no paint comes") << false;
}

void TestModalitaet::kapitalfrageNachDemTisch()
{
    QFETCH(bool, gemalt);
    // Counts the table's paints, or swallows them, and notes how many there were when the
    // dialog was shown.
    class Maler : public QObject {
    public:
        bool schlucken = false;
        int bilder = 0;
        int bilderBeimDialog = -1;

    protected:
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("Form1")) {
                ++bilder;
                return schlucken;
            }
            if (e->type() == QEvent::Show && o->objectName() == QLatin1String("Form2"))
                bilderBeimDialog = bilder;
            return false;
        }
    } maler;
    maler.schlucken = !gemalt;
    qApp->installEventFilter(&maler);
    meldungen::stilleOffscreenHinweise();
    ladeRessourcen();
    TestZeit zeit;
    cyl::Spiel spiel(std::make_unique<Skript>(std::deque<int>(20, 0)));
    Programm programm(spiel, zeit, stilleAusgabe);
    QVERIFY(programm.Form1->isVisible());
    QVERIFY(!programm.Form1->isEnabled());
    QVERIFY(!programm.Form2.gemacht());

    for (int i = 0; i < 20 && !programm.begonnen(); ++i)
        QCoreApplication::processEvents();
    if (gemalt) {
        QVERIFY(programm.begonnen());
        QVERIFY(maler.bilderBeimDialog > 0);
        QCOMPARE(zeit.jetztMs(), 0);
    } else {
        QVERIFY(!programm.begonnen());
        QVERIFY(!programm.Form2.gemacht());
        hand::klicke(hand::finde(programm.Form1, QStringLiteral("Button1")));
        QCOMPARE(spiel.AktFeld(), cyl::KapitalFeld);
        QVERIFY(!programm.Form2.gemacht());
        QVERIFY(!programm.Form4.gemacht());
        zeit.vorruecken(999);
        QVERIFY(!programm.begonnen());
        zeit.vorruecken(1);
        QVERIFY(programm.begonnen());
        QCOMPARE(maler.bilderBeimDialog, maler.bilder);
    }
    QVERIFY(programm.Form2->isVisible());
    QVERIFY(!programm.Form1->isEnabled());
    QCOMPARE(spiel.AktFeld(), cyl::KapitalFeld);
}

void TestModalitaet::tischNimmtKeinenKlick_data()
{
    QTest::addColumn<Lage>("lage");
    QTest::addColumn<QString>("ziel");
    const struct {
        const char* name;
        Lage lage;
    } lagen[] = {{"capital asked", Lage::Kapitalfrage}, {"stake dialog", Lage::Einsatzdialog}, {"no-capital notice", Lage::KeinKapital}, {"info window", Lage::Info}, {"over-capital notice", Lage::ZuViel}, {"wheel turning", Lage::Dreh}};
    for (const auto& l : lagen)
        for (const char* ziel : {"SpeedButton2", "Button1", "altersatz", "Image3", "Button2", "close box"})
            QTest::addRow("%s: %s", l.name, ziel) << l.lage << QString::fromLatin1(ziel);
}

void TestModalitaet::tischNimmtKeinenKlick()
{
    QFETCH(Lage, lage);
    QFETCH(QString, ziel);
    Tisch t;
    herbeifuehren(t, lage);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy ende(t.form1(), &TForm1::beendet);
    const Zustand vorher = Zustand::von(t);
    if (ziel == "close box")
        t.form1()->close();
    else
        t.klicke(t.tisch(ziel));
    QCOMPARE(Zustand::von(t).text(), vorher.text());
    QCOMPARE(ende.count(), 0);
}

void TestModalitaet::jederWegAusDemDialog_data()
{
    QTest::addColumn<bool>("kapitalfrage");
    QTest::addColumn<QString>("weg");
    for (bool kapitalfrage : {true, false})
        for (const char* weg : {"OK button", "Enter", "cancel button", "Escape", "window manager close"})
            QTest::addRow("%s: %s", kapitalfrage ? "capital" : "stake", weg) << kapitalfrage << QString::fromLatin1(weg);
}

void TestModalitaet::jederWegAusDemDialog()
{
    QFETCH(bool, kapitalfrage);
    QFETCH(QString, weg);
    Tisch t;
    if (!kapitalfrage) {
        t.kapital(100);
        t.oeffne(17);
    }
    QVERIFY(t.form2()->isVisible());
    QVERIFY(!t.form1()->isEnabled());
    t.tippe(QStringLiteral("7"));
    if (weg == "OK button")
        t.ok();
    else if (weg == "Enter")
        t.enter();
    else if (weg == "cancel button")
        t.abbrechen();
    else if (weg == "Escape")
        t.escape();
    else
        t.form2()->close();
    Tisch::ruhe();
    QVERIFY(!t.form2()->isVisible());
    QVERIFY(t.form1()->isEnabled());
    QCOMPARE(QApplication::activeWindow(), t.form1());
    const bool bestaetigt = weg == "OK button" || weg == "Enter";
    QCOMPARE(t.edit1(), QString::number(kapitalfrage ? (bestaetigt ? 7 : 0) : (bestaetigt ? 93 : 100)));
    // The table takes clicks again.
    t.oeffne(17);
    QCOMPARE(t.form2()->isVisible() || t.form4()->isVisible(), true);
}

void TestModalitaet::jederWegAusEinerNotiz_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<bool>("okKnopf");
    for (const char* f : {"Form4", "Form3", "hinweis"}) {
        QTest::addRow("%s: OK button", f) << QString::fromLatin1(f) << true;
        QTest::addRow("%s: close box", f) << QString::fromLatin1(f) << false;
    }
}

void TestModalitaet::jederWegAusEinerNotiz()
{
    QFETCH(QString, fenster);
    QFETCH(bool, okKnopf);
    Tisch t;
    const Lage lage = fenster == "Form4" ? Lage::KeinKapital : fenster == "Form3" ? Lage::Info
                                                                                  : Lage::ZuViel;
    QWidget* notiz = fenster == "Form4"   ? static_cast<QWidget*>(t.form4())
                     : fenster == "Form3" ? static_cast<QWidget*>(t.form3())
                                          : static_cast<QWidget*>(t.hinweis());
    QWidget* dahinter = fenster == "hinweis" ? static_cast<QWidget*>(t.form2()) : static_cast<QWidget*>(t.form1());

    // Twice, since a closed notice is only hidden and comes again.
    for (int mal = 0; mal < 2; ++mal) {
        if (mal == 0)
            herbeifuehren(t, lage);
        else if (lage == Lage::Info)
            t.klicke(t.tisch(QStringLiteral("Image3")));
        else if (lage == Lage::KeinKapital)
            t.oeffne(17);
        else
            t.setze(QStringLiteral("500"));
        QVERIFY(notiz->isVisible());
        QVERIFY(!dahinter->isEnabled());
        if (okKnopf)
            Tisch::klicke(t.in(notiz, QStringLiteral("SpeedButton1")));
        else
            notiz->close();
        Tisch::ruhe();
        QVERIFY(!notiz->isVisible());
        QVERIFY(dahinter->isEnabled());
        QCOMPARE(QApplication::activeWindow(), dahinter);
    }
    if (fenster == "hinweis") {
        // The table stays disabled until the dialog is left.
        QVERIFY(!t.form1()->isEnabled());
        QCOMPARE(t.spinText(), QStringLiteral("500"));
        t.setze(QStringLiteral("60"));
        QVERIFY(!t.form2()->isVisible());
        QCOMPARE(t.edit1(), QStringLiteral("30"));
    }
    QVERIFY(t.form1()->isEnabled());
}

void TestModalitaet::notizTexte_data()
{
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QStringList>("zeilen");
    QTest::newRow("no-capital notice") << "Form4"
                                       << "     Hinweis..."
                                       << QStringList{"Du kannst nicht setzten, ", "da Du kein Spielkapital ",
                                                      "besitzt!"};
    QTest::newRow("over-capital notice") << "hinweis"
                                         << "   Hinweis..."
                                         << QStringList{"Du kannst nicht ", "mehr setzen, ", "als Du Kapital ",
                                                        "besitzt!"};
}

void TestModalitaet::notizTexte()
{
    QFETCH(QString, fenster);
    QFETCH(QString, titel);
    QFETCH(QStringList, zeilen);
    Tisch t;
    herbeifuehren(t, fenster == "Form4" ? Lage::KeinKapital : Lage::ZuViel);
    QWidget* notiz = fenster == "Form4" ? static_cast<QWidget*>(t.form4()) : static_cast<QWidget*>(t.hinweis());
    QVERIFY(notiz->isVisible());
    QCOMPARE(notiz->windowTitle(), titel);
    QCOMPARE(memoZeilen(notiz), zeilen);
}

void TestModalitaet::infoZeigtZweitenBlockEinmal()
{
    Tisch t;
    t.kapital(10);
    const QStringList beimStart = memoZeilen(t.form3());
    QVERIFY(beimStart.size() > 9);
    // The second block: name and version, an empty line, then seven more lines.
    const QStringList block = beimStart.mid(beimStart.size() - 9);
    QVERIFY2(block[0].contains(QStringLiteral("Cylindor")) && block[0].contains(QStringLiteral("2.0")),
             qPrintable(block[0]));
    QCOMPARE(block[1], QString());
    QCOMPARE(beimStart.count(QString()), 1);
    for (int mal = 0; mal < 4; ++mal) {
        t.klicke(t.tisch(QStringLiteral("Image3")));
        QVERIFY(t.form3()->isVisible());
        QCOMPARE(t.form3()->windowTitle(), QString());
        QCOMPARE(memoZeilen(t.form3()), beimStart);
        if (mal % 2 == 0)
            Tisch::klicke(t.in(t.form3(), QStringLiteral("SpeedButton1")));
        else
            t.form3()->close();
        Tisch::ruhe();
        QVERIFY(t.form1()->isEnabled());
    }
    QCOMPARE(memoZeilen(t.form3()), beimStart);
}

// While the call or the drop holds the program, the table may even look enabled (the
// call comes before the table is disabled), but a click made then is thrown away: it must
// neither start a second spin after the first nor open a field's dialog or a notice, nor end
// the program. A screen reader's press comes as no input event and is thrown away as well.
// Clicks before and after the holds work as ever.
void TestModalitaet::eingabeWaehrendDesHaltensVerfaellt_data()
{
    QTest::addColumn<qint64>("halt"); // which hold the clicks fall into, by its length
    QTest::addColumn<int>("kapital"); // 0: a field click would open the no-capital notice
    QTest::addColumn<QString>("klick");

    for (qint64 halt : {qint64(1700), qint64(1130)})
        for (int kapital : {100, 0})
            for (const char* klick : {"Spielen", "Feld", "Taste", "Info", "Zugang Spielen", "Zugang Feld",
                                      "Zugang Info", "Zugang EXIT"})
                QTest::addRow("%s, %s, Kapital %d", halt == 1700 ? "Ruf" : "Fall", klick, kapital)
                    << halt << kapital << QString::fromLatin1(klick);
}

void TestModalitaet::eingabeWaehrendDesHaltensVerfaellt()
{
    QFETCH(qint64, halt);
    QFETCH(int, kapital);
    QFETCH(QString, klick);
    Tisch t;
    t.kapital(kapital);
    int gehalten = 0;
    t.zeit.setzeBeimHalten([&](qint64 ms) {
        if (ms != halt || gehalten++ > 0)
            return; // once: a click that got through would otherwise start spin after spin
        if (klick.startsWith(QLatin1String("Zugang ")))
            zugangDruecken(t, klick.mid(7));
        else if (klick == QLatin1String("Spielen"))
            spaeterKlicken(t.tisch(QStringLiteral("Button1")));
        else if (klick == QLatin1String("Feld"))
            spaeterKlicken(t.knopf(tischplan::anker(17)));
        else if (klick == QLatin1String("Info"))
            spaeterKlicken(t.tisch(QStringLiteral("Image3")));
        else
            spaeterTippen(t.form1(), Qt::Key_Space); // "Spielen" has the focus
    });
    t.tisch(QStringLiteral("Button1"))->setFocus();
    t.spiele(7);
    t.ruhe();
    t.zeit.vorruecken(5000);
    t.ruhe();
    QVERIFY(gehalten > 0);
    QCOMPARE(t.spiel->Spielanzahl(), 1);
    QVERIFY(t.form1()->isVisible());
    QVERIFY(t.form1()->isEnabled());
    QVERIFY(!t.form2()->isVisible());
    QVERIFY(!t.form3()->isVisible());
    QVERIFY(!t.form4()->isVisible());
    QCOMPARE(t.tonNamen().count(QStringLiteral("wave40")), 1);

    // Outside the holds the same clicks act.
    t.zeit.setzeBeimHalten({});
    t.oeffne(17);
    QVERIFY(kapital == 0 ? t.form4()->isVisible() : t.form2()->isVisible());
}

// A click on the table, the task bar or a script activates the table while a window holds it:
// the innermost window that holds it comes back with the keyboard, minimised or not, so that
// the next key goes where the player is asked.
void TestModalitaet::tischAktiviertGibtTastaturZurueck_data()
{
    QTest::addColumn<Lage>("lage");
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<bool>("minimiert");
    for (const auto& f : haltendeFenster) {
        QTest::addRow("%s", f.name) << f.lage << f.fenster << false;
        QTest::addRow("%s, minimised", f.name) << f.lage << f.fenster << true;
    }
}

void TestModalitaet::tischAktiviertGibtTastaturZurueck()
{
    QFETCH(Lage, lage);
    QFETCH(QString, fenster);
    QFETCH(bool, minimiert);
    Tisch t;
    QWidget* halter = haltendesFenster(t, lage, fenster);
    QVERIFY(halter);
    if (minimiert)
        halter->showMinimized();
    QSignalSpy aktiv(qApp, &QGuiApplication::focusWindowChanged);
    const auto zuletzt = [&aktiv] { return aktiv.isEmpty() ? nullptr : aktiv.last().at(0).value<QWindow*>(); };
    const auto warTisch = [&aktiv, &t] {
        for (const auto& a : aktiv)
            if (a.at(0).value<QWindow*>() == t.form1()->windowHandle())
                return true;
        return false;
    };
    t.form1()->activateWindow();
    // First the table gets the keyboard, as the window system hands it; then it gives it back.
    QTRY_VERIFY(warTisch() && zuletzt() == halter->windowHandle());
    QCOMPARE(QApplication::activeWindow(), halter);
    QVERIFY(!halter->isMinimized());
    QVERIFY(!t.form1()->isEnabled());
}

// Where the compositor draws no title bars, Qt draws its own with a maximise box on every
// window, whatever the window's flags: none of the windows, which have no such box, stays
// maximised. Where the window manager draws them, it offers a maximise for any window that can
// be resized (KWin and mutter through XWayland did for the notices), so none can.
void TestModalitaet::maximierenWirdZurueckgenommen_data()
{
    QTest::addColumn<Lage>("lage");
    QTest::addColumn<QString>("fenster");
    QTest::newRow("table") << Lage::Kapitalfrage << "Form1";
    for (const auto& f : haltendeFenster)
        QTest::addRow("%s", f.name) << f.lage << f.fenster;
}

void TestModalitaet::maximierenWirdZurueckgenommen()
{
    QFETCH(Lage, lage);
    QFETCH(QString, fenster);
    Tisch t;
    QWidget* w = haltendesFenster(t, lage, fenster);
    QVERIFY(w);
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const QRect vorher = w->geometry();
    w->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!w->isMaximized());
    QVERIFY(w->isVisible());
    QCOMPARE(w->geometry(), vorher);
}

// The table activated while a window holds it plans to map that window anew a moment later,
// for desktops that grant no activation. On a busy machine the window can be gone by then and
// the next one just opening; that one is left alone: mapped anew before the window manager has
// taken it in, it stayed out of its hands, unseen, with the table disabled behind it (openbox).
// Needs a window system: the desktop test halten_x11 runs it on an X server of its own.
void TestModalitaet::spaetesNeuabbildenTrifftNurSeinFenster()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("needs a window system (desktop test halten_x11)");
    Tisch t;
    // A click on the table while the capital is asked; the X server keeps the keyboard with
    // the dialog, so Qt hears no change back and is told that too.
    qtHoertAktiv(t.form1());
    t.ruhe();
    qtHoertAktiv(t.form2());
    t.kapital(100);
    t.oeffne(17);
    QVERIFY(t.form2()->isVisible());

    struct Zaehler : QObject {
        int verborgen = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            verborgen += e->type() == QEvent::Hide;
            return false;
        }
    } zaehler;
    t.form2()->installEventFilter(&zaehler);
    // The table still active when the plan of the capital dialog's time falls due.
    qtHoertAktiv(t.form1());
    t.zeit.vorruecken(200);
    qtHoertAktiv(t.form2());
    t.form2()->removeEventFilter(&zaehler);
    QCOMPARE(zaehler.verborgen, 0);
    t.ruhe();
    QVERIFY(t.form2()->isVisible());
}

// How the hold answers the desktop's activations of the table: never to its own doing, and a
// bounded number of times however the desktop behaves. "hands it back" is a window manager that
// gives the table the keyboard again each time the window takes it (as mutter did after each
// unmap): the old hold answered each of them at once, and mapped the window anew every 150 ms.
// Offscreen every activation is granted and nothing is mapped anew; that part, where the desktop
// does not grant the activation, is the desktop tests' (sway, mutter_*).
void TestModalitaet::haltAntwortetBegrenzt_data()
{
    QTest::addColumn<Lage>("lage");
    QTest::addColumn<QString>("fenster");
    // The table activated 50 times, this far apart; after each the window is active again.
    QTest::addColumn<int>("abstand");
    QTest::addColumn<bool>("gibtZurueck");
    QTest::addColumn<int>("hoechstensAktiv");
    QTest::addColumn<int>("hoechstensNeu");
    QTest::addColumn<int>("mindestensAktiv");
    // Each click a player makes on the table, a second apart, is answered.
    QTest::newRow("clicks, capital dialog") << Lage::Kapitalfrage << "Form2" << 1000 << false << 50 << 3 << 50;
    QTest::newRow("clicks, over-capital notice") << Lage::ZuViel << "hinweis" << 1000 << false << 50 << 3 << 50;
    // 50 at once: once, and once more at the end of the burst.
    QTest::newRow("burst, capital dialog") << Lage::Kapitalfrage << "Form2" << 0 << false << 2 << 3 << 1;
    QTest::newRow("burst, info window") << Lage::Info << "Form3" << 0 << false << 2 << 3 << 1;
    // 13 s of a desktop fighting the hold (10 s of it handing the keyboard back): at most
    // once per 200 ms and once for each mapping anew, which happens 3 times at most.
    QTest::newRow("desktop hands it back, capital dialog") << Lage::Kapitalfrage << "Form2" << 0 << true << 60 << 3 << 1;
    QTest::newRow("desktop hands it back, no-capital notice") << Lage::KeinKapital << "Form4" << 0 << true << 60 << 3 << 1;
}

void TestModalitaet::haltAntwortetBegrenzt()
{
    QFETCH(Lage, lage);
    QFETCH(QString, fenster);
    QFETCH(int, abstand);
    QFETCH(bool, gibtZurueck);
    QFETCH(int, hoechstensAktiv);
    QFETCH(int, hoechstensNeu);
    QFETCH(int, mindestensAktiv);
    Tisch t;
    QWidget* halter = haltendesFenster(t, lage, fenster);
    QVERIFY(halter);

    struct Zaehler : QObject {
        QWidget* tisch = nullptr;
        bool gibtZurueck = false;
        int aktiv = 0;
        int verborgen = 0;
        int tischAktiv = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == tisch) {
                tischAktiv += e->type() == QEvent::WindowActivate;
                return false;
            }
            verborgen += e->type() == QEvent::Hide;
            if (e->type() == QEvent::WindowActivate) {
                ++aktiv;
                if (gibtZurueck)
                    QTimer::singleShot(0, tisch, [this] { tisch->activateWindow(); });
            }
            return false;
        }
    } zaehler;
    zaehler.tisch = t.form1();
    halter->installEventFilter(&zaehler);
    t.form1()->installEventFilter(&zaehler);
    if (gibtZurueck) {
        zaehler.gibtZurueck = true;
        t.form1()->activateWindow();
        // The program's event loop turns as often as it likes in between, in 50 ms steps.
        for (int schritt = 0; schritt < 200; ++schritt) {
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            t.zeit.vorruecken(50);
        }
        zaehler.gibtZurueck = false;
    } else {
        for (int i = 0; i < 50; ++i) {
            const int vorher = zaehler.aktiv;
            t.form1()->activateWindow();
            if (abstand > 0) {
                // With a window system the activations come back when the X server has them:
                // each click is answered before the next.
                QTRY_VERIFY(zaehler.aktiv > vorher);
                t.zeit.vorruecken(abstand);
            } else {
                QCoreApplication::processEvents();
            }
        }
        QTRY_VERIFY(zaehler.aktiv >= 1);
    }
    t.ruhe();
    t.zeit.vorruecken(2000);
    t.ruhe();
    halter->removeEventFilter(&zaehler);
    QVERIFY2(zaehler.aktiv <= hoechstensAktiv, qPrintable(QString::number(zaehler.aktiv)));
    QVERIFY2(zaehler.aktiv >= mindestensAktiv, qPrintable(QString::number(zaehler.aktiv)));
    QVERIFY2(zaehler.verborgen <= hoechstensNeu, qPrintable(QString::number(zaehler.verborgen)));
    // Still there once the desktop stops, and a click on the table still hands it the keyboard.
    const int tischVorher = zaehler.tischAktiv;
    t.form1()->activateWindow();
    QTRY_VERIFY(zaehler.tischAktiv > tischVorher);
    t.zeit.vorruecken(1000);
    QTRY_COMPARE(QApplication::activeWindow(), halter);
    t.form1()->removeEventFilter(&zaehler);
    QVERIFY(halter->isVisible());
    QVERIFY(!t.form1()->isEnabled());
}

QTEST_MAIN(TestModalitaet)
#include "tst_modalitaet.moc"
