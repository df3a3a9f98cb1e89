#include "clipplayer.h"

#include "bilddatei.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>

ClipPlayer::ClipPlayer(Zeitquelle& zeit, QWidget* parent)
    : QWidget(parent)
    , m_zeit(zeit)
{
}

ClipPlayer::~ClipPlayer()
{
    laufAbbrechen();
}

void ClipPlayer::setzePrefix(const QString& prefix)
{
    m_prefix = prefix;
}

QPixmap ClipPlayer::ladeBild(const QString& pfad) const
{
    // The sharpest variant the screens can use; through QImage, so that Qt's own pixmap
    // cache does not keep the frames this player lets go.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QImage bild = bilddatei::vorab(pfad, ratio);
    return QPixmap::fromImage(bild.isNull() ? bilddatei::ladeBild(pfad, ratio) : std::move(bild));
}

bool ClipPlayer::oeffnen(const QString& name)
{
    laufAbbrechen();
    m_name = name.toLower();
    m_pfade.clear();
    for (Entpackt& e : m_entpackt)
        e = {};
    m_groesse = {};
    // Only the first frame is decoded now; the clip is opened at program start,
    // and the others cost about a millisecond each when they are shown.
    for (int n = 1;; ++n) {
        const QString pfad = QStringLiteral("%1%2/%2%3.png").arg(m_prefix, m_name).arg(n, 2, 10, QLatin1Char('0'));
        if (!QFile::exists(pfad))
            break;
        m_pfade.append(pfad);
    }
    if (!m_pfade.isEmpty()) {
        const QPixmap& erstes = pixmap(1);
        if (erstes.isNull())
            m_pfade.clear();
        else
            m_groesse = erstes.deviceIndependentSize();
    }
    m_bereichVon = 1;
    m_bereichBis = qMax(1, bildAnzahl());
    m_bild = m_pfade.isEmpty() ? 0 : 1;
    update();
    updateGeometry();
    return !m_pfade.isEmpty();
}

const QPixmap& ClipPlayer::pixmap(int bild)
{
    for (const Entpackt& e : m_entpackt) {
        if (e.bild == bild)
            return e.pixmap;
    }
    Entpackt& platz = m_entpackt[m_aeltestes];
    m_aeltestes = (m_aeltestes + 1) % vorrat;
    platz = {bild, ladeBild(m_pfade.at(bild - 1))};
    return platz.pixmap;
}

void ClipPlayer::nurGezeigtesBehalten()
{
    // Until the next run only the frame shown is drawn again.
    for (Entpackt& e : m_entpackt) {
        if (e.bild != m_bild)
            e = {};
    }
}

void ClipPlayer::setzeBereich(int von, int bis)
{
    m_bereichVon = von;
    m_bereichBis = bis;
}

void ClipPlayer::starten()
{
    abspielen(m_bereichVon, m_bereichBis);
}

int ClipPlayer::begrenzt(int bild) const
{
    // Without a clip the run still keeps its timing, so a missing clip cannot stall
    // whoever waits for gestoppt().
    return m_pfade.isEmpty() ? qMax(1, bild) : qBound(1, bild, bildAnzahl());
}

void ClipPlayer::abspielen(int von, int bis)
{
    // A replaced run ends silently: whoever started the new one owns the next gestoppt().
    laufAbbrechen();
    m_von = begrenzt(von);
    m_bis = begrenzt(bis);
    m_schritt = m_von <= m_bis ? 1 : -1;
    m_laenge = std::abs(m_bis - m_von) + 1;
    m_laeuft = true;
    m_start = m_zeit.jetztMs();
    m_naechstes = 1;
    zeigen(m_von);
    planeNaechstes();
}

void ClipPlayer::planeNaechstes()
{
    // Every step is timed from the run's start, so late timer calls do not add up.
    const qint64 faellig = m_start + qint64(m_naechstes) * bildDauerMs;
    m_timer = m_zeit.nachMs(qMax<qint64>(0, faellig - m_zeit.jetztMs()), this, [this] {
        m_timer = 0;
        naechstesBild();
    });
}

void ClipPlayer::naechstesBild()
{
    // After a stall (a held thread) jump to the frame that belongs to now instead of
    // replaying the missed ones.
    const qint64 vergangen = m_zeit.jetztMs() - m_start;
    m_naechstes = static_cast<int>(qMax<qint64>(m_naechstes, vergangen / bildDauerMs));
    if (m_naechstes >= m_laenge) {
        m_laeuft = false;
        zeigen(m_bis);
        nurGezeigtesBehalten();
        emit gestoppt();
        return;
    }
    zeigen(m_von + m_naechstes * m_schritt);
    ++m_naechstes;
    planeNaechstes();
}

void ClipPlayer::suchen(int bild)
{
    const bool warLaufend = m_laeuft;
    laufAbbrechen();
    zeigen(begrenzt(bild));
    if (warLaufend) {
        // The run ends here, but its gestoppt() must not reach the caller inside this call.
        m_zeit.nachMs(0, this, [this] { emit gestoppt(); });
    }
}

void ClipPlayer::laufAbbrechen()
{
    if (m_timer) {
        m_zeit.abbrechen(m_timer);
        m_timer = 0;
    }
    m_laeuft = false;
}

void ClipPlayer::zeigen(int bild)
{
    if (bild == m_bild)
        return;
    m_bild = bild;
    update();
    emit bildGezeigt(bild);
}

QSize ClipPlayer::sizeHint() const
{
    if (m_groesse.isEmpty())
        return QSize(240, 240);
    return m_groesse.toSize();
}

void ClipPlayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_bild < 1 || m_bild > bildAnzahl()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const QPixmap& bild = pixmap(m_bild);
    if (bild.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    // The wheel is round; its corners show whatever lies behind the player.
    // A frame keeps its own pixels, centred on whole device pixels: stretched, the
    // pocket numbers blur. Only a frame larger than the player is scaled, down.
    const qreal ratio = painter.device()->devicePixelRatioF();
    QSizeF groesse = bild.deviceIndependentSize();
    if (groesse.width() > width() || groesse.height() > height())
        groesse.scale(size(), Qt::KeepAspectRatio);
    const QPointF ecke(std::floor((width() - groesse.width()) * ratio / 2) / ratio,
                       std::floor((height() - groesse.height()) * ratio / 2) / ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRectF(ecke, groesse), bild, QRectF(bild.rect()));
}
