#include "Unit2.h"

#include "bausteine.h"
#include "dekoration.h"
#include "halten.h"
#include "spinedit.h"
#include "stil.h"
#include "zugang.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
constexpr int ChipSchritt[4] = {2, 5, 10, 100};
const char* const ChipText[4] = {"   2 €", "   5 €", "  10 €", "100 €"};
using stil::faerbe;
} // namespace

TForm2::TForm2(cyl::Spiel& spiel)
    // A dialog window, not a plain one: only dialogs and tool windows are told to the window
    // manager as belonging to another window, which keeps them above it.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_spiel(spiel)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString());
    setFixedSize(360, 316);
    setAutoFillBackground(true);
    faerbe(this, QPalette::Window, stil::Dialogblau);

    auto* rahmenOben = new PieFrame(stil::Gelb, stil::Navy, stil::Dialogblau, this);
    rahmenOben->setObjectName(QStringLiteral("PieFrame1"));
    rahmenOben->setGeometry(12, 48, 336, 64);
    auto* rahmenUnten = new PieFrame(stil::Gelb, stil::Navy, stil::Dialogblau, this);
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
    auto* reihe = new QHBoxLayout(m_radioGroup1);
    reihe->setContentsMargins(6, 4, 6, 4);
    m_chips = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(ChipText[i]), m_radioGroup1);
        r->setObjectName(QStringLiteral("RadioItem%1").arg(i));
        r->setFont(stil::eras(13));
        r->setFocusPolicy(Qt::NoFocus);
        r->setCursor(Qt::PointingHandCursor);
        faerbe(r, QPalette::WindowText, stil::Gelb);
        m_chips->addButton(r, i);
        reihe->addWidget(r);
    }
    connect(m_chips, &QButtonGroup::idClicked, this, &TForm2::RadioGroup1Click);

    SpinEdit1 = new SpinEdit(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setGeometry(48, 142, 200, 46);
    SpinEdit1->setFont(stil::eras(24));
    // Right-aligned in the right-to-left reading order, which only a right-to-left system
    // language brings; elsewhere the amount stands at the leading, left edge.
    SpinEdit1->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    faerbe(SpinEdit1, QPalette::Text, Qt::blue);
    connect(SpinEdit1, &SpinEdit::tasteGedrueckt, this, &TForm2::SpinEdit1KeyDown);

    auto* euro = new QLabel(QStringLiteral(" €"), this);
    euro->setObjectName(QStringLiteral("Label1"));
    euro->setGeometry(252, 142, 60, 46);
    euro->setFont(stil::eras(32));
    faerbe(euro, QPalette::WindowText, stil::Gelb);

    auto* ok = new Bildknopf(QStringLiteral(":/bilder/ok.png"), this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setGeometry(48, 226, 64, 64);
    ok->setToolTip(QStringLiteral("OK"));
    connect(ok, &Bildknopf::clicked, this, &TForm2::SpeedButton1Click);
    auto* abbruch = new Bildknopf(QStringLiteral(":/bilder/abbrechen.png"), this);
    abbruch->setObjectName(QStringLiteral("SpeedButton2"));
    abbruch->setGeometry(248, 226, 64, 64);
    abbruch->setToolTip(QStringLiteral("Abbrechen"));
    connect(abbruch, &Bildknopf::clicked, this, &TForm2::SpeedButton2Click);

    setTabOrder(SpinEdit1, ok);
    m_chips->button(1)->setChecked(true);
    RadioGroup1Click(1);
    zugang::benenneDialog(this);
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
    if (item >= 0 && item < 4)
        SpinEdit1->setzeIncrement(ChipSchritt[item]);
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
