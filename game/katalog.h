#pragma once
// The constant table of the game: 160 bet fields, their numbers, factors and buttons.
// The window lays its buttons out from this table and the table picture is drawn from it,
// so a rectangle is written down exactly once.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace cyl {

inline constexpr int FeldAnzahl = 160;   // bet fields 0..159
inline constexpr int KapitalFeld = 160;  // current field while the starting capital is asked
inline constexpr int SatzAnzahl = 161;   // records 0..160
inline constexpr int KnopfHoechst = 188; // buttons 1..188, without 12 and 82

// Field index families.
inline constexpr int FeldRot = 37; // 37..42: Rot, Schwarz, Gerade, Ungerade, 19-36, 1-18
inline constexpr int FeldSerie023 = 157;
inline constexpr int FeldSerie5810 = 158;
inline constexpr int FeldOrphelins = 159;

// The numbers of field Rot; every other number but 0 is black.
inline constexpr std::array<int, 18> RoteZahlen = {
#include "rote_zahlen.inc"
};

// 256 bits, bit n for number n; only 0..36 ever occur.
struct Zahlenmenge {
    std::array<std::uint64_t, 4> bits{};
    constexpr bool enthaelt(int n) const
    {
        return n >= 0 && n < 256 && ((bits[n / 64] >> (n % 64)) & 1u) != 0;
    }
    constexpr void setze(int n) { bits[n / 64] |= std::uint64_t{1} << (n % 64); }
    int anzahl() const;
};

struct Rechteck {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Punkt {
    int x = 0;
    int y = 0;
};

struct Feld {
    std::string name;        // display name, UTF-8; ordinary fields begin with five blanks
    std::uint8_t faktor = 0; // payout factor, stake included
    Zahlenmenge zahlen;      // numbers the field wins on
    int vielfaches = 1;      // stake multiple: pieces of a series, 1 elsewhere
    int anker = 0;           // anchor button, carries the chip marker
    int zweiter = 0;         // second button of a two-sided field, 0 if none
};

struct Knopf {
    int nummer = 0; // SpeedButton<nummer>
    int feld = 0;
    Rechteck rect; // in table-window client coordinates
};

// Field i, 0..159.
const Feld& feld(int i);
// True when field i wins on number z.
bool gewinnt(int i, int z);
// The 186 bet buttons in rising button number, so later entries lie above earlier ones.
std::span<const Knopf> knoepfe();
// Button by number; nullptr for 12, 82 and numbers outside 1..188.
const Knopf* knopf(int nummer);
// Caption of a series button ("0/2/3", "5/8/10", "Orph."), empty for all others.
std::string knopfBeschriftung(int nummer);

// x / 2 rounded to the nearest whole number, an exact half to the even neighbour.
constexpr int halb(int x)
{
    const int q = x / 2;
    return (x % 2 == 0 || q % 2 == 0) ? q : q + 1;
}
// Left and top of field i's chip marker, centred on its anchor button.
Punkt markerPosition(int i);

bool istRot(int z);
bool istSchwarz(int z);

// Frames of the wheel clip, one full turn.
inline constexpr int KesselBilder = 37;
// Number -> frame (1..37) of the wheel clip that shows the ball in that number's pocket.
inline constexpr std::array<int, 37> Fachbild = {
    37, 17, 35, 13, 11, 6, 9, 2, 7, 28, 31, 20, 26, 33, 4, 24, 30, 22, 15,
    36, 29, 23, 3, 19, 18, 10, 25, 21, 14, 27, 32, 16, 12, 5, 34, 1, 8};

// Prison place holders in the order Rot, Schwarz, Pair, Impair, Passe, Manque.
inline constexpr std::array<Punkt, 6> PrisonPlatz = {
    Punkt{328, 344}, Punkt{69, 344}, Punkt{69, 216}, Punkt{328, 216}, Punkt{69, 96}, Punkt{328, 96}};
inline constexpr std::array<Punkt, 6> PPrisonPlatz = {
    Punkt{347, 373}, Punkt{52, 373}, Punkt{52, 248}, Punkt{347, 248}, Punkt{52, 128}, Punkt{347, 128}};

} // namespace cyl
