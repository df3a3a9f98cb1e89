#pragma once

#include <QPainter>
#include <QString>

namespace werk {

// The wheel in the 240-pixel frame coordinates of kessel_geometrie.h, turned
// as in frame `bild` (1..37). With `kugel` the ball lies in that frame's pocket.
// `fein` adds the numbers and the grain, which only blur at icon sizes.
void radMalen(QPainter& p, int bild, bool kugel, bool fein);

// The 37 frames kesselNN.png and kesselNN@2x.png.
void kesselZeichnen(const QString& kesselVerzeichnis);

} // namespace werk
