#include "halten.h"

#include "anzeigeumgebung.h"
#include "fenstersystem.h"
#include "zeitquelle.h"

#include <QCursor>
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
// Counts the windows an owner has shown over it, so that what was planned for one of them is
// not done to the next.
const char* const haltNummerEigenschaft = "cylindorHaltNummer";
// How long a window manager may take to grant an activation before the window is mapped anew.
constexpr int nachfrist = 150;

QWidget* gehalten(QWidget* besitzer)
{
    auto* w = qobject_cast<QWidget*>(besitzer->property(gehaltenEigenschaft).value<QObject*>());
    return w && w->isVisible() ? w : nullptr;
}

int haltNummer(QWidget* besitzer)
{
    return besitzer->property(haltNummerEigenschaft).toInt();
}

bool mitFenstersystem()
{
    // Without a window system there is nothing to raise, and Qt would say so on every call.
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

// Shows fenster in front of the others with the keyboard, where the window system lets it.
void zeigeVorn(QWidget* fenster)
{
    fenster->show();
    titelWieGesetzt(fenster);
    if (mitFenstersystem())
        fenster->raise();
    fenster->activateWindow();
}

// Brings the innermost window up that holds besitzer, and with it those between.
void holeZurueck(QWidget* besitzer)
{
    for (QWidget* w = gehalten(besitzer); w; w = gehalten(w)) {
        if (w->isMinimized())
            w->showNormal();
        if (mitFenstersystem())
            w->raise();
        if (!gehalten(w))
            w->activateWindow();
    }
}

// Maps fenster anew, centred as it opened: a compositor puts a newly mapped window on top
// with the keyboard, and a minimised one comes back. Not where Qt last heard it stood: right
// after the window manager framed it, that can still be off by its title bar.
void bildeNeuAb(QWidget* fenster)
{
    fenster->hide();
    fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
    zentriere(fenster, schirmVon(wurzel(fenster)));
    zeigeVorn(fenster);
}

bool durchXWayland()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && anzeigeumgebung::wayland();
}

// Some compositors (sway among them) grant neither a raise nor an activation that a program
// asks for, but put a newly mapped window on top with the keyboard; so the holding window is
// mapped anew. Through XWayland the program is even told that the activation was granted while
// the owner stays on top, so it is mapped anew there whatever the program was told.
void bildeNeu(QWidget* besitzer)
{
    QWidget* innerstes = nullptr;
    for (QWidget* w = gehalten(besitzer); w; w = gehalten(w))
        innerstes = w;
    if (!innerstes || (!besitzer->isActiveWindow() && !durchXWayland()))
        return;
    bildeNeuAb(innerstes);
}

// Sits on an owner: when the desktop activates it (a click on it, the task bar, a script)
// while a window holds it, the window comes back above it and takes the keyboard again.
// Some window managers raise a clicked window over its transients, and even those that keep
// the stacking hand it the keyboard.
class Waechter : public QObject {
public:
    Waechter(QWidget* besitzer, Zeitquelle& zeit)
        : QObject(besitzer)
        , m_besitzer(besitzer)
        , m_zeit(zeit)
    {
        besitzer->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        if (objekt == m_besitzer && event->type() == QEvent::WindowActivate && gehalten(m_besitzer)) {
            // Not inside the activation itself: the window system is still handing it out. On a
            // busy machine the window may be gone by then and the next one just opening: that
            // one is not touched, as a window mapped anew before the window manager took it in
            // can stay out of its hands, unseen, with the table disabled behind it.
            const int nummer = haltNummer(m_besitzer);
            QTimer::singleShot(0, this, [this, nummer] {
                if (!m_besitzer->isActiveWindow() || haltNummer(m_besitzer) != nummer)
                    return;
                holeZurueck(m_besitzer);
                if (mitFenstersystem())
                    m_zeit.nachMs(nachfrist, this, [this, nummer] {
                        if (haltNummer(m_besitzer) == nummer)
                            bildeNeu(m_besitzer);
                    });
            });
        }
        return false;
    }

private:
    QWidget* m_besitzer;
    Zeitquelle& m_zeit;
};

// Sits on a window of ours and undoes what its title bar must not do. Where the compositor
// draws no title bars (GNOME's, weston), Qt draws its own, with minimise and maximise boxes on
// every window whatever its flags say: maximised, a window without that box fills the screen
// round its small face; minimised natively, a window without that box is gone for good, as a
// Wayland client can neither list its hidden windows nor restore one, and the table it holds
// stays disabled.
class Hueter : public QObject {
public:
    explicit Hueter(QWidget* fenster)
        : QObject(fenster)
        , m_fenster(fenster)
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        if (objekt == m_fenster && event->type() == QEvent::WindowStateChange)
            QTimer::singleShot(0, this, [this] { stelleWiederHer(); });
        return false;
    }

private:
    bool ohne(Qt::WindowType knopf) const
    {
        const Qt::WindowFlags f = m_fenster->windowFlags();
        return (f & Qt::CustomizeWindowHint) && !(f & knopf);
    }

    void stelleWiederHer()
    {
        QWidget* f = m_fenster;
        if (!f->isVisible())
            return;
        if (f->isMaximized() && ohne(Qt::WindowMaximizeButtonHint)) {
            f->showNormal();
        } else if (f->isMinimized() && ohne(Qt::WindowMinimizeButtonHint) && nativWayland()) {
            bildeNeuAb(f);
        }
    }

    QWidget* m_fenster;
};

// The margins of the frame the window manager draws round fenster, as far as Qt knows them: a
// window that was shown has its own, one that was not takes the table's. Before the table's
// frame is known (the capital dialog opens at start), an ordinary title bar is assumed.
QMargins rahmenVon(QWidget* fenster)
{
    if (fenster->windowHandle() && !fenster->windowHandle()->frameMargins().isNull())
        return fenster->windowHandle()->frameMargins();
    QWidget* tisch = wurzel(fenster);
    if (tisch != fenster && tisch->windowHandle() && !tisch->windowHandle()->frameMargins().isNull())
        return tisch->windowHandle()->frameMargins();
    return {0, 32, 0, 0};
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

QScreen* startschirm()
{
    if (QScreen* s = QGuiApplication::screenAt(QCursor::pos()))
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
    const QRect frei = schirm->availableGeometry();
    const QSize aussen = fenster->size().grownBy(rahmenVon(fenster));
    if (aussen.width() <= frei.width() && aussen.height() <= frei.height()) {
        // The inner area is centred, not the frame: the frame is not known before the window
        // manager has drawn it, the inner area is, so the window opens at the same place each time.
        QRect innen(QPoint(), fenster->size());
        innen.moveCenter(frei.center());
        fenster->setGeometry(innen);
    } else {
        // Larger than the screen: the frame's corner is placed, which the window manager honours
        // whatever its frame is like, so that the title bar is on the screen.
        fenster->move(mittig(frei, aussen).topLeft());
    }
}

void bewache(QWidget* besitzer, Zeitquelle& zeit)
{
    const char* const bewacht = "cylindorBewacht";
    if (besitzer->property(bewacht).toBool())
        return;
    besitzer->setProperty(bewacht, true);
    new Waechter(besitzer, zeit);
}

void bleibtWieGesetzt(QWidget* fenster)
{
    const char* const gehuetet = "cylindorGehuetet";
    if (fenster->property(gehuetet).toBool())
        return;
    fenster->setProperty(gehuetet, true);
    new Hueter(fenster);
}

void zeige(QWidget* fenster)
{
    bleibtWieGesetzt(fenster);
    QWidget* besitzer = besitzerVon(fenster);
    if (besitzer) {
        besitzer->setEnabled(false);
        besitzer->setProperty(gehaltenEigenschaft, QVariant::fromValue(static_cast<QObject*>(fenster)));
        besitzer->setProperty(haltNummerEigenschaft, haltNummer(besitzer) + 1);
        ueber(fenster, besitzer);
    }
    zentriere(fenster, schirmVon(wurzel(fenster)));
    knoepfeWieGesetzt(fenster);
    zeigeVorn(fenster);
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
