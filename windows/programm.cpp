#include "programm.h"

#include "U_Rouletterad.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "fenstersystem.h"
#include "stil.h"

#include <QApplication>
#include <QWindow>

void ladeRessourcen()
{
    Q_INIT_RESOURCE(assets);
    stil::ladeSchriften();
    ladeQtTexte();
}

Programm::Programm(cyl::Spiel& spiel, Zeitquelle& zeit)
{
    m_form1 = std::make_unique<TForm1>(spiel, zeit);
    Form1 = m_form1.get();
    Form1->show();
    m_form2 = std::make_unique<TForm2>(spiel, Form1);
    Form2 = m_form2.get();
    m_form3 = std::make_unique<TForm3>(Form1);
    Form3 = m_form3.get();
    m_form4 = std::make_unique<TForm4>(Form1);
    Form4 = m_form4.get();
    m_hinweis = std::make_unique<Thinweis>(Form2);
    hinweis = m_hinweis.get();

    Form1->verbinde(Form2, Form3, Form4);
    Form2->verbinde(hinweis);
    // The stake dialog sees to its own, since it may show itself while it is made; the
    // others get theirs when first shown, so that start makes no window it does not show.
    for (QWidget* w : {static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form4)})
        merkeBesitzer(w, Form1);
    merkeBesitzer(hinweis, Form2);
}

Programm::~Programm()
{
    // Reverse order: the notices point at the dialog, the dialog at the table.
    m_hinweis.reset();
    m_form4.reset();
    m_form3.reset();
    m_form2.reset();
    m_form1.reset();
}

Sitzung::Sitzung(std::unique_ptr<cyl::Zahlenquelle> quelle, Zeitquelle& zeit)
{
    ladeRessourcen();
    spiel = std::make_unique<cyl::Spiel>(std::move(quelle));
    programm = std::make_unique<Programm>(*spiel, zeit);
    QObject::connect(programm->Form1, &TForm1::beendet, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

Sitzung::~Sitzung()
{
    programm.reset();
    spiel.reset();
}
