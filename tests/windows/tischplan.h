#pragma once
// Where the window tests find a bet button, a field's name, its chip marker's place and the
// prison place holders: read from the game's catalogue, the one layout the window is built
// from, in the Qt types the tests compare with. The catalogue itself is held against the
// table's printed plan in tests/game/tst_katalog.cpp.

#include "katalog.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <map>

namespace tischplan {

// Several buttons may carry the same feld, but nummer is unique: it is also the map key and the
// number in the control name "SpeedButton%1" that the fixture looks up.
struct Knopf {
    int nummer = 0;
    int feld = 0;
    QRect rect;
};

inline QString leer(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Display name of field 0..159, as the dialog shows it.
inline QString name(int f)
{
    return QString::fromStdString(cyl::feld(f).name);
}

// The 186 buttons by button number.
inline const std::map<int, Knopf>& knoepfe()
{
    static const std::map<int, Knopf> plan = [] {
        std::map<int, Knopf> k;
        for (const cyl::Knopf& b : cyl::knoepfe())
            k[b.nummer] = Knopf{b.nummer, b.feld, QRect(b.rect.left, b.rect.top, b.rect.width, b.rect.height)};
        return k;
    }();
    return plan;
}

// The anchor button of a field, which carries its chip marker.
inline int anker(int f)
{
    return cyl::feld(f).anker;
}

// Left and top of field f's chip marker.
inline QPoint markerPosition(int f)
{
    const cyl::Punkt p = cyl::markerPosition(f);
    return {p.x, p.y};
}

// The first-prison and double-prison place holders, in the order Rot, Schwarz, Pair, Impair, Passe, Manque.
inline std::array<QPoint, 6> punkte(const std::array<cyl::Punkt, 6>& plaetze)
{
    std::array<QPoint, 6> q;
    for (std::size_t i = 0; i < q.size(); ++i)
        q[i] = QPoint(plaetze[i].x, plaetze[i].y);
    return q;
}
inline const std::array<QPoint, 6> Prison = punkte(cyl::PrisonPlatz);
inline const std::array<QPoint, 6> PPrison = punkte(cyl::PPrisonPlatz);

inline bool istRot(int z)
{
    return cyl::istRot(z);
}

} // namespace tischplan
