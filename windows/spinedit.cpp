#include "spinedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>

SpinEdit::SpinEdit(int hoechstens, QWidget* parent)
    : QSpinBox(parent)
{
    setRange(0, hoechstens);
    setValue(0);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setAccelerated(true);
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
    m_nachkomma = false;
    weise({});
    setValue(v);
    // setValue leaves the text alone when the value does not change, e.g. after the text was emptied.
    lineEdit()->setText(textFromValue(value()));
}

void SpinEdit::allesWaehlen()
{
    lineEdit()->selectAll();
}

QValidator::State SpinEdit::validate(QString& text, int&) const
{
    if (text.isEmpty())
        return QValidator::Intermediate;
    if (text.size() > QString::number(maximum()).size())
        return QValidator::Invalid;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QValidator::Invalid;
    }
    const int v = text.toInt();
    if (v > maximum())
        return QValidator::Invalid;
    return v < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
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

bool SpinEdit::einfuegen()
{
    // Pasted like typed: the whole euros before a point or comma, never the cents behind it.
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    const qsizetype trenner = text.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    if (trenner < 0)
        return false;
    const QString vorher = lineEdit()->text();
    lineEdit()->insert(text.left(trenner));
    if (lineEdit()->text().isEmpty())
        lineEdit()->setText(QStringLiteral("0"));
    m_nachkomma = true;
    weise(lineEdit()->text() == vorher && trenner > 0 ? QStringLiteral("Nur Ziffern")
                                                      : QStringLiteral("Nur ganze Euro, ohne Punkt und Komma"));
    return true;
}

void SpinEdit::weise(const QString& grund)
{
    if (grund == m_abweisung)
        return;
    m_abweisung = grund;
    emit abgewiesen(grund);
}

void SpinEdit::keyPressEvent(QKeyEvent* event)
{
    emit tasteGedrueckt(event->key());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste) && einfuegen())
        return;
    const QString text = event->text();
    const bool zeichen = text.size() == 1 && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (!zeichen) {
        // Any other key (a deletion, a move, a step) ends the cents; a modifier alone does not.
        const int k = event->key();
        const bool umschalter = k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Meta || k == Qt::Key_Alt
                                || k == Qt::Key_AltGr;
        if (!umschalter) {
            m_nachkomma = false;
            weise({});
        }
        QSpinBox::keyPressEvent(event);
        return;
    }
    const QChar c = text.at(0);
    const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
        // The point ends the whole euros where it is typed: what stood behind it, and the digits
        // typed after it, are cents and are cut off, never added on.
        QLineEdit* e = lineEdit();
        QString ganz = e->text();
        int pos = e->cursorPosition();
        if (e->hasSelectedText()) {
            pos = e->selectionStart();
            ganz.remove(pos, e->selectedText().size());
        }
        ganz.truncate(pos);
        e->setText(ganz.isEmpty() ? QStringLiteral("0") : ganz);
        m_nachkomma = true;
        weise(QStringLiteral("Nur ganze Euro, ohne Punkt und Komma"));
        event->accept();
        return;
    }
    if (ziffer && m_nachkomma && !lineEdit()->hasSelectedText()
        && lineEdit()->cursorPosition() == lineEdit()->text().size()) {
        weise(QStringLiteral("Nur ganze Euro, ohne Punkt und Komma"));
        event->accept();
        return;
    }
    m_nachkomma = false;
    const QString vorher = lineEdit()->text();
    QSpinBox::keyPressEvent(event);
    if (lineEdit()->text() == vorher && !ziffer)
        weise(QStringLiteral("Nur Ziffern"));
    else if (lineEdit()->text() == vorher)
        weise(QString::fromUtf8("Höchstens %1 €").arg(maximum()));
    else
        weise({});
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    m_nachkomma = false;
    allesWaehlen();
}
