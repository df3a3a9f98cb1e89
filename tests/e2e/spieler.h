#pragma once
// A player at the real program: the same session the program entry starts, on virtual time,
// reached only by clicks and keys.

#include "U_Rouletterad.h"
#include "Unit2.h"
#include "bausteine.h"
#include "klaenge.h"
#include "meldungen.h"
#include "programm.h"
#include "spiel.h"
#include "spielerhand.h"
#include "spinedit.h"
#include "stilleausgabe.h"
#include "testzeit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

struct Spieler {
    TestZeit zeit;
    std::unique_ptr<Sitzung> sitzung;

    // ausgabe: silent unless a test wants the machine's sound server.
    explicit Spieler(std::unique_ptr<cyl::Zahlenquelle> quelle, WavePlayer::Ausgabequelle ausgabe = stilleAusgabe)
    {
        meldungen::stilleOffscreenHinweise();
        sitzung = std::make_unique<Sitzung>(std::move(quelle), zeit, std::move(ausgabe));
        hand::bisBegonnen(*sitzung->programm, zeit);
    }

    TForm1* tisch() const { return sitzung->programm->Form1; }
    WavePlayer* player() const { return &sitzung->programm->klaenge->player(); }
    TForm2* dialog() const { return sitzung->programm->Form2; }
    const cyl::Spiel& spiel() const { return *sitzung->spiel; }

    template <typename T = QWidget>
    T* finde(QWidget* fenster, const QString& name) const { return hand::finde<T>(fenster, name); }
    void klicke(QWidget* w) const { hand::klicke(w); }
    void klickeKnopf(int nummer) const { klicke(finde(tisch(), QStringLiteral("SpeedButton%1").arg(nummer))); }
    void tippe(const QString& text) const
    {
        SpinEdit* e = dialog()->SpinEdit1;
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // A key goes to the control's window, which hands it to its focus.
    void taste(QWidget* w, Qt::Key k) const { hand::taste(w->window(), k); }
    void enter() const { taste(dialog()->SpinEdit1, Qt::Key_Return); }
    void escape() const { taste(dialog()->SpinEdit1, Qt::Key_Escape); }

    QStringList liste() const
    {
        QStringList l;
        auto* lb = finde<QListWidget>(tisch(), QStringLiteral("ListBox1"));
        for (int i = 0; i < lb->count(); ++i)
            l << lb->item(i)->text();
        return l;
    }
    QString edit1() const { return finde<QLineEdit>(tisch(), QStringLiteral("Edit1"))->text(); }
    QStringList spalte(const char* name) const
    {
        return finde<TextSpalte>(tisch(), QString::fromLatin1(name))->zeilen();
    }
    // Moves virtual time on until the table takes input again.
    void laufeAus()
    {
        for (int i = 0; i < 400 && !tisch()->isEnabled(); ++i)
            zeit.vorruecken(50);
    }
};
