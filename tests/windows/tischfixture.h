#pragma once
// A whole program for window tests: the five windows over a game whose numbers the test
// chooses, on virtual time. Clicks and keys go in as a player makes them.

#include "U_Rouletterad.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "bausteine.h"
#include "clipplayer.h"
#include "programm.h"
#include "spiel.h"
#include "spinedit.h"
#include "testzeit.h"
#include "waveplayer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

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
    TestZeit zeit;
    Skript* skript = nullptr;
    std::unique_ptr<cyl::Spiel> spiel;
    std::unique_ptr<Programm> programm;

    // startfill: the 20 numbers drawn for the permanence at start.
    explicit Tisch(std::deque<int> startfill = {})
    {
        ladeRessourcen();
        while (startfill.size() < 20)
            startfill.push_back(static_cast<int>(startfill.size() % 37));
        auto quelle = std::make_unique<Skript>(std::move(startfill));
        skript = quelle.get();
        spiel = std::make_unique<cyl::Spiel>(std::move(quelle));
        programm = std::make_unique<Programm>(*spiel, zeit);
    }

    TForm1* form1() const { return programm->Form1; }
    TForm2* form2() const { return programm->Form2; }

    template <typename T = QWidget>
    T* in(QWidget* fenster, const QString& name) const
    {
        auto* w = fenster->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    template <typename T = QWidget>
    T* tisch(const QString& name) const { return in<T>(form1(), name); }

    QAbstractButton* knopf(int nummer) const { return tisch<QAbstractButton>(QStringLiteral("SpeedButton%1").arg(nummer)); }
    void klicke(QWidget* w, QPoint wo = {}) const
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, wo.isNull() ? w->rect().center() : wo);
    }
    // A click at a point of the table window goes to whatever control lies topmost there.
    void klickeTisch(QPoint p) const
    {
        QWidget* ziel = form1()->childAt(p);
        if (!ziel)
            ziel = form1();
        QTest::mouseClick(ziel, Qt::LeftButton, {}, ziel->mapFrom(form1(), p));
    }
    SpinEdit* spinEdit() const { return form2()->SpinEdit1; }
    void tippe(const QString& text) const
    {
        spinEdit()->setFocus();
        spinEdit()->allesWaehlen();
        if (text.isEmpty())
            QTest::keyClick(spinEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(spinEdit(), text);
    }
    void enter() const { QTest::keyClick(spinEdit(), Qt::Key_Return); }
    void escape() const { QTest::keyClick(spinEdit(), Qt::Key_Escape); }
    // Types an amount and presses Enter.
    void setze(const QString& betrag) const
    {
        tippe(betrag);
        enter();
    }
    void kapital(int betrag) const { setze(QString::number(betrag)); }
    // Opens a field by its anchor button and sets the amount.
    void setzeFeld(int feld, int betrag) const
    {
        klicke(knopf(cyl::feld(feld).anker));
        setze(QString::number(betrag));
    }

    // Presses "Spielen" with z as the next number and runs the spin to its end on virtual time.
    void spiele(int z)
    {
        skript->danach(z);
        klicke(tisch(QStringLiteral("Button1")));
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
    QStringList spalte(const char* memo) const { return tisch<TextSpalte>(QString::fromLatin1(memo))->zeilen(); }
    QList<int> sichtbareChips() const
    {
        QList<int> l;
        for (int i = 0; i < cyl::FeldAnzahl; ++i)
            if (form1()->chipmarke(i) && !form1()->chipmarke(i)->isHidden())
                l << i;
        return l;
    }
};
