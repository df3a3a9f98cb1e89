#include "spinedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

SpinEdit::SpinEdit(int hoechstens, QWidget* parent)
    : QSpinBox(parent)
{
    setRange(0, hoechstens);
    setValue(0);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Text that is no amount when the focus leaves counts as 0 there, as it does for the commit.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAccelerated(true);
    // Dropped text is taken like pasted text (Qt's spin box refuses drops).
    lineEdit()->setAcceptDrops(true);
    m_stand = lineEdit()->text();
    // Kept in step with whatever sets the text without asking first.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { m_stand = t; });
    // Where the next text will come in. A cursor that moves while an edit is on its way in
    // (an input method moves it before the line edit asks about the text) is not yet noted.
    const auto merke = [this] {
        if (lineEdit()->text() == m_stand)
            m_anfang = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    };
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
    m_abgeschnitten = false;
    weise({});
    setValue(v);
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
    // text that stands instead. The same text asked again is left as it is.
    if (text != m_stand)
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

QString SpinEdit::grund(QChar c)
{
    static const QString trenner = QString::fromUtf8(".,\u066B\u066C\u060C\uFF0C\uFF0E\u3001\u3002\uFE50\uFE51\uFE52");
    static const QString zeichen = QString::fromUtf8("+-\u2212\u2010\u2011\u2012\u2013\u2014\uFE62\uFE63\uFF0B\uFF0D\u207A\u207B\u208A\u208B");
    if (trenner.contains(c))
        return QStringLiteral("Nur ganze Euro, ohne Punkt und Komma");
    if (zeichen.contains(c))
        return QStringLiteral("Kein Vorzeichen, nur Ziffern");
    if (c.isSpace())
        return QStringLiteral("Kein Leerzeichen im Betrag");
    if (c.isDigit())
        return QStringLiteral("Nur die Ziffern 0 bis 9");
    return QStringLiteral("Nur Ziffern");
}

bool SpinEdit::passt(const QString& text) const
{
    return text.size() <= QString::number(maximum()).size() && text.toLongLong() <= maximum();
}

QString SpinEdit::nimmAuf(const QString& neu, int& pos)
{
    const QString alt = m_stand;
    // What changed: the old text keeps a head and a tail, between them the new text holds
    // what came in. It came in where the selection or the cursor stood, and the cursor now
    // stands behind it, so the tail is the text after the cursor.
    qsizetype vorn = m_anfang, hinten = neu.size() - pos;
    const bool bekannt = pos >= 0 && pos <= neu.size() && vorn >= 0 && vorn <= pos && vorn + hinten <= alt.size()
                         && QStringView(neu).left(vorn) == QStringView(alt).left(vorn)
                         && alt.endsWith(QStringView(neu).mid(pos));
    if (!bekannt) {
        // Otherwise by comparing: the longest common tail, then the longest common head.
        hinten = 0;
        while (hinten < qMin(neu.size(), alt.size()) && neu.at(neu.size() - 1 - hinten) == alt.at(alt.size() - 1 - hinten))
            ++hinten;
        vorn = 0;
        while (vorn < qMin(neu.size(), alt.size()) - hinten && neu.at(vorn) == alt.at(vorn))
            ++vorn;
    }
    const QString davor = alt.left(vorn);
    const QString dahinter = alt.right(hinten);
    QString rein = neu.mid(vorn, neu.size() - hinten - vorn);
    const bool ersetzt = alt.size() - hinten - vorn > 0;

    if (rein.isEmpty()) {
        // Only deleted: what stands is whole again.
        m_abgeschnitten = false;
        m_stand = neu;
        pos = static_cast<int>(vorn);
        weise({});
        return neu;
    }
    if (m_abgeschnitten && !ersetzt && dahinter.isEmpty()) {
        // Added at the end of a cut amount: it belongs to what was cut off.
        pos = static_cast<int>(alt.size());
        return m_stand;
    }
    m_abgeschnitten = false;
    if (rein.size() > 1) {
        // Text that comes at once loses the blanks round it, as a copy picks them up.
        qsizetype a = 0, e = rein.size();
        while (a < e && rein.at(a).isSpace())
            ++a;
        while (e > a && rein.at(e - 1).isSpace())
            --e;
        if (a == e)
            rein = rein.left(1);
        else
            rein = rein.mid(a, e - a);
    }

    QString text = davor;
    QString warum;
    qsizetype i = 0;
    for (; i < rein.size(); ++i) {
        const QChar c = rein.at(i);
        if (!istZiffer(c)) {
            warum = grund(c);
            break;
        }
        if (!passt(text + c + dahinter)) {
            warum = QString::fromUtf8("Höchstens %1 €").arg(maximum());
            break;
        }
        text += c;
    }
    pos = static_cast<int>(text.size());
    if (warum.isEmpty()) {
        text += dahinter;
        m_stand = text;
        weise({});
        return text;
    }
    // Refused: the amount ends where the refused character came in. Only digits refused for
    // their size leave the old tail standing, which keeps the amount below what was written.
    bool nurZiffern = true;
    for (qsizetype j = i; j < rein.size() && nurZiffern; ++j)
        nurZiffern = istZiffer(rein.at(j));
    if (nurZiffern)
        text += dahinter;
    if (text.isEmpty()) {
        text = QStringLiteral("0");
        pos = 1;
    }
    m_abgeschnitten = true;
    m_stand = text;
    weise(warum);
    return text;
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
    // A key that deletes, moves the cursor or steps starts a new edit: digits added at the end
    // count again. A character, a paste or a modifier alone does not.
    const QString text = event->text();
    const bool zeichen = !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    const int k = event->key();
    const bool umschalter = k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Meta || k == Qt::Key_Alt
                            || k == Qt::Key_AltGr;
    if (!zeichen && !umschalter && !event->matches(QKeySequence::Paste))
        m_abgeschnitten = false;
    QSpinBox::keyPressEvent(event);
}

void SpinEdit::focusInEvent(QFocusEvent* event)
{
    QSpinBox::focusInEvent(event);
    m_abgeschnitten = false;
    allesWaehlen();
}
