// Guards that no way of hammering the program breaks it. Tens of thousands of random clicks,
// keys and typed texts go to whatever window is open — bet buttons, the stake dialog,
// the notices, the info window, the repeat chip, "Spielen" on a fast clock, "Absage" — from
// seeded generators whose seeds are printed. After every event: exactly the windows that
// should take input do, and not a euro has been made or lost except by the wins and
// losses this test works out itself from the drawn numbers.

#include "feldmodell.h"
#include "spieler.h"

#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "clipplayer.h"

#include <QCheckBox>

#include <array>
#include <random>

namespace {

constexpr int EreignisseProSamen = 6000;
constexpr std::uint64_t Samen[] = {11, 2024, 77777, 31337};

const QStringList Texte = {QStringLiteral("-5"),  QStringLiteral("abc"), QStringLiteral("999999"),
                           QStringLiteral("12a"), QStringLiteral("   "), QStringLiteral("1234567890123456789012345678901234567890"),
                           QStringLiteral("0"),   QStringLiteral("5"),   QStringLiteral("20"),
                           QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("100000"),
                           QStringLiteral("007"), QStringLiteral("1e3"), QStringLiteral("+7"),
                           QString()};
const Qt::Key Tasten[] = {Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                          Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End,  Qt::Key_PageUp,
                          Qt::Key_Minus,  Qt::Key_A,      Qt::Key_Space,  Qt::Key_Tab,   Qt::Key_3};

using Geld = long long;

Geld imSpiel(const cyl::Spiel& s)
{
    Geld summe = s.Kapital();
    if (!s.RundeAbgerechnet()) {
        for (int f = 0; f < cyl::FeldAnzahl; ++f) {
            const auto& r = s.Satztabelle()[static_cast<std::size_t>(f)];
            if (r.belegt)
                summe += r.Einsatz * feldmodell::stuecke(f);
        }
    }
    for (int c = 0; c < 6; ++c)
        summe += s.PrisonEinsatz()[static_cast<std::size_t>(c)] + s.PPrisonEinsatz()[static_cast<std::size_t>(c)];
    return summe;
}

// What a settlement of the table and prisons as they stand must add to the money in play.
Geld ergebnis(const cyl::Spiel& s, int z)
{
    Geld d = 0;
    for (int c = 0; c < 6; ++c) {
        const Geld erste = s.PrisonEinsatz()[static_cast<std::size_t>(c)];
        const Geld doppelte = s.PPrisonEinsatz()[static_cast<std::size_t>(c)];
        const bool gewinnt = feldmodell::auszahlung(37 + c, cyl::feld(37 + c).name, z) > 0;
        if (z == 0)
            d -= doppelte;
        else if (!gewinnt)
            d -= erste + doppelte;
    }
    for (int f = 0; f < cyl::FeldAnzahl; ++f) {
        const auto& r = s.Satztabelle()[static_cast<std::size_t>(f)];
        if (!r.belegt || (z == 0 && f >= 37 && f <= 42))
            continue;
        const Geld kosten = r.Einsatz * feldmodell::stuecke(f);
        const int faktor = feldmodell::auszahlung(f, cyl::feld(f).name, z);
        d += faktor > 0 ? r.Einsatz * faktor - kosten : -kosten;
    }
    return d;
}

class Lauf {
public:
    explicit Lauf(std::uint64_t samen)
        : m_zufall(samen)
        , m_p(std::make_unique<cyl::Zufall>(samen))
    {
        // Start with money on the table so the stakes matter; the random events may still end it.
        m_p.tippe(QString::number(500 + wuerfel(20000)));
        m_p.enter();
        m_soll = imSpiel(m_p.spiel());
        m_warAbfrage = false;
    }

    // Returns an empty text while all is well, else what went wrong.
    QString ereignis(int nummer)
    {
        m_nummer = nummer;
        Programm& pr = *m_p.sitzung->programm;
        if (pr.hinweis->isVisible())
            notiz(pr.hinweis);
        else if (pr.Form2->isVisible())
            dialog();
        else if (pr.Form4->isVisible())
            notiz(pr.Form4);
        else if (pr.Form3->isVisible())
            notiz(pr.Form3);
        else if (m_imDreh)
            dreh();
        else
            tisch();
        if (m_imDreh && m_p.tisch()->isEnabled()) {
            m_imDreh = false;
            m_soll += m_erwartet;
            ++m_spins;
        }
        return pruefe();
    }
    int spins() const { return m_spins; }
    long long kapital() const { return m_p.spiel().Kapital(); }

private:
    int wuerfel(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_zufall); }

    void tisch()
    {
        const int w = wuerfel(100);
        TForm1* t = m_p.tisch();
        if (w < 45) {
            const auto knoepfe = cyl::knoepfe();
            const int nr = knoepfe[static_cast<std::size_t>(wuerfel(static_cast<int>(knoepfe.size())))].nummer;
            m_letzte = QStringLiteral("bet button %1").arg(nr);
            m_p.klickeKnopf(nr);
        } else if (w < 55) {
            const QPoint p(wuerfel(t->width()), wuerfel(t->height()));
            QWidget* ziel = t->childAt(p);
            // EXIT would end the session; it has a test of its own.
            m_letzte = QStringLiteral("table click at %1,%2 on %3").arg(p.x()).arg(p.y()).arg(ziel ? ziel->objectName() : QString());
            if (ziel && ziel->objectName() != QLatin1String("Button2"))
                hand::klickeFenster(t, p);
        } else if (w < 68) {
            m_letzte = QStringLiteral("Spielen");
            const Geld vorher = imSpiel(m_p.spiel());
            m_p.klicke(m_p.finde(t, QStringLiteral("Button1")));
            m_imDreh = true;
            // The draw has happened; the table now holds what the wheel will settle.
            m_erwartet = ergebnis(m_p.spiel(), m_p.spiel().Gewinnzahl());
            if (vorher != imSpiel(m_p.spiel()))
                m_fehler = QStringLiteral("starting a spin moved money");
        } else if (w < 78) {
            m_letzte = QStringLiteral("repeat chip");
            m_p.klicke(m_p.finde(t, QStringLiteral("altersatz")));
        } else if (w < 82) {
            m_letzte = QStringLiteral("info");
            m_p.klicke(m_p.finde(t, QStringLiteral("Image3")));
        } else if (w < 86) {
            m_letzte = QStringLiteral("Absage");
            m_p.klicke(m_p.finde(t, QStringLiteral("Absage")));
        } else {
            m_letzte = QStringLiteral("key on table");
            QTest::keyClick(t, Tasten[wuerfel(std::size(Tasten))]);
        }
    }

    void dialog()
    {
        TForm2* d = m_p.dialog();
        const int w = wuerfel(100);
        m_letzte = QStringLiteral("dialog %1").arg(w);
        if (w < 30)
            m_p.tippe(Texte[wuerfel(static_cast<int>(Texte.size()))]);
        else if (w < 40)
            QTest::keyClicks(d->SpinEdit1, QString(QChar(u' ' + wuerfel(95))));
        else if (w < 72)
            QTest::keyClick(d->SpinEdit1, Tasten[wuerfel(std::size(Tasten))]);
        else if (w < 78)
            m_p.klicke(m_p.finde(d, QStringLiteral("RadioItem%1").arg(wuerfel(4))));
        else if (w < 88)
            m_p.klicke(m_p.finde(d, QStringLiteral("SpeedButton%1").arg(1 + wuerfel(2))));
        else if (w < 92)
            d->close();
        else
            fremderKlick();
    }

    void notiz(QWidget* n)
    {
        const int w = wuerfel(100);
        m_letzte = QStringLiteral("%1 %2").arg(n->objectName()).arg(w);
        if (w < 35)
            m_p.klicke(m_p.finde(n, QStringLiteral("SpeedButton1")));
        else if (w < 55)
            n->close();
        else if (w < 80)
            QTest::keyClick(n, Tasten[wuerfel(std::size(Tasten))]);
        else
            fremderKlick();
    }

    void dreh()
    {
        if (wuerfel(4) == 0)
            fremderKlick();
        else
            m_p.zeit.vorruecken(50 + wuerfel(600));
    }

    // A click where nothing may happen: the table while something else has the input.
    void fremderKlick()
    {
        const auto knoepfe = cyl::knoepfe();
        const int w = wuerfel(4);
        if (w == 0)
            m_p.klicke(m_p.finde(m_p.tisch(), QStringLiteral("Button1")));
        else if (w == 1)
            m_p.klicke(m_p.finde(m_p.tisch(), QStringLiteral("altersatz")));
        else
            m_p.klickeKnopf(knoepfe[static_cast<std::size_t>(wuerfel(static_cast<int>(knoepfe.size())))].nummer);
    }

    QString pruefe()
    {
        const QString fehler = pruefeZustand();
        return fehler.isEmpty() ? fehler : fehler + QStringLiteral(" (after: ") + m_letzte + QLatin1Char(')');
    }

    QString pruefeZustand()
    {
        if (!m_fehler.isEmpty())
            return m_fehler;
        Programm& pr = *m_p.sitzung->programm;
        const bool t = pr.Form1->isEnabled(), d = pr.Form2->isVisible(), h = pr.hinweis->isVisible(),
                   k = pr.Form4->isVisible(), i = pr.Form3->isVisible();
        if (d + k + i > 1)
            return QStringLiteral("two windows over the table");
        if (h && !d)
            return QStringLiteral("over-capital notice without the stake dialog");
        if (d && pr.Form2->isEnabled() == h)
            return QStringLiteral("stake dialog takes input while its notice is up, or not without it");
        for (QWidget* n : {static_cast<QWidget*>(pr.hinweis), static_cast<QWidget*>(pr.Form3), static_cast<QWidget*>(pr.Form4)})
            if (n->isVisible() && !n->isEnabled())
                return QStringLiteral("%1 is up but takes no input").arg(n->objectName());
        const bool etwasOffen = d || k || i;
        if (t == (etwasOffen || m_imDreh))
            return QStringLiteral("table window takes input when it must not, or the reverse");
        if (!m_imDreh && pr.Form1->animate()->laeuft())
            return QStringLiteral("the wheel turns outside a spin");
        if (!m_imDreh) {
            const Geld ist = imSpiel(m_p.spiel());
            // The capital entry is the one step that brings money in.
            const bool abfrage = m_p.spiel().KapitalAbfrage();
            if (abfrage || m_warAbfrage)
                m_soll = ist;
            m_warAbfrage = abfrage;
            if (ist != m_soll)
                return QStringLiteral("money in play %1, expected %2").arg(ist).arg(m_soll);
            if (m_p.edit1() != QString::number(m_p.spiel().Kapital()) && t)
                return QStringLiteral("Edit1 shows %1, capital is %2").arg(m_p.edit1()).arg(m_p.spiel().Kapital());
        }
        return {};
    }

    std::mt19937_64 m_zufall;
    Spieler m_p;
    bool m_imDreh = false;
    Geld m_soll = 0;
    bool m_warAbfrage = true;
    Geld m_erwartet = 0;
    int m_spins = 0;
    int m_nummer = 0;
    QString m_fehler;
    QString m_letzte;
};

} // namespace

class TestZufallseingaben : public QObject {
    Q_OBJECT

private slots:
    void nichtsBrichtUndKeinGeldEntsteht_data();
    void nichtsBrichtUndKeinGeldEntsteht();
};

void TestZufallseingaben::nichtsBrichtUndKeinGeldEntsteht_data()
{
    QTest::addColumn<quint64>("samen");
    for (std::uint64_t s : Samen)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << static_cast<quint64>(s);
}

void TestZufallseingaben::nichtsBrichtUndKeinGeldEntsteht()
{
    QFETCH(quint64, samen);
    Lauf lauf(samen);
    for (int n = 0; n < EreignisseProSamen; ++n) {
        const QString fehler = lauf.ereignis(n);
        QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("seed %1, event %2: %3").arg(samen).arg(n).arg(fehler)));
    }
    qInfo("seed %llu: %d events, %d spins, capital at the end %lld", static_cast<unsigned long long>(samen),
          EreignisseProSamen, lauf.spins(), lauf.kapital());
    QVERIFY(lauf.spins() > 0);
}

QTEST_MAIN(TestZufallseingaben)
#include "tst_zufallseingaben.moc"
