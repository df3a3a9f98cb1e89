#pragma once
// The stake dialog: asks once for the starting capital, then for each field's stake,
// and hands the amount to the rules. It is left only by OK, cancel, Enter or Escape; while it
// is up it holds its owner, the table (see halten.h).

#include <QWidget>

#include "spiel.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class Bildknopf;
class SpinEdit;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(cyl::Spiel& spiel);
    ~TForm2() override;

    // Asks for the starting capital if the game wants it; once the dialog knows its owner.
    void FormCreate();
    // Shows the dialog for the field the table has just opened.
    void oeffnen();

    void FormActivate();
    void RadioGroup1Click(int item);
    void SpinEdit1KeyDown(int taste);
    void SpeedButton1Click();
    void SpeedButton2Click();

    SpinEdit* SpinEdit1 = nullptr;
    QLabel* Anzeige = nullptr;

signals:
    // The amount exceeds the capital; the dialog waits, disabled, for the notice to close.
    void zuViel();
    // The dialog has closed, by whichever way; the game holds the outcome.
    void geschlossen();

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void zeigen();
    void schliessen();

    cyl::Spiel& m_spiel;
    QGroupBox* m_radioGroup1 = nullptr;
    QButtonGroup* m_chips = nullptr;
    QLabel* m_abweisung = nullptr;
};
