// Guards that no way of hammering the program breaks it. Tens of thousands of random clicks,
// keys and typed texts go to whatever window is open — bet buttons, the stake dialog,
// the notices, the info window, the repeat chip, "Spielen" on a fast clock, "Absage" — from
// seeded generators whose seeds are printed. Typed and pasted texts also come from other
// keyboards: digits and separators of other scripts, blanks, signs, control characters, long
// runs; after each, the amount is never more than the whole euros before the first character
// that is not a digit 0 to 9, and the words under the field say when it was cut. After every event: exactly the windows that
// should take input do, and not a euro has been made or lost except by the wins and
// losses this test works out itself from the drawn numbers. The model follows what the
// program did, not what an event was meant to do: a random click or key that lands on
// "Spielen" starts a spin as surely as the "Spielen" step does.
//
// CYLINDOR_SAMEN="s1,s2,..." runs those seeds instead of the fixed ones (to replay a failure
// or to soak), CYLINDOR_EREIGNISSE sets the events per seed, and CYLINDOR_UEBERSICHT=1 prints
// at the end what the events reached: windows, controls, spins and how they were started.

#include "feldmodell.h"
#include "spieler.h"

#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "chipwerte.h"
#include "clipplayer.h"

#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr int EreignisseVorgabe = 6000;
// 303 to 1515 once caught the model out: a random click on "Spielen" started a spin it did
// not know of. The last three caught the field out: a paste or an input method's word equal
// to the selected amount it replaced left the words of the cut before standing.
constexpr std::uint64_t FesteSamen[] = {11, 2024, 77777, 31337, 303, 909, 1010, 1515, 70682243, 2318498840, 4010679304};

std::vector<std::uint64_t> samen()
{
    const QString liste = qEnvironmentVariable("CYLINDOR_SAMEN");
    if (liste.trimmed().isEmpty())
        return {std::begin(FesteSamen), std::end(FesteSamen)};
    std::vector<std::uint64_t> s;
    for (const QString& teil : liste.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        s.push_back(teil.toULongLong(&ok));
        if (!ok)
            qFatal("CYLINDOR_SAMEN: '%s' is no seed", qPrintable(teil));
    }
    return s;
}

int ereignisseProSamen()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("CYLINDOR_EREIGNISSE", &ok);
    return ok && n > 0 ? n : EreignisseVorgabe;
}

// What the events of all seeds reached, told by the program itself: which control took
// each click or key, and which spins it counted.
struct Abdeckung {
    int samen = 0;
    int bestanden = 0;
    long long ereignisse = 0;
    int begonnen = 0;
    int spins = 0;
    int spinsOhneAbsage = 0;
    int nullen = 0;
    std::set<int> zahlen;
    std::map<QString, long long> spinsDurch;
    std::map<QString, long long> fenster;
    std::map<QString, long long> steuerelemente;
    std::map<QString, long long> abgewiesen;
    std::set<QString> setzknoepfe;
    long long setzknopfEreignisse = 0;

    static QString liste(const std::map<QString, long long>& m)
    {
        QStringList l;
        for (const auto& [name, n] : m)
            l << QStringLiteral("%1 %2").arg(name).arg(n);
        return l.isEmpty() ? QStringLiteral("none") : l.join(QStringLiteral(", "));
    }

    void drucke() const
    {
        const QStringList zeilen = {
            QStringLiteral("random-input coverage: %1 seeds (%2 failed), %3 events, %4 spins (%5 run to their end)")
                .arg(samen)
                .arg(samen - bestanden)
                .arg(ereignisse)
                .arg(begonnen)
                .arg(spins),
            QStringLiteral("  spins started by: %1").arg(liste(spinsDurch)),
            QStringLiteral("  spins with the croupier's call: %1, with \"Absage aus\" ticked: %2")
                .arg(begonnen - spinsOhneAbsage)
                .arg(spinsOhneAbsage),
            QStringLiteral("  numbers drawn: %1 of 37, zeros: %2").arg(zahlen.size()).arg(nullen),
            QStringLiteral("  input taken, by window: %1").arg(liste(fenster)),
            QStringLiteral("  input taken, by control: bet buttons %1 of %2 (%3 events), %4")
                .arg(setzknoepfe.size())
                .arg(cyl::knoepfe().size())
                .arg(setzknopfEreignisse)
                .arg(liste(steuerelemente)),
            QStringLiteral("  input refused by a disabled window or control: %1").arg(liste(abgewiesen)),
        };
        for (const QString& z : zeilen)
            std::printf("%s\n", qPrintable(z));
        std::fflush(stdout);
    }
};

Abdeckung g_abdeckung;

// Notes the first control that a click or key of one event reaches.
class Empfang : public QObject {
public:
    Empfang() { qApp->installEventFilter(this); }
    ~Empfang() override { qApp->removeEventFilter(this); }

    void neuesEreignis() { m_erreicht = false; }
    // Whether the event was a click that the named control took.
    bool klickAuf(const QString& fenster, const QString& steuerelement) const
    {
        return m_erreicht && m_maus && m_bereit && m_fenster == fenster && m_steuerelement == steuerelement;
    }

    // Counts where the input of the event just made went.
    void zaehle() const
    {
        if (!m_erreicht)
            return;
        if (!m_bereit) {
            ++g_abdeckung.abgewiesen[m_fenster];
        } else if (m_fenster == QLatin1String("Form1") && m_steuerelement.startsWith(QLatin1String("SpeedButton"))) {
            g_abdeckung.setzknoepfe.insert(m_steuerelement);
            ++g_abdeckung.setzknopfEreignisse;
            ++g_abdeckung.fenster[m_fenster];
        } else {
            ++g_abdeckung.fenster[m_fenster];
            ++g_abdeckung.steuerelemente[m_fenster + QLatin1Char('/') + m_steuerelement];
        }
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_erreicht || !o->isWidgetType()
            || (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::KeyPress))
            return false;
        auto* w = static_cast<QWidget*>(o);
        m_erreicht = true;
        m_maus = e->type() == QEvent::MouseButtonPress;
        m_bereit = w->isEnabled();
        m_fenster = w->window()->objectName();
        // A control's inner parts (the edit inside the spin box) count as the control.
        QWidget* teil = w;
        while (teil != w->window() && (teil->objectName().isEmpty() || teil->objectName().startsWith(QLatin1String("qt_"))))
            teil = teil->parentWidget();
        m_steuerelement = teil == w->window() ? QStringLiteral("(window)") : teil->objectName();
        return false;
    }

private:
    bool m_erreicht = false;
    bool m_maus = false;
    bool m_bereit = false;
    QString m_fenster;
    QString m_steuerelement;
};

const QStringList Texte = {QStringLiteral("-5"), QStringLiteral("abc"), QStringLiteral("999999"),
                           QStringLiteral("12a"), QStringLiteral("   "), QStringLiteral("1234567890123456789012345678901234567890"),
                           QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("20"),
                           QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("100000"),
                           QStringLiteral("007"), QStringLiteral("1e3"), QStringLiteral("+7"),
                           QString()};
const Qt::Key Tasten[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                          Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp,
                          Qt::Key_Minus, Qt::Key_A, Qt::Key_Space, Qt::Key_Tab, Qt::Key_3};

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
        const Geld vorher = imSpiel(m_p.spiel());
        const int spieleVorher = m_p.spiel().Spielanzahl();
        const bool tischFrei = pr.Form1->isEnabled() && !m_imDreh && !pr.Form2->isVisible() && !pr.Form3->isVisible()
                               && !pr.Form4->isVisible() && !pr.hinweis->isVisible();
        m_empfang.neuesEreignis();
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
        m_empfang.zaehle();
        ++g_abdeckung.ereignisse;

        // Whatever the event was meant to be, the spin counter says whether it started a spin.
        const int neu = m_p.spiel().Spielanzahl() - spieleVorher;
        if (neu == 1 && tischFrei)
            spinBeginnt(vorher);
        else if (neu != 0)
            m_fehler = QStringLiteral("%1 spin(s) started while the table took no input").arg(neu);
        else if (m_empfang.klickAuf(QStringLiteral("Form1"), QStringLiteral("Button1")))
            m_fehler = QStringLiteral("a click on \"Spielen\" started no spin");

        if (m_imDreh && m_p.tisch()->isEnabled()) {
            m_imDreh = false;
            m_soll += m_erwartet;
            ++m_spins;
            ++g_abdeckung.spins;
        }
        return pruefe();
    }
    int spins() const { return m_spins; }
    long long kapital() const { return m_p.spiel().Kapital(); }

private:
    int wuerfel(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_zufall); }

    void spinBeginnt(Geld vorher)
    {
        m_imDreh = true;
        // The draw has happened; the table now holds what the wheel will settle.
        const int z = m_p.spiel().Gewinnzahl();
        m_erwartet = ergebnis(m_p.spiel(), z);
        if (vorher != imSpiel(m_p.spiel()))
            m_fehler = QStringLiteral("starting a spin moved money");
        ++g_abdeckung.begonnen;
        ++g_abdeckung.spinsDurch[m_art];
        g_abdeckung.zahlen.insert(z);
        g_abdeckung.nullen += z == 0;
        g_abdeckung.spinsOhneAbsage += m_p.finde<QCheckBox>(m_p.tisch(), QStringLiteral("Absage"))->isChecked();
    }

    void art(const QString& kurz, const QString& genau)
    {
        m_art = kurz;
        m_letzte = genau;
    }

    void tisch()
    {
        const int w = wuerfel(100);
        TForm1* t = m_p.tisch();
        if (w < 45) {
            const auto knoepfe = cyl::knoepfe();
            const int nr = knoepfe[static_cast<std::size_t>(wuerfel(static_cast<int>(knoepfe.size())))].nummer;
            art(QStringLiteral("bet button"), QStringLiteral("bet button %1").arg(nr));
            m_p.klickeKnopf(nr);
        } else if (w < 55) {
            const QPoint p(wuerfel(t->width()), wuerfel(t->height()));
            QWidget* ziel = t->childAt(p);
            art(QStringLiteral("table click"), QStringLiteral("table click at %1,%2 on %3")
                                                   .arg(p.x())
                                                   .arg(p.y())
                                                   .arg(ziel ? ziel->objectName() : QString()));
            // EXIT would end the session; it has a test of its own.
            if (!istExit(ziel))
                hand::klickeFenster(t, p);
        } else if (w < 68) {
            art(QStringLiteral("\"Spielen\""), QStringLiteral("Spielen"));
            m_p.klicke(m_p.finde(t, QStringLiteral("Button1")));
        } else if (w < 78) {
            art(QStringLiteral("repeat chip"), QStringLiteral("repeat chip"));
            m_p.klicke(m_p.finde(t, QStringLiteral("altersatz")));
        } else if (w < 82) {
            art(QStringLiteral("info"), QStringLiteral("info"));
            m_p.klicke(m_p.finde(t, QStringLiteral("Image3")));
        } else if (w < 86) {
            art(QStringLiteral("Absage"), QStringLiteral("Absage"));
            m_p.klicke(m_p.finde(t, QStringLiteral("Absage")));
        } else {
            const Qt::Key k = Tasten[wuerfel(std::size(Tasten))];
            QWidget* fokus = t->focusWidget();
            art(QStringLiteral("key on table"), QStringLiteral("key %1 on table, focus on %2")
                                                    .arg(static_cast<int>(k), 0, 16)
                                                    .arg(fokus ? fokus->objectName() : QString()));
            // The keys that press a button would press EXIT too.
            if (!istExit(fokus) || (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter))
                hand::taste(t, k);
        }
    }

    static bool istExit(const QWidget* w) { return w && w->objectName() == QLatin1String("Button2"); }

    void dialog()
    {
        TForm2* d = m_p.dialog();
        const int w = wuerfel(100);
        art(QStringLiteral("stake dialog"), QStringLiteral("dialog %1").arg(w));
        if (w < 30) {
            // Near the end of the money, all of it: the way to a capital of exactly 0, and so to the
            // no-capital notice, instead of ending on a few euros that no stake can match.
            const Geld k = m_p.spiel().Kapital();
            const bool alles = k > 0 && k <= 100 && wuerfel(3) == 0;
            if (!alles && wuerfel(5) < 2)
                fremdeEingabe();
            else
                m_p.tippe(alles ? QString::number(k) : Texte[wuerfel(static_cast<int>(Texte.size()))]);
        } else if (w < 40)
            hand::taste(d, static_cast<char>(' ' + wuerfel(95)));
        else if (w < 72)
            hand::taste(d, Tasten[wuerfel(std::size(Tasten))]);
        else if (w < 78)
            m_p.klicke(m_p.finde(d, QStringLiteral("RadioItem%1").arg(wuerfel(static_cast<int>(Chipwerte.size())))));
        else if (w < 88)
            m_p.klicke(m_p.finde(d, QStringLiteral("SpeedButton%1").arg(1 + wuerfel(2))));
        else if (w < 92)
            d->close();
        else
            fremderKlick();
    }

    // Text from other keyboards and input methods, typed key by key, pasted, or committed
    // at once; then the amount taken is never more than the whole euros before the first
    // character that is not a digit 0 to 9, and words under the field say whenever it is cut.
    void fremdeEingabe()
    {
        const int weg = wuerfel(3);
        const QString text = zufallstext(weg != 0);
        SpinEdit* e = m_p.dialog()->SpinEdit1;
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        if (weg == 0) {
            m_letzte += QStringLiteral(", typed \"%1\"").arg(zeige(text));
            QTest::keyClick(e, Qt::Key_Backspace);
            for (QChar c : text)
                QTest::sendKeyEvent(QTest::Click, e, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        } else if (weg == 1) {
            m_letzte += QStringLiteral(", pasted \"%1\"").arg(zeige(text));
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(e, QKeySequence::Paste);
        } else {
            m_letzte += QStringLiteral(", committed \"%1\"").arg(zeige(text));
            QInputMethodEvent wort;
            wort.setCommitString(text);
            QCoreApplication::sendEvent(e, &wort);
        }
        hand::ruhe();
        // Blanks round text that comes at once are dropped; typed, every character counts.
        QString geschrieben = text;
        if (weg != 0 && text.size() > 1) {
            qsizetype a = 0, z = text.size();
            while (a < z && text.at(a).isSpace())
                ++a;
            while (z > a && text.at(z - 1).isSpace())
                --z;
            geschrieben = a == z ? text.left(1) : text.mid(a, z - a);
        }
        long long ganz = 0;
        qsizetype ziffern = 0;
        while (ziffern < geschrieben.size() && cyl::regel::istZiffer(geschrieben.at(ziffern).unicode())) {
            ganz = std::min(ganz * 10 + (geschrieben.at(ziffern).unicode() - u'0'), 1000000000LL);
            ++ziffern;
        }
        const bool abgeschnitten = ziffern < geschrieben.size() || ganz > cyl::EinsatzMax || ziffern > 6;
        const QString worte = m_p.finde<QLabel>(m_p.dialog(), QStringLiteral("Abweisung"))->text();
        if (e->wert() > ganz || e->wert() < 0)
            m_fehler = QStringLiteral("the amount %1 is more than the %2 written").arg(e->wert()).arg(ganz);
        else if (abgeschnitten == worte.isEmpty())
            m_fehler = QStringLiteral("the words under the field are \"%1\"").arg(worte);
    }

    // Up to 60 characters, or a long run, from digits and separators of several scripts,
    // blanks, signs, letters and, in text that comes at once, control and format characters.
    QString zufallstext(bool aufEinmal)
    {
        static const QString zeichen = QString::fromUtf8(
            "0123456789"
            "０１２３４５６７８９"
            "٠١٢٣٤٥٦٧٨٩"
            "۰۱۲۳۴۵۶۷۸۹"
            "०१२३४५६७८९"
            ".,٫٬،，．、。"
            " \u00A0\u2009\u3000"
            "-+\u2212＋－"
            "aeEx€");
        static const QString steuer = QString::fromUtf8("\t\n\r\x01\x07\x1b\x7f\u200B\u200F\u061C");
        QString t;
        if (wuerfel(8) == 0) {
            // A long run of one digit, with something behind it or not.
            t = QString(aufEinmal ? 1 + wuerfel(5000) : 1 + wuerfel(60), QLatin1Char(static_cast<char>('0' + wuerfel(10))));
            if (wuerfel(2) == 0)
                t += zeichen.at(wuerfel(static_cast<int>(zeichen.size())));
            return t;
        }
        const int laenge = 1 + wuerfel(aufEinmal ? 60 : 12);
        for (int i = 0; i < laenge; ++i) {
            // Digits most of the time, so that amounts come about.
            if (wuerfel(2) == 0)
                t += QLatin1Char(static_cast<char>('0' + wuerfel(10)));
            else if (aufEinmal && wuerfel(6) == 0)
                t += steuer.at(wuerfel(static_cast<int>(steuer.size())));
            else
                t += zeichen.at(wuerfel(static_cast<int>(zeichen.size())));
        }
        return t;
    }

    // Text for a message: control characters as their codes, long runs shortened.
    static QString zeige(const QString& t)
    {
        QString z;
        for (QChar c : t.left(80))
            z += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return t.size() > 80 ? z + QStringLiteral("... (%1 characters)").arg(t.size()) : z;
    }

    void notiz(QWidget* n)
    {
        const int w = wuerfel(100);
        art(n->objectName(), QStringLiteral("%1 %2").arg(n->objectName()).arg(w));
        if (w < 35)
            m_p.klicke(m_p.finde(n, QStringLiteral("SpeedButton1")));
        else if (w < 55)
            n->close();
        else if (w < 80)
            hand::taste(n, Tasten[wuerfel(std::size(Tasten))]);
        else
            fremderKlick();
    }

    void dreh()
    {
        if (wuerfel(4) == 0) {
            art(QStringLiteral("click during a spin"), QStringLiteral("click during a spin"));
            fremderKlick();
        } else {
            art(QStringLiteral("time"), QStringLiteral("time"));
            m_p.zeit.vorruecken(50 + wuerfel(600));
        }
    }

    // A click where nothing may happen: the table while something else has the input.
    void fremderKlick()
    {
        const auto knoepfe = cyl::knoepfe();
        const int w = wuerfel(4);
        m_letzte += QStringLiteral(", a click on the table behind");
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
    QString m_art;
    Empfang m_empfang;
};

} // namespace

class TestZufallseingaben : public QObject {
    Q_OBJECT

private slots:
    void nichtsBrichtUndKeinGeldEntsteht_data();
    void nichtsBrichtUndKeinGeldEntsteht();
    void cleanupTestCase();
};

void TestZufallseingaben::nichtsBrichtUndKeinGeldEntsteht_data()
{
    QTest::addColumn<quint64>("samen");
    for (std::uint64_t s : samen())
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << static_cast<quint64>(s);
}

void TestZufallseingaben::nichtsBrichtUndKeinGeldEntsteht()
{
    QFETCH(quint64, samen);
    const int ereignisse = ereignisseProSamen();
    ++g_abdeckung.samen;
    Lauf lauf(samen);
    for (int n = 0; n < ereignisse; ++n) {
        const QString fehler = lauf.ereignis(n);
        QVERIFY2(fehler.isEmpty(), qPrintable(QStringLiteral("seed %1, event %2: %3").arg(samen).arg(n).arg(fehler)));
    }
    qInfo("seed %llu: %d events, %d spins, capital at the end %lld", static_cast<unsigned long long>(samen),
          ereignisse, lauf.spins(), lauf.kapital());
    QVERIFY(lauf.spins() > 0);
    ++g_abdeckung.bestanden;
}

void TestZufallseingaben::cleanupTestCase()
{
    if (qEnvironmentVariableIsSet("CYLINDOR_UEBERSICHT"))
        g_abdeckung.drucke();
}

QTEST_MAIN(TestZufallseingaben)
#include "tst_zufallseingaben.moc"
