#include "Unit2.h"

#include "bausteine.h"
#include "chipwerte.h"
#include "dekoration.h"
#include "halten.h"
#include "spinedit.h"
#include "stil.h"
#include "zugang.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

namespace {
using stil::faerbe;
constexpr int ChipAnzahl = static_cast<int>(Chipwerte.size());
} // namespace

TForm2::TForm2(cyl::Spiel& spiel)
    // A dialog window, not a plain one: only dialogs and tool windows are told to the window
    // manager as belonging to another window, which keeps them above it.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_spiel(spiel)
{
    stil::ladeSchriften();
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString());
    setFixedSize(360, 316);
    setAutoFillBackground(true);
    stil::eigeneFarben(this);
    faerbe(this, QPalette::Window, stil::DialogblauLesbar);
    setAccessibleName(QStringLiteral("Einsatz"));
    // The amount's font for the dialog as a whole: each control with a text sets its own, but
    // the spin box lays out its text in the dialog's font while it is made, and the system
    // font loaded for that alone cost the table's first paint some time.
    setFont(stil::eras(24));

    auto* rahmenOben = new PieFrame(stil::Gelb, stil::Navy, stil::DialogblauLesbar, this);
    rahmenOben->setObjectName(QStringLiteral("PieFrame1"));
    rahmenOben->setGeometry(12, 48, 336, 64);
    auto* rahmenUnten = new PieFrame(stil::Gelb, stil::Navy, stil::DialogblauLesbar, this);
    rahmenUnten->setObjectName(QStringLiteral("PieFrame2"));
    rahmenUnten->setGeometry(28, 130, 304, 72);

    Anzeige = new QLabel(this);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    Anzeige->setGeometry(16, 10, 330, 32);
    Anzeige->setFont(stil::systemSans(21, true, true));
    faerbe(Anzeige, QPalette::WindowText, stil::Gelb);

    m_radioGroup1 = new QGroupBox(this);
    m_radioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    m_radioGroup1->setGeometry(20, 56, 320, 48);
    m_radioGroup1->setFlat(true);
    m_radioGroup1->setAccessibleName(QStringLiteral("Chipwert"));
    auto* reihe = new QHBoxLayout(m_radioGroup1);
    reihe->setContentsMargins(6, 4, 6, 4);
    m_chips = new QButtonGroup(this);
    for (int i = 0; i < ChipAnzahl; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(Chipwerte[static_cast<std::size_t>(i)].text), m_radioGroup1);
        r->setObjectName(QStringLiteral("RadioItem%1").arg(i));
        r->setFont(stil::eras(13));
        // One tab stop for the group, the chosen chip (below); the arrow keys choose among them.
        r->setFocusPolicy(Qt::TabFocus);
        r->installEventFilter(this);
        r->setCursor(Qt::PointingHandCursor);
        r->setAccessibleName(QStringLiteral("Chipwert ") + r->text().trimmed());
        faerbe(r, QPalette::WindowText, stil::Gelb);
        stil::zeigeFokusUmAuswahl(r, stil::Gelb);
        m_chips->addButton(r, i);
        reihe->addWidget(r);
    }
    connect(m_chips, &QButtonGroup::idClicked, this, &TForm2::RadioGroup1Click);

    SpinEdit1 = new SpinEdit(static_cast<int>(cyl::EinsatzMax), this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(48, 142, 200, 46);
    SpinEdit1->setFont(stil::eras(24));
    // Right-aligned in the right-to-left reading order, which only a right-to-left system
    // language brings; elsewhere the amount stands at the leading, left edge.
    SpinEdit1->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    faerbe(SpinEdit1, QPalette::Text, Qt::blue);
    // Outside the field: navy against its white, yellow against the blue round it.
    stil::zeigeFokusAussen(SpinEdit1, stil::Navy, stil::Gelb);
    connect(SpinEdit1, &SpinEdit::tasteGedrueckt, this, &TForm2::SpinEdit1KeyDown);
    // The amount is named by what the dialog asks: the field's name or the starting capital.
    Anzeige->setBuddy(SpinEdit1);

    // What the amount field refused, said where the player looks.
    m_abweisung = new QLabel(this);
    m_abweisung->setObjectName(QStringLiteral("Abweisung"));
    m_abweisung->setGeometry(28, 203, 304, 20);
    m_abweisung->setFont(stil::eras(13));
    m_abweisung->setAlignment(Qt::AlignCenter);
    faerbe(m_abweisung, QPalette::WindowText, stil::Gelb);
    zugang::alsStatuszeile(m_abweisung);
    m_abweisung->setAccessibleName(QStringLiteral("Hinweis zum Betrag"));
    connect(SpinEdit1, &SpinEdit::abgewiesen, this, [this](const QString& grund) {
        zugang::setzeText(m_abweisung, grund);
        SpinEdit1->setAccessibleDescription(grund);
    });

    auto* euro = new QLabel(QStringLiteral(" €"), this);
    euro->setObjectName(QStringLiteral("Label1"));
    euro->setGeometry(252, 142, 60, 46);
    euro->setFont(stil::eras(32));
    faerbe(euro, QPalette::WindowText, stil::Gelb);

    auto* ok = new Bildknopf(QStringLiteral(":/bilder/ok.png"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setGeometry(48, 226, 64, 64);
    ok->setToolTip(QStringLiteral("OK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    stil::zeigeFokus(ok, stil::Gelb);
    connect(ok, &Bildknopf::clicked, this, &TForm2::SpeedButton1Click);
    auto* abbruch = new Bildknopf(QStringLiteral(":/bilder/abbrechen.png"), this);
    abbruch->setObjectName(QStringLiteral("SpeedButton2"));
    abbruch->setGeometry(248, 226, 64, 64);
    abbruch->setToolTip(QStringLiteral("Abbrechen"));
    abbruch->setAccessibleName(QStringLiteral("Abbrechen"));
    stil::zeigeFokus(abbruch, stil::Gelb);
    connect(abbruch, &Bildknopf::clicked, this, &TForm2::SpeedButton2Click);

    // The amount first, then the chips, then OK and cancel.
    for (int i = 0; i < ChipAnzahl; ++i)
        setTabOrder(i == 0 ? static_cast<QWidget*>(SpinEdit1) : m_chips->button(i - 1), m_chips->button(i));
    setTabOrder(m_chips->button(ChipAnzahl - 1), ok);
    setTabOrder(ok, abbruch);
    m_chips->button(chipNummer(ChipAmAnfang))->setChecked(true);
    RadioGroup1Click(chipNummer(ChipAmAnfang));
}

// Taken down while up, the window loses the keyboard only in QWidget's destructor, and the
// amount field then checks its text once more: nothing of this dialog may hear of it by then.
TForm2::~TForm2()
{
    QObject::disconnect(SpinEdit1, nullptr, this, nullptr);
}

void TForm2::FormCreate()
{
    if (!m_spiel.KapitalAbfrage())
        return;
    Anzeige->setText(stil::ausUtf8(m_spiel.anzeige()));
    SpinEdit1->setzeWert(0);
    zeigen();
}

void TForm2::zeigen()
{
    halten::zeige(this);
    SpinEdit1->setFocus();
    FormActivate();
}

void TForm2::oeffnen()
{
    SpinEdit1->setzeWert(static_cast<int>(m_spiel.dialogWert()));
    Anzeige->setText(stil::ausUtf8(m_spiel.anzeige()));
    setWindowTitle(QString());
    zeigen();
}

void TForm2::FormActivate()
{
    SpinEdit1->allesWaehlen();
}

void TForm2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm2::RadioGroup1Click(int item)
{
    if (item < 0 || item >= ChipAnzahl)
        return;
    SpinEdit1->setzeIncrement(Chipwerte[static_cast<std::size_t>(item)].euro);
    for (QAbstractButton* chip : m_chips->buttons())
        chip->setFocusPolicy(chip == m_chips->button(item) ? Qt::TabFocus : Qt::NoFocus);
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves the dialog from any of its controls, as from the amount.
    if (event->key() == Qt::Key_Escape) {
        SpeedButton2Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm2::eventFilter(QObject* objekt, QEvent* event)
{
    // The arrows choose the chip before or after the focused one, and the choice goes with them.
    const int item = m_chips ? m_chips->id(qobject_cast<QAbstractButton*>(objekt)) : -1;
    if (item < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objekt, event);
    const auto* taste = static_cast<QKeyEvent*>(event);
    switch (taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: SpeedButton1Click(); return true;
    case Qt::Key_Escape: SpeedButton2Click(); return true;
    default: break;
    }
    const bool zurueck = taste->key() == Qt::Key_Left || taste->key() == Qt::Key_Up;
    const bool vor = taste->key() == Qt::Key_Right || taste->key() == Qt::Key_Down;
    if (!zurueck && !vor)
        return QWidget::eventFilter(objekt, event);
    const int ziel = zurueck ? qMax(0, item - 1) : qMin(ChipAnzahl - 1, item + 1);
    if (ziel != item) {
        m_chips->button(ziel)->setChecked(true);
        RadioGroup1Click(ziel);
        m_chips->button(ziel)->setFocus(Qt::TabFocusReason);
    }
    return true;
}

void TForm2::SpinEdit1KeyDown(int taste)
{
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
        SpeedButton1Click();
    else if (taste == Qt::Key_Escape)
        SpeedButton2Click();
}

void TForm2::SpeedButton1Click()
{
    if (!isVisible() || !isEnabled())
        return;
    const auto ergebnis = m_spiel.bestaetigen(SpinEdit1->wert());
    if (ergebnis == cyl::Spiel::Bestaetigung::Abgelehnt) {
        emit zuViel();
        return;
    }
    schliessen();
}

void TForm2::SpeedButton2Click()
{
    if (!isVisible() || !isEnabled())
        return;
    schliessen();
}

void TForm2::schliessen()
{
    hide();
    halten::gibFrei(this);
    emit geschlossen();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // A close from outside (a window manager's shortcut) counts as cancel, never while a notice is up.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    // As after cancel: the keyboard goes back to the table.
    halten::gibFrei(this);
    emit geschlossen();
}
