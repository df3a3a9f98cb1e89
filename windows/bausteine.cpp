#include "bausteine.h"
#include "zugang.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

Setzknopf::Setzknopf(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
}

void Setzknopf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!text().isEmpty()) {
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
    // Keyboard focus shows the same frame as the mouse, once the keyboard has been used.
    const bool fokus = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if ((underMouse() || fokus) && isEnabled()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 160), 1.5));
        p.setBrush(QColor(255, 255, 255, isDown() ? 70 : 35));
        p.drawRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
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
    , m_bild(bild)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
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
    if (m_bild.isNull())
        return;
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
    setPixmap(QPixmap(bild));
    setScaledContents(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void Bild::paintEvent(QPaintEvent*)
{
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
        const QString doppelt = m_pfad.left(m_pfad.lastIndexOf(QLatin1Char('.'))) + QStringLiteral("@2x")
                                + m_pfad.mid(m_pfad.lastIndexOf(QLatin1Char('.')));
        QImage bild(ratio > 1 && QFile::exists(doppelt) ? doppelt : m_pfad);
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
    if (zeilen == m_zeilen)
        return;
    const QString alt = m_zeilen.join(QLatin1Char('\n'));
    m_zeilen = zeilen;
    update();
    zugang::meldeText(this, alt, m_zeilen.join(QLatin1Char('\n')));
}

void TextSpalte::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    int y = 0;
    for (const QString& z : m_zeilen) {
        p.drawText(QRect(3, y, width() - 3, m_hoehe), Qt::AlignLeft | Qt::AlignVCenter, z);
        y += m_hoehe;
    }
}
