#include "halten.h"

#include "fenstersystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace halten {

namespace {

const char* const gehaltenEigenschaft = "cylindorGehalten";

QWidget* gehalten(QWidget* besitzer)
{
    auto* w = qobject_cast<QWidget*>(besitzer->property(gehaltenEigenschaft).value<QObject*>());
    return w && w->isVisible() ? w : nullptr;
}

// Brings the innermost window up that holds besitzer, and with it those between.
void holeZurueck(QWidget* besitzer)
{
    for (QWidget* w = gehalten(besitzer); w; w = gehalten(w)) {
        if (w->isMinimized())
            w->showNormal();
        // Without a window system there is nothing to raise, and Qt would say so on every call.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            w->raise();
        if (!gehalten(w))
            w->activateWindow();
    }
}

// Sits on an owner: when the desktop activates it (a click on it, the task bar, a script)
// while a window holds it, the window comes back above it and takes the keyboard again.
// Some window managers raise a clicked window over its transients, and even those that keep
// the stacking hand it the keyboard.
class Waechter : public QObject {
public:
    explicit Waechter(QWidget* besitzer)
        : QObject(besitzer)
        , m_besitzer(besitzer)
    {
        besitzer->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        if (objekt == m_besitzer && event->type() == QEvent::WindowActivate && gehalten(m_besitzer)) {
            // Not inside the activation itself: the window system is still handing it out.
            QTimer::singleShot(0, this, [this] {
                if (m_besitzer->isActiveWindow())
                    holeZurueck(m_besitzer);
            });
        }
        return false;
    }

private:
    QWidget* m_besitzer;
};

void bewache(QWidget* besitzer)
{
    if (!besitzer->findChild<Waechter*>(QString(), Qt::FindDirectChildrenOnly))
        new Waechter(besitzer);
}

// The margins of a shown window's frame; before its first show, those of the table, whose
// frame the window manager draws the same way.
QMargins rahmenVon(QWidget* fenster)
{
    const auto rand = [](const QWidget* w) {
        const QRect aussen = w->frameGeometry();
        const QRect innen = w->geometry();
        return QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                        aussen.bottom() - innen.bottom());
    };
    if (fenster->testAttribute(Qt::WA_WState_Created) && fenster->windowHandle()
        && !fenster->windowHandle()->frameMargins().isNull())
        return fenster->windowHandle()->frameMargins();
    QWidget* tisch = wurzel(fenster);
    if (tisch != fenster && tisch->isVisible())
        return rand(tisch);
    return {};
}

} // namespace

QWidget* wurzel(QWidget* fenster)
{
    QWidget* w = fenster;
    for (int tiefe = 0; tiefe < 8; ++tiefe) {
        QWidget* b = besitzerVon(w);
        if (!b)
            break;
        w = b;
    }
    return w;
}

QScreen* schirmVon(QWidget* fenster)
{
    if (fenster->isVisible())
        if (QScreen* s = QGuiApplication::screenAt(fenster->frameGeometry().center()))
            return s;
    if (QScreen* s = fenster->screen())
        return s;
    return QGuiApplication::primaryScreen();
}

QRect mittig(const QRect& frei, const QSize& rahmen)
{
    QRect r(QPoint(), rahmen);
    r.moveCenter(frei.center());
    // A window larger than the screen keeps its title bar and its left edge on it, so that it
    // can still be dragged; what does not fit hangs out at the right and the bottom.
    r.moveLeft(qMax(r.left(), frei.left()));
    r.moveTop(qMax(r.top(), frei.top()));
    return r;
}

void zentriere(QWidget* fenster, QScreen* schirm)
{
    if (!schirm)
        return;
    const QMargins rand = rahmenVon(fenster);
    const QRect aussen = mittig(schirm->availableGeometry(), fenster->size().grownBy(rand));
    // The inner area is placed, not the frame: where the frame goes depends on what the window
    // manager knows of it at that moment, the inner area does not, so the window opens at the
    // same place each time.
    fenster->setGeometry(QRect(aussen.topLeft() + QPoint(rand.left(), rand.top()), fenster->size()));
}

void zeige(QWidget* fenster)
{
    QWidget* besitzer = besitzerVon(fenster);
    if (besitzer) {
        besitzer->setEnabled(false);
        besitzer->setProperty(gehaltenEigenschaft, QVariant::fromValue(static_cast<QObject*>(fenster)));
        bewache(besitzer);
        ueber(fenster, besitzer);
    }
    zentriere(fenster, schirmVon(wurzel(fenster)));
    fenster->show();
    titelWieGesetzt(fenster);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        fenster->raise();
    fenster->activateWindow();
}

void gibFrei(QWidget* fenster)
{
    QWidget* besitzer = besitzerVon(fenster);
    if (!besitzer)
        return;
    besitzer->setEnabled(true);
    // The keyboard belongs to the window behind again, not to whatever the desktop picks.
    besitzer->activateWindow();
}

} // namespace halten
