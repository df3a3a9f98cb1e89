#pragma once
// The table as a player reads it, worked out without the game's catalogue: a field's numbers
// from its printed name, the three series as sectors of the wheel, and what a field pays.
// Tests hold the game against this reading instead of against its own tables.

#include <array>
#include <bitset>
#include <cctype>
#include <string>
#include <vector>

namespace feldmodell {

using Menge = std::bitset<37>;

// Pockets clockwise, starting at the zero.
inline constexpr std::array<int, 37> Kessel = {0, 32, 15, 19, 4, 21, 2, 25, 17, 34, 6, 27, 13,
                                               36, 11, 30, 8, 23, 10, 5, 24, 16, 33, 1, 20, 14,
                                               31, 9, 22, 18, 29, 7, 28, 12, 35, 3, 26};

inline int kesselPlatz(int z)
{
    for (int i = 0; i < 37; ++i)
        if (Kessel[static_cast<std::size_t>(i)] == z)
            return i;
    return -1;
}

// The red numbers stated as the rule a dealer learns, not as the catalogue's list: odd
// from 1 to 10 and from 19 to 28, even from 11 to 18 and from 29 to 36.
inline Menge rot()
{
    Menge m;
    for (int z = 1; z <= 36; ++z) {
        const bool ungeradeRot = (z <= 10) || (z >= 19 && z <= 28);
        if ((z % 2 == 1) == ungeradeRot)
            m.set(static_cast<std::size_t>(z));
    }
    return m;
}

// The numbers a field's display name names; an empty set for a name it does not understand.
inline Menge ausName(const std::string& roh)
{
    std::string name = roh.substr(roh.find_first_not_of(' ') == std::string::npos ? roh.size() : roh.find_first_not_of(' '));
    Menge m;
    auto bereich = [&m](int a, int b) {
        for (int z = a; z <= b; ++z)
            m.set(static_cast<std::size_t>(z));
    };
    auto endet = [&name](const std::string& s) {
        return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
    };
    if (name == "Rot")
        return rot();
    if (name == "Schwarz") {
        bereich(1, 36);
        return m & ~rot();
    }
    if (name == "Gerade" || name == "Ungerade") {
        for (int z = name == "Gerade" ? 2 : 1; z <= 36; z += 2)
            m.set(static_cast<std::size_t>(z));
        return m;
    }
    if (endet("Kolonne")) {
        for (int z = name[0] - '0'; z <= 36; z += 3)
            m.set(static_cast<std::size_t>(z));
        return m;
    }
    if (endet("Dutzend")) {
        const int d = name[0] - '0';
        bereich(12 * d - 11, 12 * d);
        return m;
    }

    std::vector<int> zahlen;
    for (std::size_t i = 0; i < name.size();) {
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            int n = 0;
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
                n = n * 10 + (name[i++] - '0');
            zahlen.push_back(n);
        } else {
            ++i;
        }
    }
    if (zahlen.empty() || zahlen.back() > 36)
        return {};
    const bool strecke = name.find('-') != std::string::npos || name.rfind("Transv. Simple", 0) == 0;
    if (strecke && zahlen.size() == 2) {
        bereich(zahlen[0], zahlen[1]);
        return m;
    }
    if (name.rfind("Carre", 0) == 0 && zahlen.size() == 2) {
        // A square is named by its corners top left and bottom right.
        const int a = zahlen[0], b = zahlen[1];
        for (int z : {a, a + 1, b - 1, b})
            m.set(static_cast<std::size_t>(z));
        return m;
    }
    for (int z : zahlen)
        m.set(static_cast<std::size_t>(z));
    return m;
}

// 0/2/3: the zero's neighbours from 22 to 25; 5/8/10: the third from 27 to 33; Orphelins: the rest.
inline Menge serie(int feld)
{
    Menge m;
    const int von = feld == 157 ? kesselPlatz(22) : kesselPlatz(27);
    const int bis = feld == 157 ? kesselPlatz(25) : kesselPlatz(33);
    for (int i = von;; i = (i + 1) % 37) {
        m.set(static_cast<std::size_t>(Kessel[static_cast<std::size_t>(i)]));
        if (i == bis)
            break;
    }
    if (feld == 159) {
        Menge rest;
        rest.set();
        return rest & ~serie(157) & ~serie(158);
    }
    return m;
}

inline Menge zahlenVon(int feld, const std::string& name)
{
    return feld >= 157 ? serie(feld) : ausName(name);
}

inline int stuecke(int feld)
{
    return feld == 157 ? 9 : feld == 158 ? 6
                         : feld == 159   ? 5
                                         : 1;
}

// What a field pays for z, stake included, in stakes (per piece for a series); 0 when it loses.
inline int auszahlung(int feld, const std::string& name, int z)
{
    const Menge m = zahlenVon(feld, name);
    if (!m.test(static_cast<std::size_t>(z)))
        return 0;
    switch (feld) {
    case 157: return (z == 0 || z == 2 || z == 3) ? 24 : 18; // 0/2/3 carries two pieces on the trio
    case 158: return 18;                                     // six chevals
    case 159: return z == 1 ? 36 : 18;                       // 1 en plein, every other number one cheval, 17 too
    default: return 36 / static_cast<int>(m.count());
    }
}

} // namespace feldmodell
