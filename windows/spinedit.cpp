#include "spinedit.h"

#include "zwischenablage.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleHints>

#include <functional>

using cyl::regel::Art;

SpinEdit::SpinEdit(int hoechstens, QWidget* parent)
    : QSpinBox(parent)
    , m_ablage(new Zwischenablage(this))
{
    setRange(0, hoechstens);
    setValue(0);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Text that is no amount when the focus leaves counts as 0 there, as it does for the commit.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAccelerated(true);
    // Dropped text is taken like pasted text (Qt's spin box refuses drops).
    lineEdit()->setAcceptDrops(true);
    m_feld.text = lineEdit()->text().toStdU16String();
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.toStdU16String() != m_feld.text) {
            m_feld.text = t.toStdU16String();
            m_feld.anfang = m_feld.ende = static_cast<std::size_t>(lineEdit()->cursorPosition());
        }
    });
    // Where the next text will come in. A cursor that moves while an edit is on its way in
    // (an input method moves it before the line edit asks about the text) is not yet noted.
    const auto merke = [this] {
        const QLineEdit* le = lineEdit();
        if (m_wortKommt || le->text().toStdU16String() != m_feld.text)
            return;
        const bool auswahl = le->hasSelectedText();
        m_feld.anfang = static_cast<std::size_t>(auswahl ? le->selectionStart() : le->cursorPosition());
        m_feld.ende = static_cast<std::size_t>(auswahl ? le->selectionEnd() : le->cursorPosition());
    };
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, merke);
    connect(lineEdit(), &QLineEdit::selectionChanged, this, merke);
}

int SpinEdit::wert() const
{
    const QString t = lineEdit()->text();
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v : 0;
}

void SpinEdit::setzeWert(int v)
{
    const int w = qBound(minimum(), v, maximum());
    wende({Art::Setzen, textFromValue(w).toStdU16String(), 0, 0});
    setValue(w);
    // setValue leaves the text alone when the value does not change, e.g. after the text was emptied.
    lineEdit()->setText(textFromValue(value()));
}

void SpinEdit::allesWaehlen()
{
    lineEdit()->selectAll();
}

QValidator::State SpinEdit::validate(QString& text, int& pos) const
{
    // The line edit asks before any change stands, whichever way it came; the answer is the
    // text that stands instead. The same text asked again is left as it is, unless it came
    // over a selection that is gone now: then it was written anew.
    const bool ueberAuswahl = m_feld.anfang != m_feld.ende && !lineEdit()->hasSelectedText();
    if (text.toStdU16String() != m_feld.text || ueberAuswahl)
        text = const_cast<SpinEdit*>(this)->nimmAuf(text, pos);
    return text.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString& text) const
{
    return text.toInt();
}

// A step starts from the amount as it stands, so a cleared text steps from 0 like the commit
// counts it, not from the last value the box held.
void SpinEdit::stepBy(int steps)
{
    const qint64 ziel = qint64(wert()) + qint64(steps) * singleStep();
    setzeWert(static_cast<int>(qBound(qint64(minimum()), ziel, qint64(maximum()))));
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        allesWaehlen();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    // Text that is no plain amount can always be stepped: it becomes one.
    const int v = wert();
    const bool zahl = lineEdit()->text() == textFromValue(v);
    StepEnabled e = StepNone;
    if (v < maximum() || !zahl)
        e |= StepUpEnabled;
    if (v > minimum() || !zahl)
        e |= StepDownEnabled;
    return e;
}

QString SpinEdit::textFromValue(int value) const
{
    return QString::number(value);
}

QString SpinEdit::nimmAuf(const QString& neu, int& pos)
{
    const auto stelle = static_cast<std::size_t>(qBound(0, pos, static_cast<int>(neu.size())));
    wende(cyl::regel::aenderung(m_feld, neu.toStdU16String(), stelle, m_tippt ? Art::Taste : Art::AufEinmal));
    pos = static_cast<int>(m_feld.ende);
    return QString::fromStdU16String(m_feld.text);
}

void SpinEdit::wende(const cyl::regel::Eingang& e)
{
    m_feld = cyl::regel::wende(m_feld, e, maximum());
    weise(m_feld.worte);
}

void SpinEdit::weise(const std::string& worte)
{
    const QString w = QString::fromStdString(worte);
    if (w == m_worte)
        return;
    m_worte = w;
    emit abgewiesen(w);
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    emit tasteGedrueckt(event->key());
    const int k = event->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // A paste does not wait for the program that holds the text.
    if (event->matches(QKeySequence::Paste)) {
        fuegeEin(QClipboard::Clipboard);
        event->accept();
        return;
    }
    // A key that writes goes to the rule as typed, even a character the line edit would not
    // show (a byte-order mark): it is not a digit and ends the amount like any other.
    const QString text = event->text();
    const bool schreibt = !text.isEmpty() && text.at(0).category() != QChar::Other_Control
                          && !(event->modifiers() & Qt::ControlModifier);
    if (schreibt) {
        m_tippt = true;
        if (text.at(0).isPrint()) {
            QSpinBox::keyPressEvent(event);
        } else {
            lineEdit()->insert(text);
            event->accept();
        }
        m_tippt = false;
        return;
    }
    // Backspace and Delete start the entry afresh even where there is nothing to delete; what
    // they delete reaches the rule through the text.
    if (k == Qt::Key_Backspace || k == Qt::Key_Delete)
        wende({Art::Loeschen, {}, m_feld.ende, m_feld.ende});
    QSpinBox::keyPressEvent(event);
    // A cursor key starts the entry afresh; every other key without text (a modifier, Caps
    // Lock, a function key, a dead key, a shortcut) leaves it as it is.
    const bool cursor = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End;
    wende({cursor ? Art::Cursor : Art::OhneText, {}, m_feld.anfang, m_feld.ende});
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    // The field's own menu closing hands the focus back to an entry that goes on.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    wende({Art::Fokus, {}, 0, 0});
    allesWaehlen();
}

// The field's menu, with Qt's own entries and words, made here because Qt's asks the clipboard
// whether it holds text before it opens, and waits on its owner for that; "Einfügen" is
// offered always and pastes what comes in time.
void SpinEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QLineEdit* le = lineEdit();
    QMenu menue(this);
    const bool kuerzel = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)
                         && QGuiApplication::styleHints()->showShortcutsInContextMenus();
    const auto eintrag = [this, &menue, kuerzel](const char* kontext, const char* text, const QKeySequence& taste,
                                                 const char* symbol, bool an, const std::function<void()>& tun) {
        QString name = QCoreApplication::translate(kontext, text);
        if (kuerzel && !taste.isEmpty())
            name += QLatin1Char('\t') + taste.toString(QKeySequence::NativeText);
        QAction* a = menue.addAction(name);
        if (symbol)
            a->setIcon(QIcon::fromTheme(QLatin1String(symbol)));
        a->setEnabled(an);
        connect(a, &QAction::triggered, this, tun);
    };
    const bool auswahl = le->hasSelectedText();
    eintrag("QLineEdit", "&Undo", QKeySequence::Undo, "edit-undo", le->isUndoAvailable(), [le] { le->undo(); });
    eintrag("QLineEdit", "&Redo", QKeySequence::Redo, "edit-redo", le->isRedoAvailable(), [le] { le->redo(); });
    menue.addSeparator();
    eintrag("QLineEdit", "Cu&t", QKeySequence::Cut, "edit-cut", auswahl, [le] { le->cut(); });
    eintrag("QLineEdit", "&Copy", QKeySequence::Copy, "edit-copy", auswahl, [le] { le->copy(); });
    eintrag("QLineEdit", "&Paste", QKeySequence::Paste, "edit-paste", true, [this] { fuegeEin(QClipboard::Clipboard); });
    eintrag("QLineEdit", "Delete", {}, "edit-delete", auswahl, [le] { le->del(); });
    menue.addSeparator();
    eintrag("QAbstractSpinBox", "&Select All", QKeySequence::SelectAll, "edit-select-all",
            !le->text().isEmpty() && le->selectedText() != le->text(), [this] { allesWaehlen(); });
    menue.addSeparator();
    const StepEnabled schritte = stepEnabled();
    eintrag("QAbstractSpinBox", "&Step up", {}, nullptr, schritte & StepUpEnabled, [this] { stepBy(1); });
    eintrag("QAbstractSpinBox", "Step &down", {}, nullptr, schritte & StepDownEnabled, [this] { stepBy(-1); });
    menue.exec(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center()));
    event->accept();
}

void SpinEdit::fuegeEin(QClipboard::Mode modus)
{
    m_ablage->liesText(modus, [this](const QString& text) { lineEdit()->insert(text); });
}

bool SpinEdit::eventFilter(QObject* o, QEvent* e)
{
    if (o == lineEdit() && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The middle button pastes the selection where it is released, as the line edit would.
        const QPoint wo = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (lineEdit()->rect().contains(wo)) {
            lineEdit()->setCursorPosition(lineEdit()->cursorPositionAt(wo));
            fuegeEin(QClipboard::Selection);
        }
        e->accept();
        return true;
    }
    if (e->type() != QEvent::InputMethod || m_wortKommt)
        return QSpinBox::eventFilter(o, e);
    // An input method's event that writes, composes and replaces nothing leaves the field alone.
    const auto* wort = static_cast<QInputMethodEvent*>(e);
    if (wort->commitString().isEmpty() && wort->preeditString().isEmpty() && wort->replacementLength() == 0
        && wort->attributes().isEmpty()) {
        e->accept();
        return true;
    }
    // The line edit drops its selection before it asks about the word; the rule is told where
    // the word came in, over the selection as it stood.
    m_wortKommt = true;
    QCoreApplication::sendEvent(lineEdit(), e);
    m_wortKommt = false;
    return true;
}
