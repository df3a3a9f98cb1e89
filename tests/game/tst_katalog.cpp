// Guards the constant table everything else stands on: which numbers each of the 160 bet
// fields wins on, its factor and stake multiple, its display name, the 186 buttons that open
// it with their rectangles and stacking, where its chip marker lands, and the wheel's table
// of the pocket frame of each number. The number sets are checked against
// what the field names and the wheel say, read independently in feldmodell.h, so a slip in
// either the sets or the names shows up. The button rectangles and the prison places are held
// against the table's printed plan, stated here once more on purpose: the window tests read
// the layout from the catalogue, so this is where a moved button shows.

#include "feldmodell.h"
#include "katalog.h"
#include "spiel.h"

#include <QPoint>
#include <QRect>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>

using namespace cyl;

// Registers the type with Qt's meta-object system so that addColumn and QFETCH can carry it
// through a data table.
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The parameter hides the function of the same name, so the catalogue lookup below has to be
// written as cyl::feld.
bool enthaelt(int feld, int z)
{
    return cyl::feld(feld).zahlen.enthaelt(z);
}

// Collects a field's numbers in ascending order, so callers may take front() as the smallest,
// back() as the largest and v[0] as the top left cell. The scan runs to 255 rather than 36, so
// that a stray entry beyond the wheel turns up in the result.
std::vector<int> zahlenVon(int f)
{
    std::vector<int> v;
    for (int z = 0; z < 256; ++z)
        if (enthaelt(f, z))
            v.push_back(z);
    return v;
}

// Row and column (0-based) of a number 1..36 on the table.
int zeile(int z) { return (z - 1) / 3; }
// 1, 2 and 3 give columns 0, 1 and 2, and 36 gives row 11, column 2. Zero has no cell here: it
// comes out as row 0, column -1, and would look like the left neighbour of 1. Checks on
// neighbouring cells must therefore rule it out themselves.
int spalte(int z) { return (z - 1) % 3; }

// The rectangle the table's printed plan gives a button, found from the numbers its field
// covers and the side of the table it sits on, not from button or field numbers: the plan's
// rows and gaps stated once more on purpose, so a button moved in the catalogue shows.
Rechteck planRechteck(const std::vector<int>& v, const std::string& name, bool zweiter)
{
    static constexpr int zeilen[12] = {72, 104, 134, 166, 196, 224, 256, 288, 320, 351, 382, 412};
    static constexpr int zwischen[11] = {94, 125, 156, 188, 218, 249, 279, 311, 342, 373, 404};
    static constexpr int zelle[3] = {152, 189, 226};
    static constexpr int schmal[3] = {159, 197, 232};
    const auto a = static_cast<std::size_t>(v.front() == 0 && v.size() > 1 ? v[1] : v.front());
    const int z = zeile(static_cast<int>(a)), s = spalte(static_cast<int>(a));
    const std::size_t n = v.size();
    if (name.starts_with("Serie 0/2/3"))
        return {114, 40, 33, 30};
    if (name.starts_with("Serie 5/8/10"))
        return {78, 40, 33, 30};
    if (name.starts_with("Orphlines"))
        return {40, 40, 33, 30};
    if (v.front() == 0) {
        if (n == 1)
            return {152, 40, 107, 29};
        if (n == 2)
            return {schmal[a - 1], 64, 20, 14};
        if (n == 3)
            return {a == 1 ? 178 : 215, 64, 18, 16};
        return {252, 64, 18, 17};
    }
    if (n == 1)
        return {zelle[s], zeilen[z], 33, 30};
    if (n == 18) {
        const std::map<std::string, Rechteck> chancen{{"Rot", {263, 320, 70, 122}}, {"Schwarz", {78, 320, 70, 122}}, {"Gerade", {78, 196, 70, 122}}, {"Ungerade", {263, 196, 70, 122}}, {"19-36", {78, 72, 70, 122}}, {"1-18", {263, 72, 70, 122}}};
        return chancen.at(name.substr(5));
    }
    if (n == 12 && v[1] == v[0] + 3)
        return {zelle[s], 443, 33, 30};
    if (n == 12) {
        const int d = v.front() / 12;
        return {zweiter ? 337 - 37 * d : 41 + 37 * d, 443, 33, 30};
    }
    if (n == 3) {
        if (zweiter)
            return {144, 76 + 31 * z, 14, 23};
        return {256, 76 + 31 * z, z == 0 || z == 11 ? 17 : 14, z == 11 ? 24 : 23};
    }
    if (n == 6) {
        if (zweiter)
            return {252, zwischen[z], z == 10 ? 21 : 18, z == 10 ? 21 : 16};
        return {142, zwischen[z], 18, 16};
    }
    if (n == 2 && v[1] == v[0] + 1)
        return {s == 0 ? 181 : 218, 76 + 31 * z, 14, 23};
    if (n == 2)
        return {schmal[s], 95 + 31 * z, 20, 14};
    return {s == 0 ? 178 : 215, zwischen[z], 18, 16};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with left 10
// and width 5 against left 15, the test 15 < 15 fails.
bool ueberlappen(const Rechteck& a, const Rechteck& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
           && b.top < a.top + a.height;
}

} // namespace

class KatalogTest : public QObject {
    Q_OBJECT

private slots:
    void jedeZahlGenauEinmalJeGruppe_data();
    void jedeZahlGenauEinmalJeGruppe();
    void nullNurAufIhrenFeldern();
    void serienTeilenDenKessel();
    void namenNennenDieZahlen();
    void faktorUndStuecke();
    void felderLiegenWieAufDemTisch();
    void feldnamen_data();
    void feldnamen();
    void laengsterNameHat28Zeichen();
    void farben();
    void knoepfeOeffnenIhreFelder();
    void knopfZuFeld_data();
    void knopfZuFeld();
    void kleineKnoepfeLiegenUeberDenZahlen();
    void knopfLiegtWieImPlan_data();
    void knopfLiegtWieImPlan();
    void prisonPlaetze_data();
    void prisonPlaetze();
    void markerPosition_data();
    void markerPosition();
    void halbZumGeraden_data();
    void halbZumGeraden();
    void fachbildIstEinKesselumlauf();
    void fachbild_data();
    void fachbild();
};

// Each row is a group of fields that must split 1 to 36 among them without gap or overlap.
void KatalogTest::jedeZahlGenauEinmalJeGruppe_data()
{
    QTest::addColumn<std::vector<int>>("felder");
    QTest::newRow("Rot / Schwarz") << std::vector<int>{37, 38};
    QTest::newRow("Gerade / Ungerade") << std::vector<int>{39, 40};
    QTest::newRow("19-36 / 1-18") << std::vector<int>{41, 42};
    QTest::newRow("three columns") << std::vector<int>{43, 44, 45};
    QTest::newRow("three dozens") << std::vector<int>{46, 47, 48};
    QTest::newRow("twelve transversales pleines") << std::vector<int>{49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60};
}

void KatalogTest::jedeZahlGenauEinmalJeGruppe()
{
    QFETCH(std::vector<int>, felder);
    for (int z = 0; z <= 36; ++z) {
        const auto n = std::count_if(felder.begin(), felder.end(), [z](int f) { return enthaelt(f, z); });
        // Zero must lie on none of the group's fields, since all these bets lose on it.
        QVERIFY2(n == (z == 0 ? 0 : 1), qPrintable(QStringLiteral("number %1 lies on %2 fields").arg(z).arg(n)));
    }
    // The loop above stops at 36 and would miss a larger number. The list is ascending, so its
    // last entry is enough to catch one.
    for (int f : felder)
        QVERIFY2(zahlenVon(f).back() <= 36, qPrintable(QString::number(f)));
}

void KatalogTest::nullNurAufIhrenFeldern()
{
    for (int f = 0; f < FeldAnzahl; ++f) {
        // Besides the number 0 itself these are the six zero combinations, 151 to 156, and the
        // series 0/2/3 at 157.
        const bool erwartet = f == 0 || (f >= 151 && f <= 157);
        QVERIFY2(enthaelt(f, 0) == erwartet, qPrintable(QStringLiteral("field %1").arg(f)));
    }
}

void KatalogTest::serienTeilenDenKessel()
{
    for (int z = 0; z <= 36; ++z) {
        // The three bools add up as integers, so 0 means a pocket no series covers and 2 or more
        // means an overlap.
        const int n = enthaelt(157, z) + enthaelt(158, z) + enthaelt(159, z);
        QVERIFY2(n == 1, qPrintable(QStringLiteral("number %1 in %2 series").arg(z).arg(n)));
    }
    // 17 + 12 + 8 = 37 fills the wheel. The sum alone would still hold if a number moved from one
    // series to another; the separate sizes catch that.
    QCOMPARE(feld(157).zahlen.anzahl(), 17);
    QCOMPARE(feld(158).zahlen.anzahl(), 12);
    QCOMPARE(feld(159).zahlen.anzahl(), 8);
}

void KatalogTest::namenNennenDieZahlen()
{
    for (int f = 0; f < FeldAnzahl; ++f) {
        const std::string& name = feld(f).name;
        const feldmodell::Menge gelesen = feldmodell::zahlenVon(f, name);
        // A name from which no number can be read fails here with its own message, instead of as a
        // mismatch on some number below.
        QVERIFY2(gelesen.any(), qPrintable(QStringLiteral("field %1: name '%2' names no numbers").arg(f).arg(QString::fromStdString(name))));
        for (int z = 0; z < 256; ++z) {
            // The range check comes first, so the set read from the name is asked only about
            // numbers on the wheel. From 37 to 255 the expected answer is always no.
            const bool erwartet = z <= 36 && gelesen.test(static_cast<std::size_t>(z));
            QVERIFY2(enthaelt(f, z) == erwartet,
                     qPrintable(QStringLiteral("field %1 '%2', number %3").arg(f).arg(QString::fromStdString(name)).arg(z)));
        }
        // Ordinary names carry five blanks into the list lines; the series none.
        const bool fuenfBlanks = name.rfind("     ", 0) == 0 && name[5] != ' ';
        // Searching backwards from position 0 can match only at the very start. After a match
        // name[5] exists or is the string's terminating null, so exactly five blanks are demanded,
        // not five or more.
        QVERIFY2(fuenfBlanks == (f < 157), qPrintable(QStringLiteral("field %1 '%2'").arg(f).arg(QString::fromStdString(name))));
    }
}

void KatalogTest::faktorUndStuecke()
{
    for (int f = 0; f < 157; ++f) {
        const int n = feld(f).zahlen.anzahl();
        // The factor is 36 divided by the count of numbers: 1 number gives 36, a cheval 18, a
        // simple chance with 18 numbers 2. The remainder check comes first because integer
        // division would hide a wrong count: 5 numbers would pass with factor 7.
        QVERIFY2(36 % n == 0 && feld(f).faktor == 36 / n, qPrintable(QStringLiteral("field %1").arg(f)));
        QCOMPARE(feld(f).vielfaches, 1);
        QCOMPARE(Spiel::vielfaches(f), 1);
    }
    // The series do not follow the 36 / n rule: the one with 12 numbers would get 3 but carries
    // 14. Their values are therefore listed, in the order of fields 157, 158 and 159.
    const int faktor[3] = {11, 14, 15}, stuecke[3] = {9, 6, 5};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(int(feld(157 + i).faktor), faktor[i]);
        QCOMPARE(feld(157 + i).vielfaches, stuecke[i]);
        // The multiple is read through the catalogue and through Spiel, so the two cannot drift
        // apart unnoticed.
        QCOMPARE(Spiel::vielfaches(157 + i), stuecke[i]);
    }
}

void KatalogTest::felderLiegenWieAufDemTisch()
{
    for (int f = 43; f <= 45; ++f) {
        const auto v = zahlenVon(f);
        QCOMPARE(v.size(), std::size_t{12});
        // A column has only twelve cells, so twelve different table numbers in one column are the
        // whole column.
        QVERIFY(std::all_of(v.begin(), v.end(), [&](int z) { return spalte(z) == spalte(v[0]); }));
    }
    for (int f = 46; f <= 48; ++f) {
        const auto v = zahlenVon(f);
        QCOMPARE(v.size(), std::size_t{12});
        // Twelve ascending, different numbers that span 11 have no gap, as in 13 to 24. Where the
        // dozens start follows from the group test, which lets no number lie on two of them.
        QCOMPARE(v.back() - v.front(), 11);
    }
    for (int f = 49; f <= 60; ++f) {
        const auto v = zahlenVon(f);
        QCOMPARE(v.size(), std::size_t{3});
        // The numbers ascend, so if the first and last share a row the middle one does too, and
        // the three fill it.
        QVERIFY2(zeile(v[0]) == zeile(v[2]), qPrintable(QString::number(f)));
    }
    for (int f = 61; f <= 71; ++f) {
        const auto v = zahlenVon(f);
        QCOMPARE(v.size(), std::size_t{6});
        // Six ascending numbers whose last is the first plus 5 are consecutive. Starting in column
        // 0 makes them two full rows, such as 1 to 6, and not a run that begins mid-row.
        QVERIFY2(spalte(v[0]) == 0 && v[5] == v[0] + 5, qPrintable(QString::number(f)));
    }
    // Every pair of neighbouring cells is one cheval, every 2 x 2 block one carré.
    std::set<std::pair<int, int>> chevals;
    for (int f = 72; f <= 128; ++f) {
        const auto v = zahlenVon(f);
        QCOMPARE(v.size(), std::size_t{2});
        const bool nebeneinander = zeile(v[0]) == zeile(v[1]) && spalte(v[1]) - spalte(v[0]) == 1;
        const bool untereinander = spalte(v[0]) == spalte(v[1]) && zeile(v[1]) - zeile(v[0]) == 1;
        // Without v[0] >= 1 the pair 0/1 would pass as side by side, because zero computes to row
        // 0, column -1. It belongs to the zero fields from 151 on.
        QVERIFY2(v[0] >= 1 && (nebeneinander || untereinander), qPrintable(QString::number(f)));
        chevals.insert({v[0], v[1]});
    }
    // The set drops repeated pairs, so reaching the full count proves that none is listed twice.
    // Twelve rows have 2 side-by-side pairs each and the 11 steps between rows have 3 each: 24 +
    // 33 = 57, as many as the fields 72 to 128.
    QCOMPARE(chevals.size(), std::size_t{12 * 2 + 11 * 3});
    std::set<int> carres;
    for (int f = 129; f <= 150; ++f) {
        const auto v = zahlenVon(f);
        QCOMPARE(v.size(), std::size_t{4});
        const int a = v[0];
        // a is the top left cell. It may not stand in the last column, where the block would wrap
        // round the table edge: a = 3 would give 3, 4, 6, 7.
        QVERIFY2(a >= 1 && spalte(a) < 2 && v == (std::vector<int>{a, a + 1, a + 3, a + 4}), qPrintable(QString::number(f)));
        carres.insert(a);
    }
    // 22 different corners for the 22 fields 129 to 150, so no block is missing or repeated.
    QCOMPARE(carres.size(), std::size_t{11 * 2});
}

// The rows sit mostly at the ends of the field ranges, where a table shifted by one entry shows:
// 95 is the last side-by-side cheval, 96 the first one below another.
void KatalogTest::feldnamen_data()
{
    QTest::addColumn<int>("feld");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "     0";
    QTest::newRow("36") << 36 << "     36";
    QTest::newRow("Rot") << 37 << "     Rot";
    QTest::newRow("Ungerade") << 40 << "     Ungerade";
    QTest::newRow("1-18") << 42 << "     1-18";
    QTest::newRow("3. Kolonne") << 45 << "     3. Kolonne";
    QTest::newRow("1. Dutzend") << 46 << "     1. Dutzend";
    QTest::newRow("Transversale 34-36") << 60 << "     Transversale 34-36";
    QTest::newRow("Transv. Simple 1/6") << 61 << "     Transv. Simple 1/6";
    QTest::newRow("Transv. Simple 31/36") << 71 << "     Transv. Simple 31/36";
    QTest::newRow("Cheval 1/2") << 72 << "     Cheval 1/2";
    QTest::newRow("Cheval 35/36") << 95 << "     Cheval 35/36";
    QTest::newRow("Cheval 1/4") << 96 << "     Cheval 1/4";
    QTest::newRow("Cheval 33/36") << 128 << "     Cheval 33/36";
    QTest::newRow("Carre 1/5") << 129 << "     Carre 1/5";
    QTest::newRow("Carre 32/36") << 150 << "     Carre 32/36";
    QTest::newRow("Cheval 0/1") << 151 << "     Cheval 0/1";
    QTest::newRow("0/2/3") << 155 << "     0/2/3";
    QTest::newRow("Carre 0/1/2/3/ keeps its closing slash") << 156 << "     Carre 0/1/2/3/";
    QTest::newRow("series 0/2/3") << 157 << QString::fromUtf8("Serie 0/2/3- 9 Stücken zu..");
    QTest::newRow("series 5/8/10") << 158 << QString::fromUtf8("Serie 5/8/10- 6 Stücken zu..");
    QTest::newRow("Orphelins spelt Orphlines") << 159 << QString::fromUtf8("Orphlines- 5 Stücken zu..");
}

void KatalogTest::feldnamen()
{
    QFETCH(int, feld);
    QFETCH(QString, name);
    // QFETCH has made a local variable called feld, so the function needs its namespace.
    QCOMPARE(QString::fromStdString(cyl::feld(feld).name), name);
}

void KatalogTest::laengsterNameHat28Zeichen()
{
    // Characters, not bytes: "ü" is one character and two bytes.
    qsizetype laengster = 0;
    int welcher = -1;
    for (int f = 0; f < FeldAnzahl; ++f) {
        const qsizetype n = QString::fromStdString(feld(f).name).size();
        // With a strict comparison the first of several equally long names would win.
        if (n > laengster) {
            laengster = n;
            welcher = f;
        }
    }
    // The longest is "Serie 5/8/10- 6 Stücken zu..", one character longer than the series 0/2/3,
    // whose name has 27.
    QCOMPARE(laengster, qsizetype{28});
    QCOMPARE(welcher, 158);
}

void KatalogTest::farben()
{
    // The loop below only compares the colour functions with the Rot and Schwarz fields, and would
    // still pass if both had the colours swapped. These fixed numbers would not.
    QVERIFY(istRot(27));
    QVERIFY(istSchwarz(10));
    QVERIFY(istSchwarz(28));
    QVERIFY(!istRot(0) && !istSchwarz(0));
    for (int z = 0; z <= 36; ++z) {
        QCOMPARE(istRot(z), enthaelt(37, z));
        QCOMPARE(istSchwarz(z), enthaelt(38, z));
    }
}

void KatalogTest::knoepfeOeffnenIhreFelder()
{
    // Starts at 0 and ends one past the highest number, so the lookup must answer null on both
    // sides of the range as well as in the gaps at 12 and 82.
    for (int n = 0; n <= KnopfHoechst + 1; ++n) {
        const Knopf* k = knopf(n);
        const bool gibtEs = n >= 1 && n <= KnopfHoechst && n != 12 && n != 82;
        QVERIFY2((k != nullptr) == gibtEs, qPrintable(QStringLiteral("button %1").arg(n)));
        if (k) {
            QCOMPARE(k->nummer, n);
            QVERIFY(k->feld >= 0 && k->feld < FeldAnzahl);
        }
    }
    const auto alle = knoepfe();
    QCOMPARE(alle.size(), std::size_t{186});
    QVERIFY(std::is_sorted(alle.begin(), alle.end(), [](const Knopf& a, const Knopf& b) { return a.nummer < b.nummer; }));

    int zweiseitig = 0;
    for (int f = 0; f < FeldAnzahl; ++f) {
        // A field's anchor button must exist and lead back to that same field, so the links agree
        // in both directions.
        QVERIFY2(knopf(feld(f).anker) && knopf(feld(f).anker)->feld == f, qPrintable(QString::number(f)));
        // 0 stands for no second button; it cannot be mistaken for one, since button numbers start
        // at 1.
        if (feld(f).zweiter != 0) {
            ++zweiseitig;
            QVERIFY2(f >= 46 && f <= 71, qPrintable(QString::number(f)));
            QVERIFY2(knopf(feld(f).zweiter)->feld == f, qPrintable(QString::number(f)));
        }
    }
    // Dozens, transversales pleines and simples can be reached from both sides of the table.
    QCOMPARE(zweiseitig, 3 + 12 + 11);

    QCOMPARE(knopfBeschriftung(50), std::string("0/2/3"));
    QCOMPARE(knopfBeschriftung(49), std::string("5/8/10"));
    QCOMPARE(knopfBeschriftung(48), std::string("Orph."));
    // A button without a caption gives an empty string.
    QCOMPARE(knopfBeschriftung(56), std::string());
}

// The last column tells whether the button is the field's anchor or its second button on the other
// side of the table.
void KatalogTest::knopfZuFeld_data()
{
    QTest::addColumn<int>("knopf");
    QTest::addColumn<int>("feld");
    QTest::addColumn<bool>("anker");
    QTest::newRow("SpeedButton1 opens 0") << 1 << 0 << true;
    QTest::newRow("SpeedButton11 opens 10") << 11 << 10 << true;
    // No button 12 exists, so the offset changes here: 0 to 10 are on buttons 1 to 11, but 11 to
    // 36 on 13 to 38.
    QTest::newRow("SpeedButton13 opens 11") << 13 << 11 << true;
    QTest::newRow("SpeedButton38 opens 36") << 38 << 36 << true;
    QTest::newRow("SpeedButton56 opens Rot") << 56 << 37 << true;
    QTest::newRow("SpeedButton55 opens Schwarz") << 55 << 38 << true;
    QTest::newRow("SpeedButton53 opens Gerade") << 53 << 39 << true;
    QTest::newRow("SpeedButton54 opens Ungerade") << 54 << 40 << true;
    QTest::newRow("SpeedButton51 opens 19-36") << 51 << 41 << true;
    QTest::newRow("SpeedButton52 opens 1-18") << 52 << 42 << true;
    QTest::newRow("SpeedButton39 opens 1. Kolonne") << 39 << 43 << true;
    QTest::newRow("SpeedButton43 opens 1. Dutzend from the right") << 43 << 46 << false;
    QTest::newRow("SpeedButton46 opens 3. Dutzend") << 46 << 48 << true;
    QTest::newRow("SpeedButton58 opens Transversale 1-3 from the left") << 58 << 49 << false;
    QTest::newRow("SpeedButton79 opens Transversale 34-36") << 79 << 60 << true;
    QTest::newRow("SpeedButton166 opens Transv. Simple 1/6") << 166 << 61 << true;
    QTest::newRow("SpeedButton187 opens Transv. Simple 31/36 from the right") << 187 << 71 << false;
    QTest::newRow("SpeedButton81 opens Cheval 1/2") << 81 << 72 << true;
    QTest::newRow("SpeedButton142 opens Cheval 35/36") << 142 << 95 << true;
    QTest::newRow("SpeedButton84 opens Cheval 1/4") << 84 << 96 << true;
    QTest::newRow("SpeedButton106 opens Cheval 33/36") << 106 << 128 << true;
    QTest::newRow("SpeedButton85 opens Carre 1/5") << 85 << 129 << true;
    QTest::newRow("SpeedButton163 opens Carre 32/36") << 163 << 150 << true;
    QTest::newRow("SpeedButton83 opens Cheval 0/1") << 83 << 151 << true;
    QTest::newRow("SpeedButton110 opens Cheval 0/2") << 110 << 152 << true;
    QTest::newRow("SpeedButton107 opens Cheval 0/3") << 107 << 153 << true;
    QTest::newRow("SpeedButton164 opens 0/1/2") << 164 << 154 << true;
    QTest::newRow("SpeedButton165 opens 0/2/3") << 165 << 155 << true;
    QTest::newRow("SpeedButton188 opens Carre 0/1/2/3/") << 188 << 156 << true;
    QTest::newRow("SpeedButton50 opens series 0/2/3") << 50 << 157 << true;
    QTest::newRow("SpeedButton49 opens series 5/8/10") << 49 << 158 << true;
    QTest::newRow("SpeedButton48 opens Orphelins") << 48 << 159 << true;
}

void KatalogTest::knopfZuFeld()
{
    QFETCH(int, knopf);
    QFETCH(int, feld);
    QFETCH(bool, anker);
    // Has to come before the comparisons, which dereference the result; a failed QVERIFY leaves
    // the function.
    QVERIFY(cyl::knopf(knopf));
    QCOMPARE(cyl::knopf(knopf)->feld, feld);
    // Checked both ways: for a row marked false the anchor must be some other button.
    QCOMPARE(cyl::feld(feld).anker == knopf, anker);
}

void KatalogTest::kleineKnoepfeLiegenUeberDenZahlen()
{
    // Left, top, width and height, so the right edge is at 380 and the bottom edge at 481.
    const Rechteck tisch{32, 32, 348, 449};
    for (const Knopf& k : knoepfe()) {
        const Rechteck& r = k.rect;
        QVERIFY2(r.left >= tisch.left && r.top >= tisch.top && r.left + r.width <= tisch.left + tisch.width
                     && r.top + r.height <= tisch.top + tisch.height,
                 qPrintable(QStringLiteral("button %1 leaves the table picture").arg(k.nummer)));
    }
    // A cheval, carré or zero field sits on the borders of its number cells, and above them,
    // so a click in the overlap opens it rather than the number.
    for (const Knopf& k : knoepfe()) {
        // Leaves the transversales, chevals, carrés and zero combinations. Numbers, simple
        // chances, columns, dozens and series are skipped.
        if (k.feld < 49 || k.feld > 156)
            continue;
        for (int z = 0; z <= 36; ++z) {
            const Knopf& zelle = *knopf(feld(z).anker);
            // Stacking is judged by button number, the higher one lying on top. Renumbering a
            // button can therefore break this test though its rectangle is unchanged.
            if (ueberlappen(k.rect, zelle.rect))
                QVERIFY2(k.nummer > zelle.nummer, qPrintable(QStringLiteral("button %1 lies under number %2").arg(k.nummer).arg(z)));
            // Chevals, carrés and the zero fields up to 155 must touch every number they win on:
            // Cheval 1/2 has to reach into both cells. The transversales and field 156 are held
            // only to the stacking rule.
            const bool aufDemRand = (k.feld >= 72 && k.feld <= 155) && enthaelt(k.feld, z);
            if (aufDemRand)
                QVERIFY2(ueberlappen(k.rect, zelle.rect),
                         qPrintable(QStringLiteral("button %1 of field %2 misses number %3").arg(k.nummer).arg(k.feld).arg(z)));
        }
    }
}

void KatalogTest::knopfLiegtWieImPlan_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QRect>("plan");
    for (const Knopf& k : knoepfe()) {
        const Feld& f = feld(k.feld);
        const Rechteck r = planRechteck(zahlenVon(k.feld), f.name, k.nummer == f.zweiter);
        QTest::addRow("SpeedButton%d %s", k.nummer, f.name.c_str() + f.name.find_first_not_of(' '))
            << k.nummer << QRect(r.left, r.top, r.width, r.height);
    }
}

void KatalogTest::knopfLiegtWieImPlan()
{
    QFETCH(int, nummer);
    QFETCH(QRect, plan);
    const Rechteck r = knopf(nummer)->rect;
    QCOMPARE(QRect(r.left, r.top, r.width, r.height), plan);
}

void KatalogTest::prisonPlaetze_data()
{
    // Where the printed plan puts the first-prison and double-prison marks of each chance.
    QTest::addColumn<int>("chance");
    QTest::addColumn<QPoint>("erste");
    QTest::addColumn<QPoint>("doppelte");
    QTest::newRow("Rot") << 0 << QPoint(328, 344) << QPoint(347, 373);
    QTest::newRow("Schwarz") << 1 << QPoint(69, 344) << QPoint(52, 373);
    QTest::newRow("Pair") << 2 << QPoint(69, 216) << QPoint(52, 248);
    QTest::newRow("Impair") << 3 << QPoint(328, 216) << QPoint(347, 248);
    QTest::newRow("Passe") << 4 << QPoint(69, 96) << QPoint(52, 128);
    QTest::newRow("Manque") << 5 << QPoint(328, 96) << QPoint(347, 128);
}

void KatalogTest::prisonPlaetze()
{
    QFETCH(int, chance);
    QFETCH(QPoint, erste);
    QFETCH(QPoint, doppelte);
    const auto i = static_cast<std::size_t>(chance);
    QCOMPARE(QPoint(PrisonPlatz[i].x, PrisonPlatz[i].y), erste);
    QCOMPARE(QPoint(PPrisonPlatz[i].x, PPrisonPlatz[i].y), doppelte);
}

// Several rows use buttons with an odd width or height, where finding the middle needs rounding.
// The last row fixes which button counts when a field has two.
void KatalogTest::markerPosition_data()
{
    QTest::addColumn<int>("feld");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("Rot 37 on SpeedButton56") << 37 << 288 << 371;
    QTest::newRow("0 on SpeedButton1, 107 wide rounds 53.5 up to 54") << 0 << 196 << 44;
    QTest::newRow("1 on SpeedButton2") << 1 << 158 << 77;
    QTest::newRow("Transversale 1-3 on SpeedButton57, 17 wide") << 49 << 254 << 78;
    QTest::newRow("Carre 0/1/2/3/ on SpeedButton188, 17 high") << 156 << 251 << 62;
    QTest::newRow("series 0/2/3 on SpeedButton50") << 157 << 120 << 45;
    QTest::newRow("1. Dutzend on its left anchor SpeedButton42") << 46 << 47 << 448;
}

void KatalogTest::markerPosition()
{
    QFETCH(int, feld);
    QFETCH(int, left);
    QFETCH(int, top);
    // The test method has the same name and would hide the catalogue function without the
    // namespace.
    const Punkt p = cyl::markerPosition(feld);
    QCOMPARE(p.x, left);
    QCOMPARE(p.y, top);
}

void KatalogTest::halbZumGeraden_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("h");
    QTest::newRow("29 -> 14.5 -> 14") << 29 << 14;
    QTest::newRow("33 -> 16.5 -> 16") << 33 << 16;
    QTest::newRow("107 -> 53.5 -> 54") << 107 << 54;
    QTest::newRow("17 -> 8.5 -> 8") << 17 << 8;
    QTest::newRow("23 -> 11.5 -> 12") << 23 << 12;
    QTest::newRow("122 -> 61") << 122 << 61;
    QTest::newRow("30 -> 15") << 30 << 15;
}

void KatalogTest::halbZumGeraden()
{
    QFETCH(int, x);
    QFETCH(int, h);
    QCOMPARE(halb(x), h);
}

void KatalogTest::fachbildIstEinKesselumlauf()
{
    // Inverts the table, from frame to number. Frames count from 1, so entry 0 stays unused, and
    // -1 marks a frame not yet taken.
    std::array<int, 38> zahlAufBild{};
    zahlAufBild.fill(-1);
    for (int z = 0; z <= 36; ++z) {
        const int b = Fachbild[static_cast<std::size_t>(z)];
        // The range is tested before b is used as an index. 37 numbers on 37 frames with none
        // taken twice leave no frame empty, so the loop below never meets a -1.
        QVERIFY2(b >= 1 && b <= 37 && zahlAufBild[static_cast<std::size_t>(b)] == -1, qPrintable(QString::number(z)));
        zahlAufBild[static_cast<std::size_t>(b)] = z;
    }
    // Each frame shows the ball three pockets counter-clockwise of the frame before, round
    // the whole wheel and back to the start.
    for (int b = 1; b <= 37; ++b) {
        const int vorher = feldmodell::kesselPlatz(zahlAufBild[static_cast<std::size_t>(b)]);
        // b % 37 + 1 is the next frame with wrap-around: 36 leads to 37, and 37 back to 1.
        const int nachher = feldmodell::kesselPlatz(zahlAufBild[static_cast<std::size_t>(b % 37 + 1)]);
        // Adding 37 keeps the left side of the remainder from going negative: from place 1 it
        // gives 35 % 37 = 35, not -2. Since 3 does not divide 37, steps of three reach every
        // pocket before any repeats.
        QVERIFY2(nachher == (vorher + 37 - 3) % 37, qPrintable(QStringLiteral("frame %1").arg(b)));
    }
}

// The step test would also accept the whole table shifted by some frames. These rows pin it down:
// 0 on frame 37 is followed by 35 on frame 1, three pockets on past 26 and 3.
void KatalogTest::fachbild_data()
{
    QTest::addColumn<int>("zahl");
    QTest::addColumn<int>("bild");
    QTest::newRow("0 on the last frame, a second full turn") << 0 << 37;
    QTest::newRow("35 on the first frame") << 35 << 1;
    QTest::newRow("19 on frame 36") << 19 << 36;
    QTest::newRow("7 on frame 2") << 7 << 2;
    QTest::newRow("17 on frame 22") << 17 << 22;
}

void KatalogTest::fachbild()
{
    QFETCH(int, zahl);
    QFETCH(int, bild);
    QCOMPARE(Fachbild[static_cast<std::size_t>(zahl)], bild);
}

// Builds a main function without an application object, which these checks of plain tables do not
// need. The moc output is included afterwards because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_APPLESS_MAIN(KatalogTest)
#include "tst_katalog.moc"
