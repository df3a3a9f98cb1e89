// The spin, from "Spielen" to the announcement: the draw, the two runs of the wheel with
// their sounds, the announcement and the settlement. Each step after the first runs because
// the wheel's previous run has ended.
#include "U_Rouletterad.h"

#include "clipplayer.h"
#include "klaenge.h"
#include "leddisplay.h"
#include "stil.h"
#include "zugang.h"

#include <QLabel>

void TForm1::Button1Click()
{
    if (!nimmtEingabe())
        return;
    m_spiel.spielenBeginnen();
    zeigeListe();
    zeigeMarken();
    zufall();
}

void TForm1::zufall()
{
    m_klaenge.spielen(Klang::Ruf);
    m_spiel.zufall();
    zugang::setzeText(m_label1, stil::ausUtf8(m_spiel.status()));
    m_led->zeigen(m_spiel.Spielanzahl());
    setEnabled(false);
    m_klaenge.spielen(Klang::Rollen);
    m_animate->starten();
}

void TForm1::animateStop()
{
    switch (m_spiel.Laufphase()) {
    case 1: ZahlFach(); break;
    case 2: Ansage(); break;
    default: break;
    }
}

void TForm1::ZahlFach()
{
    const int bild = m_spiel.zahlFach();
    if (bild == 1) {
        // The pocket of 35 is the first frame: one more turn, then back to it.
        m_animate->abspielen(1, cyl::KesselBilder);
        m_animate->suchen(1);
    } else {
        m_animate->abspielen(1, bild);
    }
}

void TForm1::Ansage()
{
    m_klaenge.stoppen();
    m_klaenge.spielen(Klang::Fall);
    m_klaenge.spielen(Klang::Zahlansage, m_spiel.Gewinnzahl());
    m_spiel.auswertung();
    zeigeZustand();
    anzeige_der_Zahl();
    setEnabled(true);
}

void TForm1::anzeige_der_Zahl()
{
    m_spiel.anzeige_der_Zahl();
    zeigePermanenz();
}
