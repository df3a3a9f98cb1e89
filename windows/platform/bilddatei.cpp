/*
 * Picks the file that suits a screen's ratio, decodes it and then hands its path to eingebettet.
 * Pictures can also be decoded ahead: vorladen starts one task per path and keeps its future in a
 * shared table, from which vorab and vorabSpaeter take it out. The mutex guards the table alone;
 * the tasks decode without it.
 */
#include "bilddatei.h"

#include "eingebettet.h"

#include <QFile>
#include <QHash>

#include <cmath>
#include <future>
#include <mutex>

namespace bilddatei {

Wahl waehle(const QString& pfad, qreal ratio)
{
    const qsizetype punkt = pfad.lastIndexOf(QLatin1Char('.'));
    const QString stamm = punkt < 0 ? pfad : pfad.left(punkt);
    const QString endung = punkt < 0 ? QString() : pfad.mid(punkt);
    // A ratio of 1.25 starts at @2x; the small amount taken off keeps a rounding error such as
    // 2.0000001 from asking for @3x.
    for (int n = qMin(static_cast<int>(std::ceil(ratio - 1e-6)), 4); n >= 2; --n) {
        const QString variante = QStringLiteral("%1@%2x%3").arg(stamm).arg(n).arg(endung);
        if (QFile::exists(variante))
            return {variante, n};
    }
    return {pfad, 1};
}

namespace {
// QPixmap and QImage alike: the chosen file at its ratio, else the plain file. Decoded, the
// embedded file is not read again until it is decoded again.
template <typename Bild>
Bild ladeAls(const QString& pfad, qreal ratio)
{
    const Wahl w = waehle(pfad, ratio);
    Bild bild(w.pfad);
    eingebettet::abgeben(w.pfad);
    // A variant that exists but cannot be decoded gives way to the plain file, which stays at
    // ratio 1.
    if (bild.isNull() && w.faktor != 1) {
        bild = Bild(pfad);
        eingebettet::abgeben(pfad);
        return bild;
    }
    bild.setDevicePixelRatio(w.faktor);
    return bild;
}
} // namespace

QPixmap lade(const QString& pfad, qreal ratio)
{
    return ladeAls<QPixmap>(pfad, ratio);
}

QImage ladeBild(const QString& pfad, qreal ratio)
{
    return ladeAls<QImage>(pfad, ratio);
}

namespace {
struct Vorrat {
    std::mutex sperre;
    QHash<QString, std::shared_future<QImage>> bilder;
};
Vorrat& vorrat()
{
    static Vorrat v;
    return v;
}
QString schluessel(const QString& pfad, qreal ratio)
{
    // The ratio is part of the key, so a picture is found only under the ratio it was preloaded
    // for.
    return pfad + QLatin1Char('@') + QString::number(ratio);
}
} // namespace

void vorladen(const QStringList& pfade, qreal ratio)
{
    Vorrat& v = vorrat();
    const std::lock_guard<std::mutex> s(v.sperre);
    for (const QString& pfad : pfade) {
        // Already in the pixel format a pixmap is drawn from, so that it is not converted again.
        v.bilder.insert(schluessel(pfad, ratio), std::async(std::launch::async, [pfad, ratio] {
                                                     QImage bild = ladeBild(pfad, ratio);
                                                     bild.convertTo(bild.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                                           : QImage::Format_RGB32);
                                                     return bild;
                                                 }).share());
    }
}

QImage vorab(const QString& pfad, qreal ratio)
{
    const std::shared_future<QImage> bild = vorabSpaeter(pfad, ratio);
    // The lock is already released here, so waiting for a slow decode does not hold up others
    // using the table.
    return bild.valid() ? bild.get() : QImage();
}

std::shared_future<QImage> vorabSpaeter(const QString& pfad, qreal ratio)
{
    Vorrat& v = vorrat();
    const std::lock_guard<std::mutex> s(v.sperre);
    // take removes the entry and returns an invalid future for a key that is not there.
    return v.bilder.take(schluessel(pfad, ratio));
}

} // namespace bilddatei
