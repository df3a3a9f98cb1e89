#include "halten.h"

#include "fenstersystem.h"
#include "zeitquelle.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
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

// How long a window manager may take to grant an activation before the window is mapped anew.
constexpr qint64 nachfrist = 150;
// Activations of the owner closer together than this are answered once, at the end: a burst of
// them (a double click, a desktop handing the keyboard to and fro) brings the window up once.
constexpr qint64 besinnung = 200;
// How often one showing of a window is mapped anew at most: on sway, which grants no activation,
// each click on the table needs it (tests/desktop/sway.sh clicks twice); a third is left for a
// desktop's own activation, and beyond that the window stays as the desktop keeps it.
constexpr int neuHoechstens = 3;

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

QWidget* gehaltenVon(QWidget* besitzer);
bool hatteTastatur(QWidget* fenster);
enum class Anlass { Verweigert,
                    Minimiert };
bool bildeNeuAb(QWidget* fenster, Anlass anlass);

// Sits on an owner and keeps the window that holds it: when the desktop activates the owner (a
// click on it, the task bar, a script) while a window holds it, the window comes back above it
// and takes the keyboard again. Window managers that know the window as modal (Qt marks it so:
// _NET_WM_STATE_MODAL on X11, the xdg-toplevel's parent natively) hand the keyboard to it on
// their own; this is for those that raise the clicked owner over it or give the owner the
// keyboard anyway.
//
// Nothing the program does here is answered again: a window is mapped anew only when it does
// not have the keyboard, so its unmap hands no keyboard to the owner (the unmap of a window that
// had it, as each unmap on mutter did, gave it to the table, which answered with the next);
// activations in a burst are answered once, and one showing is mapped anew at most
// neuHoechstens times.
class Waechter : public QObject {
public:
    Waechter(QWidget* besitzer, Zeitquelle& zeit)
        : QObject(besitzer)
        , m_besitzer(besitzer)
        , m_zeit(zeit)
    {
        besitzer->installEventFilter(this);
    }

    static Waechter* von(QWidget* besitzer)
    {
        return besitzer ? eigenesKind<Waechter>(besitzer) : nullptr;
    }

    // The window that holds the owner now, while it is up.
    QWidget* gehalten() const { return m_gehalten && m_gehalten->isVisible() ? m_gehalten.data() : nullptr; }

    // A new showing of fenster over the owner: what was planned for an earlier one lapses.
    void haelt(QWidget* fenster)
    {
        m_gehalten = fenster;
        fenster->installEventFilter(this);
        ++m_nummer;
        m_neuAbgebildet = 0;
        m_hatteTastatur = false;
        m_zurueckGeplant = false;
        m_letzteRueckgabe = -besinnung;
    }

    // The window manager gave the owner the keyboard. Qt 6.8 on X11 tells no activation of a
    // window that a modal one holds (it asks for the modal one's instead, which sway 1.10 through
    // XWayland does not grant), so the X event itself is answered, as an activation would be.
    void fokusVomDesktop()
    {
        if (gehalten())
            plane();
    }

    void laesstLos(QWidget* fenster)
    {
        if (m_gehalten != fenster)
            return;
        m_gehalten = nullptr;
        ++m_nummer;
    }

    // Whether the window that holds the owner has had the keyboard since it was shown.
    bool tastaturGehabt() const { return m_hatteTastatur; }

    // One more mapping anew for this showing, false once it has had its share.
    bool darfNeuAbbilden()
    {
        if (m_neuAbgebildet >= neuHoechstens)
            return false;
        ++m_neuAbgebildet;
        return true;
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            if (objekt == m_besitzer && gehalten())
                plane();
            else if (objekt == m_gehalten)
                m_hatteTastatur = true;
        }
        return false;
    }

private:
    // Not inside the activation itself: the window system is still handing it out. On a busy
    // machine the window may be gone by then and the next one just opening: that one is not
    // touched, as a window mapped anew before the window manager took it in can stay out of
    // its hands, unseen, with the table disabled behind it.
    void plane()
    {
        if (m_zurueckGeplant)
            return;
        m_zurueckGeplant = true;
        const int nummer = m_nummer;
        const qint64 warten = qMax<qint64>(0, m_letzteRueckgabe + besinnung - m_zeit.jetztMs());
        const auto gibZurueck = [this, nummer] {
            if (m_nummer != nummer)
                return;
            m_zurueckGeplant = false;
            if (!besitzerAktiv() || !gehalten())
                return;
            m_letzteRueckgabe = m_zeit.jetztMs();
            holeZurueck();
            if (mitFenstersystem())
                m_zeit.nachMs(nachfrist, this, [this, nummer] { bildeNeuWoVerweigert(nummer); });
        };
        if (warten == 0)
            QTimer::singleShot(0, this, gibZurueck);
        else
            m_zeit.nachMs(warten, this, gibZurueck);
    }

    // As Qt heard it, or where Qt tells nothing for a held owner, as the window manager says.
    bool besitzerAktiv() const
    {
        return m_besitzer->isActiveWindow() || (mitFenstersystem() && desktopHatAktiv(m_besitzer));
    }

    // Brings the innermost window up that holds the owner, and with it those between.
    void holeZurueck()
    {
        for (QWidget* w = gehalten(); w; w = gehaltenVon(w)) {
            if (w->isMinimized())
                w->showNormal();
            if (mitFenstersystem())
                w->raise();
            if (!gehaltenVon(w))
                w->activateWindow();
        }
    }

    // sway grants neither a raise nor an activation that a program asks for (natively and
    // through XWayland), but puts a newly mapped window on top with the keyboard; so where the
    // innermost holding window does not have the keyboard after nachfrist, it is mapped anew.
    // mutter (43 and 48, through XWayland) and openbox give it the keyboard themselves, as their
    // _NET_ACTIVE_WINDOW says, and it stays as it is.
    void bildeNeuWoVerweigert(int nummer)
    {
        if (m_nummer != nummer)
            return;
        QWidget* innerstes = nullptr;
        for (QWidget* w = gehalten(); w; w = gehaltenVon(w))
            innerstes = w;
        if (!innerstes || desktopHatAktiv(innerstes))
            return;
        // Natively mutter 43 gives the table the keyboard as the program maps it, before the
        // window that opens with it has had it: that activation is the program's own doing, and
        // mapping the window anew for it cut its first map short (tools/desktops/viele_starts.sh
        // with WAY=native, every start). Asked for the keyboard (holeZurueck) it gets it; mapped
        // anew it is only once it had the keyboard and the table took it.
        if (nativWayland() && !hatteTastatur(innerstes))
            return;
        bildeNeuAb(innerstes, Anlass::Verweigert);
    }

    QWidget* m_besitzer;
    Zeitquelle& m_zeit;
    QPointer<QWidget> m_gehalten;
    // Counts the showings, so that what was planned for one of them is not done to the next.
    int m_nummer = 0;
    int m_neuAbgebildet = 0;
    bool m_hatteTastatur = false;
    qint64 m_letzteRueckgabe = -besinnung;
    bool m_zurueckGeplant = false;
};

QWidget* gehaltenVon(QWidget* besitzer)
{
    Waechter* w = Waechter::von(besitzer);
    return w ? w->gehalten() : nullptr;
}

bool hatteTastatur(QWidget* fenster)
{
    Waechter* w = Waechter::von(besitzerVon(fenster));
    return !w || w->tastaturGehabt();
}

// Maps fenster anew, centred as it opened: a compositor puts a newly mapped window on top with
// the keyboard, and a minimised one comes back. Not where Qt last heard it stood: right after
// the window manager framed it, that can still be off by its title bar. Where the desktop did not
// grant an activation, counted against the showing's share; a window the player minimised comes
// back each time, once for each minimise.
bool bildeNeuAb(QWidget* fenster, Anlass anlass)
{
    if (Waechter* w = Waechter::von(besitzerVon(fenster));
        anlass == Anlass::Verweigert && w && !w->darfNeuAbbilden())
        return false;
    fenster->hide();
    fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
    zentriere(fenster, schirmVon(wurzel(fenster)));
    zeigeVorn(fenster);
    return true;
}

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
            bildeNeuAb(f, Anlass::Minimiert);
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
    // Where the pointer is, a round trip to the window system, matters only among several.
    if (QGuiApplication::screens().size() == 1)
        return QGuiApplication::primaryScreen();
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

namespace {
// Hands the window manager's keyboard focus on an owner to its Waechter; passes every event on.
class FokusHorcher : public QAbstractNativeEventFilter {
public:
    FokusHorcher() { QCoreApplication::instance()->installNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& typ, void* nachricht, qintptr*) override
    {
        if (const unsigned long ziel = fokusZiel(typ, nachricht))
            if (Waechter* w = Waechter::von(QWidget::find(static_cast<WId>(ziel))))
                w->fokusVomDesktop();
        return false;
    }
};
} // namespace

void bewache(QWidget* besitzer, Zeitquelle& zeit)
{
    if (!Waechter::von(besitzer))
        new Waechter(besitzer, zeit);
    // One for the program, made with the first owner.
    static FokusHorcher horcher;
}

void bleibtWieGesetzt(QWidget* fenster)
{
    if (!eigenesKind<Hueter>(fenster))
        new Hueter(fenster);
}

void zeige(QWidget* fenster)
{
    bleibtWieGesetzt(fenster);
    QWidget* besitzer = besitzerVon(fenster);
    if (besitzer) {
        besitzer->setEnabled(false);
        if (Waechter* w = Waechter::von(besitzer))
            w->haelt(fenster);
        ueber(fenster, besitzer);
        // Modal to its owner, so that the window manager knows it as such (_NET_WM_STATE_MODAL
        // on X11, where mutter, KWin and openbox then hand it the keyboard when the owner is
        // clicked) and Qt keeps input from the owner. Set while the window is hidden, as Qt
        // wants it.
        if (!fenster->isVisible() && fenster->windowModality() != Qt::WindowModal)
            fenster->setWindowModality(Qt::WindowModal);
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
    if (Waechter* w = Waechter::von(besitzer))
        w->laesstLos(fenster);
    besitzer->setEnabled(true);
    // The keyboard belongs to the window behind again, not to whatever the desktop picks.
    besitzer->activateWindow();
}

} // namespace halten
