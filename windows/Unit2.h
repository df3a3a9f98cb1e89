#pragma once
// The stake dialog: asks once for the starting capital, then for each field's stake,
// and hands the amount to the rules. It is left only by OK, cancel, Enter or Escape.

#include <QWidget>

#include "spiel.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class Bildknopf;
class SpinEdit;
class TForm1;
class Thinweis;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(cyl::Spiel& spiel, TForm1* form1);

    void verbinde(Thinweis* hinweis) { m_hinweis = hinweis; }
    // Shows the dialog for the field the table has just opened.
    void oeffnen();

    void FormActivate();
    void RadioGroup1Click(int item);
    void SpinEdit1KeyDown(int taste);
    void SpeedButton1Click();
    void SpeedButton2Click();

    SpinEdit* SpinEdit1 = nullptr;
    QLabel* Anzeige = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void zeigen();
    void schliessen();

    cyl::Spiel& m_spiel;
    TForm1* m_form1;
    Thinweis* m_hinweis = nullptr;
    QGroupBox* m_radioGroup1 = nullptr;
    QButtonGroup* m_chips = nullptr;
    QLabel* m_abweisung = nullptr;
};
