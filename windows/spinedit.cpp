#include "spinedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

SpinEdit::SpinEdit(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(0, 100000);
    setSingleStep(5);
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
        QSpinBox::keyPressEvent(event);
    }
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    allesWaehlen();
}
