/*
 * Builds the constant bet table on first use and answers lookups from it. baue() fills the fields
 * family by family with winning numbers, factor and one or two button numbers, then walks them to
 * give those buttons their rectangles. Lookups of fields and buttons go through tabelle(), so the
 * references, pointers and spans handed out stay valid while the program runs. Field indices drive
 * both baue() and rechteck(), so a family renumbered in one must be renumbered in the other.
 */
#include "katalog.h"

#include <bit>
#include <initializer_list>
#include <vector>

namespace cyl {

// A number entered twice sets the same bit and counts once.
int Zahlenmenge::anzahl() const
{
    int n = 0;
    for (auto w : bits)
        n += std::popcount(w);
    return n;
}

namespace {

// Left edges of the number columns, then top edges of the rows. Zwischen holds the tops of buttons
// between two rows, SpalteKlein the left edges of the small ones there.
constexpr int Spalte[3] = {152, 189, 226};
constexpr int Zeile[12] = {72, 104, 134, 166, 196, 224, 256, 288, 320, 351, 382, 412};
constexpr int Zwischen[11] = {94, 125, 156, 188, 218, 249, 279, 311, 342, 373, 404};
constexpr int SpalteKlein[3] = {159, 197, 232};

// Indexed by field - 72, two per row: field 72 (1/2) has button 81, field 73 (2/3) button 131.
constexpr int ChevalZeileKnopf[24] = {81, 131, 120, 132, 121, 133, 122, 134, 123, 135, 124, 136,
                                      125, 137, 126, 138, 127, 139, 128, 140, 129, 141, 130, 142};
// Indexed by the lower number - 1: 1/4 has button 84, 2/5 button 108.
constexpr int ChevalSpalteKnopf[33] = {84, 108, 96, 86, 109, 97, 87, 111, 98, 88, 112,
                                       99, 89, 113, 100, 90, 114, 101, 91, 115, 102, 92,
                                       116, 103, 93, 117, 104, 94, 118, 105, 95, 119, 106};
// Indexed by field - 129: Carre 1/5 has button 85, Carre 2/6 button 153.
constexpr int CarreKnopf[22] = {85, 153, 143, 154, 144, 155, 145, 156, 146, 157, 147,
                                158, 148, 159, 149, 160, 150, 161, 151, 162, 152, 163};

Zahlenmenge menge(std::initializer_list<int> zahlen)
{
    Zahlenmenge m;
    for (int z : zahlen)
        m.setze(z);
    return m;
}

struct Tabelle {
    std::array<Feld, FeldAnzahl> felder;
    std::vector<Knopf> knoepfe;                     // rising button number
    std::array<int, KnopfHoechst + 1> knopfIndex{}; // button number -> index into knoepfe, -1 if none
};

// Rectangle of a button; the field decides its geometry, `zweiter` picks the other side of the table.
Rechteck rechteck(int f, bool zweiter, int knopfNr)
{
    if (f == 0)
        return {152, 40, 107, 29};
    if (f <= 36) {
        // Number 5 gives row 1 and column 1, so left 189 and top 104.
        const int r = (f - 1) / 3, c = (f - 1) % 3;
        return {Spalte[c], Zeile[r], 33, 30};
    }
    if (f <= 42) {
        // Rot, Schwarz, Gerade, Ungerade, 19-36, 1-18
        static constexpr Rechteck chance[6] = {{263, 320, 70, 122}, {78, 320, 70, 122}, {78, 196, 70, 122}, {263, 196, 70, 122}, {78, 72, 70, 122}, {263, 72, 70, 122}};
        return chance[f - 37];
    }
    if (f <= 45)
        return {Spalte[f - 43], 443, 33, 30};
    if (f <= 48) {
        // The dozens are mirrored: the first lies outermost on both sides, at 41 and 337, the
        // third innermost.
        static constexpr int links[3] = {41, 78, 115}, rechts[3] = {337, 300, 263};
        return {zweiter ? rechts[f - 46] : links[f - 46], 443, 33, 30};
    }
    if (f <= 60) {
        // Here the first button is the right one, unlike the dozens and Transv. Simple, so the
        // chip marker, which follows the first button, lies on the right.
        const int k = f - 48, top = 76 + 31 * (k - 1);
        if (zweiter)
            return {144, top, 14, 23};
        // Some buttons have a size of their own, which is why the button number is passed in
        // besides the field.
        if (knopfNr == 57)
            return {256, top, 17, 23};
        if (knopfNr == 79)
            return {256, top, 17, 24};
        return {256, top, 14, 23};
    }
    if (f <= 71) {
        const int k = f - 60;
        if (!zweiter)
            return {142, Zwischen[k - 1], 18, 16};
        if (knopfNr == 187)
            return {252, Zwischen[k - 1], 21, 21};
        return {252, Zwischen[k - 1], 18, 16};
    }
    if (f <= 95) {
        // Integer division pairs the fields: 94 and 95 both give row 12. The even field is the
        // left one.
        const int r = (f - 70) / 2; // 72,73 -> row 1
        return {(f % 2 == 0) ? 181 : 218, 76 + 31 * (r - 1), 14, 23};
    }
    if (f <= 128) {
        // For Cheval 5/8, a is 5 and j is 2: left 197, top 126.
        const int a = f - 95, j = (a - 1) / 3 + 1;
        return {SpalteKlein[(a - 1) % 3], 95 + 31 * (j - 1), 20, 14};
    }
    if (f <= 150) {
        const int j = (f - 127) / 2; // 129,130 -> j = 1
        return {(f % 2 == 1) ? 178 : 215, Zwischen[j - 1], 18, 16};
    }
    switch (f) {
    case 151: return {159, 64, 20, 14};
    case 152: return {197, 64, 20, 14};
    case 153: return {232, 64, 20, 14};
    case 154: return {178, 64, 18, 16};
    case 155: return {215, 64, 18, 16};
    case 156: return {252, 64, 18, 17};
    case 157: return {114, 40, 33, 30};
    case 158: return {78, 40, 33, 30};
    default: return {40, 40, 33, 30};
    }
}

// The factor follows from the size of the set: 36 for one number, 12 for three, 2 for eighteen.
// The count must divide 36, or the fraction is lost, and an empty set would divide by zero.
void fuelle(Feld& f, std::string text, Zahlenmenge zahlen, int anker, int zweiter = 0)
{
    f.name = "     " + std::move(text);
    f.zahlen = zahlen;
    f.faktor = static_cast<std::uint8_t>(36 / zahlen.anzahl());
    f.anker = anker;
    f.zweiter = zweiter;
}

Tabelle baue()
{
    Tabelle t;
    auto& F = t.felder;
    // Button 12 is skipped: number 10 takes button 11, number 11 takes button 13.
    for (int n = 0; n <= 36; ++n)
        fuelle(F[n], std::to_string(n), menge({n}), n == 0 ? 1 : (n <= 10 ? n + 1 : n + 2));

    Zahlenmenge rot, schwarz, gerade, ungerade, passe, manque;
    for (int z : RoteZahlen)
        rot.setze(z);
    // Starting at 1 keeps 0 out of these six sets, so none of them wins on zero and Spiel can
    // imprison their stakes instead.
    for (int z = 1; z <= 36; ++z) {
        if (!rot.enthaelt(z))
            schwarz.setze(z);
        (z % 2 == 0 ? gerade : ungerade).setze(z);
        (z >= 19 ? passe : manque).setze(z);
    }
    fuelle(F[37], "Rot", rot, 56);
    fuelle(F[38], "Schwarz", schwarz, 55);
    fuelle(F[39], "Gerade", gerade, 53);
    fuelle(F[40], "Ungerade", ungerade, 54);
    fuelle(F[41], "19-36", passe, 51);
    fuelle(F[42], "1-18", manque, 52);

    for (int c = 1; c <= 3; ++c) {
        Zahlenmenge m;
        for (int z = c; z <= 36; z += 3)
            m.setze(z);
        fuelle(F[42 + c], std::to_string(c) + ". Kolonne", m, 38 + c);
    }
    for (int d = 1; d <= 3; ++d) {
        Zahlenmenge m;
        for (int z = 12 * d - 11; z <= 12 * d; ++z)
            m.setze(z);
        fuelle(F[45 + d], std::to_string(d) + ". Dutzend", m, 40 + 2 * d, 41 + 2 * d);
    }
    for (int k = 1; k <= 12; ++k) {
        const int a = 3 * k - 2;
        fuelle(F[48 + k], "Transversale " + std::to_string(a) + "-" + std::to_string(a + 2),
               menge({a, a + 1, a + 2}), 55 + 2 * k, 56 + 2 * k);
    }
    for (int k = 1; k <= 11; ++k) {
        const int a = 3 * k - 2;
        Zahlenmenge m;
        for (int z = a; z <= a + 5; ++z)
            m.setze(z);
        fuelle(F[60 + k], "Transv. Simple " + std::to_string(a) + "/" + std::to_string(a + 5), m, 164 + 2 * k,
               165 + 2 * k);
    }
    for (int r = 1; r <= 12; ++r) {
        // s picks the pair within the row: row 2 gives 4/5 as field 74 and 5/6 as field 75.
        for (int s = 0; s < 2; ++s) {
            const int a = 3 * r - 2 + s, i = 70 + 2 * r + s;
            fuelle(F[i], "Cheval " + std::to_string(a) + "/" + std::to_string(a + 1), menge({a, a + 1}),
                   ChevalZeileKnopf[i - 72]);
        }
    }
    for (int a = 1; a <= 33; ++a)
        fuelle(F[95 + a], "Cheval " + std::to_string(a) + "/" + std::to_string(a + 3), menge({a, a + 3}),
               ChevalSpalteKnopf[a - 1]);
    for (int j = 1; j <= 11; ++j) {
        for (int s = 0; s < 2; ++s) {
            // a is the lowest of the four: j = 2 and s = 1 give field 132 with 5, 6, 8 and 9.
            const int a = 3 * j - 2 + s, i = 127 + 2 * j + s;
            fuelle(F[i], "Carre " + std::to_string(a) + "/" + std::to_string(a + 4), menge({a, a + 1, a + 3, a + 4}),
                   CarreKnopf[i - 129]);
        }
    }
    fuelle(F[151], "Cheval 0/1", menge({0, 1}), 83);
    fuelle(F[152], "Cheval 0/2", menge({0, 2}), 110);
    fuelle(F[153], "Cheval 0/3", menge({0, 3}), 107);
    fuelle(F[154], "0/1/2", menge({0, 1, 2}), 164);
    fuelle(F[155], "0/2/3", menge({0, 2, 3}), 165);
    fuelle(F[156], "Carre 0/1/2/3/", menge({0, 1, 2, 3}), 188);

    // Series bypass fuelle because their factor does not follow from the count; 36 / 17 would give
    // 2. Spiel::auswertung replaces it before paying out.
    auto serie = [&](int i, const char* name, Zahlenmenge m, int faktor, int stuecke, int anker) {
        F[i].name = name;
        F[i].zahlen = m;
        F[i].faktor = static_cast<std::uint8_t>(faktor);
        F[i].vielfaches = stuecke;
        F[i].anker = anker;
    };
    serie(157, "Serie 0/2/3- 9 Stücken zu..",
          menge({0, 2, 3, 4, 7, 12, 15, 18, 19, 21, 22, 25, 26, 28, 29, 32, 35}), 11, 9, 50);
    serie(158, "Serie 5/8/10- 6 Stücken zu..", menge({5, 8, 10, 11, 13, 16, 23, 24, 27, 30, 33, 36}), 14, 6, 49);
    serie(159, "Orphlines- 5 Stücken zu..", menge({1, 6, 9, 14, 17, 20, 31, 34}), 15, 5, 48);

    // Buttons, each with the rectangle of its side of the table.
    std::array<Knopf, KnopfHoechst + 1> proNummer{};
    // Slots are button numbers, so the fields may come in any order and the pass below still
    // yields rising numbers. An unclaimed slot keeps nummer 0 and is left out there.
    for (int f = 0; f < FeldAnzahl; ++f) {
        proNummer[F[f].anker] = {F[f].anker, f, rechteck(f, false, F[f].anker)};
        if (F[f].zweiter != 0)
            proNummer[F[f].zweiter] = {F[f].zweiter, f, rechteck(f, true, F[f].zweiter)};
    }
    // Without the -1, numbers 12 and 82 would point at index 0, which is button 1.
    t.knopfIndex.fill(-1);
    for (int n = 1; n <= KnopfHoechst; ++n) {
        if (proNummer[n].nummer == n) {
            t.knopfIndex[n] = static_cast<int>(t.knoepfe.size());
            t.knoepfe.push_back(proNummer[n]);
        }
    }
    return t;
}

// The local static is built once, even if several threads make the first call together, and is
// constant afterwards.
const Tabelle& tabelle()
{
    static const Tabelle t = baue();
    return t;
}

} // namespace

// at() throws std::out_of_range above 159; a negative index converts to a huge one and throws too.
const Feld& feld(int i)
{
    return tabelle().felder.at(static_cast<std::size_t>(i));
}

bool gewinnt(int i, int z)
{
    return feld(i).zahlen.enthaelt(z);
}

std::span<const Knopf> knoepfe()
{
    return tabelle().knoepfe;
}

const Knopf* knopf(int nummer)
{
    if (nummer < 1 || nummer > KnopfHoechst)
        return nullptr;
    const int idx = tabelle().knopfIndex[nummer];
    return idx < 0 ? nullptr : &tabelle().knoepfe[static_cast<std::size_t>(idx)];
}

std::string knopfBeschriftung(int nummer)
{
    switch (nummer) {
    case 48: return "Orph.";
    case 49: return "5/8/10";
    case 50: return "0/2/3";
    default: return {};
    }
}

// knopf() cannot return null here, since baue() registers the anchor of every field. Field 0 has a
// button of 107 by 29 at 152, 40: halb gives 54 and 14, so the marker starts at 196, 44.
Punkt markerPosition(int i)
{
    const Rechteck r = knopf(feld(i).anker)->rect;
    return {r.left + halb(r.width) - 10, r.top + halb(r.height) - 10};
}

// Zero is in neither colour set, so a number that is not red need not be black.
bool istRot(int z)
{
    return feld(FeldRot).zahlen.enthaelt(z);
}

bool istSchwarz(int z)
{
    return feld(FeldRot + 1).zahlen.enthaelt(z);
}

} // namespace cyl
