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
class TextSpalte;
class WavePlayer;
class Zeitquelle;
class TForm2;
class TForm3;
class TForm4;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(cyl::Spiel& spiel, Zeitquelle& zeit, QWidget* parent = nullptr);
    ~TForm1() override;

    // The windows this one opens; set once they exist.
    void verbinde(TForm2* form2, TForm3* form3, TForm4* form4);

    cyl::Spiel& spiel() { return m_spiel; }
    WavePlayer* player() const { return m_player; }
    ClipPlayer* animate() const { return m_animate; }

    // Brings every control up to the game's state (capital, list, markers, status, permanence).
    void zeigeZustand();
    // The marker pictures, null once the window has closed.
    QLabel* chipmarke(int feld) const;
    QLabel* prisonmarke(int k) const;
    QLabel* pprisonmarke(int k) const;

    // Steps of the game, public so the windows and tests can reach them.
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

signals:
    // The window has closed and the program ends.
    void beendet();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void ini_var();
    void ini_Chips();
    void FormClose();
    void baueSteuerelemente();
    void baueSetzknoepfe();
    void zeigeListe();
    void zeigeMarken();
    void zeigePermanenz();
    QLabel* neueMarke();

    cyl::Spiel& m_spiel;
    Zeitquelle& m_zeit;
    TForm2* m_form2 = nullptr;
    TForm3* m_form3 = nullptr;
    TForm4* m_form4 = nullptr;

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
    WavePlayer* m_player = nullptr;
    std::vector<Setzknopf*> m_knoepfe;
    std::array<QWidget*, 12> m_platzhalter{};

    std::array<QLabel*, cyl::FeldAnzahl> m_chipmarken{};
    std::array<QLabel*, 6> m_prisonmarken{};
    std::array<QLabel*, 6> m_pprisonmarken{};
    std::vector<std::string> m_gezeigteListe;
    bool m_beendet = false;
};
