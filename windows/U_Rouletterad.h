#pragma once
// The table window: the table with its bet buttons, the wheel, capital, placement list,
// permanence, counter and clock. It shows the game's state and hands clicks to the rules.

#include <QWidget>

#include <array>
#include <vector>

#include "spiel.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Bild;
class ClipPlayer;
class DigitalClock;
class LedDisplay;
class Setzknopf;
class Klangspieler;
class TextSpalte;
class Zeitquelle;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(cyl::Spiel& spiel, Zeitquelle& zeit, Klangspieler& klaenge, QWidget* parent = nullptr);

    ClipPlayer* animate() const { return m_animate; }

    // Makes the bet buttons that show nothing till the mouse comes, and the table's keyboard
    // over all of them; the table makes them itself once it has been painted. Later calls do
    // nothing.
    void alleSetzknoepfe();

    // Brings every control up to the game's state (capital, list, markers, status, permanence);
    // the program calls it when the stake dialog has closed.
    void zeigeZustand();
    // The marker pictures, null once the window has closed.
    QLabel* chipmarke(int feld) const;
    QLabel* prisonmarke(int k) const;
    QLabel* pprisonmarke(int k) const;

signals:
    // A field was clicked with capital: the stake dialog is to open for it.
    void einsatzGefragt();
    // A field was clicked without capital.
    void keinKapital();
    // The info button was clicked.
    void infoGefragt();
    // The window has closed and the program ends.
    void beendet();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool nimmtEingabe() const; // enabled, and no hold on
    // Steps of the game, each started by a click or by the end of an animation.
    void FormActivate();
    void holeinsatz(int feld);
    void Button1Click();
    void zufall();
    void animateStop();
    void ZahlFach();
    void Ansage();
    void anzeige_der_Zahl();
    void altersatzClick();
    void Image3Click();
    void Button2Click();

    void setzeSymbol();
    void FormCreate();
    void ini_var();
    void ini_Chips();
    void FormClose();
    void baueSteuerelemente();
    Setzknopf* neuerSetzknopf(std::size_t i);
    void zeigeListe();
    void zeigeMarken();
    void zeigePermanenz();
    QLabel* neueMarke() const;
    // The marker in platz, made now where m stands unless it exists or the window has closed.
    QLabel* marke(QLabel*& platz, const cyl::Marke& m, const char* art, int nummer) const;

    cyl::Spiel& m_spiel;
    Zeitquelle& m_zeit;
    Klangspieler& m_klaenge;

    Bild* m_image1 = nullptr;
    Bild* m_image2 = nullptr;
    Bild* m_image3 = nullptr;
    Bild* m_altersatz = nullptr;
    LedDisplay* m_led = nullptr;
    ClipPlayer* m_animate = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
    QLabel* m_label1 = nullptr;
    QListWidget* m_listBox1 = nullptr;
    QLineEdit* m_edit1 = nullptr;
    TextSpalte* m_memo1 = nullptr;
    TextSpalte* m_memo3 = nullptr;
    TextSpalte* m_memo2 = nullptr;
    DigitalClock* m_uhr = nullptr;
    QCheckBox* m_absage = nullptr;
    // In the catalogue's order, null for those not yet made.
    std::vector<Setzknopf*> m_knoepfe;
    QFont m_beschriftung;
    std::array<QWidget*, 12> m_platzhalter{};

    mutable std::array<QLabel*, cyl::FeldAnzahl> m_chipmarken{};
    mutable std::array<QLabel*, 6> m_prisonmarken{};
    mutable std::array<QLabel*, 6> m_pprisonmarken{};
    std::vector<std::string> m_gezeigteListe;
    bool m_beendet = false;
    bool m_symbolBestellt = false;
};
