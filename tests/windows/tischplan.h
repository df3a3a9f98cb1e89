/*
 * Maps a field index 0..159 to its name, its buttons and its marker position, by arithmetic over
 * consecutive index ranges. The map built in knoepfe() is the shared data: anker() searches it for
 * a field, and markerPosition() works from the rectangle of the button found, so changing a number
 * or rectangle there also moves clicks and expected markers. name() does not read the map, so its
 * ranges and those that fill the map have to be kept in step by hand. Nothing changes once built,
 * so calls may come in any order.
 */
#pragma once
// The table as its printed plan gives it, worked out here without the game's catalogue:
// which button opens which field, where each button lies, the field names and where a
// field's chip marker goes. Window tests hold the program against this plan.

#include <QRect>
#include <QString>

#include <array>
#include <cmath>
#include <map>
#include <vector>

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

// x / 2 to the nearest whole number, an exact half to the even neighbour.
inline int halb(int x)
{
    // nearbyint follows the current rounding mode, by default ties to even: 33 gives 16 (from
    // 16.5), 107 gives 54 (from 53.5). Plain integer division would give 53 for the latter and
    // shift the marker by a pixel.
    return static_cast<int>(std::nearbyint(x / 2.0));
}

// Display name of field 0..159, as the dialog shows it.
inline QString name(int f)
{
    // The tests of f run upwards, each relying on the earlier ranges having returned, so their
    // order matters. f must not exceed 159, since the last lookup is unchecked.
    const QString fuenf = leer(5);
    if (f <= 36)
        return fuenf + QString::number(f);
    if (f <= 42) {
        static const char* const chancen[6] = {"Rot", "Schwarz", "Gerade", "Ungerade", "19-36", "1-18"};
        return fuenf + QString::fromLatin1(chancen[f - 37]);
    }
    if (f <= 45)
        return fuenf + QStringLiteral("%1. Kolonne").arg(f - 42);
    if (f <= 48)
        return fuenf + QStringLiteral("%1. Dutzend").arg(f - 45);
    if (f <= 60) {
        const int k = f - 48;
        return fuenf + QStringLiteral("Transversale %1-%2").arg(3 * k - 2).arg(3 * k);
    }
    if (f <= 71) {
        const int k = f - 60;
        return fuenf + QStringLiteral("Transv. Simple %1/%2").arg(3 * k - 2).arg(3 * k + 3);
    }
    if (f <= 95) {
        // Row r: first+second column, then second+third.
        const int r = (f - 72) / 2 + 1;
        // The remainder picks the column pair: f = 75 gives r = 2 and a = 5, so "Cheval 5/6".
        const int a = 3 * r - 2 + (f - 72) % 2;
        return fuenf + QStringLiteral("Cheval %1/%2").arg(a).arg(a + 1);
    }
    if (f <= 128) {
        const int a = f - 95;
        return fuenf + QStringLiteral("Cheval %1/%2").arg(a).arg(a + 3);
    }
    if (f <= 150) {
        const int j = (f - 129) / 2 + 1;
        // Only the lowest and highest of the four numbers are named: f = 150 gives j = 11 and a =
        // 32, so "Carre 32/36".
        const int a = 3 * j - 2 + (f - 129) % 2;
        return fuenf + QStringLiteral("Carre %1/%2").arg(a).arg(a + 4);
    }
    if (f <= 156) {
        static const char* const null[6] = {"Cheval 0/1", "Cheval 0/2", "Cheval 0/3", "0/1/2", "0/2/3",
                                            "Carre 0/1/2/3/"};
        return fuenf + QString::fromLatin1(null[f - 151]);
    }
    static const char* const serien[3] = {"Serie 0/2/3- 9 Stücken zu..", "Serie 5/8/10- 6 Stücken zu..",
                                          "Orphlines- 5 Stücken zu.."};
    // These names have no leading blanks, and the ü in them needs fromUtf8; fromLatin1 would turn
    // it into two characters.
    return QString::fromUtf8(serien[f - 157]);
}

// The 186 buttons by button number.
inline const std::map<int, Knopf>& knoepfe()
{
    // Built once, on the first call. A number set twice would silently replace the earlier button.
    static const std::map<int, Knopf> plan = [] {
        std::map<int, Knopf> k;
        const auto setze = [&k](int nummer, int feld, int x, int y, int b, int h) {
            k[nummer] = Knopf{nummer, feld, QRect(x, y, b, h)};
        };
        // The row steps are uneven (32, 30, 32, 30, 28 ...), so no formula can replace these
        // values.
        constexpr int zeile[12] = {72, 104, 134, 166, 196, 224, 256, 288, 320, 351, 382, 412};
        // Tops of the buttons that straddle two rows: 94 with height 16 reaches past 104, where
        // the second row starts.
        constexpr int zwischen[11] = {94, 125, 156, 188, 218, 249, 279, 311, 342, 373, 404};
        constexpr int spalte[3] = {152, 189, 226};
        constexpr int spalteKlein[3] = {159, 197, 232};

        setze(1, 0, 152, 40, 107, 29);
        // Number 12 is left out: n = 10 is button 11, n = 11 is button 13.
        for (int n = 1; n <= 36; ++n)
            setze(n <= 10 ? n + 1 : n + 2, n, spalte[(n - 1) % 3], zeile[(n - 1) / 3], 33, 30);
        setze(56, 37, 263, 320, 70, 122);
        setze(55, 38, 78, 320, 70, 122);
        setze(53, 39, 78, 196, 70, 122);
        setze(54, 40, 263, 196, 70, 122);
        setze(51, 41, 78, 72, 70, 122);
        setze(52, 42, 263, 72, 70, 122);
        for (int c = 0; c < 3; ++c)
            setze(39 + c, 43 + c, spalte[c], 443, 33, 30);
        constexpr int dutzendLinks[3] = {41, 78, 115}, dutzendRechts[3] = {337, 300, 263};
        for (int d = 0; d < 3; ++d) {
            setze(42 + 2 * d, 46 + d, dutzendLinks[d], 443, 33, 30);
            setze(43 + 2 * d, 46 + d, dutzendRechts[d], 443, 33, 30);
        }
        for (int r = 1; r <= 12; ++r) {
            const int top = 76 + 31 * (r - 1);
            // The right-hand button has the lower number here (57 against 58), so it is the
            // anchor; for dozens and the six-number fields below it is the left-hand one.
            setze(55 + 2 * r, 48 + r, 256, top, r == 1 || r == 12 ? 17 : 14, r == 12 ? 24 : 23);
            setze(56 + 2 * r, 48 + r, 144, top, 14, 23);
        }
        for (int t = 1; t <= 11; ++t) {
            setze(164 + 2 * t, 60 + t, 142, zwischen[t - 1], 18, 16);
            setze(165 + 2 * t, 60 + t, 252, zwischen[t - 1], t == 11 ? 21 : 18, t == 11 ? 21 : 16);
        }
        constexpr int chevalZeile[24] = {81, 131, 120, 132, 121, 133, 122, 134, 123, 135, 124, 136,
                                         125, 137, 126, 138, 127, 139, 128, 140, 129, 141, 130, 142};
        // i = 3 is button 132 for field 75, at x 218 and y 107.
        for (int i = 0; i < 24; ++i)
            setze(chevalZeile[i], 72 + i, i % 2 == 0 ? 181 : 218, 76 + 31 * (i / 2), 14, 23);
        constexpr int chevalSpalte[33] = {84, 108, 96, 86, 109, 97, 87, 111, 98, 88, 112,
                                          99, 89, 113, 100, 90, 114, 101, 91, 115, 102, 92,
                                          116, 103, 93, 117, 104, 94, 118, 105, 95, 119, 106};
        for (int a = 1; a <= 33; ++a)
            setze(chevalSpalte[a - 1], 95 + a, spalteKlein[(a - 1) % 3], 95 + 31 * ((a - 1) / 3), 20, 14);
        constexpr int carre[22] = {85, 153, 143, 154, 144, 155, 145, 156, 146, 157, 147,
                                   158, 148, 159, 149, 160, 150, 161, 151, 162, 152, 163};
        for (int i = 0; i < 22; ++i)
            setze(carre[i], 129 + i, i % 2 == 0 ? 178 : 215, zwischen[i / 2], 18, 16);
        // Fields 151 to 156, in the order of the names in name(), lie across the gap between the
        // zero button and the first row.
        setze(83, 151, 159, 64, 20, 14);
        setze(110, 152, 197, 64, 20, 14);
        setze(107, 153, 232, 64, 20, 14);
        setze(164, 154, 178, 64, 18, 16);
        setze(165, 155, 215, 64, 18, 16);
        setze(188, 156, 252, 64, 18, 17);
        setze(50, 157, 114, 40, 33, 30);
        setze(49, 158, 78, 40, 33, 30);
        setze(48, 159, 40, 40, 33, 30);
        return k;
    }();
    return plan;
}

// The anchor button of a field: its only button, or of two the one with the lower number.
inline int anker(int f)
{
    // The map iterates in ascending key order, so the first match is the lowest number. A field
    // without a button gives 0, which is no key, and at() in markerPosition() would then throw.
    for (const auto& [nummer, k] : knoepfe())
        if (k.feld == f)
            return nummer;
    return 0;
}

// Left and top of field f's chip marker: centred on the anchor button, 21 x 21.
inline QPoint markerPosition(int f)
{
    const QRect r = knoepfe().at(anker(f)).rect;
    // Field 0, at 152, 40 and sized 107 x 29, gives 152 + 54 - 10 = 196 and 40 + 14 - 10 = 44.
    return {r.left() + halb(r.width()) - 10, r.top() + halb(r.height()) - 10};
}

// The first-prison and double-prison place holders, in the order Rot, Schwarz, Pair, Impair, Passe, Manque.
inline const std::array<QPoint, 6> Prison = {QPoint(328, 344), QPoint(69, 344), QPoint(69, 216),
                                             QPoint(328, 216), QPoint(69, 96), QPoint(328, 96)};
// Index i belongs to field 37 + i in both arrays; each place here lies further out and lower than
// its partner in Prison.
inline const std::array<QPoint, 6> PPrison = {QPoint(347, 373), QPoint(52, 373), QPoint(52, 248),
                                              QPoint(347, 248), QPoint(52, 128), QPoint(347, 128)};

// False does not mean black: 0 and numbers outside the wheel give false too.
inline bool istRot(int z)
{
    constexpr int rot[18] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    for (int r : rot)
        if (r == z)
            return true;
    return false;
}

} // namespace tischplan
