#pragma once
// Whole-number entry with up/down buttons. Only digits that keep the amount within
// MinValue..MaxValue can be typed; anything else is refused as it is typed.

#include <QSpinBox>

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // The amount as the text stands; empty text is 0.
    int wert() const;
    void setzeWert(int v);
    void setzeIncrement(int schritt) { setSingleStep(schritt); }
    int increment() const { return singleStep(); }
    // Selects the whole text, so typing replaces the old amount.
    void allesWaehlen();

signals:
    // Every key press, before the control itself sees it.
    void tasteGedrueckt(int taste);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
