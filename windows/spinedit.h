#pragma once
// Whole-number entry with up/down buttons. Whatever reaches the text (a key, a paste by keys,
// menu or middle button, a drop, an input method's word, a delete, a cursor key, the focus
// coming back) is handed to the amount rule (cyl::regel), and the field shows what the rule
// gives: the text, the cursor and the words under the field. A paste by keys, by the menu or by
// the middle button waits for no other program (Zwischenablage).

#include "betragsregel.h"

#include <QClipboard>
#include <QSpinBox>

class Zwischenablage;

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
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Every change of the text passes here before it stands: returns the text that stands
    // instead, with `pos` the cursor in it.
    QString nimmAuf(const QString& neu, int& pos);
    void wende(const cyl::regel::Eingang& e);
    void weise(const std::string& worte);
    // Pastes the text of `modus` where the cursor stands once it has come.
    void fuegeEin(QClipboard::Mode modus);

    // The field as the rule last left it, kept in step with whatever sets the text or moves
    // the cursor without asking first.
    cyl::regel::Feld m_feld;
    // A key that writes text is on its way in.
    bool m_tippt = false;
    // An input method's event is on its way in.
    bool m_wortKommt = false;
    QString m_worte;
    Zwischenablage* m_ablage;
};
