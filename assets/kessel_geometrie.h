// Geometry of the wheel clip "Kessel": where every pocket and the ball sit in
// each of the 37 frames. Shared by the picture generator and by the tests that
// check its frames, so both agree on one set of numbers.
#pragma once

#include "katalog.h"

#include <array>
#include <cmath>
#include <numbers>

namespace cyl::kessel {

inline constexpr int bildanzahl = KesselBilder;

// Side of a frame in pixels at scale 1; the @2x frames are twice as large.
inline constexpr int seite = 240;

// Pockets clockwise, starting with the zero.
inline constexpr std::array<int, 37> radfolge{
    0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27, 13, 36, 11, 30, 8, 23, 10,
    5, 24, 16, 33, 1, 20, 14, 31, 9, 22, 18, 29, 7, 28, 12, 35, 3, 26};

// Number whose pocket holds the ball in frame 1..37 (index frame - 1): the game's
// table of the frame of each number, turned round.
inline constexpr std::array<int, bildanzahl> kugelzahl = [] {
    std::array<int, bildanzahl> k{};
    for (std::size_t z = 0; z < Fachbild.size(); ++z)
        k[static_cast<std::size_t>(Fachbild[z] - 1)] = static_cast<int>(z);
    return k;
}();

// Position of a number in radfolge, or -1 for anything that is no pocket.
inline constexpr int fach(int zahl)
{
    for (int i = 0; i < bildanzahl; ++i)
        if (radfolge[static_cast<std::size_t>(i)] == zahl)
            return i;
    return -1;
}

// Frame 1..37 that shows the ball in the pocket of a number, or 0.
inline constexpr int bildFuer(int zahl)
{
    for (int f = 1; f <= bildanzahl; ++f)
        if (kugelzahl[static_cast<std::size_t>(f - 1)] == zahl)
            return f;
    return 0;
}

// Radii in pixels at scale 1, from the outside in. The bowl (rim, ball
// track, deflectors) stands still; everything from the number ring inwards
// turns with the wheel.
inline constexpr double mitte = seite / 2.0; // centre, both x and y
inline constexpr double randAussen = 119.0;  // wooden rim
inline constexpr double randInnen = 108.0;
inline constexpr double bahnInnen = 93.0;    // the ball track
inline constexpr double zahlenAussen = 92.0; // number ring
inline constexpr double zahlenInnen = 76.0;
inline constexpr double faecherInnen = 57.0; // pocket floor ends here
inline constexpr double konusInnen = 26.0;   // wooden cone down to the turret
inline constexpr double kugelRadius = 66.5;  // where the ball's centre lies
inline constexpr double kugelGroesse = 5.0;  // the ball's own radius

inline constexpr double fachbreiteGrad = 360.0 / bildanzahl;

// Angle of the middle of pocket `fachIndex` (position in radfolge) in frame
// 1..37, in degrees clockwise from twelve o'clock. The wheel turns one pocket
// clockwise per frame, so frame 38 would equal frame 1.
inline double fachWinkel(int fachIndex, int bild)
{
    const int schritte = (fachIndex + bild - 1) % bildanzahl;
    return schritte * fachbreiteGrad;
}

struct Punkt {
    double x;
    double y;
};

// A point at `radius` and `winkelGrad` (clockwise from twelve o'clock) in
// picture coordinates of a frame drawn at `skala` (1 or 2).
inline Punkt punkt(double radius, double winkelGrad, double skala = 1.0)
{
    const double a = winkelGrad * std::numbers::pi / 180.0;
    return {skala * (mitte + radius * std::sin(a)),
            skala * (mitte - radius * std::cos(a))};
}

// Centre of the pocket of `zahl` in frame `bild`, where a ball would lie.
inline Punkt fachMitte(int zahl, int bild, double skala = 1.0)
{
    return punkt(kugelRadius, fachWinkel(fach(zahl), bild), skala);
}

// Centre of the ball in frame `bild`.
inline Punkt kugelMitte(int bild, double skala = 1.0)
{
    return fachMitte(kugelzahl[static_cast<std::size_t>(bild - 1)], bild, skala);
}

} // namespace cyl::kessel
