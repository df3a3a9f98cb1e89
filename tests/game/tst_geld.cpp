// Guards what the table gives back over the long run, worked out exactly rather than
// sampled. Every bet field is staked and settled against each of the 37 numbers in turn
// and the returns summed: 36/37 of the stake for every ordinary field and the two first
// series, 162/185 for the Orphelins (17 paying 18). For the simple chances the prison rule
// is then played out: the test learns from the game itself what each prison state turns
// into under each number, builds the chain of states and solves it in fractions, and the
// stake must come back at 49302/49987 (a house edge of 1.370 %).

#include "tisch.h"

#include <QTest>

#include <array>

using namespace cyl;
using testtisch::Tisch;

namespace {

// An exact fraction; 128 bits leave room for the products of a small linear system.
struct Bruch {
    __int128 z = 0;
    __int128 n = 1;

    Bruch() = default;
    Bruch(__int128 zaehler, __int128 nenner = 1)
        : z(zaehler)
        , n(nenner)
    {
        kuerzen();
    }
    static __int128 ggt(__int128 a, __int128 b)
    {
        if (a < 0)
            a = -a;
        if (b < 0)
            b = -b;
        while (b != 0) {
            const __int128 r = a % b;
            a = b;
            b = r;
        }
        return a;
    }
    void kuerzen()
    {
        if (n < 0) {
            n = -n;
            z = -z;
        }
        const __int128 g = ggt(z, n);
        if (g > 1) {
            z /= g;
            n /= g;
        }
    }
    friend Bruch operator+(Bruch a, Bruch b) { return {a.z * b.n + b.z * a.n, a.n * b.n}; }
    friend Bruch operator-(Bruch a, Bruch b) { return {a.z * b.n - b.z * a.n, a.n * b.n}; }
    friend Bruch operator*(Bruch a, Bruch b) { return {a.z * b.z, a.n * b.n}; }
    friend Bruch operator/(Bruch a, Bruch b) { return {a.z * b.n, a.n * b.z}; }
    bool null() const { return z == 0; }
    QString text() const
    {
        return QStringLiteral("%1/%2").arg(static_cast<qint64>(z)).arg(static_cast<qint64>(n));
    }
};

// Where a simple-chance stake can be between two spins.
enum Lage { AufDemTisch,
            ErstesGefaengnis,
            DoppeltesGefaengnis,
            Erledigt };
const char* const LageText[] = {"on the table", "first prison", "double prison", "settled"};

// What one number does to a stake in one state: money paid into the capital and the amount
// that goes on, both per euro of the stake, and where it goes on to.
struct Uebergang {
    Bruch zahlung;
    Bruch weiter;
    Lage nach = Erledigt;
};

} // namespace

class GeldTest : public QObject {
    Q_OBJECT

private slots:
    void jedesFeldGibtSeinenAnteilZurueck_data();
    void jedesFeldGibtSeinenAnteilZurueck();
    void einfacheChanceMitGefaengnis_data();
    void einfacheChanceMitGefaengnis();

private:
    void lerne(int feld, Lage lage, int z, Uebergang& u);
};

void GeldTest::jedesFeldGibtSeinenAnteilZurueck_data()
{
    QTest::addColumn<int>("feld");
    QTest::addColumn<QString>("anteil");
    for (int f = 0; f < FeldAnzahl; ++f) {
        const QString name = QString::fromStdString(feld(f).name).trimmed();
        QTest::addRow("%d %s", f, qPrintable(name)) << f << (f == FeldOrphelins ? "162/185" : "36/37");
    }
}

void GeldTest::jedesFeldGibtSeinenAnteilZurueck()
{
    // On a simple chance the zero's stake goes to prison here and counts as nothing back;
    // what the prison returns later is the next test's business.
    QFETCH(int, feld);
    QFETCH(QString, anteil);
    const Geld stueck = 10;
    Geld gesetzt = 0, zurueck = 0;
    for (int z = 0; z <= 36; ++z) {
        Tisch t(EinsatzMax);
        QVERIFY(t.setze(feld, stueck));
        const Geld nachDemSetzen = t->Kapital();
        gesetzt += EinsatzMax - nachDemSetzen;
        t.dreh(z);
        zurueck += t->Kapital() - nachDemSetzen;
    }
    QCOMPARE(gesetzt, 37 * stueck * Spiel::vielfaches(feld));
    QCOMPARE(Bruch(zurueck, gesetzt).text(), anteil);
}

void GeldTest::lerne(int feld, Lage lage, int z, Uebergang& u)
{
    const Geld s = 10;
    const int c = feld - FeldRot;
    Tisch t(EinsatzMax);
    QVERIFY(t.setze(feld, s));
    if (lage != AufDemTisch)
        t.dreh(0);
    if (lage == DoppeltesGefaengnis)
        t.dreh(0);
    const Geld vorher = t->Kapital();
    t.dreh(z);

    const Geld erste = t->PrisonEinsatz()[static_cast<std::size_t>(c)];
    const Geld doppelte = t->PPrisonEinsatz()[static_cast<std::size_t>(c)];
    for (int k = 0; k < 6; ++k) {
        if (k != c)
            QVERIFY2(t->PrisonEinsatz()[static_cast<std::size_t>(k)] == 0 && t->PPrisonEinsatz()[static_cast<std::size_t>(k)] == 0,
                     "a stake turned up in another chance's prison");
    }
    QVERIFY2(!(erste > 0 && doppelte > 0), "one stake in both prisons at once");
    u.zahlung = Bruch(t->Kapital() - vorher, s);
    u.weiter = Bruch(erste + doppelte, s);
    u.nach = erste > 0 ? ErstesGefaengnis : doppelte > 0 ? DoppeltesGefaengnis
                                                         : Erledigt;
}

void GeldTest::einfacheChanceMitGefaengnis_data()
{
    QTest::addColumn<int>("feld");
    QTest::newRow("Rot") << 37;
    QTest::newRow("Schwarz") << 38;
    QTest::newRow("Gerade (pair)") << 39;
    QTest::newRow("Ungerade (impair)") << 40;
    QTest::newRow("19-36 (passe)") << 41;
    QTest::newRow("1-18 (manque)") << 42;
}

void GeldTest::einfacheChanceMitGefaengnis()
{
    QFETCH(int, feld);

    // v(S) = 1/37 * sum over z of (payment + amount going on * v(next state)), per euro,
    // for the three states a stake can be in: three equations, three unknowns.
    std::array<std::array<Bruch, 4>, 3> gleichung{};
    for (int s = AufDemTisch; s <= DoppeltesGefaengnis; ++s) {
        gleichung[s][s] = Bruch(1);
        for (int z = 0; z <= 36; ++z) {
            Uebergang u;
            lerne(feld, static_cast<Lage>(s), z, u);
            if (QTest::currentTestFailed()) {
                qWarning("while learning %s under number %d", LageText[s], z);
                return;
            }
            QVERIFY2(u.nach != AufDemTisch, "a stake came back onto the table by itself");
            if (u.nach != Erledigt)
                gleichung[s][u.nach] = gleichung[s][u.nach] - u.weiter * Bruch(1, 37);
            gleichung[s][3] = gleichung[s][3] + u.zahlung * Bruch(1, 37);
        }
    }
    for (int i = 0; i < 3; ++i) {
        int p = i;
        while (p < 3 && gleichung[p][i].null())
            ++p;
        QVERIFY2(p < 3, "the prison chain never lets a stake go");
        std::swap(gleichung[i], gleichung[p]);
        for (int r = 0; r < 3; ++r) {
            if (r == i || gleichung[r][i].null())
                continue;
            const Bruch f = gleichung[r][i] / gleichung[i][i];
            for (int k = i; k < 4; ++k)
                gleichung[r][k] = gleichung[r][k] - f * gleichung[i][k];
        }
    }
    const Bruch zurueck = gleichung[AufDemTisch][3] / gleichung[AufDemTisch][AufDemTisch];
    QCOMPARE(zurueck.text(), QStringLiteral("49302/49987"));

    const Bruch vorteil = Bruch(1) - zurueck;
    const double prozent = 100.0 * static_cast<double>(vorteil.z) / static_cast<double>(vorteil.n);
    QCOMPARE(QString::number(prozent, 'f', 3), QStringLiteral("1.370"));
}

QTEST_APPLESS_MAIN(GeldTest)
#include "tst_geld.moc"
