#pragma once
// Pictures for dense screens. Beside a picture "name.png" may stand "name@2x.png" (and
// "@3x", "@4x") with the same picture at that many device pixels per pixel; every picture
// of the program is taken through here, so all follow one rule.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <future>

namespace bilddatei {

// The file to draw at `ratio` device pixels per pixel: the variant for the ratio rounded up
// (at most @4x), else the next smaller one that exists, else the plain file; `faktor` is N of
// the @Nx file taken, 1 for the plain file.
struct Wahl {
    QString pfad;
    int faktor = 1;
};
Wahl waehle(const QString& pfad, qreal ratio);

// The chosen file, with its device pixel ratio set to its N, so it keeps its size in pixels.
QPixmap lade(const QString& pfad, qreal ratio);
QImage ladeBild(const QString& pfad, qreal ratio);

// The pictures the first paint needs, decoded each on a thread of its own while the windows
// are still being made; vorab hands one over once (waiting for it if need be), or a null
// picture when none was started for that file and ratio. vorabSpaeter hands over the decoding
// itself without waiting for it, or an invalid future.
void vorladen(const QStringList& pfade, qreal ratio);
QImage vorab(const QString& pfad, qreal ratio);
std::shared_future<QImage> vorabSpaeter(const QString& pfad, qreal ratio);

} // namespace bilddatei
