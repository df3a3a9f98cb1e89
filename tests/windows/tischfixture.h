#pragma once
// A whole program for window tests: the five windows over a game whose numbers the test
// chooses, on virtual time. Clicks and keys go in as a player makes them: to a point of a
// window, which hands them to whatever control lies topmost there, and keys to the window,
// which hands them to its focus.

#include "U_Rouletterad.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "bausteine.h"
#include "chipwerte.h"
#include "clipplayer.h"
#include "klaenge.h"
#include "leddisplay.h"
#include "meldungen.h"
#include "programm.h"
#include "spiel.h"
#include "spielerhand.h"
#include "spinedit.h"
#include "stilleausgabe.h"
#include "testzeit.h"
#include "tischplan.h"
#include "waveplayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <deque>
#include <memory>

// Numbers in the order the test wants them; after the script runs out, a seeded generator.
class Skript : public cyl::Zahlenquelle {
public:
    explicit Skript(std::deque<int> zahlen = {}, std::uint64_t seed = 7)
        : m_zahlen(std::move(zahlen))
        , m_rest(seed)
    {
    }
    void danach(int z) { m_zahlen.push_back(z); }
    int ziehe() override
    {
        if (m_zahlen.empty())
            return m_rest.ziehe();
        const int z = m_zahlen.front();
        m_zahlen.pop_front();
        return z;
    }

private:
    std::deque<int> m_zahlen;
    cyl::Zufall m_rest;
};

struct Tisch {
    // A sound as the player started it, with the virtual time of its start.
    struct Ton {
        QString name;
        bool blockierend = false;
        bool schleife = false;
        qint64 ms = 0;
    };

    TestZeit zeit;
    Skript* skript = nullptr;
    std::unique_ptr<cyl::Spiel> spiel;
    std::unique_ptr<Programm> programm;
    std::vector<Ton> toene;

    // startfill: the 20 numbers drawn for the permanence at start.
    explicit Tisch(std::deque<int> startfill = {})
    {
        meldungen::stilleOffscreenHinweise();
        ladeRessourcen();
        while (startfill.size() < 20)
            startfill.push_back(static_cast<int>(startfill.size() % 37));
        auto quelle = std::make_unique<Skript>(std::move(startfill));
        skript = quelle.get();
        spiel = std::make_unique<cyl::Spiel>(std::move(quelle));
        programm = std::make_unique<Programm>(*spiel, zeit, stilleAusgabe);
        // A sound whose recording is not there or cannot be read plays nothing a player hears:
        // it is kept under another name, so no comparison of the sounds passes with it.
        QObject::connect(player(), &WavePlayer::gestartet, form1(),
                         [this](const QString& name, bool blockierend, bool schleife) {
                             const QString gehoert = player()->laengeMs(name) > 0 ? name : QStringLiteral("(silent) ") + name;
                             toene.push_back({gehoert, blockierend, schleife, zeit.jetztMs()});
                         });
        hand::bisBegonnen(*programm, zeit);
        ruhe();
    }

    TForm1* form1() const { return programm->Form1; }
    WavePlayer* player() const { return &programm->klaenge->player(); }
    TForm2* form2() const { return programm->Form2; }
    TForm3* form3() const { return programm->Form3; }
    TForm4* form4() const { return programm->Form4; }
    Thinweis* hinweis() const { return programm->hinweis; }

    template <typename T = QWidget>
    T* in(QWidget* fenster, const QString& name) const { return hand::finde<T>(fenster, name); }
    template <typename T = QWidget>
    T* tisch(const QString& name) const { return in<T>(form1(), name); }

    QAbstractButton* knopf(int nummer) const { return tisch<QAbstractButton>(QStringLiteral("SpeedButton%1").arg(nummer)); }

    static void ruhe() { hand::ruhe(); }
    static void klickeFenster(QWidget* fenster, QPoint p) { hand::klickeFenster(fenster, p); }
    static void klicke(QWidget* w, QPoint wo = {}) { hand::klicke(w, wo); }
    void klickeTisch(QPoint p) const { klickeFenster(form1(), p); }
    void klickeKnopf(int nummer) const { klicke(knopf(nummer)); }
    // Opens a field by its anchor button.
    void oeffne(int feld) const { klickeKnopf(tischplan::anker(feld)); }
    void spielen() const { klicke(tisch(QStringLiteral("Button1"))); }
    void altersatz() const { klicke(tisch(QStringLiteral("altersatz"))); }

    SpinEdit* spinEdit() const { return form2()->SpinEdit1; }
    QString spinText() const { return spinEdit()->text(); }
    void ok() const { klicke(in(form2(), QStringLiteral("SpeedButton1"))); }
    void abbrechen() const { klicke(in(form2(), QStringLiteral("SpeedButton2"))); }
    void hinweisOk() const { klicke(in(hinweis(), QStringLiteral("SpeedButton1"))); }

    // On a real X server (the desktop tests) the dialog is activated a while after it is
    // shown, seconds after on a busy machine; keys sent before go to the table. Without a window
    // manager nothing hands the focus on should the table's late activation overtake the
    // dialog's, so it is asked for again, as a player's click would. Offscreen it is at once;
    // a notice the test has up over the dialog keeps the keyboard.
    void dialogBereit() const
    {
        const auto wartet = [this] {
            QWidget* aktiv = QApplication::activeWindow();
            return form2()->isVisible() && (!aktiv || aktiv == form1());
        };
        for (int versuch = 0; versuch < 240 && wartet(); ++versuch) {
            form2()->activateWindow();
            QTest::qWait(250);
        }
    }
    // Keys go to the stake dialog's window, which hands them to its focus.
    void taste(Qt::Key k) const
    {
        dialogBereit();
        QTest::keyClick(form2()->windowHandle(), k);
        ruhe();
    }
    // Types over the amount the dialog shows selected; empty text deletes it.
    void tippe(const QString& text) const
    {
        ruhe();
        dialogBereit();
        if (text.isEmpty())
            taste(Qt::Key_Delete);
        for (QChar c : text) {
            QTest::keyClick(form2()->windowHandle(), c.toLatin1());
            ruhe();
        }
    }
    void enter() const { taste(Qt::Key_Return); }
    void escape() const { taste(Qt::Key_Escape); }
    // Types an amount and presses Enter.
    void setze(const QString& betrag) const
    {
        tippe(betrag);
        enter();
    }
    void kapital(int betrag) const { setze(QString::number(betrag)); }
    void setzeFeld(int feld, int betrag) const
    {
        oeffne(feld);
        setze(QString::number(betrag));
    }

    // Presses "Spielen" with z as the next number and runs the spin to its end on virtual time.
    void spiele(int z)
    {
        skript->danach(z);
        spielen();
        laufeAus();
    }
    // Moves virtual time on until the table takes input again.
    void laufeAus()
    {
        for (int i = 0; i < 200 && !form1()->isEnabled(); ++i)
            zeit.vorruecken(100);
    }

    QStringList liste() const
    {
        QStringList l;
        auto* lb = tisch<QListWidget>(QStringLiteral("ListBox1"));
        for (int i = 0; i < lb->count(); ++i)
            l << lb->item(i)->text();
        return l;
    }
    QString edit1() const { return tisch<QLineEdit>(QStringLiteral("Edit1"))->text(); }
    QString label1() const { return tisch<QLabel>(QStringLiteral("Label1"))->text(); }
    QString led() const { return tisch<LedDisplay>(QStringLiteral("LEDDisplay1"))->text(); }
    QString anzeige() const { return form2()->Anzeige->text(); }
    QStringList spalte(const char* memo) const { return tisch<TextSpalte>(QString::fromLatin1(memo))->zeilen(); }
    QList<int> sichtbareChips() const
    {
        QList<int> l;
        for (int i = 0; i < cyl::FeldAnzahl; ++i)
            if (form1()->chipmarke(i) && !form1()->chipmarke(i)->isHidden())
                l << i;
        return l;
    }
    QStringList tonNamen() const
    {
        QStringList l;
        for (const Ton& t : toene)
            l << t.name;
        return l;
    }
};

// Compares the placement list line by line, so a failure names the first line that differs.
#define PRUEFE_LISTE(tisch, erwartet)                                                                 \
    do {                                                                                              \
        const QStringList ist_ = (tisch).liste();                                                     \
        const QStringList soll_ = (erwartet);                                                         \
        for (int i_ = 0; i_ < qMin(ist_.size(), soll_.size()); ++i_)                                  \
            QVERIFY2(ist_[i_] == soll_[i_], qPrintable(QStringLiteral("line %1: '%2', expected '%3'") \
                                                           .arg(i_)                                   \
                                                           .arg(ist_[i_], soll_[i_])));               \
        QVERIFY2(ist_.size() == soll_.size(),                                                         \
                 qPrintable(QStringLiteral("%1 lines, expected %2: [%3]")                             \
                                .arg(ist_.size())                                                     \
                                .arg(soll_.size())                                                    \
                                .arg(ist_.join(QStringLiteral("|")))));                               \
    } while (false)
