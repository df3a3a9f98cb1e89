#pragma once
// Whole-number entry with up/down buttons. The amount is never more than the whole euros
// written before the first character that is not one of the digits 0 to 9, however it comes
// in: typed, pasted by keys, menu or middle button, dropped, or committed by an input method.
// That character and everything after it are cut off and said so, and so are the digits
// typed on at the end after it ("1.5" stays 1, "-5" stays 0, never 15 or 5), until the player
// deletes, moves the cursor or types over a selection. Digits that would pass the largest amount are
// refused the same way. Blanks around text that comes in at once (a paste, a drop, a word
// of an input method) are dropped: they are what a copy picks up, not part of the amount.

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
    // What was refused or cut last, empty once the entry is whole again.
    QString abweisung() const { return m_abweisung; }

    // The words the player reads when `c` ends the amount.
    static QString grund(QChar c);
    static bool istZiffer(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

signals:
    // Every key press, before the control itself sees it.
    void tasteGedrueckt(int taste);
    // Something was refused or cut (`grund` says what), or the entry is whole again (empty).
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
    // Every change of the text passes here before it stands: returns the text that stands
    // instead, with `pos` the cursor in it.
    QString nimmAuf(const QString& neu, int& pos);
    bool passt(const QString& text) const;
    void weise(const QString& grund);

    // The text as it stands; only digits, or empty.
    QString m_stand;
    // Where the selection or the cursor stood before the edit that is coming in.
    qsizetype m_anfang = 0;
    // The amount was cut: digits added at its end belong to what was cut off.
    bool m_abgeschnitten = false;
    QString m_abweisung;
};
