#include "bilddatei.h"

#include <QFile>

#include <cmath>

namespace bilddatei {

Wahl waehle(const QString& pfad, qreal ratio)
{
    const qsizetype punkt = pfad.lastIndexOf(QLatin1Char('.'));
    const QString stamm = punkt < 0 ? pfad : pfad.left(punkt);
    const QString endung = punkt < 0 ? QString() : pfad.mid(punkt);
    for (int n = qMin(static_cast<int>(std::ceil(ratio - 1e-6)), 4); n >= 2; --n) {
        const QString variante = QStringLiteral("%1@%2x%3").arg(stamm).arg(n).arg(endung);
        if (QFile::exists(variante))
            return {variante, n};
    }
    return {pfad, 1};
}

QPixmap lade(const QString& pfad, qreal ratio)
{
    const Wahl w = waehle(pfad, ratio);
    QPixmap bild(w.pfad);
    if (bild.isNull() && w.faktor != 1)
        return QPixmap(pfad);
    bild.setDevicePixelRatio(w.faktor);
    return bild;
}

QImage ladeBild(const QString& pfad, qreal ratio)
{
    const Wahl w = waehle(pfad, ratio);
    QImage bild(w.pfad);
    if (bild.isNull() && w.faktor != 1)
        return QImage(pfad);
    bild.setDevicePixelRatio(w.faktor);
    return bild;
}

} // namespace bilddatei
