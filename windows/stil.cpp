#include "stil.h"

#include "nebenarbeit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QThread>
#include <QToolTip>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <future>
#include <mutex>
#include <optional>
#include <utility>

#include <dlfcn.h>

namespace stil {

namespace {
// The embedded typefaces' family names, fixed by their files (the assets test holds them to
// it): the windows name their fonts while the files are still being loaded.
const QString g_eras = QStringLiteral("Comfortaa");
const QString g_rockwell = QStringLiteral("Roboto Slab");

QFont schrift(const QString& familie, int pixel, bool fett, bool kursiv)
{
    QFont f(familie);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

// fontconfig reads its configuration and the system's font list when first asked, some
// milliseconds that the table's start otherwise waits for. It is Qt's own library, already
// loaded; looked up rather than linked, so nothing changes where Qt does not use it.
std::future<void>& fontconfigStart()
{
    static std::future<void> start;
    return start;
}

std::shared_future<void>& eingebettete()
{
    static std::shared_future<void> geladen;
    return geladen;
}

// The first window and the fitting of the table's fonts may both start the loading.
std::mutex& ladeSperre()
{
    static std::mutex sperre;
    return sperre;
}

// Every text of the game is bold; only the bold cuts are embedded. Qt reads the system's font
// list at the first font asked for after them; asked here, that is done before the first text.
void ladeEingebettete()
{
    QDirIterator it(QStringLiteral(":/fonts"), {QStringLiteral("*-Bold.ttf"), QStringLiteral("*-Bold.otf")});
    while (it.hasNext())
        QFontDatabase::addApplicationFont(it.next());
    QFontDatabase::families();
}
} // namespace

void schriftenVorbereiten()
{
    using FcInit = int (*)();
    if (auto init = reinterpret_cast<FcInit>(dlsym(RTLD_DEFAULT, "FcInit")))
        fontconfigStart() = std::async(std::launch::async, [init] {
            nebenarbeit::alsNebenarbeit();
            init();
        });
}

namespace {
// Set by schriftenSpaetLaden: the loading holds until the main thread first waits for it.
std::promise<void>* g_spaet = nullptr;

void starteLaden(std::promise<void>* spaet)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const std::lock_guard<std::mutex> s(ladeSperre());
    if (eingebettete().valid())
        return;
    g_spaet = spaet;
    std::shared_future<void> halt = spaet ? spaet->get_future().share() : std::shared_future<void>();
    eingebettete() = std::async(std::launch::async, [start = std::move(fontconfigStart()), halt]() mutable {
                         nebenarbeit::alsNebenarbeit();
                         if (start.valid())
                             start.wait();
                         if (halt.valid())
                             halt.wait_for(std::chrono::seconds(10));
                         ladeEingebettete();
                     }).share();
}
} // namespace

void schriftenLaden()
{
    starteLaden(nullptr);
}

void schriftenSpaetLaden()
{
    static std::promise<void> spaet;
    starteLaden(&spaet);
}

void ladeSchriften()
{
    starteLaden(nullptr);
    std::shared_future<void> geladen;
    {
        const std::lock_guard<std::mutex> s(ladeSperre());
        geladen = eingebettete();
        if (g_spaet && QThread::currentThread() == QCoreApplication::instance()->thread())
            std::exchange(g_spaet, nullptr)->set_value();
    }
    if (geladen.valid())
        geladen.wait();
}

namespace {
// The desktop's font while the game's stands in for it.
std::optional<QFont>& desktopSchrift()
{
    static std::optional<QFont> schrift;
    return schrift;
}
} // namespace

void alsGrundschrift()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || desktopSchrift())
        return;
    desktopSchrift() = QApplication::font();
    QApplication::setFont(eras(16));
}

void desktopSchriftZurueck()
{
    if (const std::optional<QFont> schrift = std::exchange(desktopSchrift(), std::nullopt))
        QApplication::setFont(*schrift);
}

QFont eras(int pixel, bool fett, bool kursiv)
{
    return schrift(g_eras, pixel, fett, kursiv);
}

QFont rockwell(int pixel, bool fett, bool kursiv)
{
    return schrift(g_rockwell, pixel, fett, kursiv);
}

QFont systemSans(int pixel, bool fett, bool kursiv)
{
    QFont f = schrift(QStringLiteral("DejaVu Sans"), pixel, fett, kursiv);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void faerbe(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe)
{
    QPalette p = w->palette();
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(gruppe, rolle, farbe);
    w->setPalette(p);
}

QPalette grundfarben()
{
    const QColor weiss(255, 255, 255), schwarz(0, 0, 0), grau(128, 128, 128);
    // Argument order: window text, button, light, dark, mid, text, bright text, base, window. This
    // and the setColor calls without a group fill all groups, so the Disabled exceptions have to
    // come last or they would be overwritten.
    QPalette p(schwarz, Knopfflaeche, weiss, grau, QColor(160, 160, 160), schwarz, weiss, weiss, Knopfflaeche);
    p.setColor(QPalette::ButtonText, schwarz);
    p.setColor(QPalette::Midlight, QColor(227, 227, 227));
    p.setColor(QPalette::Shadow, QColor(64, 64, 64));
    p.setColor(QPalette::Highlight, Titelleiste);
    p.setColor(QPalette::HighlightedText, weiss);
    p.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, schwarz);
    p.setColor(QPalette::PlaceholderText, QColor(96, 96, 96));
    p.setColor(QPalette::Link, QColor(0, 0, 255));
    p.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    for (auto rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rolle, grau);
    p.setColor(QPalette::Disabled, QPalette::Base, Knopfflaeche);
    return p;
}

void eigeneFarben(QWidget* fenster)
{
    fenster->setPalette(grundfarben());
    // The hints are windows of their own and take no colours from ours.
    QToolTip::setPalette(grundfarben());
}

double kontrast(const QColor& a, const QColor& b)
{
    // Relative luminance from linearised sRGB channels, 0 for black and 1 for white. Black on
    // white gives 1.05 / 0.05 = 21, two equal colours give 1.
    const auto hell = [](const QColor& c) {
        const auto kanal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    const double x = hell(a), y = hell(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

void maleFokus(QPainter& p, const QRect& r, const QColor& aussen, const QColor& innen)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(aussen, FokusBreite, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // A pen 2 wide lies half on each side of its line: inset by 1 it fills the pixels 0 to 2 from
    // the edge, and inset by 3 the second one fills 2 to 4. The insets are tied to FokusBreite = 2
    // and have to change with it.
    p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
    if (innen != aussen) {
        p.setPen(QPen(innen, FokusBreite, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(r).adjusted(3, 3, -3, -3));
    }
    p.restore();
}

namespace {
// Paints the control first, then its focus frame over it.
class Fokusmarke : public QObject {
public:
    Fokusmarke(QWidget* w, const QColor& aussen, const QColor& innen)
        : QObject(w)
        , m_aussen(aussen)
        , m_innen(innen)
    {
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        auto* w = static_cast<QWidget*>(objekt);
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            w->update();
            return false;
        }
        if (event->type() != QEvent::Paint || !w->hasFocus())
            return false;
        // Calling event() directly bypasses the control's event filters, so this one is not
        // entered again; the cast is needed because event() is protected in QWidget. Returning
        // true afterwards stops Qt from painting the control a second time over the frame.
        static_cast<QObject*>(w)->event(event);
        QPainter p(w);
        maleFokus(p, w->rect(), m_aussen, m_innen);
        return true;
    }

private:
    QColor m_aussen;
    QColor m_innen;
};

// The frame outside a control: a sibling laid over the decoration round it, shown while the
// control holds the focus, and never in the way of the mouse.
class Fokusring : public QWidget {
public:
    Fokusring(QWidget* um, const QColor& innen, const QColor& aussen)
        : QWidget(um->parentWidget())
        , m_um(um)
        , m_innen(innen)
        , m_aussen(aussen)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        // Hidden explicitly, so that it does not appear along with its parent before the control
        // has the focus.
        hide();
        um->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            folgen();
            break;
        default:
            break;
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        maleFokus(p, rect(), m_aussen, m_innen);
    }

private:
    void folgen()
    {
        const int rand = 2 * FokusBreite;
        // Siblings share the parent's coordinates. With 4 px on each side a control of 100 x 20 at
        // (10, 10) gets a ring of 108 x 28 at (6, 6), whose bands end where the control begins.
        setGeometry(m_um->geometry().adjusted(-rand, -rand, rand, rand));
        const bool zeigen = m_um->hasFocus() && m_um->isVisible();
        if (zeigen)
            raise();
        setVisible(zeigen);
    }

    QWidget* m_um;
    QColor m_innen;
    QColor m_aussen;
};

// The application's style, but a check box or radio button drawn as if it had no focus: our
// frame round it marks the focus, and the style's own dotted rectangle round the text or its
// tinted indicator would be a second, faint mark inside it.
class OhneEigenenFokus : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* w) const override
    {
        if (element == CE_CheckBox || element == CE_RadioButton) {
            if (const auto* knopf = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton ohne = *knopf;
                ohne.state &= ~(State_HasFocus | State_KeyboardFocusChange);
                QProxyStyle::drawControl(element, &ohne, p, w);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, p, w);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                       const QWidget* w) const override
    {
        if (element == PE_FrameFocusRect)
            return;
        QProxyStyle::drawPrimitive(element, option, p, w);
    }
};

QStyle* ohneEigenenFokus()
{
    // One for the application's life, made from the style the application runs with.
    static QPointer<QStyle> stil;
    if (!stil) {
        stil = new OhneEigenenFokus(QStyleFactory::create(QApplication::style()->name()));
        stil->setParent(qApp);
    }
    return stil;
}
} // namespace

QColor gegenfarbe(const QColor& farbe)
{
    // White, for example, has a contrast of about 16 to Navy and 1.05 to FokusHell, so it gets
    // Navy; a tie goes to Navy too.
    return kontrast(farbe, Navy) >= kontrast(farbe, FokusHell) ? Navy : FokusHell;
}

void zeigeFokus(QWidget* w, const QColor& aussen, const QColor& innen)
{
    // The control owns the filter. After a second call the newer filter runs first and consumes
    // the paint event, so its colours win.
    w->installEventFilter(new Fokusmarke(w, aussen, innen));
}

void zeigeFokusAussen(QWidget* w, const QColor& innen, const QColor& aussen)
{
    new Fokusring(w, innen, aussen);
}

void zeigeFokusUmAuswahl(QAbstractButton* w, const QColor& aussen)
{
    w->setStyle(ohneEigenenFokus());
    zeigeFokusAussen(w, gegenfarbe(aussen), aussen);
}

QString ausUtf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace stil
