/*
 * Draws two kinds of border: a panel that paints a raised frame inside its own edge, and a
 * separate widget that lies round another one with a frame and a shadow. The second follows its
 * target through an event filter: a move, resize, change of visibility, stacking or parent leads
 * to folgen(), which recomputes place, order and visibility from scratch.
 */
#include "dekoration.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

PieFrame::PieFrame(QColor ecke1, QColor ecke2, QColor grund, QWidget* parent)
    : QWidget(parent)
    , m_ecke1(ecke1)
    , m_ecke2(ecke2)
    , m_grund(grund)
{
    // One pixel more than the border, so that a layout's contents do not touch the dark inner
    // edge.
    setContentsMargins(randBreite + 1, randBreite + 1, randBreite + 1, randBreite + 1);
}

void PieFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF aussen = QRectF(rect());
    painter.fillRect(aussen, m_grund);

    QLinearGradient verlauf(aussen.topLeft(), aussen.bottomRight());
    verlauf.setColorAt(0.0, m_ecke1);
    verlauf.setColorAt(0.5, m_grund.lighter(130));
    verlauf.setColorAt(1.0, m_ecke2);

    QPainterPath ring;
    ring.addRect(aussen);
    // The path's default odd-even rule leaves the inner rectangle unfilled, so the gradient covers
    // just the ring.
    ring.addRect(aussen.adjusted(randBreite, randBreite, -randBreite, -randBreite));
    painter.fillPath(ring, verlauf);

    // Light edge outside and dark edge inside give the border its raised look.
    painter.setPen(QPen(m_ecke1.lighter(140), 1));
    painter.drawRect(aussen.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(m_ecke2.darker(150), 1));
    painter.drawRect(aussen.adjusted(randBreite - 0.5, randBreite - 0.5, 0.5 - randBreite, 0.5 - randBreite));
}

// Without a parent given, the frame becomes a sibling of the framed widget, which stackUnder()
// needs.
PieEffect::PieEffect(QWidget* um, QWidget* parent)
    : QWidget(parent ? parent : (um ? um->parentWidget() : nullptr))
    , m_um(um)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (m_um) {
        m_um->installEventFilter(this);
        // A destroyed widget sends no further events to follow, so its end hides the frame
        // directly.
        connect(m_um, &QObject::destroyed, this, &QWidget::hide);
    }
    folgen();
}

void PieEffect::setzeFarben(QColor oben, QColor mitte, QColor unten)
{
    m_oben = oben;
    m_mitte = mitte;
    m_unten = unten;
    update();
}

bool PieEffect::eventFilter(QObject* objekt, QEvent* event)
{
    if (objekt == m_um) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
            folgen();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objekt, event);
}

void PieEffect::folgen()
{
    if (!m_um || !parentWidget()) {
        hide();
        return;
    }
    QRect r = m_um->geometry();
    // Under another parent the position is in that parent's coordinates and has to be mapped.
    // mapTo() requires this widget's parent to be an ancestor there.
    if (m_um->parentWidget() != parentWidget())
        r.moveTopLeft(m_um->parentWidget() ? m_um->parentWidget()->mapTo(parentWidget(), r.topLeft()) : r.topLeft());
    // The shadow falls to the right and down, so only those sides get its width; paintEvent takes
    // it off again to find the frame.
    setGeometry(r.adjusted(-randBreite, -randBreite, randBreite + schattenBreite, randBreite + schattenBreite));
    if (m_um->parentWidget() == parentWidget())
        stackUnder(m_um);
    // isHidden() asks for the widget's own state: one that is merely inside an invisible parent
    // keeps its frame marked as shown, so both appear with the parent.
    setVisible(!m_um->isHidden());
}

void PieEffect::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rahmen = QRectF(rect()).adjusted(0, 0, -schattenBreite, -schattenBreite);

    // The framed widget need not be opaque, so nothing is drawn where it sits.
    const QRect innen = rahmen.toRect().adjusted(randBreite, randBreite, -randBreite, -randBreite);
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(innen)));

    // A soft shadow: a few faint layers, each a little further down and right.
    painter.setPen(Qt::NoPen);
    for (int i = 1; i <= schattenBreite; ++i) {
        // The alpha falls with the distance: 65 for the first layer, 40 for the second.
        painter.setBrush(QColor(0, 0, 0, 90 - 25 * i));
        painter.drawRoundedRect(rahmen.translated(i, i), 2, 2);
    }

    QLinearGradient verlauf(rahmen.topLeft(), rahmen.bottomLeft());
    verlauf.setColorAt(0.0, m_oben);
    verlauf.setColorAt(0.5, m_mitte);
    verlauf.setColorAt(1.0, m_unten);
    QPainterPath ring;
    ring.addRoundedRect(rahmen, 2, 2);
    ring.addRect(QRectF(innen));
    painter.fillPath(ring, verlauf);
}
