#pragma once
// Whole-number entry with up/down buttons. Only digits that keep the amount within
// 0..the largest amount can be typed; anything else is refused as it is typed, and said so.
// Amounts are whole euros: after a decimal point or comma the digits of the cents are
// refused too, so "1.5" stays 1 and "2,50" stays 2, never 15 or 250.

#include <QSpinBox>

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    // Amounts from 0 to hoechstens.
    explicit SpinEdit(int hoechstens, QWidget* parent = nullptr);

    // The amount as the text stands; empty text is 0.
    int wert() const;
    void setzeWert(int v);
    void setzeIncrement(int schritt) { setSingleStep(schritt); }
    int increment() const { return singleStep(); }
    // Selects the whole text, so typing replaces the old amount.
    void allesWaehlen();
    // What was refused last, empty while the typing goes through.
    QString abweisung() const { return m_abweisung; }

signals:
    // Every key press, before the control itself sees it.
    void tasteGedrueckt(int taste);
    // A typed character was refused (`grund` says why), or typing goes through again (empty).
    void abgewiesen(const QString& grund);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool einfuegen();
    void weise(const QString& grund);

    // A decimal separator was refused; the digits that follow it are cents.
    bool m_nachkomma = false;
    QString m_abweisung;
};
