/*
 * Picks the picture file that suits a screen's density, loads it as pixmap or image through one
 * template, and falls back to the plain file when the variant exists but cannot be decoded.
 */
#include "bilddatei.h"

#include <QFile>

#include <cmath>

namespace bilddatei {

Wahl waehle(const QString& pfad, qreal ratio)
{
    const qsizetype punkt = pfad.lastIndexOf(QLatin1Char('.'));
    const QString stamm = punkt < 0 ? pfad : pfad.left(punkt);
    const QString endung = punkt < 0 ? QString() : pfad.mid(punkt);
    // The small deduction keeps a ratio such as 2.0000001 from asking for @3x. 2.5 tries @3x, then
    // @2x; 1 skips the loop.
    for (int n = qMin(static_cast<int>(std::ceil(ratio - 1e-6)), 4); n >= 2; --n) {
        const QString variante = QStringLiteral("%1@%2x%3").arg(stamm).arg(n).arg(endung);
        if (QFile::exists(variante))
            return {variante, n};
    }
    return {pfad, 1};
}

namespace {
// QPixmap and QImage alike: the chosen file at its ratio, else the plain file.
template <typename Bild>
Bild ladeAls(const QString& pfad, qreal ratio)
{
    const Wahl w = waehle(pfad, ratio);
    Bild bild(w.pfad);
    if (bild.isNull() && w.faktor != 1)
        return Bild(pfad);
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

} // namespace bilddatei
