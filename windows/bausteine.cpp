#include "bausteine.h"

#include "bilddatei.h"
#include "eingabesperre.h"
#include "stil.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>

Setzknopf::Setzknopf(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    // Tab and clicks do not give it the focus, but setFocus from code still does, and paintEvent
    // then draws the frame.
    setFocusPolicy(Qt::NoFocus);
}

void Setzknopf::paintEvent(QPaintEvent*)
{
    // The field that holds the keyboard shows the same frame as under the mouse, from the
    // first moment: a dark band against the white lines and the felt round the field, a light
    // one inside against its face.
    const bool rahmen = (underMouse() || hasFocus()) && isEnabled();
    // Most fields have no caption and show nothing of their own until the mouse comes: no
    // painter for them, which at the table's first paint were 183 of 186.
    if (text().isEmpty() && !rahmen)
        return;
    QPainter p(this);
    if (!text().isEmpty()) {
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
    if (rahmen) {
        p.fillRect(rect(), QColor(255, 255, 255, isDown() ? 70 : 35));
        stil::maleFokus(p, rect(), Qt::black, stil::FokusHell);
    }
}

void Setzknopf::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void Setzknopf::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

Bildknopf::Bildknopf(const QString& bild, QWidget* parent)
    : QAbstractButton(parent)
    , m_pfad(bild)
{
    setCursor(Qt::PointingHandCursor);
    // Reached by Tab, not taken by a click, so the amount keeps the keyboard while the mouse works.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void Bildknopf::keyPressEvent(QKeyEvent* event)
{
    // Repeats of a held Enter go to the base class, so one long press clicks once.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void Bildknopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (underMouse() && isEnabled()) {
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.setBrush(QColor(255, 255, 255, isDown() ? 90 : 50));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    const qreal ratio = p.device()->devicePixelRatioF();
    // m_ratio starts at 0, so the first paint always loads. A picture that failed to load stays
    // null and is tried again at the next paint.
    if (m_bild.isNull() || ratio != m_ratio) {
        m_bild = bilddatei::lade(m_pfad, ratio);
        m_ratio = ratio;
    }
    if (m_bild.isNull())
        return;
    // The picture gets four fifths of each side and keeps its proportions. On a 40 x 40 button the
    // room is 32 x 32, so a 64 x 32 picture shrinks to 32 x 16 and is centred at (4, 12).
    const QSizeF platz = QSizeF(size()) * 0.8;
    QSizeF s = m_bild.deviceIndependentSize();
    s.scale(platz, Qt::KeepAspectRatio);
    const QRectF ziel(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    p.drawPixmap(ziel, m_bild, QRectF(m_bild.rect()));
}

Bild::Bild(const QString& bild, QWidget* parent)
    : QLabel(parent)
    , m_pfad(bild)
{
    // A picture still being decoded is waited for when it is first shown, not here: the rest of
    // the window is made meanwhile.
    m_vorab = bilddatei::vorabSpaeter(bild, 1);
    if (!m_vorab.valid())
        setPixmap(QPixmap(bild));
    setScaledContents(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Bild::alsKnopf(const QKeySequence& taste)
{
    m_knopf = true;
    m_taste = taste;
    // The shortcut is a child of the picture and goes with it; an empty sequence makes none.
    if (!taste.isEmpty())
        connect(new QShortcut(taste, this), &QShortcut::activated, this, &Bild::klicken);
    // An interface made before this would still call it a graphic.
    if (QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(this))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

void Bild::klicken()
{
    // An assistive tool's press comes here too, past the lock a hold puts on input.
    if (isEnabled() && !Eingabesperre::aktiv())
        emit clicked();
}

void Bild::holeVorab()
{
    if (!m_vorab.valid())
        return;
    QImage bild = m_vorab.get();
    // Dropped first, so that the pixmap takes the decoded pixels over instead of copying them.
    m_vorab = {};
    setPixmap(bild.isNull() ? QPixmap(m_pfad) : QPixmap::fromImage(std::move(bild)));
}

void Bild::showEvent(QShowEvent* event)
{
    holeVorab();
    QLabel::showEvent(event);
}

void Bild::paintEvent(QPaintEvent*)
{
    // Painted without being shown (grabbed by a test, say).
    holeVorab();
    QPainter p(this);
    const qreal ratio = p.device()->devicePixelRatioF();
    const QSize geraet = (QSizeF(size()) * ratio).toSize();
    if (ratio == 1 && pixmap().size() == geraet) {
        // The file as loaded fits as it is: no second decoding at start.
        p.drawPixmap(0, 0, pixmap());
        return;
    }
    if (m_passend.size() != geraet || m_passend.devicePixelRatio() != ratio) {
        // The @2x file from a ratio above 1 on, brought to the control's device pixels
        // once, so that painting never stretches a picture.
        QImage bild = bilddatei::ladeBild(m_pfad, ratio);
        if (bild.isNull())
            return;
        // Smooth scaling straight from a palette picture crashes Qt 6.4.
        if (bild.size() != geraet)
            bild = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                       .scaled(geraet, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_passend = QPixmap::fromImage(bild);
        m_passend.setDevicePixelRatio(ratio);
    }
    p.drawPixmap(0, 0, m_passend);
}

void Bild::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the picture cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

TextSpalte::TextSpalte(QWidget* parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

void TextSpalte::setzeZeilen(const QStringList& zeilen)
{
    // Equal lines end here, so neither a repaint nor a message to assistive tools follows.
    if (zeilen == m_zeilen)
        return;
    // Taken before m_zeilen is overwritten, since the update event carries both the old and the
    // new text.
    const QString alt = m_zeilen.join(QLatin1Char('\n'));
    m_zeilen = zeilen;
    update();
    QAccessibleTextUpdateEvent e(this, 0, alt, m_zeilen.join(QLatin1Char('\n')));
    QAccessible::updateAccessibility(&e);
}

void TextSpalte::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    int y = 0;
    for (const QString& z : m_zeilen) {
        p.drawText(QRect(3, y, width() - 3, Zeilenhoehe), Qt::AlignLeft | Qt::AlignVCenter, z);
        y += Zeilenhoehe;
    }
}

Listenzeile::Listenzeile(int hoehe, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_hoehe(hoehe)
{
}

QSize Listenzeile::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_hoehe};
}

void Listenzeile::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRectF platz = QRectF(option.rect).adjusted(Rand, 0, -Rand, 0);
    const qreal breite = QFontMetricsF(option.font).horizontalAdvance(text);
    p->save();
    p->setFont(option.font);
    p->setPen(option.palette.color(QPalette::Text));
    if (breite > platz.width()) {
        const qreal enger = platz.width() / breite;
        // The origin moves to the left edge before scaling, so the squeeze starts there and does
        // not shift the line. Only x is moved, which is why the rectangle still uses platz.top().
        p->translate(platz.left(), 0);
        p->scale(enger, 1);
        p->drawText(QRectF(0, platz.top(), breite, platz.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else {
        p->drawText(platz, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    p->restore();
}

// The font must have its size set in pixels, as pixelSize() is -1 otherwise. At 20 pixels and an
// overfill of 1.3 the first guess is 15, and the loop goes down one pixel at a time while the text
// is still too wide. At kleinste it stops, even if the text still overfills its room.
QFont passendeSchrift(QFont schrift, int kleinste, const std::function<double(const QFontMetricsF&)>& ueberfuellt)
{
    const int groesste = schrift.pixelSize();
    const double anteil = ueberfuellt(QFontMetricsF(schrift));
    if (anteil <= 1)
        return schrift;
    schrift.setPixelSize(qMax(kleinste, static_cast<int>(groesste / anteil)));
    while (schrift.pixelSize() > kleinste && ueberfuellt(QFontMetricsF(schrift)) > 1)
        schrift.setPixelSize(schrift.pixelSize() - 1);
    return schrift;
}

namespace {
class Blaettern : public QObject {
public:
    // The area is also the parent, so the filter cannot outlive the pointer it keeps.
    explicit Blaettern(QAbstractScrollArea* flaeche)
        : QObject(flaeche)
        , m_flaeche(flaeche)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* taste = static_cast<QKeyEvent*>(event);
        // The keypad bit is let through so that the keypad's arrows scroll too; with Shift, Ctrl
        // or Alt the key goes on to the area itself.
        if (taste->modifiers() & ~Qt::KeypadModifier)
            return false;
        QAbstractSlider::SliderAction schritt;
        switch (taste->key()) {
        case Qt::Key_Up: schritt = QAbstractSlider::SliderSingleStepSub; break;
        case Qt::Key_Down: schritt = QAbstractSlider::SliderSingleStepAdd; break;
        case Qt::Key_PageUp: schritt = QAbstractSlider::SliderPageStepSub; break;
        case Qt::Key_PageDown: schritt = QAbstractSlider::SliderPageStepAdd; break;
        case Qt::Key_Home: schritt = QAbstractSlider::SliderToMinimum; break;
        case Qt::Key_End: schritt = QAbstractSlider::SliderToMaximum; break;
        default: return false;
        }
        // Lines just added are laid out first, so End reaches them.
        if (auto* liste = qobject_cast<QAbstractItemView*>(m_flaeche))
            liste->doItemsLayout();
        m_flaeche->verticalScrollBar()->triggerAction(schritt);
        // The key is consumed even when the bar is already at its end, so a list never sees it and
        // its current row stays put.
        return true;
    }

private:
    QAbstractScrollArea* m_flaeche;
};
} // namespace

void blaetternPerTaste(QAbstractScrollArea* flaeche)
{
    flaeche->installEventFilter(new Blaettern(flaeche));
}
