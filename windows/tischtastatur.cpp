#include "tischtastatur.h"

#include "bausteine.h"
#include "katalog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tischtastatur {

namespace {

// Edges doubled, so that centres are whole numbers too.
struct Kanten {
    long l, t, r, b;
    explicit Kanten(const cyl::Rechteck& q)
        : l(2L * q.left)
        , t(2L * q.top)
        , r(2L * (q.left + q.width))
        , b(2L * (q.top + q.height))
    {
    }
};

} // namespace

int nachbar(int von, Richtung richtung)
{
    const cyl::Knopf* start = cyl::knopf(von);
    if (!start)
        return von;
    const Kanten q(start->rect);
    long bester = std::numeric_limits<long>::max();
    int ziel = von;
    for (const cyl::Knopf& k : cyl::knoepfe()) {
        if (k.nummer == von)
            continue;
        const Kanten z(k.rect);
        // A button lies that way when it reaches further that way and does not start behind;
        // buttons overlap on the table, so edges decide, not centres alone.
        bool liegtDort = false;
        long abstand = 0, seitlich = 0;
        switch (richtung) {
        case Richtung::Rechts:
            liegtDort = (q.l < z.l || q.r <= z.l) && q.r < z.r;
            abstand = z.l - q.r;
            seitlich = (z.t + z.b - q.t - q.b) / 2;
            break;
        case Richtung::Links:
            liegtDort = (q.r > z.r || q.l >= z.r) && q.l > z.l;
            abstand = q.l - z.r;
            seitlich = (z.t + z.b - q.t - q.b) / 2;
            break;
        case Richtung::Runter:
            liegtDort = (q.t < z.t || q.b <= z.t) && q.b < z.b;
            abstand = z.t - q.b;
            seitlich = (z.l + z.r - q.l - q.r) / 2;
            break;
        case Richtung::Hoch:
            liegtDort = (q.b > z.b || q.t >= z.b) && q.t > z.t;
            abstand = q.t - z.b;
            seitlich = (z.l + z.r - q.l - q.r) / 2;
            break;
        }
        // And it lies in the arrow's line: it shares a strip of the table across the arrow with
        // the start, or its centre is within 45 degrees of the arrow. A field far off to the
        // side that reaches a pixel further is no neighbour.
        const bool waagrecht = richtung == Richtung::Links || richtung == Richtung::Rechts;
        const long ueberlappung = waagrecht ? std::min(q.b, z.b) - std::max(q.t, z.t)
                                            : std::min(q.r, z.r) - std::max(q.l, z.l);
        const long entlang = waagrecht ? std::abs(z.l + z.r - q.l - q.r) : std::abs(z.t + z.b - q.t - q.b);
        const long quer = waagrecht ? std::abs(z.t + z.b - q.t - q.b) : std::abs(z.l + z.r - q.l - q.r);
        if (!liegtDort || (ueberlappung <= 0 && quer > entlang))
            continue;
        abstand = std::max(0L, abstand);
        // Distance along the arrow weighs 13 times the square of the sideways offset, so the
        // next field in line wins over a nearer one off to the side. Ties: lower button number.
        const long wert = 13 * abstand * abstand + seitlich * seitlich;
        if (wert < bester) {
            bester = wert;
            ziel = k.nummer;
        }
    }
    return ziel;
}

} // namespace tischtastatur

using tischtastatur::Richtung;

Tischtastatur::Tischtastatur(QWidget* tisch, const std::vector<Setzknopf*>& knoepfe)
    : QObject(tisch)
    , m_tisch(tisch)
{
    const auto katalog = cyl::knoepfe();
    for (std::size_t i = 0; i < knoepfe.size() && i < katalog.size(); ++i) {
        Setzknopf* b = knoepfe[i];
        m_nummer[b] = katalog[i].nummer;
        m_knopf[katalog[i].nummer] = b;
        b->installEventFilter(this);
        // A click, by mouse or key, makes the field the one the keyboard returns to.
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            wirdStopp(b);
            m_zuletzt = b;
        });
    }
    if (!m_knopf.empty())
        wirdStopp(m_knopf.begin()->second);
    m_tisch->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* neu) { fokusWechsel(neu); });
}

void Tischtastatur::wirdStopp(Setzknopf* knopf)
{
    if (knopf == m_stopp)
        return;
    if (m_stopp)
        m_stopp->setFocusPolicy(Qt::NoFocus);
    knopf->setFocusPolicy(Qt::TabFocus);
    m_stopp = knopf;
}

void Tischtastatur::fokusWechsel(QWidget* neu)
{
    // Losing the focus to a disabled table says nothing: what counts is where it was.
    if (!neu || neu->window() != m_tisch)
        return;
    m_zuletzt = neu;
    if (auto* b = qobject_cast<Setzknopf*>(neu); b && m_nummer.count(b))
        wirdStopp(b);
}

bool Tischtastatur::eventFilter(QObject* objekt, QEvent* event)
{
    if (objekt == m_tisch) {
        // A disabled window drops its focus; it comes back with the window.
        if (event->type() == QEvent::EnabledChange && m_tisch->isEnabled() && m_zuletzt && m_zuletzt->isEnabled()
            && m_zuletzt->isVisible() && !m_tisch->focusWidget())
            m_zuletzt->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* taste = static_cast<QKeyEvent*>(event);
    const auto it = m_nummer.find(objekt);
    if (it == m_nummer.end() || (taste->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto* knopf = m_knopf.at(it->second);
    Richtung r;
    switch (taste->key()) {
    case Qt::Key_Left: r = Richtung::Links; break;
    case Qt::Key_Right: r = Richtung::Rechts; break;
    case Qt::Key_Up: r = Richtung::Hoch; break;
    case Qt::Key_Down: r = Richtung::Runter; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!taste->isAutoRepeat())
            knopf->click();
        return true;
    default: return false;
    }
    const int ziel = tischtastatur::nachbar(it->second, r);
    if (ziel != it->second) {
        // Moved by keyboard: the field shows its frame, as the style does for keyboard focus.
        m_tisch->setAttribute(Qt::WA_KeyboardFocusChange);
        m_knopf.at(ziel)->setFocus(Qt::TabFocusReason);
    }
    return true;
}
